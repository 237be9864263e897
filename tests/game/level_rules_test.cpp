#include <gtest/gtest.h>

#include <functional>

#include "engine/keys.h"
#include "game/saved_level.h"
#include "level/bonus.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/platform.h"
#include "level/raven.h"
#include "support/level.h"

namespace {

using testsupport::LevelTest;

class LevelRulesTest : public LevelTest {
 protected:
  int IconsShown() {
    int shown = 0;
    for (const iHandle icon : game().LifeIcons()) shown += Shown(icon) ? 1 : 0;
    return shown;
  }
  // Drops the hero from below the screen's bottom: the next play frame loses a life.
  void FallOut() {
    hero().X = 30;
    hero().Y = -13.9L;
    hero().RestoreState(HeroState::kFalling);
    hero().JumpCounter = -20;
    Play(1);
  }
  // The level start runs in the frame whose end starts the next level.
  int FramesUntilTheNextLevelStarts() {
    int frames = 0;
    do {
      Play(1);
      ++frames;
    } while (game().UfoCountdown() != 160 && frames < 400);
    return frames;
  }
  void CollectEveryDiamond() {
    for (const auto& bonus : game().Bonuses()) {
      if (bonus->Kind() != BonusKind::kDiamond) continue;
      auto& diamond = static_cast<TDiamond&>(*bonus);
      diamond.Taken = 1;
      diamond.HideTime = -1;
      diamond.SinkStep = 0;
    }
  }
};

TEST_F(LevelRulesTest, TheUfoComesDownIn160FramesAndTheHeroWalksOut2Point4In40) {
  StartLevel(1);
  EXPECT_EQ(game().UfoCountdown(), 160);
  EXPECT_FALSE(Shown(hero().Sprite));
  const long double startX = hero().X;
  Play(159);
  EXPECT_EQ(game().UfoCountdown(), 1);
  Play(1);
  EXPECT_EQ(game().UfoCountdown(), 0);
  const engine::SpriteState* ufo = world().Sprite(game().UfoSprite());
  EXPECT_FLOAT_EQ(ufo->place.x, -11);
  EXPECT_FLOAT_EQ(ufo->place.y, -6);
  EXPECT_NEAR(world().camera().place.y, 160 * 0.00859375, 1e-4);

  Play(1);  // the hero appears and starts walking
  EXPECT_TRUE(Shown(hero().Sprite));
  EXPECT_EQ(game().WalkOutCountdown(), 40);
  Play(40);
  EXPECT_EQ(game().WalkOutCountdown(), 0);
  EXPECT_NEAR(static_cast<double>(hero().X - startX), 2.4, 1e-12);
  EXPECT_TRUE(game().InOpening());
  Play(1);
  EXPECT_FALSE(game().InOpening());
  EXPECT_FALSE(hero().Walking());
  EXPECT_FLOAT_EQ(world().camera().place.y, 0);
  EXPECT_EQ(world().Sprite(game().UfoSprite())->group, 2);
}

TEST_F(LevelRulesTest, FallingOutCostsALifeAndTheHeroWalksOutAgainProtected) {
  StartLevel(1);
  FinishOpening();
  EXPECT_EQ(IconsShown(), 3);
  FallOut();
  EXPECT_EQ(game().Lives(), 2);
  EXPECT_EQ(IconsShown(), 2);
  EXPECT_TRUE(game().HeroDown());
  EXPECT_NEAR(static_cast<double>(game().ShieldTime()), 2.0 - 0.013, 1e-12);  // one frame run down
  EXPECT_FLOAT_EQ(world().Sprite(hero().Sprite)->color.a, 0.7f);
  EXPECT_EQ(hero().X, -10);
  Play(1);
  EXPECT_TRUE(game().InOpening());
  FinishOpening();
  EXPECT_NEAR(static_cast<double>(hero().X), -7.6, 1e-12);
  EXPECT_TRUE(Shown(hero().Sprite));
}

// However the last life goes, the game ends with the game-over picture and
// no more level prints. A fall takes the last life's icon with it and leaves
// the hero where it was drawn; the time running out leaves the icons as they
// were and puts the hero in front, as under a question.
TEST_F(LevelRulesTest, TheLastLifeLostEndsTheGame) {
  struct Case {
    const char* name;
    std::function<void()> loseTheLastLife;
    int iconsAfter;
    int heroGroup;
  };
  const Case cases[] = {
      {"a fall", [this] { FallOut(); }, 0, 0},
      {"time over",
       [this] {
         game().ShowLifeIcons();
         game().SetLevelTime(0.005L);
         Play(200);
       },
       1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
    StartLevel(1);
    FinishOpening();
    game().SetLives(1);
    c.loseTheLastLife();
    EXPECT_TRUE(game().GameOver());
    EXPECT_EQ(game().Lives(), 1);
    EXPECT_EQ(IconsShown(), c.iconsAfter);
    EXPECT_TRUE(Shown(form().GameOverSprite()));
    EXPECT_EQ(world().Sprite(hero().Sprite)->group, c.heroGroup);
    EXPECT_TRUE(form().Timers().Enabled(WindowTimers::kTimer6));
    // The level and the score are no longer printed.
    Play(1);
    EXPECT_TRUE(world().prints().empty());
  }
}

// A fall on the very frame the clock runs out: the hero is down and the
// time over still comes, taking a life of its own; on the last life the game
// is over at once, with the hero down, and stays so.
TEST_F(LevelRulesTest, AFallOnTheFrameTheTimeRunsOut) {
  const struct {
    const char* name;
    int livesBefore;
    LevelPhase phase;
    int livesAfter;
  } cases[] = {
      {"lives left", 3, LevelPhase::kTimeOver, 2},
      {"the last life", 1, LevelPhase::kGameOver, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
    StartLevel(2);
    FinishOpening();
    game().SetLives(c.livesBefore);
    game().SetLevelTime(0.005L);
    FallOut();
    EXPECT_EQ(game().Phase(), c.phase);
    EXPECT_TRUE(game().HeroDown());
    EXPECT_EQ(game().Lives(), c.livesAfter);
    const SavedGameRecord saved = game().SavedState().game;
    EXPECT_EQ(saved.HeroLost, 1);
    EXPECT_EQ(saved.GameOver, c.phase == LevelPhase::kGameOver ? 1 : 0);
    EXPECT_EQ(saved.TimeOver, c.phase == LevelPhase::kTimeOver ? 1 : 0);
    if (c.phase == LevelPhase::kTimeOver) {
      // The message, then the same level again one life fewer.
      EXPECT_NEAR(FramesUntilTheNextLevelStarts(), 154, 2);
      EXPECT_EQ(game().Level(), 2);
      EXPECT_EQ(game().Lives(), c.livesAfter - 1);
      EXPECT_FALSE(game().HeroDown());
    } else {
      // Nothing on the level's main line runs any more: no message.
      Play(30);
      EXPECT_TRUE(game().GameOver());
      EXPECT_TRUE(world().prints().empty());
    }
  }
}

TEST_F(LevelRulesTest, TimeOverCostsALifeAndPlaysTheSameLevelNumberAgain) {
  StartLevel(3);
  FinishOpening();
  game().SetLevelTime(0.005L);
  Play(1);
  EXPECT_EQ(game().Phase(), LevelPhase::kTimeOver);
  Play(1);
  ASSERT_FALSE(world().prints().empty());
  EXPECT_EQ(world().prints().front().text, "TIME IS OVER!");
  const int frames = FramesUntilTheNextLevelStarts();
  EXPECT_NEAR(frames, 154, 2);
  EXPECT_EQ(game().Level(), 3);  // raised again by the level start in this frame
  EXPECT_EQ(game().Lives(), 2);
  EXPECT_EQ(game().UfoCountdown(), 160);
  EXPECT_NEAR(static_cast<double>(game().LevelTime()), 50, 1e-12);
}

TEST_F(LevelRulesTest, CollectingEveryDiamondShowsThePanelThenStartsTheNextLevel) {
  StartLevel(1);
  FinishOpening();
  CollectEveryDiamond();
  Play(1);
  EXPECT_TRUE(game().LevelComplete());
  EXPECT_TRUE(Shown(game().LevelCompleteSprite()));
  const int frames = FramesUntilTheNextLevelStarts();
  EXPECT_NEAR(frames, 154, 2);
  EXPECT_EQ(game().Level(), 2);
  EXPECT_EQ(game().Lives(), 3);
  EXPECT_FALSE(Shown(form().LoadingSprite()));
  EXPECT_FALSE(Shown(game().LevelCompleteSprite()));
  EXPECT_NEAR(static_cast<double>(game().LevelTime()), 55, 1e-12);
}

TEST_F(LevelRulesTest, LevelTimeRunsOneUnitIn75FramesAndStandsStillOnABalloonLevel) {
  StartLevel(1);
  FinishOpening();
  const long double before = game().LevelTime();
  Play(75);
  EXPECT_NEAR(static_cast<double>(before - game().LevelTime()), 75 * 0.01333, 1e-9);

  StartLevel(5);
  FinishOpening();
  const long double balloonTime = game().LevelTime();
  Play(75);
  EXPECT_EQ(game().LevelTime(), balloonTime);
}

TEST_F(LevelRulesTest, PauseFreezesTheLevelAndTheSameKeyResumesIt) {
  StartLevel(1);
  Play(100);  // mid-descent: the UFO, enemies and raven are all moving
  backend().TapKey(keys::kP);
  Play(1);
  ASSERT_EQ(form().GameState(), gsPaused);
  EXPECT_TRUE(Shown(game().PauseSprite()));
  const auto snapshot = [this] {
    std::vector<float> values;
    for (const auto& [handle, sprite] : world().sprites()) {
      values.push_back(sprite.place.x);
      values.push_back(sprite.place.y);
    }
    values.push_back(static_cast<float>(game().LevelTime()));
    values.push_back(static_cast<float>(game().UfoCountdown()));
    return values;
  };
  const auto frozen = snapshot();
  Play(120);
  EXPECT_EQ(snapshot(), frozen);
  ASSERT_FALSE(world().prints().empty());
  EXPECT_EQ(world().prints().size(), 2u);  // level and score, printed anew

  backend().TapKey(keys::kPause);
  Play(1);
  EXPECT_EQ(form().GameState(), gsPlaying);
  EXPECT_FALSE(Shown(game().PauseSprite()));
  EXPECT_EQ(game().UfoCountdown(), 160 - 100 - 1);
}

// A whole level played from the keyboard: a running jump onto the lowest
// platform of the first column, then off its far end and out of the screen,
// and out again from the start until the game ends.
TEST_F(LevelRulesTest, AScriptedPlayerJumpsAcrossThenFallsOutThreeTimesToGameOver) {
  StartLevel(1);
  game().RemoveEnemies();  // nobody bites in this one
  FinishOpening();
  const TPlatform& next = *game().Platforms()[4];
  backend().SetKey(keys::kRight, true);
  backend().TapKey(keys::kUp);
  for (int frame = 0; frame < 300 && !hero().Landing(); ++frame) Play(1);
  backend().SetKey(keys::kRight, false);
  ASSERT_TRUE(hero().Landing());
  EXPECT_NEAR(static_cast<double>(hero().Y),
              static_cast<double>(next.Y + next.HalfHeight + hero().HalfHeight + 0.05L), 1e-9);
  EXPECT_NEAR(static_cast<double>(hero().X), static_cast<double>(next.X), next.HalfWidth + 0.8);

  for (int life = 3; life >= 1; --life) {
    backend().SetKey(keys::kRight, true);
    for (int frame = 0; frame < 600 && !game().HeroDown() && !game().GameOver(); ++frame) Play(1);
    backend().SetKey(keys::kRight, false);
    if (life > 1) {
      EXPECT_EQ(game().Lives(), life - 1);
      FinishOpening();
    }
  }
  EXPECT_TRUE(game().GameOver());
  EXPECT_TRUE(Shown(form().GameOverSprite()));
}

}  // namespace
