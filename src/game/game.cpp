/*
 * Loads what a game is drawn and heard with, and keeps the lists of the level's objects.
 * PrepareResources can make textures ready early under fixed ids; LoadResources asks for them by
 * the same ids, creates the hero, the hourglass and the sprites, and raises resourcesLoaded_ last.
 * Until then the methods that show, hide or reorder the level's sprites return at once. The lists
 * own their objects, so clearing a list destroys them and ends every reference the Add methods
 * gave out.
 */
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
// These are the ids of a pack's first picture, and the others count up from them: block pictures 1
// to 4 are entries 0 to 3 with ids 1001100 to 1001103. PrepareResources and LoadResources must
// work them out alike, or the prepared textures are not found.
constexpr std::int32_t kFirstBackgroundId = 1000022;
constexpr std::int32_t kFirstBlockId = 1001100;
constexpr std::int32_t kLifeIconId = 1000009;

// The mask is drawn once per program run, apart from the game's own random
// numbers, so that it never changes what a level looks like.
std::uint32_t DrawMask() {
  return std::random_device{}();
}

}  // namespace

// Each of the three values gets a draw of its own, so they do not share one mask.
TGame::TGame(GameHost& host)
    : host_(host), score_(DrawMask()), level_(DrawMask()), lives_(DrawMask()) {}

// The level's objects go first: they release their own handles.
TGame::~TGame() {
  // The other members follow in reverse order of declaration, so the hero and the hourglass go
  // while map_ and services_, which they were given, still exist.
  enemies_.clear();
  platforms_.clear();
  bonuses_.clear();
  ravens_.clear();
  balloons_.clear();
}

void TGame::SetScore(std::int32_t score) {
  if (score < 0) return;
  score_.Set(score);
}

void TGame::AddPoints(std::int32_t points) {
  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  // The test comes before the sum, because signed overflow is undefined. A score of 2147483640
  // plus 20 is above the bound 2147483627 and becomes 2147483647. `points` must not be negative,
  // or the bound itself would overflow.
  SetScore(Score() > most - points ? most : Score() + points);
}

iHandle TGame::NewSprite() {
  return iSpriteCreate(kSpriteModelFile, host_.Camera());
}

bool TGame::SoundOn() const {
  return host_.Settings.Sound();
}

void TGame::PrepareResources() {
  if (resourcesLoaded_) return;
  const auto preparePacked = [](const char* pack, std::uint16_t entry, std::int32_t id) {
    // An entry that cannot be read is passed over without a word, as this is only a head start.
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
  flame.gravity = flameGravity_ = {0, 3, 8};
  flame.colourFrom = {1, 0.5f, 0};
  flame.colourTo = {1, 0, 0};
  flame.scaleFrom = flame.scaleTo = {2, 4};
  const ParticleHandles ufoFlame = CreateParticles(flame);
  ufoFlame_ = ufoFlame.system;
  ufoFlameEmitter_ = ufoFlame.emitter;

  // clouds_, sounds, and the loading picture while the rest loads.
  cloudTextures_[0] = iTextureCreate("data\\cloud1.png");
  cloudTextures_[1] = iTextureCreate("data\\cloud2.png");
  levelCompleteSound_ = iSoundCreate("sound\\level_complete.wav", 0);
  gameOverSound_ = iSoundCreate("sound\\game_over.wav", 0);
  ufoSound_ = iSoundCreate("sound\\UFO.wav", 0);
  outOfTimeSound_ = iSoundCreate("sound\\out_time.wav", 0);
  iSpriteShow(host_.LoadingSprite());
  // The picture is rendered here by hand, since this method keeps the calling thread until
  // everything is loaded.
  iSpriteRender(host_.LoadingSprite(), -1);

  // The first game starts from here.
  SetLevel(0);
  SetScore(0);
  SetLives(3);

  // Backgrounds, platform pictures and the plain bonus pictures.
  for (int k = 0; k < 3; ++k) {
    backgroundSprites_[k] = NewSprite();
    ScaleSprite(backgroundSprites_[k], 25.6f);
    iSpriteTextureSwap(backgroundSprites_[k],
                       LoadPackedTexture(kGameBackPack, k, kFirstBackgroundId + k));
    iSpritePrioritySet(backgroundSprites_[k], 2);
  }
  for (int k = 1; k <= 4; ++k) {
    // BlockTextures counts from 1 and the pack's entries from 0, hence k - 1.
    pictures_.BlockTextures[k] = LoadPackedTexture(kBlocksPack, k - 1, kFirstBlockId + k - 1);
  }
  pictures_.ClockTexture = iTextureCreate("data\\clock.png");
  pictures_.BananaTexture = iTextureCreate("data\\Banana.png");
  pictures_.PearTexture = iTextureCreate("data\\Pear.png");

  // The hero.
  hero_ = std::make_unique<THero>(map_, services_);
  hero_->Init();

  // The pictures of the level's creatures and bonuses, kept in memory.
  const auto loadAll = [](auto& images, const char* file) {
    // The size of the array decides how many entries are read; images count from 1, so images[1]
    // comes from entry 0.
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
  // These four textures are made from the first picture of each set, so they have to come after
  // loadAll has filled it.
  pictures_.SnowTexture = pictures_.SnowImages[1].CreateTexture(1001246);
  pictures_.DiamondTexture = pictures_.DiamondImages[1].CreateTexture(1001256);
  pictures_.LifePlusTexture = pictures_.LifePlusImages[1].CreateTexture(1001276);
  pictures_.BaloonTexture = pictures_.BaloonImages[1].CreateTexture(1001268);

  // The heads-up sprites and the UFO.
  panelSprite_ = NewSprite();
  iSpriteTextureSwap(panelSprite_, iTextureCreate("data\\Panel.png"));
  ScaleSprite(panelSprite_, 20, 2.5f);
  PlaceSprite(panelSprite_, 0, 11.8L);
  sandclock_ = std::make_unique<TSandclock>(map_, services_);
  sandclock_->Init();
  // Icon 1 stands at x 12 and icon 3 at 9. Lives lost take away the highest icon first, so the row
  // shrinks toward 12.
  const std::array<float, 3> iconX{12, 10.5f, 9};
  for (int k = 1; k <= 3; ++k) {
    lifeIcons_[k] = NewSprite();
    iSpriteTextureSwap(lifeIcons_[k], LoadPackedTexture(kInterfacePack, 1, kLifeIconId));
    ScaleSprite(lifeIcons_[k], 1.25f);
    PlaceSprite(lifeIcons_[k], iconX[k - 1], 10.8L);
  }
  ufoSprite_ = NewSprite();
  iSpriteTextureSwap(ufoSprite_, iTextureCreate("data\\UFO.png"));
  ScaleSprite(ufoSprite_, 6.4f);

  // No level runs yet.
  progress_.phase = LevelPhase::kGameOver;
  progress_.complete = false;
  // Raised last, because the methods that test it use hero_ and sandclock_, which are null before
  // this point.
  resourcesLoaded_ = 1;
}

void TGame::NewGame() {
  // Only the state is reset here: building and starting the level is left to the caller.
  ClearLevel();
  SetScore(0);
  SetLives(3);
  SetLevel(0);
}

void TGame::ShowLifeIcons() {
  // Hiding all three first makes the result depend on the lives alone, not on what was shown
  // before.
  for (const iHandle icon : lifeIcons_) iSpriteHide(icon);
  const std::int32_t lives = Lives();
  if (lives == 3) iSpriteShow(lifeIcons_[3]);
  if (lives > 1) iSpriteShow(lifeIcons_[2]);
  if (lives > 0) iSpriteShow(lifeIcons_[1]);
}

void TGame::ShowLevelSprites() {
  if (!resourcesLoaded_) return;
  // Adding 2 before the second remainder keeps the index within 0 to 2 even for a negative level,
  // as % keeps the sign. Level 1 gives 0, level 3 gives 2, and level -1 gives 1.
  iSpriteShow(backgroundSprites_[(Level() % 3 + 2) % 3]);
  for (const auto& platform : platforms_) iSpriteShow(platform->Sprite);
  for (const auto& enemy : enemies_) {
    // Objects out of play stay hidden, so showing the level again after a pause does not bring
    // back a knocked-out enemy or a taken bonus.
    if (!enemy->KnockedOut()) iSpriteShow(enemy->Sprite);
  }
  for (const auto& bonus : bonuses_) {
    if (!bonus->Taken) iSpriteShow(bonus->Sprite);
  }
  for (const auto& raven : ravens_) iSpriteShow(raven->Sprite);
  for (const auto& balloon : balloons_) iSpriteShow(balloon->Sprite);
  // While the UFO is still coming down the hero is inside it and must not be seen.
  if (ufoCountdown_ == 0) iSpriteShow(hero_->Sprite);
  iSpriteShow(panelSprite_);
  iSpriteShow(ufoSprite_);
  iSpriteShow(sandclock_->Sprite);
  ShowLifeIcons();
}

void TGame::HideLevelSprites() {
  if (!resourcesLoaded_) return;
  for (const iHandle background : backgroundSprites_) iSpriteHide(background);
  for (const auto& platform : platforms_) iSpriteHide(platform->Sprite);
  for (const auto& enemy : enemies_) iSpriteHide(enemy->Sprite);
  for (const auto& bonus : bonuses_) iSpriteHide(bonus->Sprite);
  // This method hides more than ShowLevelSprites shows: the rings, the ravens' parcels and the two
  // panels do not come back with it.
  for (const auto& bonus : bonuses_) bonus->Ring().Hide();
  for (const auto& balloon : balloons_) balloon->Ring().Hide();
  for (const auto& raven : ravens_) {
    iSpriteHide(raven->Sprite);
    iSpriteHide(raven->ParcelSprite);
  }
  for (const auto& balloon : balloons_) iSpriteHide(balloon->Sprite);
  iSpriteHide(hero_->Sprite);
  iSpriteHide(panelSprite_);
  iSpriteHide(sandclock_->Sprite);
  for (const iHandle icon : lifeIcons_) iSpriteHide(icon);
  iSpriteHide(ufoSprite_);
  iSpriteHide(levelCompleteSprite_);
  iSpriteHide(pauseSprite_);
}

void TGame::LevelPriorityPlay() {
  if (!resourcesLoaded_) return;
  iSpritePrioritySet(hero_->Sprite, 0);
  for (const auto& platform : platforms_) iSpritePrioritySet(platform->Sprite, 0);
  for (const auto& balloon : balloons_) iSpritePrioritySet(balloon->Sprite, 0);
}

void TGame::LevelPriorityDialog() {
  if (!resourcesLoaded_) return;
  // Priority 2 is the one the backgrounds have. LevelPriorityPlay puts the hero and the balloons
  // back to 0.
  iSpritePrioritySet(hero_->Sprite, 2);
  for (const auto& balloon : balloons_) iSpritePrioritySet(balloon->Sprite, 2);
}

void TGame::RemoveInhabitants() {
  enemies_.clear();
  bonuses_.clear();
  ravens_.clear();
  balloons_.clear();
  platforms_.clear();
}

void TGame::RemoveEnemies() {
  enemies_.clear();
}

void TGame::RemoveRavens() {
  ravens_.clear();
}

void TGame::RemoveBonus(std::size_t index) {
  // An index past the end is ignored. Later bonuses move down by one, so several are best removed
  // from the highest index down.
  if (index < bonuses_.size())
    bonuses_.erase(bonuses_.begin() + static_cast<std::ptrdiff_t>(index));
}

TPlatform& TGame::AddPlatform(std::unique_ptr<TPlatform> platform) {
  // The reference is to the object and not to its place in the list, so it stays good when the
  // list grows, until the object is removed.
  return *platforms_.emplace_back(std::move(platform));
}

TEnemy& TGame::AddEnemy(std::unique_ptr<TEnemy> enemy) {
  return *enemies_.emplace_back(std::move(enemy));
}

TBonus& TGame::AddBonus(std::unique_ptr<TBonus> bonus, bool first) {
  // CollectBonus walks the list from the front, so a bonus put first wins when the hero touches
  // two at once.
  if (first) return **bonuses_.insert(bonuses_.begin(), std::move(bonus));
  return *bonuses_.emplace_back(std::move(bonus));
}

TBaloon& TGame::AddBalloon(std::unique_ptr<TBaloon> balloon) {
  return *balloons_.emplace_back(std::move(balloon));
}

TRaven& TGame::AddRaven(std::unique_ptr<TRaven> raven) {
  return *ravens_.emplace_back(std::move(raven));
}
