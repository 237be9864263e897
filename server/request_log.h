// The operator's log: one line per request and one per refused record, on
// standard output, each written whole so that lines from several threads
// never mix.
#pragma once

#include <cstdint>
#include <string>

// The request target as it may be logged: the record (which holds the
// player's one-time value) is left out, and bytes that could forge a line
// or a field are written as %XX.
std::string TargetForLog(const std::string& target);

// "2026-12-17T17:30:01Z 10.0.0.1 GET /scores.json 200 1.25ms"; a request
// that got no answer of ours has "-" for its status and `note` after the
// time ("timed out").
std::string RequestLogLine(std::int64_t unixSeconds, const std::string& client,
                           const std::string& method, const std::string& target, int status,
                           std::int64_t microseconds, const std::string& note = "");

// "2026-12-17T17:30:01Z 10.0.0.1 record refused: name has a letter ..."
std::string RefusedRecordLine(std::int64_t unixSeconds, const std::string& client,
                              const std::string& reason);

// "2026-12-17T17:30:01Z 10.0.0.1 recording refused: ..."
std::string RefusedRecordingLine(std::int64_t unixSeconds, const std::string& client,
                                 const std::string& reason);

// "2026-12-17T17:30:01Z - record 12 verified: level 3 score 4500": what
// the playback made of a record.
std::string PlaybackLogLine(std::int64_t unixSeconds, std::int64_t record,
                            const std::string& outcome);

// Writes one line (a newline is added) to standard output and flushes it.
void WriteLogLine(const std::string& line);
