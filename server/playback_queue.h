// Plays the recordings players send back and marks their records verified
// or refused. A few workers take records from a bounded queue; a record
// that finds the queue full stays pending and is found again by the sweep,
// which looks for pending records at start and now and then.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "playback_check.h"
#include "score_store.h"

struct PlaybackOptions {
  // The playback program; empty: recordings are kept and stay pending.
  std::string verifier;
  // Passed on to it as --game-dir when given.
  std::string gameDir;
  int workers = 2;
  std::size_t capacity = 32;
  // How often pending records are looked for.
  int sweepSeconds = 60;
  PlaybackLimits limits;
};

class PlaybackQueue {
 public:
  PlaybackQueue(PlaybackOptions options, ScoreStore& store);
  ~PlaybackQueue();
  PlaybackQueue(const PlaybackQueue&) = delete;
  PlaybackQueue& operator=(const PlaybackQueue&) = delete;

  // Starts the workers and the sweep; nothing happens without a verifier.
  void Start();
  // Ends the workers, killing any playback under way; its record stays
  // pending.
  void Stop();

  // Queues the record's playback; false when the queue is full or there is
  // no verifier (the record stays pending).
  bool Offer(std::int64_t id);

  // Plays the record's recording now, in the caller's thread, and stores
  // the verdict. Nothing when it could not be played (the record is gone,
  // the store failed, the program did not start): it is then left as it was.
  std::optional<PlaybackVerdict> Play(std::int64_t id);

 private:
  void Work();
  void Sweep();

  const PlaybackOptions options_;
  ScoreStore& store_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::int64_t> waiting_;
  std::set<std::int64_t> queued_;  // waiting or being played
  bool running_ = false;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
};
