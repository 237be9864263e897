// The menus' backdrop: the background, the corner picture, the sun and the
// cloud, the raven and the walkers along the bottom, and the opening swirl
// that brings the background in on a fresh start.
#pragma once

#include <memory>
#include <vector>

#include "engine/engine.h"

class MenuHost;
class TMenuRaven;
class TMenuWalker;
class TMenuCangoroo;
class TMenuMouse;
class TMenuBlue;
class TMenuToothy;
class TMenuMartian;

class MenuScenery {
 public:
  explicit MenuScenery(MenuHost& host);
  ~MenuScenery();
  MenuScenery(const MenuScenery&) = delete;
  MenuScenery& operator=(const MenuScenery&) = delete;

  // The swirl's particles, hidden until it starts.
  void BuildSwirl(iHandle camera);
  // The backdrop's sprites and creatures, hidden; a restarted program skips
  // the swirl, so its background is at full size at once.
  void Build(iHandle camera, bool restarted);

  // Background, corner picture, walkers and raven; with the sun and the
  // cloud as well.
  void Show(bool withSky);
  void Hide();
  void ShowSky();
  // The martian's companions by number: 0 kangaroo, 1 mouse, 2 blue, 3 toothy.
  TMenuWalker& Companion(int number);
  // Once per frame while the menus are active: the parade, the raven, the sun.
  void Step();

  // The opening swirl: three seconds of particles spiralling out while the
  // background zooms in.
  void StartIntro();
  void SkipIntro() { IntroTimer = -1.0L; }
  // Ends the opening at once where its last frame would leave the menus.
  void FinishIntro();
  bool IntroRunning() const { return IntroTimer > 0; }
  // One frame of the swirl; true in the frame it ends.
  bool IntroStep();

  iHandle BackgroundSprite = 0;
  Vector2 BackgroundScale{0, 0};
  Vector2 BackgroundPlace{0, 0};
  iHandle CornerSprite = 0;
  iHandle SunSprite = 0;
  Vector2 SunScale{6.4f, 6.4f};
  long double SunPhase = 0;
  long double SunAngle = 0;
  iHandle MenuCloudSprite = 0;
  iHandle IntroParticles = 0;
  iHandle IntroEmitter = 0;
  long double IntroTimer = -1.0L;
  long double SpiralAngle = 0;
  std::int32_t ZoomCounter = 0;

  std::vector<std::unique_ptr<TMenuRaven>> MenuRavens;
  std::unique_ptr<TMenuCangoroo> MenuCangoroo;
  std::unique_ptr<TMenuMouse> MenuMouse;
  std::unique_ptr<TMenuBlue> MenuBlue;
  std::unique_ptr<TMenuToothy> MenuToothy;
  std::unique_ptr<TMenuMartian> MenuMartian;

 private:
  // The opening's background has zoomed in: it fills the screen, under the sky.
  void ZoomedIn();

  MenuHost& host_;
};
