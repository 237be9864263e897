// The one-time values the handshake hands out. A value carries the time it
// was made and a signature by the server's secret, so the server keeps
// nothing for a handshake: a submission shows by its value alone whether
// this server (or another holding the same secret) made it, and when. Only
// used values are kept by the store, until they expire, to refuse a replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A value is 58 lowercase hex digits: the issue time (5 bytes), 8 random
// bytes and the first 16 bytes of the HMAC-SHA256 of those. The game
// carries any value of up to 64 letters and digits back unchanged.
constexpr std::size_t kOneTimeValueLength = 58;

class OneTimeValues {
 public:
  // `secret`: the key (see server_secret.h); a value stays good for
  // `lifetimeSeconds` after it was made.
  OneTimeValues(std::string secret, int lifetimeSeconds);
  ~OneTimeValues();

  // A fresh value made at `now` (seconds since 1970).
  std::string Issue(std::int64_t now) const;
  // When the value stops being good, if this secret made it and it is good
  // at `now`; nothing for a forged, altered, expired or foreign value.
  std::optional<std::int64_t> Expiry(const std::string& value, std::int64_t now) const;

 private:
  std::string secret_;
  int lifetimeSeconds_;
};
