/*
 * Turns a recording's bytes into a fingerprint, a frame count into limits for a child process, and
 * what that child did into a verdict. The frame count that RecordingFingerprint hands out is what
 * PlaybackChildLimits needs, and the ChildResult of a run under those limits goes to
 * JudgePlayback. No state is kept between calls. A refusal carries its reason as text, and child
 * output quoted in it passes through FirstLine first.
 */
#include "playback_check.h"

#include <signal.h>
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "replay/recording.h"

std::optional<std::string> RecordingFingerprint(std::span<const std::uint8_t> bytes,
                                                std::string* problem, std::uint32_t* frames) {
  replay::DecodedRecording decoded = replay::DecodeRecording(bytes);
  if (!decoded.recording) {
    if (problem) *problem = decoded.problem;
    return std::nullopt;
  }
  if (frames) *frames = static_cast<std::uint32_t>(decoded.recording->frames.size());
  // The same game played by another version of the program is the same game.
  decoded.recording->version.clear();
  // Hashes a fresh encoding of the decoded game, not the bytes as received, so two recordings that
  // differ only in version give the same fingerprint.
  const std::vector<std::uint8_t> game = replay::EncodeRecording(*decoded.recording);
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, game.data(), game.size());
  char hex[2 * crypto_hash_sha256_BYTES + 1];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return std::string(hex);
}

ChildLimits PlaybackChildLimits(std::uint32_t frames, const PlaybackLimits& limits) {
  const std::uint64_t framesPerCpuSecond =
      static_cast<std::uint64_t>(replay::kFramesPerSecond) * std::max(1, limits.speedUp);
  // Rounds up, so a started second counts whole: one frame past a full share costs one more
  // second. The 64-bit divisor keeps the sum from wrapping at large frame counts.
  const std::uint64_t frameSeconds = (frames + framesPerCpuSecond - 1) / framesPerCpuSecond;
  ChildLimits child;
  // With the default limits, 5 seconds for the frames give 5 + 10 = 15, while 115 would give 125
  // and is cut to 120.
  child.cpuSeconds = static_cast<int>(std::min<std::uint64_t>(
      limits.maxCpuSeconds, frameSeconds + static_cast<std::uint64_t>(limits.fixedCpuSeconds)));
  child.addressSpaceBytes = limits.addressSpaceBytes;
  // Built on the capped CPU time: 15 CPU seconds allow 15 * 3 + 10 = 55 on the clock, and the cap
  // of 120 allows 370.
  child.wall = std::chrono::seconds(child.cpuSeconds * limits.wallPerCpu + limits.wallSlackSeconds);
  child.maxOutput = limits.maxOutput;
  return child;
}

namespace {

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (line.size() > 200) line.resize(200);
  // Control characters become '?', so quoted output cannot break a log line in two.
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  }
  return line;
}

std::string SignalName(int signal) {
  switch (signal) {
    case SIGXCPU:
    case SIGKILL:
      return "killed (signal " + std::to_string(signal) + ", its CPU time is up)";
    case SIGSEGV:
      return "crashed (segmentation fault)";
    case SIGABRT:
      return "aborted (out of memory or a failed check)";
    default:
      return "ended by signal " + std::to_string(signal);
  }
}

}  // namespace

PlaybackVerdict JudgePlayback(const ChildResult& result, std::int32_t submittedScore) {
  using End = ChildResult::End;
  switch (result.end) {
    case End::kNotStarted:
      return {false, "the playback did not start: " + result.problem};
    case End::kCancelled:
      return {false, "the playback was stopped"};
    case End::kPastDeadline:
      return {false, "the playback ran past its time"};
    case End::kTooMuchOutput:
      return {false, "the playback printed too much"};
    case End::kSignalled:
      return {false, "the playback was " + SignalName(result.signal)};
    case End::kExited:
      break;
  }
  if (result.exitCode != 0) {
    const std::string line = FirstLine(result.output);
    return {false, "the game stopped being playable: " + (line.empty() ? "no reason given" : line) +
                       " (exit " + std::to_string(result.exitCode) + ")"};
  }
  // Exactly one line of the expected form, nothing before or after.
  std::istringstream words(result.output);
  std::string level, score, frames;
  long long levelNumber = -1, scoreNumber = -1, frameCount = -1;
  std::string rest;
  // The last read must fail, which proves no seventh word follows. The first newline must also be
  // the final byte: "level 4 score 5230 frames 900\n" passes, but a second newline or a missing
  // one does not.
  const bool formed =
      (words >> level >> levelNumber >> score >> scoreNumber >> frames >> frameCount) &&
      level == "level" && score == "score" && frames == "frames" && !(words >> rest) &&
      result.output.find('\n') + 1 == result.output.size();
  if (!formed)
    return {false, "the playback's answer is not understood: " + FirstLine(result.output)};
  const std::string reached =
      "level " + std::to_string(levelNumber) + " score " + std::to_string(scoreNumber);
  // Compared as long long, so a printed score beyond 32 bits is a mismatch and does not wrap into
  // a match.
  if (scoreNumber != submittedScore) {
    return {false, "the playback reached " + reached + ", not the score " +
                       std::to_string(submittedScore) + " sent"};
  }
  return {true, reached};
}
