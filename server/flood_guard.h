// Turns away a client address that sends more requests than a person at a
// game ever would: each address may make `perMinute` requests in any
// minute-long stretch (a bucket refilled evenly); one that goes over is
// refused for `banSeconds`. Times are in milliseconds.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class FloodGuard {
 public:
  // perMinute 0 lets everything through.
  FloodGuard(int perMinute, int banSeconds);

  bool Allow(const std::string& address, std::int64_t nowMs);
  // Addresses remembered now (quiet ones are forgotten as time goes on).
  std::size_t Remembered();

 private:
  struct Bucket {
    double tokens = 0;
    std::int64_t lastMs = 0;
    std::int64_t bannedUntilMs = 0;
  };
  void ForgetQuiet(std::int64_t nowMs);

  const double capacity_;
  const double perMs_;
  const std::int64_t banMs_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::int64_t nextSweepMs_ = 0;
};
