// ConnThrd: sends one record to the world score table on a thread of its
// own, so that the frame loop never waits for the network; once the table
// took the record, the recording of its game follows, for the server to
// play back before the record counts. The frame thread
// asks for the outcome each frame and acts on it itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "online/http_get.h"
#include "online/score_server.h"
#include "online/submission_encoding.h"

class ConnThrd {
 public:
  enum class Outcome {
    kNotStarted,
    kRunning,
    kFailed,  // no handshake: the game asks whether to try again
    kDone,    // sent, or the sending failed after a good handshake
  };

  ConnThrd(ScoreServerSettings server, HttpLimits limits = {});
  // Cancels a running exchange and waits for its thread: at most the time
  // one step of a request needs to notice.
  ~ConnThrd();
  ConnThrd(const ConnThrd&) = delete;
  ConnThrd& operator=(const ConnThrd&) = delete;

  // `recording`: the game's recording file; none sends the record alone.
  void Start(SubmissionInput input, std::vector<std::uint8_t> recording = {});
  Outcome outcome() const { return outcome_.load(); }
  // Once done: whether the server answered the record itself (an answer
  // that it took the record; what it then makes of it is its own affair).
  bool delivered() const { return delivered_.load(); }
  // Once done: whether the server took the game's recording too.
  bool recordingTaken() const { return recordingTaken_.load(); }
  // The record as it was sent (for the curious and for tests).
  const std::string& sentRecord() const { return sentRecord_; }

 private:
  void Execute(SubmissionInput input, std::vector<std::uint8_t> recording);

  const ScoreServerSettings server_;
  const HttpLimits limits_;
  std::atomic<Outcome> outcome_{Outcome::kNotStarted};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> delivered_{false};
  std::atomic<bool> recordingTaken_{false};
  std::string sentRecord_;
  std::thread thread_;
};
