#include "online/conn_thrd.h"

namespace {

constexpr const char* kHandshakeAcceptance = "OK";

}  // namespace

ConnThrd::ConnThrd(ScoreServerSettings server, HttpLimits limits)
    : server_(std::move(server)), limits_(limits) {}

ConnThrd::~ConnThrd() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void ConnThrd::Start(SubmissionInput input) {
  if (thread_.joinable()) return;
  outcome_ = Outcome::kRunning;
  thread_ = std::thread([this, input = std::move(input)] { Execute(input); });
}

// The worker keeps the game's own priority: it needs next to no processor
// time, and lowered below everything else it was starved on a busy machine
// until a healthy server's answer came too late.
void ConnThrd::Execute(SubmissionInput input) {
  const auto answer = HttpGet(ServerAddress(server_, kHandshakePath), limits_, cancel_);
  if (!answer || answer->rfind(kHandshakeAcceptance, 0) != 0) {
    outcome_ = Outcome::kFailed;
    return;
  }
  const std::string record = SubmissionRecord(input, server_.key, HandshakeValue(*answer));
  const std::string encoded = EncodeFiveBitGroups(EncodeBitString(record), server_.alphabet);
  sentRecord_ = record;
  // A lost submission is not asked about again, but the player is told.
  delivered_ =
      HttpGet(ServerAddress(server_, std::string(kSubmissionPath) + encoded), limits_, cancel_)
          .has_value();
  outcome_ = Outcome::kDone;
}
