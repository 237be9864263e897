#include "support/inhabitants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/keys.h"
#include "hero/hero_missile.h"
#include "level/baloon.h"
#include "level/bonus.h"
#include "level/bonus_emitter.h"
#include "level/bonus_kinds.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/enemy_kinds.h"
#include "level/platform.h"
#include "level/raven.h"
#include "level/sandclock.h"

namespace {

// A level of our own after the landing: platforms, the hero, and what each
// test adds.
class InhabitantsTest : public testsupport::InhabitantsFixture {};

// The walking enemies' rules hold alike for the four kinds.
class EnemyTest : public testsupport::EnemyKindFixture {};

INSTANTIATE_TEST_SUITE_P(FourKinds, EnemyTest, ::testing::Range(0, 4), testsupport::EnemyKindName);

TEST_P(EnemyTest, AnEnemyAtAnEdgeWithTheHeroBehindOrLevelTurnsBack) {
  OnlyPlatforms({{-10, -10}, {0, -10}, {0, -8}});
  for (const long double heroX : {-12.0L, -8.0L}) {
    SCOPED_TRACE(static_cast<double>(heroX));
    TEnemy& enemy = AddEnemy(1, 2.55L);  // at the right end, facing right
    hero().X = heroX;
    enemy.X = 2.55L;
    enemy.Update();
    EXPECT_EQ(enemy.Direction, 0);
    EXPECT_FALSE(enemy.TakingOff());
    game().RemoveEnemies();
  }
  TEnemy& enemy = AddEnemy(1, 2.55L);
  hero().X = enemy.X;  // right at its x
  enemy.Update();
  EXPECT_EQ(enemy.Direction, 0);
}

// The enemy on platform 1 faces right toward the hero and jumps to the first
// platform in the list that lies ahead on his side. The top of the jump is
// 3.0 above a higher target, or 1.5 above the platform it leaves; a flat jump
// moves a fifteenth of the way per point and ends short of its landing point.
TEST_P(EnemyTest, AJumpGoesToTheFirstQualifyingPlatformWithTheApexRule) {
  struct Case {
    const char* what;
    std::vector<std::pair<long double, long double>> platforms;
    long double heroX, heroY;
    double apex;
    bool reachesLandingPoint;
  };
  // Platforms 2 and 3 both lie ahead and higher in the first; 2 comes first.
  const Case cases[] = {
      {"up", {{-10, -10}, {0, -10}, {6, -7}, {7, -6}}, 12, 0, -7 + 3.0, true},
      {"flat", {{-10, -10}, {0, -10}, {9, -10}}, 14, -9, -10 + 1.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnlyPlatforms(c.platforms);
    hero().X = c.heroX;
    hero().Y = c.heroY;
    TEnemy& enemy = AddEnemy(1, 2.55L);
    enemy.Update();
    ASSERT_TRUE(enemy.TakingOff());
    EXPECT_EQ(enemy.PlatformIndex, 2);
    long double apex = enemy.Y;
    int points = 0;
    for (int n = 1; enemy.Path[n].X < 100; ++n, ++points) apex = std::max(apex, enemy.Path[n].Y);
    EXPECT_NEAR(static_cast<double>(apex), c.apex, 0.21);
    const TPlatform& target = *game().Platforms()[2];
    const PathPoint& last = enemy.Path[points];
    const long double landX = target.X - target.HalfWidth + 0.3L;
    if (c.reachesLandingPoint) {
      EXPECT_EQ(last.X, landX);
      EXPECT_EQ(last.Y, target.Y + target.HalfHeight + enemy.HalfHeight + 0.1L);
    } else {
      EXPECT_LT(last.X, landX);
    }
  }
}

TEST_P(EnemyTest, ABiteHitsTheHeroOnceAndTheShieldProtectsHimForTwo) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  StandOn(1, 0);
  TEnemy& enemy = AddEnemy(1, 0.5L);
  game().SetShieldTime(-1);
  enemy.Update();
  EXPECT_TRUE(enemy.Biting());
  EXPECT_TRUE(hero().Dying());
  EXPECT_NEAR(static_cast<double>(game().ShieldTime()), 2.0, 1e-12);
  hero().RestoreState(PoseOf(hero().State()));
  hero().Hit(10);
  EXPECT_FALSE(hero().Dying());  // protected
}

TEST_P(EnemyTest, AMissileKnocksOutTheFirstOfTwoEnemiesAndItGetsUpAgain) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  StandOn(1, -2);
  hero().Direction = 1;
  TEnemy& first = AddEnemy(1, 1);
  TEnemy& second = AddEnemy(1, 1);
  game().SetShieldTime(1000);  // no bites in this one
  backend().TapKey(keys::kLeftCtrl);
  Play(1);
  for (int frame = 0; frame < 10 && !first.Stunned(); ++frame) Play(1);
  EXPECT_TRUE(first.Stunned());
  EXPECT_FALSE(second.Stunned());
  int frames = 0;
  while (!first.KnockedOut() && frames < 200) {
    Play(1);
    ++frames;
  }
  ASSERT_TRUE(first.KnockedOut());
  frames = 0;
  while (first.KnockedOut() && frames < 1000) {
    Play(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 385, 2);
}

// What each kind does differently: the jump picture its take-off runs up to,
// the bite pictures it shows, its stun pictures, the scale it has at each
// point (a kind that sets none there keeps the scale it had), and how far
// above its box its picture is drawn.
struct KindRow {
  int takeOffEnd;
  int biteShown;
  int stunFrames;
  float walking, inTheAir, landed, biting, bitten;
  long double drawnAbove;
};
constexpr KindRow kKindRows[] = {
    {3, 5, 5, 3.2f, 3.75f, 3.2f, 3.75f, 3.2f, 1.1L},  // kangaroo
    {5, 5, 10, 3.2f, 3.2f, 3.2f, 3.75f, 3.2f, 1.0L},  // mouse
    {3, 6, 7, 3.2f, 3.2f, 3.2f, 3.2f, 3.2f, 0.5L},    // blue
    {5, 5, 6, 2.5f, 3.2f, 2.5f, 3.2f, 2.5f, 1.0L},    // toothy
};

// One picture change of an enemy as the frames go by.
struct Seen {
  std::string picture;  // "jump 2", "walk 1"...
  EnemyState state;
  long double x;
  float scale;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << seen.picture << " (state " << static_cast<int>(seen.state) << ", x "
             << static_cast<double>(seen.x) << ", scale " << seen.scale << ')';
}

class EnemyPicturesTest : public testsupport::EnemyKindFixture {
 protected:
  // Every picture of a sheet its own texture, to tell them apart.
  void SetUp() override {
    WriteLevelAssets();
    EnemyKindFixture::SetUp();
  }
  const KindRow& Row() const { return kKindRows[GetParam()]; }

  std::string PictureName(const TEnemy& enemy, iHandle texture) const {
    const std::pair<const char*, const PictureTable*> tables[] = {{"walk", &enemy.WalkFrames},
                                                                  {"jump", &enemy.JumpFrames},
                                                                  {"bite", &enemy.BiteFrames},
                                                                  {"stun", &enemy.StunFrames}};
    for (const auto& [name, table] : tables) {
      for (int i = 1; i <= table->PerDirection(); ++i) {
        if ((*table)(enemy.Direction, i) == texture) return name + (" " + std::to_string(i));
      }
    }
    return "another picture";
  }

  // Plays frames and notes every picture the enemy shows, from the first one
  // that is not a walking picture up to the walking picture after it.
  std::vector<Seen> WatchOneMove(const TEnemy& enemy) {
    std::vector<Seen> seen;
    for (int frame = 0; frame < 1000; ++frame) {
      const engine::SpriteState& sprite = *world().Sprite(enemy.Sprite);
      const std::string picture = PictureName(enemy, sprite.texture);
      const bool walking = picture.starts_with("walk");
      if (seen.empty() ? !walking : picture != seen.back().picture) {
        seen.push_back({picture, enemy.State(), enemy.X, sprite.scale.x});
        if (walking) break;
      }
      Play(1);
    }
    return seen;
  }
};

INSTANTIATE_TEST_SUITE_P(FourKinds, EnemyPicturesTest, ::testing::Range(0, 4),
                         testsupport::EnemyKindName);

// The take-off shows the jump pictures up to the kind's end on the spot; the
// flight keeps the last of them; the landing shows the rest up to the fifth
// where the flight ended, then the enemy walks on.
TEST_P(EnemyPicturesTest, AJumpShowsTheKindsTakeOffOnTheSpotAndTheRestOnLanding) {
  OnlyPlatforms({{-10, -10}, {0, -10}, {6, -7}, {20, -4}});
  StandOn(3, 20);
  TEnemy& enemy = AddEnemy(1, 2.55L);  // at the right end, facing the hero
  const long double startX = enemy.X;
  const std::vector<Seen> seen = WatchOneMove(enemy);
  ASSERT_FALSE(seen.empty());
  int points = 0;
  while (enemy.Path[points + 1].X < 100) ++points;
  const long double landX = enemy.Path[points].X;
  ASSERT_NE(landX, startX);

  const KindRow& row = Row();
  std::vector<Seen> expected;
  for (int i = 1; i <= 5; ++i) {
    const bool takingOff = i <= row.takeOffEnd;
    expected.push_back({"jump " + std::to_string(i),
                        takingOff ? EnemyState::kTakingOff : EnemyState::kLanding,
                        takingOff ? startX : landX, i == 1 ? row.walking : row.inTheAir});
  }
  expected.push_back({"walk 1", EnemyState::kWalking, landX, row.landed});
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(enemy.PlatformIndex, 2);
}

// A bite shows the kind's bite pictures; the hero's shield keeps him alive
// throughout, so that only the enemy's side plays out.
TEST_P(EnemyPicturesTest, ABiteShowsTheKindsBitePicturesAndScales) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  StandOn(1, 0);
  game().SetShieldTime(1000);
  TEnemy& enemy = AddEnemy(1, 0.5L);
  const std::vector<Seen> seen = WatchOneMove(enemy);

  const KindRow& row = Row();
  std::vector<Seen> expected;
  for (int i = 1; i <= row.biteShown; ++i) {
    expected.push_back({"bite " + std::to_string(i), EnemyState::kBiting, enemy.X,
                        i == 1 ? row.walking : row.biting});
  }
  expected.push_back({"walk 1", EnemyState::kWalking, enemy.X, row.bitten});
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(hero().Dying());
}

// Stunned, the enemy falls over through its stun pictures, lies on the last,
// and gets up through them backward; its picture is drawn the kind's height
// above its box all the while.
TEST_P(EnemyPicturesTest, AStunnedEnemyFallsOverLiesAndGetsUpThroughItsStunPictures) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  StandOn(0, -10);
  TEnemy& enemy = AddEnemy(1, 0);
  enemy.Stun();
  const std::vector<Seen> seen = WatchOneMove(enemy);

  const KindRow& row = Row();
  const int n = row.stunFrames;
  std::vector<Seen> expected;
  for (int i = 1; i < n; ++i) {
    expected.push_back({"stun " + std::to_string(i), EnemyState::kFallingOver, 0, row.walking});
  }
  expected.push_back({"stun " + std::to_string(n), EnemyState::kKnockedOut, 0, row.walking});
  for (int i = n - 1; i >= 2; --i) {
    expected.push_back({"stun " + std::to_string(i), EnemyState::kGettingUp, 0, row.walking});
  }
  expected.push_back({"walk 1", EnemyState::kWalking, 0, row.walking});
  EXPECT_EQ(seen, expected);
  EXPECT_FLOAT_EQ(world().Sprite(enemy.Sprite)->place.y,
                  static_cast<float>(enemy.Y + row.drawnAbove));
}

TEST_F(InhabitantsTest, ANewDiamondDipsIntoItsPlatformAndIsBackUpIn18Updates) {
  OnlyPlatforms({{-10, -10}});
  TDiamond diamond(game().Services());
  diamond.CreateResources();
  diamond.X = 5;
  diamond.Y = 2;
  std::vector<float> heights;
  for (int update = 0; update < 20; ++update) {
    diamond.Update();
    heights.push_back(world().Sprite(diamond.Sprite)->place.y);
  }
  EXPECT_FLOAT_EQ(*std::min_element(heights.begin() + 1, heights.end()), 2 + 0.5f - 0.8f);
  EXPECT_FLOAT_EQ(heights[18], 2.5f);
  EXPECT_FALSE(diamond.Taken);
  EXPECT_EQ(diamond.SinkStep, 0);
}

TEST_F(InhabitantsTest, CollectingGivesPointsLivesAndTimers) {
  OnlyPlatforms({{-10, -10}});
  StandOn(0, -10);
  struct Case {
    const char* what;
    std::function<TBonus&()> add;
    std::int32_t points;
  };
  const Case cases[] = {
      {"diamond", [&]() -> TBonus& { return AddBonus<TDiamond>(hero().X, hero().Y); }, 50},
      {"banana", [&]() -> TBonus& { return AddBonus<TBanana>(hero().X, hero().Y); }, 20},
      {"pear", [&]() -> TBonus& { return AddBonus<TPear>(hero().X, hero().Y); }, 20},
      {"snow", [&]() -> TBonus& { return AddBonus<TSnow>(hero().X, hero().Y); }, 0},
  };
  for (const Case& c : cases) {
    TBonus& bonus = c.add();
    const std::int32_t before = game().Score();
    ASSERT_EQ(game().CollectBonus(), bonus.Kind() == BonusKind::kDiamond) << c.what;
    EXPECT_EQ(game().Score() - before, c.points) << c.what;
    EXPECT_TRUE(bonus.Taken);
    EXPECT_FALSE(Shown(bonus.Sprite));
    EXPECT_NEAR(static_cast<double>(bonus.Ring().Life), 3.0, 1e-12);
  }
  EXPECT_NEAR(static_cast<double>(game().FreezeTime()), 5.0, 1e-12);
  game().SetFreezeTime(1);
  AddBonus<TSnow>(hero().X, hero().Y);
  game().CollectBonus();
  EXPECT_NEAR(static_cast<double>(game().FreezeTime()), 5.0, 1e-12);  // restarted
  AddBonus<TClock>(hero().X, hero().Y);
  game().CollectBonus();
  EXPECT_NEAR(static_cast<double>(game().ClockTime()), 5.0, 1e-12);
  // A life-plus at three lives gives nothing but is taken.
  TBonus& life = AddBonus<TLifePlus>(hero().X, hero().Y);
  game().CollectBonus();
  EXPECT_EQ(game().Lives(), 3);
  EXPECT_TRUE(life.Taken);
  game().SetLives(2);
  AddBonus<TLifePlus>(hero().X, hero().Y);
  game().CollectBonus();
  EXPECT_EQ(game().Lives(), 3);
}

// A score that a damaged saved level set near the largest the files hold
// stops there, whatever the hero catches.
TEST_F(InhabitantsTest, AScoreNearTheLargestStopsThere) {
  OnlyPlatforms({{-10, -10}});
  StandOn(0, -10);
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    std::function<void()> add;
  };
  const Case cases[] = {
      {"diamond", [&] { AddBonus<TDiamond>(hero().X, hero().Y); }},
      {"banana", [&] { AddBonus<TBanana>(hero().X, hero().Y); }},
  };
  for (const Case& c : cases) {
    for (const std::int32_t score : {kLargest - 5, kLargest}) {
      game().SetScore(score);
      c.add();
      game().CollectBonus();
      EXPECT_EQ(game().Score(), kLargest) << c.what << " at " << score;
    }
  }
}

TEST_F(InhabitantsTest, ABalloonCaughtGivesTenAndOneRisingPastTheTopGivesNothing) {
  OnlyPlatforms({{-10, -10}});
  for (int n = 0; n < 2; ++n) {
    TBaloon& balloon = game().AddBalloon(std::make_unique<TBaloon>(game().Services()));
    balloon.CreateResources();
    balloon.Ring().Init(0);
  }
  TBaloon& caught = *game().Balloons()[0];
  TBaloon& lost = *game().Balloons()[1];
  caught.X = hero().X;
  caught.Y = hero().Y + 1;  // a wide balloon right over the hero's middle would cross, not touch
  lost.X = 30;
  const std::int32_t before = game().Score();
  game().CollectBalloons();
  EXPECT_EQ(game().Score(), before + 10);
  EXPECT_TRUE(caught.Taken);
  lost.Y = 13.99L;
  lost.Update();
  EXPECT_TRUE(lost.Taken);
  EXPECT_EQ(game().Score(), before + 10);
}

TEST_F(InhabitantsTest, TheHourglassWarnsPassingFromThreeToTwoAndAtEachPulse) {
  WriteLevelAssets();
  game().SetOutOfTimeSound(iSoundCreate("sound\\out_time.wav", 0));
  TSandclock& clock = game().Sandclock();
  game().SetLevelTimeTotal(7);
  game().SetLevelTime(2.5L);
  clock.Step();
  ASSERT_EQ(clock.Frame, 3);
  backend().ClearSoundsStarted();
  game().SetLevelTime(1.5L);
  clock.Step();
  EXPECT_EQ(clock.Frame, 2);
  EXPECT_EQ(backend().soundsStarted().size(), 1u);
  backend().ClearSoundsStarted();
  for (int step = 0; step < 63 * 2; ++step) clock.Step();
  EXPECT_EQ(backend().soundsStarted().size(), 2u);
}

// Level times that a damaged saved level may hold: where they make no share
// of the time left, the hourglass keeps the picture it shows.
TEST_F(InhabitantsTest, TheHourglassKeepsItsPictureForTimesThatMakeNoShare) {
  struct Case {
    long double time, total;
    std::int32_t picture;
  };
  constexpr long double kHuge = 1e300L;
  const Case cases[] = {
      {35, 70, 4},    {0, 0, 5},       {10, 0, 5},       {-10, 0, 5},
      {kHuge, 60, 5}, {-kHuge, 60, 5}, {60, 1e-300L, 5}, {70, 70, 5},
  };
  TSandclock& clock = game().Sandclock();
  for (const Case& c : cases) {
    clock.Frame = 5;
    game().SetLevelTime(c.time);
    game().SetLevelTimeTotal(c.total);
    clock.Step();
    EXPECT_EQ(clock.Frame, c.picture)
        << static_cast<double>(c.time) << " of " << static_cast<double>(c.total);
  }
}

TEST_F(InhabitantsTest, TheRavenLoadsAtItsFirstLaunchAndLosesAParcelOverAGap) {
  StartLevel(2);
  TRaven& raven = *game().Ravens().front();
  EXPECT_FALSE(raven.Empty);  // all five wait taken at the start
  EXPECT_GE(raven.Delay, 2);
  EXPECT_NE(game().Bonuses()[raven.BonusIndex]->Kind(), BonusKind::kDiamond);
  // Over a gap: nothing below the drop point.
  OnlyPlatforms({{-10, -10}});
  game().RemoveRavens();
  TRaven& gap = game().AddRaven(std::make_unique<TRaven>(game().Map(), game().Services()));
  AddBonus<TBanana>(0, 0).Taken = 1;
  gap.Init();
  gap.Empty = 0;
  gap.BonusIndex = 0;
  gap.Direction = 1;
  gap.X = 10;
  gap.DropX = 10.05L;
  gap.EndX = 19;
  for (int frame = 0; frame < 200 && !gap.ParcelDone; ++frame) gap.Fly();
  EXPECT_TRUE(gap.ParcelDone);
  EXPECT_TRUE(game().Bonuses()[0]->Taken);
}

// Every handle a level makes goes with it: the engine holds as much after
// level 30 as after level 1.
TEST_F(InhabitantsTest, TearingDownALevelLeavesNothingBehind) {
  WriteLevelAssets();
  const auto counts = [this] {
    return std::vector<std::size_t>{world().sprites().size(), world().textures().size(),
                                    world().particleSystems().size(), world().emitters().size(),
                                    world().sounds().size()};
  };
  form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  StartLevel(1);
  Play(300);
  game().ClearLevel();
  const auto afterFirst = counts();
  EXPECT_GT(afterFirst[1], 0u);
  for (int level = 2; level <= 30; ++level) {
    game().SetLevel(level - 1);
    form().StateFlow().Put(gsLevelStart);
    Play(200);
    game().ClearLevel();
  }
  EXPECT_EQ(game().Level(), 30);
  EXPECT_EQ(counts(), afterFirst);
}

}  // namespace
