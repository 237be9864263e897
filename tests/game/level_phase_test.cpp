// The level is in one phase at a time and moves on only as play takes it;
// its saved record keeps the phase and the two facts in the flag bytes it
// has always had.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "game/level_phase.h"
#include "game/saved_game.h"

namespace {

using enum LevelPhase;

constexpr std::array kPhases{kOpening, kWalkOut, kPlaying, kTimeOver, kGameOver};

std::string Name(LevelPhase phase) {
  static const std::array<const char*, kPhases.size()> kNames{"opening", "walk-out", "playing",
                                                              "time over", "game over"};
  return kNames[static_cast<std::size_t>(phase)];
}

// Every move play makes; any other pair is refused.
constexpr std::pair<LevelPhase, LevelPhase> kMoves[] = {
    {kOpening, kWalkOut},   // the UFO has landed: the hero shows
    {kWalkOut, kPlaying},   // the walk-out's frames are over
    {kPlaying, kOpening},   // a lost life: the hero walks out again
    {kPlaying, kTimeOver},  // the level's time ran out
    {kPlaying, kGameOver},  // the last life lost to a bite or a fall
    {kTimeOver, kGameOver}, // the message shown with no life left
};

TEST(LevelPhaseTest, OnlyTheMovesOfPlayAreAllowed) {
  for (const LevelPhase from : kPhases) {
    for (const LevelPhase to : kPhases) {
      const bool expected = std::ranges::find(kMoves, std::pair{from, to}) != std::end(kMoves);
      EXPECT_EQ(LevelPhaseFollows(from, to), expected) << Name(from) << " to " << Name(to);
    }
  }
}

struct Flags {
  int intro, shown, lost, over, timeOver, done;
};

Flags FlagsOf(const SavedGameRecord& record) {
  return {record.IntroRunning, record.HeroShown, record.HeroLost,
          record.GameOver,     record.TimeOver,  record.LevelDone};
}

std::string Text(const Flags& f) {
  return "intro " + std::to_string(f.intro) + " shown " + std::to_string(f.shown) + " lost " +
         std::to_string(f.lost) + " over " + std::to_string(f.over) + " time over " +
         std::to_string(f.timeOver) + " done " + std::to_string(f.done);
}

SavedGameRecord RecordWith(const Flags& f) {
  SavedGameRecord record;
  record.IntroRunning = static_cast<std::uint8_t>(f.intro);
  record.HeroShown = static_cast<std::uint8_t>(f.shown);
  record.HeroLost = static_cast<std::uint8_t>(f.lost);
  record.GameOver = static_cast<std::uint8_t>(f.over);
  record.TimeOver = static_cast<std::uint8_t>(f.timeOver);
  record.LevelDone = static_cast<std::uint8_t>(f.done);
  return record;
}

// The bytes each phase writes, with the facts off and on; every one reads
// back as itself.
TEST(LevelPhaseTest, EachPhaseAndFactHasItsBytesAndReadsBack) {
  const std::pair<LevelPhase, Flags> phaseBytes[] = {
      {kOpening, {1, 0, 0, 0, 0, 0}},  {kWalkOut, {1, 1, 0, 0, 0, 0}},
      {kPlaying, {0, 0, 0, 0, 0, 0}},  {kTimeOver, {0, 0, 0, 0, 1, 0}},
      {kGameOver, {0, 0, 0, 1, 0, 0}},
  };
  for (const auto& [phase, bytes] : phaseBytes) {
    for (const bool complete : {false, true}) {
      for (const bool heroDown : {false, true}) {
        const LevelProgress progress{phase, complete, heroDown};
        SCOPED_TRACE(Name(phase) + (complete ? ", complete" : "") + (heroDown ? ", hero down" : ""));
        SavedGameRecord record;
        WriteLevelProgress(progress, record);
        Flags expected = bytes;
        expected.lost = heroDown;
        expected.done = complete;
        EXPECT_EQ(Text(FlagsOf(record)), Text(expected));
        const LevelProgress back = ReadLevelProgress(record);
        EXPECT_EQ(Name(back.phase), Name(phase));
        EXPECT_EQ(back.complete, complete);
        EXPECT_EQ(back.heroDown, heroDown);
      }
    }
  }
}

// Flags that no level in play sets together are read in the order the
// level's step has always looked at them: game over, the opening, the time
// over; the facts as they stand.
TEST(LevelPhaseTest, ImpossibleFlagsAreReadInTheStepsOrder) {
  const struct {
    Flags bytes;
    LevelPhase phase;
  } cases[] = {
      {{1, 0, 0, 1, 0, 0}, kGameOver},  // over wins over the opening
      {{0, 0, 0, 1, 1, 0}, kGameOver},  // and over the time over
      {{1, 1, 0, 1, 1, 1}, kGameOver},
      {{1, 0, 0, 0, 1, 0}, kOpening},   // the opening wins over the time over
      {{1, 1, 0, 0, 1, 0}, kWalkOut},
      {{0, 1, 0, 0, 0, 0}, kPlaying},   // shown without the opening means nothing
      {{0, 1, 0, 0, 1, 0}, kTimeOver},
      {{0, 0, 7, 0, 0, 9}, kPlaying},   // any non-zero byte is a set fact
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.bytes));
    const LevelProgress progress = ReadLevelProgress(RecordWith(c.bytes));
    EXPECT_EQ(Name(progress.phase), Name(c.phase));
    EXPECT_EQ(progress.heroDown, c.bytes.lost != 0);
    EXPECT_EQ(progress.complete, c.bytes.done != 0);
  }
}

}  // namespace
