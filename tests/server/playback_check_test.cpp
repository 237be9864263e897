/*
 * Tests the steps around playing a sent recording again to verify its score. A fingerprint names
 * the game, its frame count sets the limits for the child process that plays it, and the way that
 * child ended, with what it printed, becomes a verdict. No child is started here: recordings are
 * made in memory and child results are filled in by hand.
 */
#include "playback_check.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "server_http/recordings.h"

namespace {

using testsupport::MadeRecording;

std::string Fingerprint(const replay::Recording& recording) {
  // A failure gives "none", which the length check of 64 in the test below catches before two
  // failures could pass as equal fingerprints.
  return RecordingFingerprint(replay::EncodeRecording(recording)).value_or("none");
}

TEST(RecordingFingerprintTest, NamesTheGameWhateverVersionPlayedIt) {
  const replay::Recording game = MadeRecording(50, {3, 4});
  replay::Recording laterVersion = game;
  laterVersion.version = "9.9.9";
  replay::Recording oneFrameChanged = game;
  oneFrameChanged.frames[20].keysHeld.set(1);
  replay::Recording otherSeed = game;
  // Flipping the lowest bit always gives another seed, whatever it was.
  otherSeed.seeds[0].seed ^= 1;

  const std::string fingerprint = Fingerprint(game);
  EXPECT_EQ(fingerprint.size(), 64u);
  EXPECT_EQ(fingerprint.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Fingerprint(laterVersion), fingerprint);
  EXPECT_NE(Fingerprint(oneFrameChanged), fingerprint);
  EXPECT_NE(Fingerprint(otherSeed), fingerprint);

  std::uint32_t frames = 0;
  ASSERT_TRUE(RecordingFingerprint(replay::EncodeRecording(game), nullptr, &frames));
  EXPECT_EQ(frames, 50u);
}

TEST(RecordingFingerprintTest, ADamagedRecordingHasNoneAndSaysWhy) {
  std::vector<std::uint8_t> bytes = replay::EncodeRecording(MadeRecording(10, {}));
  bytes.pop_back();
  std::string problem;
  EXPECT_FALSE(RecordingFingerprint(bytes, &problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_FALSE(RecordingFingerprint(std::vector<std::uint8_t>{}, &problem));
}

TEST(PlaybackLimitsTest, TheCpuTimeFollowsTheGamesLengthUpToTheCap) {
  PlaybackLimits limits;
  limits.speedUp = 300;
  limits.fixedCpuSeconds = 10;
  limits.maxCpuSeconds = 60;
  limits.wallPerCpu = 3;
  limits.wallSlackSeconds = 5;
  struct Case {
    std::uint32_t frames;
    int cpuSeconds;
  };
  // The time is the fixed 10 seconds plus frames / (75 * 300), rounded up: 22'500 frames add 1,
  // 22'501 add 2, and an hour's 270'000 add 12. The row with 46 holds while kMaxRecordedFrames
  // lies between 787'501 and 810'000, so changing that constant may change this row.
  const Case cases[] = {
      {0, 10},
      {1, 11},             // any frame costs its second, rounded up
      {75 * 300, 11},      // 300 s of play in one second
      {75 * 300 + 1, 12},  //
      {75 * 60 * 60, 22},  // an hour of play
      {replay::kMaxRecordedFrames, 46},
      {replay::kMaxRecordedFrames * 4u, 60},  // never past the cap
  };
  for (const Case& c : cases) {
    const ChildLimits child = PlaybackChildLimits(c.frames, limits);
    EXPECT_EQ(child.cpuSeconds, c.cpuSeconds) << c.frames;
    // The wall time grows from the CPU time after the cap: 11 CPU seconds give 38, and the cap of
    // 60 gives 185.
    EXPECT_EQ(child.wall, std::chrono::seconds(c.cpuSeconds * 3 + 5)) << c.frames;
    EXPECT_EQ(child.addressSpaceBytes, limits.addressSpaceBytes);
  }
}

ChildResult Exited(int code, const std::string& output) {
  ChildResult result;
  result.end = ChildResult::End::kExited;
  result.exitCode = code;
  result.output = output;
  return result;
}

// For children that did not exit by themselves. The signal matters only with kSignalled.
ChildResult Ended(ChildResult::End end, int signal = 0) {
  ChildResult result;
  result.end = end;
  result.signal = signal;
  return result;
}

TEST(JudgePlaybackTest, OnlyTheExactScoreInTheExactAnswerVerifies) {
  using End = ChildResult::End;
  struct Case {
    ChildResult result;
    bool verified;
    const char* reason;
  };
  // The output must be exactly one whole line, final line end included, and a higher score is
  // refused just like a lower one. A perfect line with exit code 1 still fails, so the exit code
  // counts as well. SIGXCPU, sent when the CPU limit is passed, gets its own reason apart from a
  // crash.
  const Case cases[] = {
      {Exited(0, "level 3 score 4500 frames 9000\n"), true, "level 3 score 4500"},
      {Exited(0, "level 3 score 4510 frames 9000\n"), false, "score 4510, not the score 4500"},
      {Exited(0, "level 3 score 4490 frames 9000\n"), false, "not the score 4500"},
      {Exited(0, "level 3 score 4500 frames 9000"), false, "not understood"},
      {Exited(0, "level 3 score 4500 frames 9000\nlevel 3 score 4500 frames 9000\n"), false,
       "not understood"},
      {Exited(0, "level 3 score 4500 frames 9000 more\n"), false, "not understood"},
      {Exited(0, "score 4500\n"), false, "not understood"},
      {Exited(0, ""), false, "not understood"},
      {Exited(1, "frame 812: the hero left the level\n"), false, "frame 812: the hero left"},
      {Exited(1, "level 3 score 4500 frames 9000\n"), false, "exit 1"},
      {Exited(2, ""), false, "exit 2"},
      {Ended(End::kSignalled, SIGXCPU), false, "CPU time"},
      {Ended(End::kSignalled, SIGSEGV), false, "crashed"},
      {Ended(End::kPastDeadline), false, "past its time"},
      {Ended(End::kTooMuchOutput), false, "printed too much"},
      {Ended(End::kNotStarted), false, "did not start"},
  };
  for (const Case& c : cases) {
    const PlaybackVerdict verdict = JudgePlayback(c.result, 4500);
    EXPECT_EQ(verdict.verified, c.verified) << c.result.output << c.reason;
    EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;
    // Holds even where the reason repeats the child's output, which ends in a line end.
    EXPECT_EQ(verdict.reason.find('\n'), std::string::npos) << "one line";
  }
}

}  // namespace
