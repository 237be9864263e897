// A record counts on the world table only once its recording, played back,
// reaches exactly its score: the upload of recordings, the playback in a
// child process under limits, and what the pages then show. The playback
// program here is a stand-in (child/fake_verifier.cpp) whose pretend game
// scores 10 for each frame with a key held.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "http_client.h"
#include "limited_child.h"
#include "playback_check.h"
#include "recordings.h"
#include "running_service.h"
#include "score_service.h"
#include "score_store.h"
#include "server_live/live_client.h"

namespace {

using testsupport::Bytes;
using testsupport::HttpAnswer;
using testsupport::HttpConnection;
using testsupport::MadeRecording;

using Clock = std::chrono::steady_clock;
// Generous: the machine running the tests is loaded.
constexpr auto kPlaybackDeadline = std::chrono::seconds(120);

// The body follows the head in the same write and is measured by Content-Length, so a recording
// may hold zero bytes and line ends. A status of 0 means that no answer came.
HttpAnswer Post(int port, const std::string& target, const std::string& body) {
  HttpConnection connection(port);
  if (!connection.Send("POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                       "Content-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body)) {
    return {};
  }
  return connection.Read().value_or(HttpAnswer{});
}

struct ChildCase {
  const char* mode;
  ChildLimits limits;
  ChildResult::End end;
};

TEST(LimitedChildTest, EachLimitEndsAChildThatPassesIt) {
  const std::string file = testing::TempDir() + "/limited_child.tvxr";
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // Two of the 30 frames hold a key, so the pretend game scores 20. That is the score
    // JudgePlayback is asked about below.
    const std::string bytes = Bytes(MadeRecording(30, {3, 4}));
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  using End = ChildResult::End;
  using std::chrono::seconds;
  // The limits are CPU seconds, address space, time on the clock and bytes of output. Each row
  // sets the one under test low and leaves the others wide: spin gets 1 CPU second but 120 seconds
  // on the clock, so a loaded machine does not end it as past its deadline. Sleep uses no CPU
  // time, so only the clock can end it.
  const ChildCase cases[] = {
      {"count", {5, 1ull << 30, seconds(60), 4096}, End::kExited},
      {"spin", {1, 1ull << 30, seconds(120), 4096}, End::kSignalled},
      {"allocate", {5, 256ull << 20, seconds(120), 4096}, End::kSignalled},
      {"sleep", {5, 1ull << 30, seconds(1), 4096}, End::kPastDeadline},
      {"flood", {5, 1ull << 30, seconds(60), 4096}, End::kTooMuchOutput},
      {"crash", {5, 1ull << 30, seconds(60), 4096}, End::kSignalled},
  };
  for (const ChildCase& c : cases) {
    // Where the address space is not limited, this child would go on taking memory from the
    // machine, so the row is left out.
    if (std::string(c.mode) == "allocate" && !AddressSpaceLimited()) continue;
    const ChildResult result =
        RunLimited({TOLVENYX_FAKE_VERIFIER, "--game-dir", c.mode, file}, c.limits);
    EXPECT_EQ(result.end, c.end) << c.mode << " " << result.problem;
    // Holds for the flooding child too: what is kept never exceeds the cap, however much was
    // printed.
    EXPECT_LE(result.output.size(), c.limits.maxOutput) << c.mode;
    // The score asked for is the right one, so the verdict turns on how the child ended. Only the
    // child that exits by itself may be verified.
    const PlaybackVerdict verdict = JudgePlayback(result, 20);
    EXPECT_EQ(verdict.verified, c.end == End::kExited) << c.mode << ": " << verdict.reason;
  }
  // The pretend game's answer, read whole.
  const ChildResult played = RunLimited({TOLVENYX_FAKE_VERIFIER, file}, {});
  EXPECT_EQ(played.output, "level 1 score 20 frames 30\n");
  // The CPU limit ends a spinning child by its own signal.
  const ChildResult spun = RunLimited({TOLVENYX_FAKE_VERIFIER, "--game-dir", "spin", file},
                                      {1, 1ull << 30, seconds(120), 4096});
  // The system sends SIGXCPU at the soft CPU limit and SIGKILL at the hard one, so either signal
  // shows that CPU time ended the child.
  EXPECT_TRUE(spun.signal == SIGXCPU || spun.signal == SIGKILL) << spun.signal;

  // A program that cannot be started has to be told apart from one that ran and failed, and the
  // problem must name its path.
  const ChildResult missing = RunLimited({"/no/such/program", file}, {});
  EXPECT_EQ(missing.end, End::kNotStarted);
  EXPECT_NE(missing.problem.find("/no/such/program"), std::string::npos) << missing.problem;
  std::remove(file.c_str());
}

class PlaybackServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    options_.threads = 2;
    options_.playback.verifier = TOLVENYX_FAKE_VERIFIER;
    options_.playback.workers = 2;
    // Room for the memory eater to reach its limit before its CPU time is up.
    options_.playback.limits.fixedCpuSeconds = 3;
    options_.playback.limits.addressSpaceBytes = 512ull << 20;
    options_.playback.limits.wallPerCpu = 3;
    options_.playback.limits.wallSlackSeconds = 2;
  }
  void Start(const std::string& mode = "count") {
    options_.playback.gameDir = mode;
    // The old server has to be gone before the next one opens the same database. The assignment
    // below would build the new one first and only then destroy the old. Rows stored earlier stay
    // in the file across a restart.
    server_.reset();
    server_ = std::make_unique<testsupport::RunningService>(options_, OpenScoreStore(Db()));
    port_ = server_->port();
    ASSERT_GT(port_, 0);
    // A second handle on the same database lets Settled read rows directly, pending and refused
    // ones included, without going through the pages.
    look_ = OpenScoreStore(Db());
  }
  std::string Db() const { return folder_.path() + "/scores.sqlite"; }

  std::string Get(const std::string& target) const {
    const HttpAnswer answer = testsupport::HttpGet(port_, target);
    EXPECT_EQ(answer.status, 200) << target;
    return answer.body;
  }
  // A record stored the way the game stores it; its one-time value.
  std::string Submit(const std::string& name, int score) const {
    // The record must carry a value the server has just handed out, so each submission begins with
    // its own handshake. Upload later names the record by that same value.
    const std::string value = HandshakeValue(Get(kHandshakePath));
    const HttpAnswer stored =
        testsupport::HttpGet(port_, kSubmissionPath + testsupport::LiveRecord(name, score, value));
    EXPECT_EQ(stored.status, 200) << stored.body;
    return value;
  }
  HttpAnswer Upload(const std::string& value, const std::string& bytes) const {
    return Post(port_, std::string(kRecordingPath) + "?value=" + value, bytes);
  }
  // The record named `name` once its playback is over.
  ScoreRow Settled(const std::string& name) const {
    const Clock::time_point deadline = Clock::now() + kPlaybackDeadline;
    for (;;) {
      // A read that fails counts as no rows and is tried again in the next round.
      const std::optional<std::vector<ScoreRow>> rows = look_->Best(1000);
      for (const ScoreRow& row : rows.value_or(std::vector<ScoreRow>{})) {
        if (row.name == name && row.verification != Verification::kPending) return row;
      }
      if (Clock::now() > deadline) {
        // ASSERT macros cannot be used in a function that returns a value. The failure is recorded
        // here and an empty row goes back, so the caller's checks run on instead of waiting for
        // ever.
        ADD_FAILURE() << name << " is still pending";
        return {};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // Members are destroyed in reverse order, so look_ and server_ let go of the database before the
  // folder object goes. Keep the folder declared first.
  const testsupport::ScratchFolder folder_{"tolvenyx-playback"};
  ServiceOptions options_;
  std::unique_ptr<testsupport::RunningService> server_;
  std::unique_ptr<ScoreStore> look_;
  int port_ = 0;
};

TEST_F(PlaybackServiceTest, ARecordingIsTakenOnceForAnAcceptedRecordAndRefusedOtherwise) {
  Start();
  const std::string game = Bytes(MadeRecording(40, {1, 2}));
  const std::string accepted = Submit("Taker", 20);
  const std::string other = Submit("Other", 20);
  const std::string damaged = Submit("Broken", 20);
  const std::string empty = Submit("Empty", 20);
  // A genuine value from a handshake, but no record was ever submitted with it.
  const std::string neverSent = HandshakeValue(Get(kHandshakePath));
  struct Case {
    std::string value;
    std::string body;
    int status;
    const char* answer;
  };
  // The rows build on each other and must stay in this order. Once Taker has the game, a different
  // recording for Taker is refused, and so are the same bytes for Other. The last body is one byte
  // over 1 MiB, so it is refused for its size.
  const Case cases[] = {
      {neverSent, game, 403, "ERR no accepted record"},
      {std::string(58, 'z'), game, 403, "ERR no accepted record"},
      {accepted, game, 200, "OK\n"},
      {accepted, Bytes(MadeRecording(40, {5})), 409, "ERR this record has its recording"},
      {other, game, 409, "ERR this recording is on the table already"},
      {damaged, game.substr(0, game.size() - 3), 400, "ERR recording damaged"},
      {empty, "", 400, "ERR no recording sent"},
      {empty, std::string((1 << 20) + 1, 'x'), 413, "ERR request body too large"},
  };
  for (const Case& c : cases) {
    const HttpAnswer answer = Upload(c.value, c.body);
    EXPECT_EQ(answer.status, c.status) << c.answer;
    // Searching backwards from position 0 can only match at the start, so this compares the
    // beginning of the answer and lets more text follow.
    EXPECT_EQ(answer.body.rfind(c.answer, 0), 0u) << answer.body;
  }
  // Refused uploads leave their records free to take a good recording.
  EXPECT_EQ(Upload(damaged, Bytes(MadeRecording(40, {7, 8}))).status, 200);
  EXPECT_EQ(testsupport::HttpGet(port_, kRecordingPath).status, 405);
}

TEST_F(PlaybackServiceTest, OnlyARecordingThatPlaysBackToTheScoreMakesTheRecordVerified) {
  Start();
  const replay::Recording played = MadeRecording(60, {10, 11, 12});  // scores 30
  replay::Recording oneFrameChanged = played;
  // Frame 11 is one of the three with a key held, so clearing it lowers the played score from 30
  // to 20.
  oneFrameChanged.frames[11].keysHeld.reset();
  const replay::Recording anotherGame = MadeRecording(60, {1, 2, 3, 4, 5}, 77);  // scores 50
  struct Case {
    const char* name;
    int score;
    std::string recording;
    bool verified;
    const char* reason;
  };
  // The four recordings must differ in their bytes, since one already on the table is refused at
  // upload. That is why Raised holds its keys in other frames than Honest: it also plays to 30,
  // but its record claims 40.
  const Case cases[] = {
      {"Honest", 30, Bytes(played), true, ""},
      {"Raised", 40, Bytes(MadeRecording(60, {20, 21, 22})), false, "score 30, not the score 40"},
      {"Tampered", 30, Bytes(oneFrameChanged), false, "score 20, not the score 30"},
      {"Borrowed", 30, Bytes(anotherGame), false, "score 50, not the score 30"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Upload(Submit(c.name, c.score), c.recording).status, 200) << c.name;
  }
  // All uploads are in before the first wait, so the two workers may finish them in any order.
  for (const Case& c : cases) {
    const ScoreRow row = Settled(c.name);
    EXPECT_EQ(row.verification == Verification::kVerified, c.verified) << c.name << row.refusal;
    // An empty reason is found in any text, so for Honest the line above is the one that decides.
    EXPECT_NE(row.refusal.find(c.reason), std::string::npos) << c.name << ": " << row.refusal;
  }
  // The pages are fetched only after all four records have settled, so no verdict can change
  // between one page and the next.
  const std::string worldAfter = Get(kWorldTablePath);
  const std::string unverifiedAfter = Get("/unverified");
  const std::string jsonAfter = Get("/scores.json");
  for (const Case& c : cases) {
    // The brackets tie the match to a whole cell, so a name is not found inside other text. A
    // record must show on exactly one of the two pages: the world table when verified, /unverified
    // when not.
    const std::string cell = std::string(">") + c.name + "<";
    EXPECT_EQ(worldAfter.find(cell) != std::string::npos, c.verified) << c.name;
    EXPECT_EQ(unverifiedAfter.find(cell) != std::string::npos, !c.verified) << c.name;
    EXPECT_EQ(jsonAfter.find(std::string("\"") + c.name + "\"") != std::string::npos, c.verified)
        << c.name;
  }
  EXPECT_NE(unverifiedAfter.find("refused"), std::string::npos);
  EXPECT_NE(jsonAfter.find("\"name\":\"Honest\",\"country\":\"Testland\",\"score\":30,"),
            std::string::npos)
      << jsonAfter;
  EXPECT_NE(jsonAfter.find("\"verified\":true"), std::string::npos);
  EXPECT_EQ(jsonAfter.find("\"verified\":false"), std::string::npos);
  EXPECT_NE(worldAfter.find("verified "), std::string::npos);

  // The verified game is there to download, byte for byte.
  const ScoreRow honest = Settled("Honest");
  // Not const, because looking up a header with [] may insert it. A missing header then reads as
  // empty and fails its check.
  HttpAnswer download = testsupport::HttpGet(port_, "/recording/" + std::to_string(honest.id));
  EXPECT_EQ(download.status, 200);
  EXPECT_EQ(download.body, Bytes(played));
  EXPECT_EQ(download.headers["content-type"], "application/octet-stream");
  EXPECT_EQ(download.headers["content-disposition"].rfind("attachment", 0), 0u);
  EXPECT_NE(jsonAfter.find("\"recording\":\"/recording/" + std::to_string(honest.id) + "\""),
            std::string::npos);
  EXPECT_EQ(testsupport::HttpGet(port_, "/recording/999999").status, 404);
}

TEST_F(PlaybackServiceTest, APlaybackThatPassesALimitIsRefusedAndTheServerGoesOn) {
  struct Case {
    const char* mode;
    const char* reason;
  };
  // The allocate child ends as aborted too: when its memory runs out, new throws, nothing catches
  // it, and the program aborts just as in crash mode.
  const Case cases[] = {
      {"spin", "CPU time"},          {"allocate", "aborted"}, {"sleep", "past its time"},
      {"flood", "printed too much"}, {"crash", "aborted"},
  };
  int n = 0;
  for (const Case& c : cases) {
    if (std::string(c.mode) == "allocate" && !AddressSpaceLimited()) continue;
    Start(c.mode);
    // Names may hold letters only, so the running number becomes a letter: LimitA, LimitB and so
    // on.
    const std::string name = std::string("Limit") + static_cast<char>('A' + n++);
    // The number of frames grows with n, which by now has been raised: 31, 32 and on. The database
    // outlives each restart, so a repeated recording would be refused as already on the table.
    ASSERT_EQ(Upload(Submit(name, 20), Bytes(MadeRecording(30 + n, {1, 2}))).status, 200);
    const ScoreRow row = Settled(name);
    EXPECT_EQ(row.verification, Verification::kRefused) << c.mode;
    EXPECT_NE(row.refusal.find(c.reason), std::string::npos) << c.mode << ": " << row.refusal;
    EXPECT_EQ(testsupport::HttpGet(port_, "/healthz").status, 200) << c.mode;
  }
}

TEST_F(PlaybackServiceTest, RecordsThatFindTheQueueFullAreVerifiedLater) {
  // One worker and one place in the queue face five uploads in a row. Each upload must still be
  // answered with 200, and a record that found no place has to be picked up afterwards. The sweep
  // is set to one second so that this happens well within the deadline in Settled.
  options_.playback.workers = 1;
  options_.playback.capacity = 1;
  options_.playback.sweepSeconds = 1;
  Start();
  // Record n's game holds a key in n frames: it scores 10 n.
  constexpr int kRecords = 5;
  for (int n = 1; n <= kRecords; ++n) {
    // Made with no keys held, then given them in frames 0 to n - 1, so n = 3 scores 30. The count
    // must not pass the 20 frames made here.
    replay::Recording game = MadeRecording(20, {}, static_cast<std::uint32_t>(n));
    for (int f = 0; f < n; ++f) game.frames[static_cast<std::size_t>(f)].keysHeld.set(0);
    // n starts at 1, so the names run from QueueB to QueueF. The loop below builds them by the
    // same expression to find the rows again.
    ASSERT_EQ(Upload(Submit(std::string("Queue") + static_cast<char>('A' + n), 10 * n), Bytes(game))
                  .status,
              200);
  }
  for (int n = 1; n <= kRecords; ++n) {
    const ScoreRow row = Settled(std::string("Queue") + static_cast<char>('A' + n));
    EXPECT_EQ(row.verification, Verification::kVerified) << n << ": " << row.refusal;
  }
}

}  // namespace
