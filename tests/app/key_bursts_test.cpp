// A late frame must not lose or merge keys: everything pressed between two
// frames reaches the game as if each press had come in a frame of its own;
// only Left and Right pressed together reach it together, as the hero reads
// them held together.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "game/game.h"
#include "menus/main_menu.h"
#include "menus/record_input_menu.h"
#include "support/level.h"

namespace {

struct KeyChange {
  int code;
  bool down;
};

// The scan code of a letter key.
int LetterCode(char letter) {
  const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  const int firstCodes[] = {16, 30, 44};
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (int row = 0; row < 3; ++row) {
    const auto at = rows[row].find(upper);
    if (at != std::string::npos) return firstCodes[row] + static_cast<int>(at);
  }
  return 0;
}

// A word typed the way a quick hand rolls it: each key goes down before the
// one before it comes up, Shift only around a capital.
std::vector<KeyChange> RolledTyping(const std::string& word) {
  std::vector<KeyChange> changes;
  int previous = 0;
  for (const char letter : word) {
    const bool capital = std::isupper(static_cast<unsigned char>(letter)) != 0;
    if (capital) changes.push_back({keys::kLeftShift, true});
    changes.push_back({LetterCode(letter), true});
    if (capital) changes.push_back({keys::kLeftShift, false});
    if (previous != 0) changes.push_back({previous, false});
    previous = LetterCode(letter);
  }
  changes.push_back({previous, false});
  return changes;
}

// The cases below set up and look at the program through these.
class KeyBurstTest : public testsupport::LevelTest {
 public:
  using LevelTest::FinishOpening;
  using LevelTest::form;
  using LevelTest::game;
  using LevelTest::hero;
  using LevelTest::OnlyPlatforms;
  using LevelTest::Play;
  using LevelTest::SkipIntro;
  using LevelTest::StandOn;
  using LevelTest::Start;
  using LevelTest::StartLevel;
  TRecordInputMenu& entry() { return form().NameEntry(); }
};

struct BurstCase {
  const char* name;
  void (*setUp)(KeyBurstTest&);
  std::vector<KeyChange> keys;
  std::string (*outcome)(KeyBurstTest&);
  // The outcome when the keys come in one pump, and when each change comes
  // in a frame of its own (null: the same).
  std::string expected;
  const char* spreadExpected = nullptr;
};

// The hero on a wide platform at x -10, ready to walk.
void HeroOnTheGround(KeyBurstTest& t) {
  t.StartLevel(1);
  t.FinishOpening();
  t.OnlyPlatforms({{-10, -10}});
  t.StandOn(0, -11);
}

std::string WhereTheHeroIs(KeyBurstTest& t) {
  std::ostringstream out;
  out.precision(4);
  out << std::fixed << "x " << static_cast<double>(t.hero().X)
      << (t.hero().Rising() ? ", rising" : "") << (t.hero().Walking() ? ", walking" : "");
  return out.str();
}

const std::vector<BurstCase>& BurstCases() {
  static const std::vector<BurstCase> cases = {
      {"a word in the name entry",
       [](KeyBurstTest& t) {
         t.Start();
         t.SkipIntro();
         t.form().MainMenuScreen().StartNewGame();
         t.Play(1);
         t.game().SetScore(5000);
         ASSERT_TRUE(t.form().OfferRecordEntry());
         t.entry().PlayerName.clear();
         t.Play(1);
       },
       RolledTyping("Copernicus"), [](KeyBurstTest& t) { return t.entry().PlayerName; },
       "Copernicus"},
      {"a word in the country field",
       [](KeyBurstTest& t) {
         t.Start();
         t.SkipIntro();
         t.form().MainMenuScreen().OpenOptions();
         t.form().PendingSettings.SetCountry("");
         t.form().StateFlow().Put(gsOptionsCountry);
         t.Play(1);
       },
       RolledTyping("Narnia"), [](KeyBurstTest& t) { return t.form().PendingSettings.Country(); },
       "Narnia"},
      {"Alt held with Enter clicked in the main menu",
       [](KeyBurstTest& t) {
         t.Start();
         t.SkipIntro();
       },
       {{keys::kLeftAlt, true},
        {keys::kEnter, true},
        {keys::kEnter, false},
        {keys::kLeftAlt, false}},
       [](KeyBurstTest& t) {
         const bool restart = t.form().End() == ProgramEnd::kRestart;
         return std::string(restart ? "display switch" : "no switch") + ", state " +
                std::to_string(t.form().GameState());
       },
       "display switch, state 3"},
      {"Up pressed and let go while Right is held",
       HeroOnTheGround,
       {{keys::kRight, true}, {keys::kUp, true}, {keys::kUp, false}},
       WhereTheHeroIs,
       // One frame of walking before the take-off, then steering right in the air.
       "x -9.2000, rising"},
      {"Left tapped within a frame",
       HeroOnTheGround,
       {{keys::kLeft, true}, {keys::kLeft, false}},
       WhereTheHeroIs,
       "x -11.1200"},
      {"Left and Right pressed together",
       HeroOnTheGround,
       {{keys::kLeft, true}, {keys::kRight, true}},
       WhereTheHeroIs,
       // Held together they neither start nor stop walking; one after the
       // other, Left alone starts the walk and Right then keeps it going.
       "x -11.0000",
       "x -13.6400, walking"},
  };
  return cases;
}

class KeyBurstCaseTest : public KeyBurstTest,
                         public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(KeyBurstCaseTest, GivesWhatTheSameKeysSpreadOverFramesGiveButLeftAndRightTogether) {
  const auto [index, burst] = GetParam();
  const BurstCase& c = BurstCases()[index];
  c.setUp(*this);
  constexpr int kFramesAfter = 20;
  if (burst) {
    for (const KeyChange& change : c.keys) backend().SetKey(change.code, change.down);
    Play(static_cast<int>(c.keys.size()) + kFramesAfter);
  } else {
    for (const KeyChange& change : c.keys) {
      backend().SetKey(change.code, change.down);
      Play(1);
    }
    Play(kFramesAfter);
  }
  const std::string expected = burst || c.spreadExpected == nullptr ? c.expected : c.spreadExpected;
  EXPECT_EQ(c.outcome(*this), expected) << c.name << (burst ? ", in one burst" : ", spread");
}

INSTANTIATE_TEST_SUITE_P(BurstAndSpread, KeyBurstCaseTest,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(BurstCases().size())),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param) ? "Burst" : "Spread") +
                                  std::to_string(std::get<0>(info.param));
                         });

}  // namespace
