#include "flood_guard.h"

#include <algorithm>

namespace {

constexpr std::int64_t kSweepEveryMs = 60'000;
constexpr std::int64_t kMinuteMs = 60'000;

}  // namespace

FloodGuard::FloodGuard(int perMinute, int banSeconds)
    : capacity_(perMinute),
      perMs_(static_cast<double>(perMinute) / kMinuteMs),
      banMs_(static_cast<std::int64_t>(banSeconds) * 1000) {}

bool FloodGuard::Allow(const std::string& address, std::int64_t nowMs) {
  if (capacity_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (nowMs >= nextSweepMs_) {
    ForgetQuiet(nowMs);
    nextSweepMs_ = nowMs + kSweepEveryMs;
  }
  auto [it, fresh] = buckets_.try_emplace(address);
  Bucket& bucket = it->second;
  if (fresh) {
    bucket.tokens = capacity_;
    bucket.lastMs = nowMs;
  }
  if (nowMs < bucket.bannedUntilMs) return false;
  const auto elapsed = std::max<std::int64_t>(0, nowMs - bucket.lastMs);
  bucket.tokens = std::min(capacity_, bucket.tokens + elapsed * perMs_);
  bucket.lastMs = nowMs;
  if (bucket.tokens < 1) {
    bucket.bannedUntilMs = nowMs + banMs_;
    return false;
  }
  bucket.tokens -= 1;
  return true;
}

std::size_t FloodGuard::Remembered() {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

void FloodGuard::ForgetQuiet(std::int64_t nowMs) {
  // A bucket that has refilled and is not banned says nothing the next
  // request would not find out again.
  std::erase_if(buckets_, [&](const auto& entry) {
    const Bucket& b = entry.second;
    const double refilled = b.tokens + std::max<std::int64_t>(0, nowMs - b.lastMs) * perMs_;
    return nowMs >= b.bannedUntilMs && refilled >= capacity_;
  });
}
