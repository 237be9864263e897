#include "online/conn_thrd.h"

#include "online/recording_upload.h"

namespace {

constexpr const char* kHandshakeAcceptance = "OK";
// The table's answer to a record it took.
constexpr const char* kRecordTaken = "OK";

}  // namespace

ConnThrd::ConnThrd(ScoreServerSettings server, HttpLimits limits)
    : server_(std::move(server)), limits_(limits) {}

ConnThrd::~ConnThrd() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void ConnThrd::Start(SubmissionInput input, std::vector<std::uint8_t> recording) {
  if (thread_.joinable()) return;
  outcome_ = Outcome::kRunning;
  thread_ = std::thread([this, input = std::move(input), recording = std::move(recording)] {
    Execute(input, recording);
  });
}

// The worker keeps the game's own priority: it needs next to no processor
// time, and lowered below everything else it was starved on a busy machine
// until a healthy server's answer came too late.
void ConnThrd::Execute(SubmissionInput input, std::vector<std::uint8_t> recording) {
  const auto answer = HttpGet(ServerAddress(server_, kHandshakePath), limits_, cancel_);
  if (!answer || answer->rfind(kHandshakeAcceptance, 0) != 0) {
    outcome_ = Outcome::kFailed;
    return;
  }
  const std::string value = HandshakeValue(*answer);
  const std::string record = SubmissionRecord(input, server_.key, value);
  const std::string encoded = EncodeFiveBitGroups(EncodeBitString(record), server_.alphabet);
  sentRecord_ = record;
  // A lost submission is not asked about again, but the player is told.
  const auto taken =
      HttpGet(ServerAddress(server_, std::string(kSubmissionPath) + encoded), limits_, cancel_);
  delivered_ = taken.has_value();
  // The game goes with the record it belongs to, under the same value.
  if (taken && taken->rfind(kRecordTaken, 0) == 0 && !recording.empty()) {
    recordingTaken_ = SendRecording(server_, value, recording, limits_, cancel_).accepted();
  }
  outcome_ = Outcome::kDone;
}
