/*
 * Keeps one token bucket per client address, with its ban and its count of open connections in the
 * same map entry, all under one mutex. Allow spends a token through Take, while MayConnect just
 * looks, creating and charging nothing. Connected and Disconnected must come in pairs for the
 * count to hold.
 */
#include "flood_guard.h"

#include <algorithm>

namespace {

constexpr std::int64_t kSweepEveryMs = 60'000;
constexpr std::int64_t kMinuteMs = 60'000;

}  // namespace

FloodGuard::FloodGuard(int perMinute, int banSeconds, int connectionsPerAddress)
    : capacity_(perMinute),
      perMs_(static_cast<double>(perMinute) / kMinuteMs),
      banMs_(static_cast<std::int64_t>(banSeconds) * 1000),
      connectionsPerAddress_(connectionsPerAddress) {}

bool FloodGuard::Allow(const std::string& address, std::int64_t nowMs) {
  if (capacity_ <= 0) return true;
  std::lock_guard lock(mutex_);
  return Take(address, nowMs);
}

bool FloodGuard::MayConnect(const std::string& address, std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  const auto it = buckets_.find(address);
  if (it == buckets_.end()) return true;
  const Bucket& bucket = it->second;
  if (capacity_ > 0 && nowMs < bucket.bannedUntilMs) return false;
  return connectionsPerAddress_ <= 0 || bucket.connections < connectionsPerAddress_;
}

void FloodGuard::Connected(const std::string& address) {
  if (capacity_ <= 0 && connectionsPerAddress_ <= 0) return;
  std::lock_guard lock(mutex_);
  auto [it, fresh] = buckets_.try_emplace(address);
  // lastMs stays 0 here, so the first Take sees a huge elapsed time; the cap at capacity_ keeps
  // the bucket merely full.
  if (fresh) it->second.tokens = capacity_;
  ++it->second.connections;
}

void FloodGuard::Disconnected(const std::string& address, int requests, std::int64_t nowMs) {
  if (capacity_ <= 0 && connectionsPerAddress_ <= 0) return;
  std::lock_guard lock(mutex_);
  const auto it = buckets_.find(address);
  if (it == buckets_.end()) return;
  it->second.connections = std::max(0, it->second.connections - 1);
  // A connection that never got as far as a request still took a socket and
  // a place in the queue.
  if (requests == 0 && capacity_ > 0) Take(address, nowMs);
}

std::size_t FloodGuard::Remembered() {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

// The caller holds mutex_, which cannot be locked twice. The sweep comes before the lookup because
// it could erase the very bucket referred to below.
bool FloodGuard::Take(const std::string& address, std::int64_t nowMs) {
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
  // With perMinute 60, perMs_ is 0.001: a bucket at 0.2 tokens gets 0.5 back after 500 ms, and 0.7
  // is still too little for a request.
  bucket.tokens = std::min(capacity_, bucket.tokens + elapsed * perMs_);
  bucket.lastMs = nowMs;
  if (bucket.tokens < 1) {
    // Refused requests during a ban leave lastMs alone, so the banned time counts as refill once
    // it ends.
    bucket.bannedUntilMs = nowMs + banMs_;
    return false;
  }
  bucket.tokens -= 1;
  return true;
}

void FloodGuard::ForgetQuiet(std::int64_t nowMs) {
  // A bucket that has refilled, is not banned and holds no connection says
  // nothing the next request would not find out again.
  std::erase_if(buckets_, [&](const auto& entry) {
    const Bucket& b = entry.second;
    const double refilled = b.tokens + std::max<std::int64_t>(0, nowMs - b.lastMs) * perMs_;
    return nowMs >= b.bannedUntilMs && refilled >= capacity_ && b.connections == 0;
  });
}
