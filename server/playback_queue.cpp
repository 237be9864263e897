/*
 * Moves record ids from Offer through a bounded queue to worker threads, which run the playback
 * program on each recording and store the verdict. One more thread offers pending records again at
 * intervals, so an id dropped from memory is not lost: the store's pending mark is the lasting
 * queue. The mutex guards the queue, the set of known ids and the running flag, and is not held
 * while a recording plays. Trouble that says nothing about the recording leaves the record
 * pending.
 */
#include "playback_queue.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "request_log.h"

namespace {

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The recording in a file of its own that only this user reads, removed
// when it goes.
class PrivateFile {
 public:
  explicit PrivateFile(const std::vector<std::uint8_t>& bytes) {
    const char* tmp = getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvenyx-playback.XXXXXX";
    // mkostemp writes the chosen name into the string in place and creates the file for its owner
    // only. O_CLOEXEC keeps the descriptor out of child processes started by other workers.
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return;
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
      const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // A late write error may show only at close, so the path is set after both checks. An empty
    // path tells the caller that there is no file.
    if (close(fd) == 0 && done == bytes.size()) {
      path_ = name;
    } else {
      unlink(name.c_str());
    }
  }
  ~PrivateFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

PlaybackQueue::PlaybackQueue(PlaybackOptions options, ScoreStore& store)
    : options_(std::move(options)), store_(store) {}

PlaybackQueue::~PlaybackQueue() {
  Stop();
}

void PlaybackQueue::Start() {
  std::lock_guard lock(mutex_);
  if (running_ || options_.verifier.empty()) return;
  running_ = true;
  // Reset before any thread exists, since a worker that saw the flag of an earlier Stop would
  // leave at once.
  stopping_ = false;
  for (int i = 0; i < std::max(1, options_.workers); ++i) {
    threads_.emplace_back([this] { Work(); });
  }
  threads_.emplace_back([this] { Sweep(); });
}

void PlaybackQueue::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    stopping_ = true;
  }
  changed_.notify_all();
  // Joined without the mutex, because the threads must take it to see the flag and leave.
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  std::lock_guard lock(mutex_);
  running_ = false;
  // Ids still waiting are dropped here. Their records stay pending in the store, and the sweep of
  // a later Start finds them.
  waiting_.clear();
  queued_.clear();
}

bool PlaybackQueue::Offer(std::int64_t id) {
  {
    std::lock_guard lock(mutex_);
    if (!running_ || stopping_) return false;
    // An id already waiting or being played counts as accepted, so the sweep can offer it again
    // without a second playback. The capacity below counts only waiting ids, not those being
    // played.
    if (queued_.count(id)) return true;
    if (waiting_.size() >= options_.capacity) return false;
    waiting_.push_back(id);
    queued_.insert(id);
  }
  // The sweep waits on the same condition variable, so waking a single thread might wake only the
  // sweep and leave the id lying.
  changed_.notify_all();
  return true;
}

void PlaybackQueue::Work() {
  for (;;) {
    std::int64_t id = 0;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      id = waiting_.front();
      waiting_.pop_front();
    }
    Play(id);
    std::lock_guard lock(mutex_);
    // Erased only after Play has returned, so an offer made during the playback does not queue the
    // record twice.
    queued_.erase(id);
  }
}

void PlaybackQueue::Sweep() {
  for (;;) {
    if (const auto pending = store_.WithRecordings(Verification::kPending)) {
      for (const std::int64_t id : *pending) {
        // A refused offer means a full queue or a stop. The remaining ids wait for a later round.
        if (!Offer(id)) break;
      }
    }
    std::unique_lock lock(mutex_);
    // Returns the predicate's value: true ends the thread at a stop, false after the interval
    // starts the next round.
    if (changed_.wait_for(lock, std::chrono::seconds(options_.sweepSeconds),
                          [this] { return stopping_.load(); })) {
      return;
    }
  }
}

std::optional<PlaybackVerdict> PlaybackQueue::Play(std::int64_t id) {
  const std::optional<StoredRecording> stored = store_.RecordingOf(id);
  if (!stored) return std::nullopt;
  std::string problem;
  std::uint32_t frames = 0;
  PlaybackVerdict verdict;
  if (!RecordingFingerprint(stored->bytes, &problem, &frames)) {
    verdict = {false, "the recording is damaged: " + problem};
  } else {
    // Must outlive RunLimited, since its destructor removes the file the child reads.
    const PrivateFile file(stored->bytes);
    if (file.path().empty()) {
      WriteLogLine(PlaybackLogLine(NowSeconds(), id, "left pending: no room for its file"));
      return std::nullopt;
    }
    std::vector<std::string> argv = {options_.verifier};
    if (!options_.gameDir.empty()) {
      argv.push_back("--game-dir");
      argv.push_back(options_.gameDir);
    }
    argv.push_back(file.path());
    // The child watches the stop flag, which lets Stop end a long playback without waiting for it.
    const ChildResult result =
        RunLimited(argv, PlaybackChildLimits(frames, options_.limits), &stopping_);
    if (result.end == ChildResult::End::kNotStarted || result.end == ChildResult::End::kCancelled) {
      // The program's trouble or the server's stop, not the player's.
      WriteLogLine(PlaybackLogLine(NowSeconds(), id,
                                   "left pending: " + JudgePlayback(result, stored->score).reason));
      return std::nullopt;
    }
    verdict = JudgePlayback(result, stored->score);
  }
  const Verification mark = verdict.verified ? Verification::kVerified : Verification::kRefused;
  // False when the record is gone or the store failed. No verdict is then logged or returned, so
  // the log holds only verdicts that were stored.
  if (!store_.SetVerification(id, mark, verdict.verified ? "" : verdict.reason, NowSeconds())) {
    return std::nullopt;
  }
  WriteLogLine(
      PlaybackLogLine(NowSeconds(), id,
                      std::string(verdict.verified ? "verified: " : "refused: ") + verdict.reason));
  return verdict;
}
