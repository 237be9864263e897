// Real games, played back by the real verifier beside the real server: a
// record is verified only when its own game reaches exactly its score. The
// games are made as a player's inputs, frame by frame (walking one way,
// jumping now and then, firing often); what each scores is what the
// verifier says, asked directly first.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/playback.h"
#include "engine/game_folders.h"
#include "engine/headless_backend.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "game/stored_files.h"
#include "limited_child.h"
#include "live_client.h"
#include "live_server.h"
#include "one_time_values.h"
#include "online/recording_upload.h"
#include "playback_check.h"
#include "replay/recording.h"
#include "score_store.h"
#include "server_secret.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPlaybackDeadline = std::chrono::seconds(300);
constexpr std::uint32_t kFrames = 75 * 30;

// Plays `game` back here, in this process, as the verifier would: once to
// learn where a fresh program stands at NEW GAME (the engine's counters, the
// particles' generator), which a made-up game must begin from as a
// player's does; then again to end the recording where its game ends, since
// a recording never goes on past its game.
void MakePlayable(replay::Recording& game) {
  char folder[] = "/tmp/tolvenyx-begin.XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::filesystem::create_directories(std::string(folder) + "/data");
  engine::SetGameFolders({TOLVENYX_GAME_DIR, folder});
  const auto backend = [] { return std::make_unique<engine::HeadlessBackend>(); };
  {
    Playback begin(game, backend);
    begin.Step();
    const auto& begun = begin.Form()->Recorder().Game();
    ASSERT_TRUE(begun.has_value());
    game.start = begun->start;
    game.seeds.front() = begun->seeds.front();
  }
  {
    Playback whole(game, backend);
    while (whole.Step()) {
    }
    if (whole.GameOver() && whole.FramesPlayed() < game.frames.size()) {
      game.frames.resize(whole.FramesPlayed());
    } else {
      EXPECT_EQ(whole.Problem(), "");
    }
  }
  engine::Uninstall();
  std::filesystem::remove_all(folder);
}

// A game of a player who holds `walk`, jumps every `jumpEvery` frames and
// fires every `fireEvery`.
replay::Recording PlayedGame(int walk, std::uint32_t seed, std::uint32_t jumpEvery,
                             std::uint32_t fireEvery) {
  replay::Recording game;
  game.version = TOLVENYX_VERSION;  // the verifier plays its own version's games only
  game.seeds = {{0, seed, 0}};
  // A player who never changed a setting.
  std::ranges::copy(TSettings::Defaults().bytes, game.start.settings.begin());
  for (std::uint32_t i = 0; i < kFrames; ++i) {
    replay::RecordedFrame frame;
    frame.tickMs = 5000 + static_cast<std::uint32_t>(std::uint64_t{i} * 1000 / 75);
    frame.keysHeld.set(static_cast<std::size_t>(walk));
    for (const auto& [every, key] :
         {std::pair{jumpEvery, keys::kUp}, {fireEvery, keys::kLeftCtrl}}) {
      if (i % every == every - 1) {
        frame.keysHeld.set(key);
        frame.keysClicked.set(key);
      }
    }
    game.frames.push_back(frame);
  }
  // The first frame chooses NEW GAME in the main menu.
  game.frames.front().keysHeld.reset();
  game.frames.front().keysClicked.reset();
  game.frames.front().keysHeld.set(keys::kEnter);
  game.frames.front().keysClicked.set(keys::kEnter);
  MakePlayable(game);
  return game;
}

std::vector<std::uint8_t> Encoded(const replay::Recording& game) {
  return replay::EncodeRecording(game);
}

// The score the verifier finds the game reaching; -1 when it does not play
// (a failure unless `mustPlay` is false).
int VerifiedScore(const replay::Recording& game, bool mustPlay = true) {
  char name[] = "/tmp/tolvenyx-real-game.XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return -1;
  const std::vector<std::uint8_t> bytes = Encoded(game);
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  ChildLimits limits;
  limits.cpuSeconds = 120;
  limits.addressSpaceBytes = 4ull << 30;
  limits.wall = std::chrono::seconds(600);
  const ChildResult result =
      written ? RunLimited({TOLVENYX_VERIFIER, name}, limits) : ChildResult{};
  unlink(name);
  int level = 0, score = -1, frames = 0;
  if (result.end != ChildResult::End::kExited || result.exitCode != 0 ||
      std::sscanf(result.output.c_str(), "level %d score %d frames %d", &level, &score, &frames) !=
          3) {
    if (mustPlay)
      ADD_FAILURE() << "the verifier says: " << result.output << " (exit " << result.exitCode
                    << ")";
    return -1;
  }
  return score;
}

// In a build with AddressSanitizer the real verifier, run as the server's
// limited child, ends without a word (not yet understood; run by hand it
// plays the same games). The limits themselves are tested there with the
// stand-in verifier (tests/server_http/playback.cpp); these tests run in the
// normal build (the one without AddressSanitizer, where children get an
// address space limit).
class RealGamePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AddressSpaceLimited())
      GTEST_SKIP() << "the real verifier as a limited child: normal build only";
    ASSERT_FALSE(testsupport::LiveServerHost().empty()) << "run through scripts/score_server.sh";
    server_.host = testsupport::LiveServerHost();
    store_ = OpenScoreStore(testsupport::LiveServerDb());
  }
  std::string Submit(const std::string& name, int score) const {
    const auto handshake = testsupport::HttpGet(server_.host, kHandshakePath);
    const std::string value = HandshakeValue(handshake.body);
    EXPECT_EQ(testsupport::HttpGet(server_.host,
                                   kSubmissionPath + testsupport::LiveRecord(name, score, value))
                  .status,
              200)
        << name << " " << score;
    return value;
  }
  int Send(const std::string& name, int score, const std::vector<std::uint8_t>& bytes) const {
    return SendRecording(server_, Submit(name, score), bytes, HttpLimits{}, cancel_).status;
  }
  ScoreRow Settled(const std::string& name) const {
    const Clock::time_point deadline = Clock::now() + kPlaybackDeadline;
    for (;;) {
      const auto rows = store_->Best(100).value_or(std::vector<ScoreRow>{});
      for (const ScoreRow& row : rows) {
        if (row.name == name && row.verification != Verification::kPending) return row;
      }
      if (Clock::now() > deadline) {
        ADD_FAILURE() << name << " is still pending";
        return {};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  ScoreServerSettings server_ = ScoreServerSettings::Defaults();
  std::unique_ptr<ScoreStore> store_;
  std::atomic<bool> cancel_{false};
};

TEST_F(RealGamePlaybackTest, OnlyARecordsOwnGameReachingItsScoreIsVerified) {
  const replay::Recording honest = PlayedGame(keys::kRight, 11, 37, 9);
  const replay::Recording other = PlayedGame(keys::kLeft, 12, 41, 7);
  const replay::Recording raised = PlayedGame(keys::kRight, 13, 29, 11);
  const int honestScore = VerifiedScore(honest);
  const int otherScore = VerifiedScore(other);
  const int raisedScore = VerifiedScore(raised);
  ASSERT_GE(honestScore, 0);
  ASSERT_GE(otherScore, 0);
  ASSERT_GE(raisedScore, 0);
  ASSERT_NE(otherScore, honestScore) << "the borrowed game must score otherwise";
  // One input frame changed that changes the game's outcome: an extra jump
  // or shot, or one left out. The changed game reaches another score, or
  // (as these short games mostly do) ends where its recording does not.
  replay::Recording tampered;
  int tamperedScore = honestScore;
  for (const int key : {keys::kUp, keys::kLeftCtrl}) {
    const auto bit = static_cast<std::size_t>(key);
    for (std::uint32_t f = 0; f < honest.frames.size() && tamperedScore == honestScore; f += 3) {
      tampered = honest;
      replay::RecordedFrame& frame = tampered.frames[f];
      const bool pressed = frame.keysClicked.test(bit);
      frame.keysHeld.set(bit, !pressed);
      frame.keysClicked.set(bit, !pressed);
      tamperedScore = VerifiedScore(tampered, false);
    }
  }
  ASSERT_NE(tamperedScore, honestScore) << "no single frame changed the game's outcome";
  struct Case {
    const char* name;
    int score;
    std::vector<std::uint8_t> recording;
    int uploaded;
    bool verified;
  };
  std::vector<std::uint8_t> damaged = Encoded(honest);
  damaged.resize(damaged.size() / 2);
  const Case cases[] = {
      {"Honest", honestScore, Encoded(honest), 200, true},
      {"Raised", raisedScore + 10, Encoded(raised), 200, false},
      {"Tampered", honestScore, Encoded(tampered), 200, false},
      {"Borrowed", honestScore, Encoded(other), 200, false},
      {"Copycat", honestScore, Encoded(honest), 409, false},
      {"Damaged", honestScore, damaged, 400, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(c.name, c.score, c.recording), c.uploaded) << c.name;
  for (const Case& c : cases) {
    if (c.uploaded != 200) continue;
    const ScoreRow row = Settled(c.name);
    EXPECT_EQ(row.verification == Verification::kVerified, c.verified)
        << c.name << ": " << row.refusal;
  }
  const std::string world = testsupport::HttpGet(server_.host, kWorldTablePath).body;
  const std::string json = testsupport::HttpGet(server_.host, "/scores.json").body;
  const std::string unverified = testsupport::HttpGet(server_.host, "/unverified").body;
  for (const Case& c : cases) {
    const std::string cell = std::string(">") + c.name + "<";
    EXPECT_EQ(world.find(cell) != std::string::npos, c.verified) << c.name;
    EXPECT_EQ(json.find(std::string("\"") + c.name + "\"") != std::string::npos, c.verified)
        << c.name;
    EXPECT_EQ(unverified.find(cell) != std::string::npos, !c.verified) << c.name;
  }
}

// The operator's commands on a store of their own: --recheck plays a
// refused record's game again, --remove takes a record off.
TEST_F(RealGamePlaybackTest, TheOperatorRechecksAndRemovesRecords) {
  const replay::Recording game = PlayedGame(keys::kRight, 21, 31, 8);
  const int score = VerifiedScore(game);
  ASSERT_GE(score, 0);
  const std::string where = testsupport::LiveStore();
  const std::unique_ptr<ScoreStore> store = OpenScoreStore(where);
  const OneTimeValues values(FreshSecret(), 300);
  const std::string value = values.Issue(1'800'000'000);
  ASSERT_EQ(store->AddRecord(value, 1'800'000'300, {"Starved", "Peru", score, 1'800'000'000}),
            AddOutcome::kStored);
  const std::vector<std::uint8_t> bytes = Encoded(game);
  std::int64_t id = 0;
  ASSERT_EQ(store->AttachRecording(value, 0, bytes, RecordingFingerprint(bytes).value(), &id),
            AttachOutcome::kAttached);
  // Refused once when the machine was too busy to play it in time.
  ASSERT_TRUE(store->SetVerification(id, Verification::kRefused, "ran past its time", 1));

  const auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {TOLVENYX_SCORES, "--db", where});
    ChildLimits limits;
    limits.cpuSeconds = 120;
    limits.addressSpaceBytes = 8ull << 30;
    limits.wall = std::chrono::seconds(600);
    return RunLimited(arguments, limits);
  };
  const auto mark = [&] {
    for (const ScoreRow& row : store->Best(100).value_or(std::vector<ScoreRow>{})) {
      if (row.id == id) return std::optional<Verification>(row.verification);
    }
    return std::optional<Verification>();
  };
  const ChildResult recheck = run({"--recheck", "--verifier", TOLVENYX_VERIFIER});
  EXPECT_EQ(recheck.exitCode, 0) << recheck.output;
  EXPECT_NE(recheck.output.find("1 verified, 0 refused, 0 left"), std::string::npos)
      << recheck.output;
  EXPECT_EQ(mark(), Verification::kVerified);

  const ChildResult removed = run({"--remove", std::to_string(id)});
  EXPECT_EQ(removed.exitCode, 0) << removed.output;
  EXPECT_EQ(mark(), std::nullopt);
  EXPECT_EQ(run({"--remove", std::to_string(id)}).exitCode, 1) << "it is gone already";
  EXPECT_EQ(run({"--remove", "seven"}).exitCode, 2);
}

}  // namespace
