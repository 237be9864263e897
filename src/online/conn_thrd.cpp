#include "online/conn_thrd.h"

#include <pthread.h>
#include <sched.h>

namespace {

constexpr const char* kHandshakeAcceptance = "OK";

// The exchange is background work: give the frames the processor first.
void LowerThisThreadsPriority() {
  sched_param idle{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
}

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

void ConnThrd::Execute(SubmissionInput input) {
  LowerThisThreadsPriority();
  const auto answer = HttpGet(ServerAddress(server_, kHandshakePath), limits_, cancel_);
  if (!answer || answer->rfind(kHandshakeAcceptance, 0) != 0) {
    outcome_ = Outcome::kFailed;
    return;
  }
  const std::string record = SubmissionRecord(input, server_.key, HandshakeValue(*answer));
  const std::string encoded =
      EncodeFiveBitGroups(EncodeBitString(record), server_.alphabet);
  sentRecord_ = record;
  // Whether the submission arrives is not the player's worry.
  HttpGet(ServerAddress(server_, std::string(kSubmissionPath) + encoded), limits_, cancel_);
  outcome_ = Outcome::kDone;
}
