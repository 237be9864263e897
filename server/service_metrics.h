// What the server has done since it started, for /metrics in the Prometheus
// text format: requests by status, records accepted and refused by reason,
// and how long the answers that go to the score store take.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class ServiceMetrics {
 public:
  // `status` 0: the request got no answer of ours (refused by the transport,
  // timed out, or the client went away).
  void CountRequest(int status);
  void CountRecordAccepted();
  void CountRecordRefused(const std::string& reason);
  void TimeStoreAnswer(std::int64_t microseconds);

  std::string Text();

 private:
  // Upper bounds of the store-time buckets, in seconds.
  static constexpr std::array<double, 9> kBuckets = {0.001, 0.005, 0.01, 0.05, 0.1,
                                                     0.25,  0.5,   1,    2};
  std::mutex mutex_;
  std::map<int, std::uint64_t> requests_;
  std::uint64_t accepted_ = 0;
  std::map<std::string, std::uint64_t> refused_;
  std::array<std::uint64_t, kBuckets.size()> storeBuckets_{};
  std::uint64_t storeCount_ = 0;
  double storeSeconds_ = 0;
};
