/*
 * Creates the sprites, creatures and particles behind the menus, shows or hides them together, and
 * moves them a frame at a time. BuildSwirl and Build make what the other methods use without null
 * checks, so both must run before Show, Hide, Step or IntroStep. StartIntro sets IntroTimer and
 * IntroStep runs it down, driving the emitter and the background from one shared SpiralAngle,
 * until ZoomCounter reaches its limit and ZoomedIn takes over.
 */
#include "app/menu_scenery.h"

#include <cmath>

#include "game/game_host.h"
#include "kit/frame_step.h"
#include "kit/sprite_calls.h"
#include "kit/texture_pack.h"
#include "menus/menu_blue.h"
#include "menus/menu_cangoroo.h"
#include "menus/menu_host.h"
#include "menus/menu_martian.h"
#include "menus/menu_mouse.h"
#include "menus/menu_raven.h"
#include "menus/menu_toothy.h"

namespace {

constexpr const char* kBackgroundPack = "data\\Background.dat";
constexpr const char* kParticleTexture = "data\\particle_clot.dds";

// The opening swirl.
constexpr long double kIntroStart = 3.0L;
constexpr long double kSpiralStep = 0.15L;
// Radius gained per radian of SpiralAngle: the emitter's path widens by about 2.16 a turn, the
// background's, at 0.5, by about 3.14.
constexpr long double kEmitterSpiral = 0.34375L;
constexpr long double kBackgroundSpiral = 0.5L;
constexpr int kZoomFrames = 120;

// The sun over the menus swells and shrinks once in 8 pi / 0.1 frames and
// turns slowly.
constexpr long double kSunPhaseStep = 0.1L;
// Step divides the phase by 4 before the sine, so this is one whole sine period, and the reset to
// 0 comes where the sine is near 0, without a visible jump.
constexpr long double kSunPhaseWrap = 25.132741228718345908L;  // 8 pi
constexpr long double kSunSize = 6.4L;
constexpr long double kSunSwell = 0.3L;
constexpr long double kSunTurnStep = 0.05L;
constexpr long double kSunTurnWrap = 360;

}  // namespace

MenuScenery::MenuScenery(MenuHost& host) : host_(host) {}

// Defined here, where the creature types are complete: unique_ptr needs the full type to delete,
// and the header only forward-declares them.
MenuScenery::~MenuScenery() = default;

void MenuScenery::BuildSwirl(iHandle) {
  IntroParticles = iParticleCreate(kParticleTexture, 2000);
  iParticleRenderModeSet(IntroParticles, 3);
  const Vector noGravity{0, 0, 0};
  iParticleGravitySet(IntroParticles, &noGravity);
  iParticleAirResistanceSet(IntroParticles, -10);
  const Vector swirlFrom{0, 0.5f, 0}, swirlTo{0, 0, 0.5f};
  iParticleColorSet(IntroParticles, &swirlFrom, &swirlTo);
  iParticleLifeTimeSet(IntroParticles, 3.5f);
  IntroEmitter = iParticleEmitterCreate(IntroParticles);
  const Vector emitterPlace{0, -3, 0}, still{0, 0, 0};
  iParticleEmitterLocationSet(IntroEmitter, &emitterPlace);
  iParticleEmitterDirectionSet(IntroEmitter, &still, &still);
  iParticleEmitterSpeedSet(IntroEmitter, 1, 1);
  const Vector2 swirlScale{6, 6};
  iParticleEmitterScaleSet(IntroEmitter, &swirlScale, &swirlScale);
  iParticleRenderModeSet(IntroParticles, 1);
  iParticleShow(IntroParticles);
  ZoomCounter = 0;
}

void MenuScenery::Build(iHandle camera, bool restarted) {
  BackgroundSprite = iSpriteCreate(kSpriteModelFile, camera);
  iSpriteTextureSwap(BackgroundSprite, LoadPackedTexture(kBackgroundPack, 1, 1000005));
  BackgroundScale = {0, 0};
  iSpriteScaleSet(BackgroundSprite, &BackgroundScale);
  iSpritePrioritySet(BackgroundSprite, 2);
  BackgroundPlace = {0, 0};
  iSpriteLocationSet(BackgroundSprite, &BackgroundPlace);
  if (restarted) {
    BackgroundScale = {20, 15};
    iSpriteScaleSet(BackgroundSprite, &BackgroundScale);
  }

  SunSprite = iSpriteCreate(kSpriteModelFile, camera);
  iSpriteTextureSwap(SunSprite, iTextureCreate("data\\Sun.png"));
  SunScale = {6.4f, 6.4f};
  iSpriteScaleSet(SunSprite, &SunScale);
  SunPhase = 0;
  SunAngle = 0;
  iSpriteOrientationSet(SunSprite, 0);
  PlaceSprite(SunSprite, -10.5f, 9);

  // Appended, so a second Build would leave two ravens, while the walkers below would be replaced.
  MenuRavens.push_back(std::make_unique<TMenuRaven>(host_));
  MenuRavens.back()->Build();

  MenuCloudSprite = iSpriteCreate(kSpriteModelFile, camera);
  iSpriteTextureSwap(MenuCloudSprite, iTextureCreate("data\\Menu_Cloud.png"));
  ScaleSprite(MenuCloudSprite, 12.8f, 6.4f);
  PlaceSprite(MenuCloudSprite, 0, 9);

  MenuCangoroo = std::make_unique<TMenuCangoroo>(host_);
  MenuCangoroo->Build();
  MenuMouse = std::make_unique<TMenuMouse>(host_);
  MenuMouse->Build();
  MenuBlue = std::make_unique<TMenuBlue>(host_);
  MenuBlue->Build();
  MenuToothy = std::make_unique<TMenuToothy>(host_);
  MenuToothy->Build();
  MenuMartian = std::make_unique<TMenuMartian>(host_);
  MenuMartian->Build();

  CornerSprite = iSpriteCreate(kSpriteModelFile, camera);
  iSpriteTextureSwap(CornerSprite, LoadPackedTexture(kBackgroundPack, 0, 1000007));
  ScaleSprite(CornerSprite, 7.5f, 3.75f);
  PlaceSprite(CornerSprite, 12, -10);
}

void MenuScenery::Show(bool withSky) {
  iParticleShow(IntroParticles);
  iSpriteShow(BackgroundSprite);
  iSpriteShow(CornerSprite);
  MenuCangoroo->Show();
  MenuMouse->Show();
  MenuBlue->Show();
  MenuToothy->Show();
  MenuMartian->Show();
  // False leaves the sun and cloud as they are, without hiding them; ZoomedIn shows them once the
  // opening's zoom is complete.
  if (withSky) ShowSky();
  for (const auto& raven : MenuRavens) raven->Show();
}

void MenuScenery::ShowSky() {
  iSpriteShow(SunSprite);
  iSpriteShow(MenuCloudSprite);
}

void MenuScenery::Hide() {
  // The opening's sparks live on for a few seconds after it; they belong
  // to the menus, not to a level chosen at once.
  iParticleHide(IntroParticles);
  iSpriteHide(BackgroundSprite);
  iSpriteHide(CornerSprite);
  MenuCangoroo->Hide();
  MenuMouse->Hide();
  MenuBlue->Hide();
  MenuToothy->Hide();
  MenuMartian->Hide();
  iSpriteHide(SunSprite);
  iSpriteHide(MenuCloudSprite);
  for (const auto& raven : MenuRavens) raven->Hide();
}

// Every number but 0, 1 and 2 gives Toothy, negatives included, so Step tests for a negative
// number, meaning no companion, before it calls.
TMenuWalker& MenuScenery::Companion(int number) {
  switch (number) {
    case 0:
      return *MenuCangoroo;
    case 1:
      return *MenuMouse;
    case 2:
      return *MenuBlue;
    default:
      return *MenuToothy;
  }
}

void MenuScenery::Step() {
  MenuMartian->Step();
  // Read after the martian's step: a new pass moves its new companions at once.
  if (MenuMartian->Companion1 >= 0) Companion(MenuMartian->Companion1).Step();
  if (MenuMartian->Companion2 >= 0) Companion(MenuMartian->Companion2).Step();
  for (const auto& raven : MenuRavens) raven->Step();

  SunPhase += kSunPhaseStep;
  if (SunPhase > kSunPhaseWrap) SunPhase = 0;
  // Swings between 6.1 and 6.7: at phase 2 pi the sine's argument is pi / 2, giving 6.4 + 0.3.
  const auto size = static_cast<float>(std::sin(SunPhase / 4) * kSunSwell + kSunSize);
  SunScale = {size, size};
  iSpriteScaleSet(SunSprite, &SunScale);
  SunAngle += kSunTurnStep;
  if (SunAngle > kSunTurnWrap) SunAngle = 0;
  iSpriteOrientationSet(SunSprite, static_cast<float>(SunAngle));
}

// ZoomCounter is left to BuildSwirl, which must have zeroed it for the background to grow from
// nothing.
void MenuScenery::StartIntro() {
  IntroTimer = kIntroStart;
  SpiralAngle = 0;
}

bool MenuScenery::IntroStep() {
  IntroTimer -= kFrameStep;
  if (IntroTimer > 1) {
    const long double a = SpiralAngle;
    const Vector emitterPlace{static_cast<float>(std::cos(a) * a * kEmitterSpiral),
                              static_cast<float>(std::sin(a) * a * kEmitterSpiral), 0};
    iParticleEmitterLocationSet(IntroEmitter, &emitterPlace);
    iParticleEmitterEmit(IntroEmitter, 100, 1);
    SpiralAngle += kSpiralStep;
    if (ZoomCounter < kZoomFrames) {
      ++ZoomCounter;
      // Keeps the 4 to 3 shape of the final 20 by 15: step 60 gives 6 by 4.5. Step 120 gives 12 by
      // 9, which ZoomedIn replaces within the same call.
      BackgroundScale = {ZoomCounter * 0.1f, ZoomCounter * 0.075f};
      iSpriteScaleSet(BackgroundSprite, &BackgroundScale);
      // Read after the advance, so the background runs one step ahead of the emitter: in the first
      // frame the emitter sits at the centre while the background uses 0.15 and lands near (0.074,
      // 0.011).
      const long double b = SpiralAngle;
      BackgroundPlace = {static_cast<float>(std::cos(b) * b * kBackgroundSpiral),
                         static_cast<float>(std::sin(b) * b * kBackgroundSpiral)};
      iSpriteLocationSet(BackgroundSprite, &BackgroundPlace);
    }
  }
  // Outside the timer test, so it repeats each frame until the opening ends; ZoomedIn sets fixed
  // values, so repeats change nothing. The counter grows only while the timer is above 1, and must
  // reach 120 before then.
  if (ZoomCounter == kZoomFrames) ZoomedIn();
  return IntroTimer < 0;
}

void MenuScenery::ZoomedIn() {
  BackgroundPlace = {0, 0};
  iSpriteLocationSet(BackgroundSprite, &BackgroundPlace);
  BackgroundScale = {20, 15};
  iSpriteScaleSet(BackgroundSprite, &BackgroundScale);
  ShowSky();
}

// The negative timer makes IntroRunning false, and the full counter keeps a later IntroStep from
// zooming again. SkipIntro only drops the timer.
void MenuScenery::FinishIntro() {
  IntroTimer = -1.0L;
  ZoomCounter = kZoomFrames;
  ZoomedIn();
}
