// Turns away a client address that sends more requests than a person at a
// game ever would: each address may make `perMinute` requests in any
// minute-long stretch (a bucket refilled evenly); one that goes over is
// refused for `banSeconds`. Times are in milliseconds.
//
// A request is counted when its first line arrives, so one that never
// finishes costs as much as one that does; a connection that closes without
// a single request costs one as well. Besides the rate, an address may hold
// at most `connectionsPerAddress` connections open at once.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class FloodGuard {
 public:
  // perMinute 0 lets every request through; connectionsPerAddress 0 lets
  // any number of connections stay open.
  FloodGuard(int perMinute, int banSeconds, int connectionsPerAddress = 0);

  // A request from the address; false when it is turned away.
  bool Allow(const std::string& address, std::int64_t nowMs);
  // May the address open one more connection now?
  bool MayConnect(const std::string& address, std::int64_t nowMs);
  void Connected(const std::string& address);
  // A connection closed after `requests` requests.
  void Disconnected(const std::string& address, int requests, std::int64_t nowMs);
  // Addresses remembered now (quiet ones are forgotten as time goes on).
  std::size_t Remembered();

 private:
  struct Bucket {
    double tokens = 0;
    std::int64_t lastMs = 0;
    std::int64_t bannedUntilMs = 0;
    int connections = 0;
  };
  void ForgetQuiet(std::int64_t nowMs);
  bool Take(const std::string& address, std::int64_t nowMs);

  const double capacity_;
  const double perMs_;
  const std::int64_t banMs_;
  const int connectionsPerAddress_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::int64_t nextSweepMs_ = 0;
};
