#include "game/game.h"

#include <limits>
#include <random>

#include "game/game_host.h"
#include "hero/hero.h"
#include "kit/particles.h"
#include "kit/sprite_calls.h"
#include "kit/texture_pack.h"
#include "level/baloon.h"
#include "level/bonus.h"
#include "level/enemy.h"
#include "level/platform.h"
#include "level/raven.h"
#include "level/sandclock.h"

namespace {

constexpr const char* kGameBackPack = "data\\GameBack.dat";
constexpr const char* kBlocksPack = "data\\Blocks.dat";
constexpr const char* kInterfacePack = "data\\Interface.dat";
constexpr std::int32_t kFirstBackgroundId = 1000022;
constexpr std::int32_t kFirstBlockId = 1001100;
constexpr std::int32_t kLifeIconId = 1000009;

// The mask is drawn once per program run, apart from the game's own random
// numbers, so that it never changes what a level looks like.
std::uint32_t DrawMask() {
  return std::random_device{}();
}

}  // namespace

TGame::TGame(GameHost& host)
    : host_(host), score_(DrawMask()), level_(DrawMask()), lives_(DrawMask()) {}

// The level's objects go first: they release their own handles.
TGame::~TGame() {
  Enemies.clear();
  Platforms.clear();
  Bonuses.clear();
  Ravens.clear();
  Balloons.clear();
}

void TGame::SetScore(std::int32_t score) {
  if (score < 0) return;
  score_.Set(score);
}

void TGame::AddPoints(std::int32_t points) {
  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  SetScore(Score() > most - points ? most : Score() + points);
}

iHandle TGame::NewSprite() {
  return iSpriteCreate(kSpriteModelFile, host_.Camera());
}

bool TGame::SoundOn() const {
  return host_.Settings.Sound();
}

void TGame::PrepareResources() {
  if (ResourcesLoaded) return;
  const auto preparePacked = [](const char* pack, std::uint16_t entry, std::int32_t id) {
    if (const auto bytes = ReadPackEntry(pack, entry)) {
      iTexturePrepareFromMemory(bytes->data(), static_cast<std::int32_t>(bytes->size()), id);
    }
  };
  for (int k = 0; k < 3; ++k) preparePacked(kGameBackPack, k, kFirstBackgroundId + k);
  for (int k = 1; k <= 4; ++k) preparePacked(kBlocksPack, k - 1, kFirstBlockId + k - 1);
  preparePacked(kInterfacePack, 1, kLifeIconId);
  for (const char* picture : {"data\\cloud1.png", "data\\cloud2.png", "data\\clock.png",
                              "data\\Banana.png", "data\\Pear.png", "data\\Panel.png",
                              "data\\UFO.png", "data\\LevelComplete.png", "data\\Pause.png"}) {
    iTexturePrepare(picture);
  }
}

void TGame::LoadResources() {
  // The UFO's flame.
  ParticleLook flame;
  flame.gravity = FlameGravity = {0, 3, 8};
  flame.colourFrom = {1, 0.5f, 0};
  flame.colourTo = {1, 0, 0};
  flame.scaleFrom = flame.scaleTo = {2, 4};
  const ParticleHandles ufoFlame = CreateParticles(flame);
  UfoFlame = ufoFlame.system;
  UfoFlameEmitter = ufoFlame.emitter;

  // Clouds, sounds, and the loading picture while the rest loads.
  CloudTextures[0] = iTextureCreate("data\\cloud1.png");
  CloudTextures[1] = iTextureCreate("data\\cloud2.png");
  LevelCompleteSound = iSoundCreate("sound\\level_complete.wav", 0);
  GameOverSound = iSoundCreate("sound\\game_over.wav", 0);
  UfoSound = iSoundCreate("sound\\UFO.wav", 0);
  OutOfTimeSound = iSoundCreate("sound\\out_time.wav", 0);
  iSpriteShow(host_.LoadingSprite());
  iSpriteRender(host_.LoadingSprite(), -1);

  // The first game starts from here.
  SetLevel(0);
  SetScore(0);
  SetLives(3);

  // Backgrounds, platform pictures and the plain bonus pictures.
  for (int k = 0; k < 3; ++k) {
    BackgroundSprites[k] = NewSprite();
    ScaleSprite(BackgroundSprites[k], 25.6f);
    iSpriteTextureSwap(BackgroundSprites[k],
                       LoadPackedTexture(kGameBackPack, k, kFirstBackgroundId + k));
    iSpritePrioritySet(BackgroundSprites[k], 2);
  }
  for (int k = 1; k <= 4; ++k) {
    pictures_.BlockTextures[k] = LoadPackedTexture(kBlocksPack, k - 1, kFirstBlockId + k - 1);
  }
  pictures_.ClockTexture = iTextureCreate("data\\clock.png");
  pictures_.BananaTexture = iTextureCreate("data\\Banana.png");
  pictures_.PearTexture = iTextureCreate("data\\Pear.png");

  // The hero.
  Hero = std::make_unique<THero>(map_, services_);
  Hero->Init();

  // The pictures of the level's creatures and bonuses, kept in memory.
  const auto loadAll = [](auto& images, const char* file) {
    for (std::size_t k = 1; k <= images.size(); ++k) LoadPackEntry(images[k], k - 1, file);
  };
  loadAll(pictures_.RavenImages, "data\\Raven.dat");
  loadAll(pictures_.BankaImages, "data\\Banka.dat");
  loadAll(pictures_.LifePlusImages, "data\\LifePlus.dat");
  loadAll(pictures_.BaloonImages, "data\\Baloon.dat");
  loadAll(pictures_.DiamondImages, "data\\Diamond.dat");
  loadAll(pictures_.SnowImages, "data\\Snow.dat");
  loadAll(pictures_.CangorooImages, "data\\Cangoroo.dat");
  loadAll(pictures_.MouseImages, "data\\Mouse.dat");
  loadAll(pictures_.BlueImages, "data\\Blue.dat");
  loadAll(pictures_.ToothyImages, "data\\Toothy.dat");
  pictures_.SnowTexture = pictures_.SnowImages[1].CreateTexture(1001246);
  pictures_.DiamondTexture = pictures_.DiamondImages[1].CreateTexture(1001256);
  pictures_.LifePlusTexture = pictures_.LifePlusImages[1].CreateTexture(1001276);
  pictures_.BaloonTexture = pictures_.BaloonImages[1].CreateTexture(1001268);

  // The heads-up sprites and the UFO.
  PanelSprite = NewSprite();
  iSpriteTextureSwap(PanelSprite, iTextureCreate("data\\Panel.png"));
  ScaleSprite(PanelSprite, 20, 2.5f);
  PlaceSprite(PanelSprite, 0, 11.8L);
  Sandclock = std::make_unique<TSandclock>(map_, services_);
  Sandclock->Init();
  const std::array<float, 3> iconX{12, 10.5f, 9};
  for (int k = 1; k <= 3; ++k) {
    LifeIcons[k] = NewSprite();
    iSpriteTextureSwap(LifeIcons[k], LoadPackedTexture(kInterfacePack, 1, kLifeIconId));
    ScaleSprite(LifeIcons[k], 1.25f);
    PlaceSprite(LifeIcons[k], iconX[k - 1], 10.8L);
  }
  UfoSprite = NewSprite();
  iSpriteTextureSwap(UfoSprite, iTextureCreate("data\\UFO.png"));
  ScaleSprite(UfoSprite, 6.4f);

  // No level runs yet.
  TimeOver = 0;
  LevelDone = 0;
  ResourcesLoaded = 1;
  GameOver = 1;
}

void TGame::NewGame() {
  ClearLevel();
  SetScore(0);
  SetLives(3);
  SetLevel(0);
}

void TGame::ShowLifeIcons() {
  for (const iHandle icon : LifeIcons) iSpriteHide(icon);
  const std::int32_t lives = Lives();
  if (lives == 3) iSpriteShow(LifeIcons[3]);
  if (lives > 1) iSpriteShow(LifeIcons[2]);
  if (lives > 0) iSpriteShow(LifeIcons[1]);
}

void TGame::ShowLevelSprites() {
  if (!ResourcesLoaded) return;
  iSpriteShow(BackgroundSprites[(Level() % 3 + 2) % 3]);
  for (const auto& platform : Platforms) iSpriteShow(platform->Sprite);
  for (const auto& enemy : Enemies) {
    if (!enemy->KnockedOut()) iSpriteShow(enemy->Sprite);
  }
  for (const auto& bonus : Bonuses) {
    if (!bonus->Taken) iSpriteShow(bonus->Sprite);
  }
  for (const auto& raven : Ravens) iSpriteShow(raven->Sprite);
  for (const auto& balloon : Balloons) iSpriteShow(balloon->Sprite);
  if (UfoCountdown == 0) iSpriteShow(Hero->Sprite);
  iSpriteShow(PanelSprite);
  iSpriteShow(UfoSprite);
  iSpriteShow(Sandclock->Sprite);
  ShowLifeIcons();
}

void TGame::HideLevelSprites() {
  if (!ResourcesLoaded) return;
  for (const iHandle background : BackgroundSprites) iSpriteHide(background);
  for (const auto& platform : Platforms) iSpriteHide(platform->Sprite);
  for (const auto& enemy : Enemies) iSpriteHide(enemy->Sprite);
  for (const auto& bonus : Bonuses) iSpriteHide(bonus->Sprite);
  for (const auto& bonus : Bonuses) bonus->Ring().Hide();
  for (const auto& balloon : Balloons) balloon->Ring().Hide();
  for (const auto& raven : Ravens) {
    iSpriteHide(raven->Sprite);
    iSpriteHide(raven->ParcelSprite);
  }
  for (const auto& balloon : Balloons) iSpriteHide(balloon->Sprite);
  iSpriteHide(Hero->Sprite);
  iSpriteHide(PanelSprite);
  iSpriteHide(Sandclock->Sprite);
  for (const iHandle icon : LifeIcons) iSpriteHide(icon);
  iSpriteHide(UfoSprite);
  iSpriteHide(LevelCompleteSprite);
  iSpriteHide(PauseSprite);
}

void TGame::LevelPriorityPlay() {
  if (!ResourcesLoaded) return;
  iSpritePrioritySet(Hero->Sprite, 0);
  for (const auto& platform : Platforms) iSpritePrioritySet(platform->Sprite, 0);
  for (const auto& balloon : Balloons) iSpritePrioritySet(balloon->Sprite, 0);
}

void TGame::LevelPriorityDialog() {
  if (!ResourcesLoaded) return;
  iSpritePrioritySet(Hero->Sprite, 2);
  for (const auto& balloon : Balloons) iSpritePrioritySet(balloon->Sprite, 2);
}
