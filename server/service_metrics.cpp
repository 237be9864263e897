/*
 * Keeps running totals in memory and writes them out as Prometheus text on request. The Count and
 * Time methods add to the totals and Text prints them; one mutex guards them all, so a page never
 * shows a half-made update. That mutex is not recursive, so a method holding it must not call
 * another public one.
 */
#include "service_metrics.h"

#include <cstdio>

namespace {

// A label value inside double quotes.
std::string LabelValue(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Backslash and quote get a backslash in front, and a newline becomes a backslash and an n, so
    // a reason cannot end its label or its line early.
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

void ServiceMetrics::CountRequest(int status) {
  std::lock_guard lock(mutex_);
  ++requests_[status];
}

void ServiceMetrics::CountRecordAccepted() {
  std::lock_guard lock(mutex_);
  ++accepted_;
}

void ServiceMetrics::CountRecordRefused(const std::string& reason) {
  std::lock_guard lock(mutex_);
  ++refused_[reason];
}

void ServiceMetrics::TimeStoreAnswer(std::int64_t microseconds) {
  const double seconds = static_cast<double>(microseconds) / 1e6;
  std::lock_guard lock(mutex_);
  // Buckets are cumulative, as the format wants: 30000 microseconds is 0.03 s and adds one to each
  // of the six buckets from 0.05 up. An answer over 2 s adds to none of them and shows only in the
  // count and the sum.
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) ++storeBuckets_[i];
  }
  ++storeCount_;
  storeSeconds_ += seconds;
}

std::string ServiceMetrics::Text() {
  std::lock_guard lock(mutex_);
  std::string out;
  out += "# HELP tolvenyx_requests_total Requests answered, by status (0: no answer sent).\n";
  out += "# TYPE tolvenyx_requests_total counter\n";
  for (const auto& [status, count] : requests_) {
    out += "tolvenyx_requests_total{status=\"" + std::to_string(status) + "\"} " +
           std::to_string(count) + "\n";
  }
  out += "# HELP tolvenyx_records_accepted_total Score records stored.\n";
  out += "# TYPE tolvenyx_records_accepted_total counter\n";
  out += "tolvenyx_records_accepted_total " + std::to_string(accepted_) + "\n";
  out += "# HELP tolvenyx_records_refused_total Score records refused, by reason.\n";
  out += "# TYPE tolvenyx_records_refused_total counter\n";
  for (const auto& [reason, count] : refused_) {
    out += "tolvenyx_records_refused_total{reason=\"" + LabelValue(reason) + "\"} " +
           std::to_string(count) + "\n";
  }
  out +=
      "# HELP tolvenyx_store_answer_seconds Time to answer requests that read or write the score "
      "store.\n";
  out += "# TYPE tolvenyx_store_answer_seconds histogram\n";
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    out += "tolvenyx_store_answer_seconds_bucket{le=\"" + Number(kBuckets[i]) + "\"} " +
           std::to_string(storeBuckets_[i]) + "\n";
  }
  // The +Inf bucket holds every answer, so it is the count itself.
  out += "tolvenyx_store_answer_seconds_bucket{le=\"+Inf\"} " + std::to_string(storeCount_) + "\n";
  out += "tolvenyx_store_answer_seconds_sum " + Number(storeSeconds_) + "\n";
  out += "tolvenyx_store_answer_seconds_count " + std::to_string(storeCount_) + "\n";
  return out;
}
