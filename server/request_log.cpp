/*
 * Builds the text of the operator's log lines and writes finished lines to standard output. The
 * four line builders share one prefix, the UTC time and the client, and add their own fields after
 * it. They only return strings, so a line appears once the caller hands it to WriteLogLine.
 * Request targets lose the values of two query parameters first, and are then shortened and
 * escaped.
 */
#include "request_log.h"

#include <cstdio>
#include <ctime>

namespace {

// The query parameters that carry the one-time value: the whole record,
// and the value a recording is sent for.
constexpr const char* kRecordParam = "inf";
constexpr const char* kValueParam = "value";
// Targets longer than this are cut: a log line stays a line to read.
constexpr std::size_t kLoggedTargetBytes = 512;

// Fields are split by spaces, so a space inside one must not survive: "a b" becomes "a%20b" and a
// newline becomes "%0A". A "%" passes unchanged, so a target that came in escaped reads as it was
// sent.
void AppendSafe(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // Without the cast, a byte such as 0xE9 is negative where char is signed, and the shift below
    // would index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte >= 0x7f || c == '"' || c == '\\') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
}

// "2026-12-17T17:30:01Z 10.0.0.1 "
std::string TimeAndClient(std::int64_t unixSeconds, const std::string& client) {
  const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ ", &utc);
  std::string line = when;
  // A dash keeps the number of fields the same when there is no client; PlaybackLogLine relies on
  // this by passing "".
  AppendSafe(line, client.empty() ? "-" : client);
  line += ' ';
  return line;
}

}  // namespace

std::string TargetForLog(const std::string& target) {
  std::string kept;
  const std::size_t query = target.find('?');
  if (query == std::string::npos) {
    kept = target;
  } else {
    kept = target.substr(0, query + 1);
    std::size_t at = query + 1;
    bool first = true;
    // The bound includes size() so that an empty last part is kept: "/a?x=1&" comes out with its
    // "&". The last pass sets `at` to size() + 1, which ends the loop.
    while (at <= target.size()) {
      std::size_t end = target.find('&', at);
      if (end == std::string::npos) end = target.size();
      std::string part = target.substr(at, end - at);
      const std::string name = part.substr(0, part.find('='));
      // "inf=abc&a=1" becomes "inf=-&a=1". A bare "inf" also becomes "inf=-", as find gives npos
      // and the name is then the whole part.
      if (name == kRecordParam || name == kValueParam) part = name + "=-";
      if (!first) kept += '&';
      kept += part;
      first = false;
      at = end + 1;
    }
  }
  std::string out;
  // Cutting before escaping means no %XX is split. The result can therefore be longer than the
  // limit, up to 3 * 512 + 3 = 1539 bytes.
  if (kept.size() > kLoggedTargetBytes) {
    AppendSafe(out, kept.substr(0, kLoggedTargetBytes));
    out += "...";
  } else {
    AppendSafe(out, kept);
  }
  return out;
}

std::string RequestLogLine(std::int64_t unixSeconds, const std::string& client,
                           const std::string& method, const std::string& target, int status,
                           std::int64_t microseconds, const std::string& note) {
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.2fms", static_cast<double>(microseconds) / 1000.0);
  std::string line = TimeAndClient(unixSeconds, client);
  AppendSafe(line, method.empty() ? "-" : method);
  line += ' ';
  line += TargetForLog(target.empty() ? "-" : target);
  line += ' ';
  line += status > 0 ? std::to_string(status) : "-";
  line += ' ';
  line += ms;
  // The note shows only for a request without a status; with a status it is dropped, even if the
  // caller gave one.
  if (status <= 0 && !note.empty()) line += " " + note;
  return line;
}

std::string RefusedRecordLine(std::int64_t unixSeconds, const std::string& client,
                              const std::string& reason) {
  std::string line = TimeAndClient(unixSeconds, client) + "record refused: ";
  for (const char c : reason) line += (c == '\n' || c == '\r') ? ' ' : c;
  return line;
}

std::string RefusedRecordingLine(std::int64_t unixSeconds, const std::string& client,
                                 const std::string& reason) {
  std::string line = TimeAndClient(unixSeconds, client) + "recording refused: ";
  // The cast keeps bytes from 0x80 up out of the test, so UTF-8 text stays whole while control
  // bytes become "?".
  for (const char c : reason) line += (static_cast<unsigned char>(c) < ' ' ? '?' : c);
  return line;
}

void WriteLogLine(const std::string& line) {
  // One write of the whole line: the stream's own lock keeps lines whole.
  const std::string whole = line + '\n';
  std::fwrite(whole.data(), 1, whole.size(), stdout);
  // Standard output is usually block-buffered when it goes to a pipe or file; the flush makes each
  // line show at once.
  std::fflush(stdout);
}

std::string PlaybackLogLine(std::int64_t unixSeconds, std::int64_t record,
                            const std::string& outcome) {
  std::string line = TimeAndClient(unixSeconds, "") + "record " + std::to_string(record) + " ";
  for (const char c : outcome) line += (static_cast<unsigned char>(c) < ' ' ? '?' : c);
  return line;
}
