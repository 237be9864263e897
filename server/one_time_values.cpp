/*
 * Makes and checks signed values that need no record of their issue. Issue packs the time and
 * random bytes, signs them and writes the whole as hex; Expiry reads the hex back, signs the same
 * leading bytes again and compares the signatures before it looks at the time. Both go through
 * Sign, so a change to the layout or the signature makes values already handed out fail.
 */
#include "one_time_values.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace {

constexpr std::size_t kTimeBytes = 5;
constexpr std::size_t kRandomBytes = 8;
constexpr std::size_t kSignedBytes = kTimeBytes + kRandomBytes;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kValueBytes = kSignedBytes + kTagBytes;
static_assert(kValueBytes * 2 == kOneTimeValueLength);

// Servers sharing a table may disagree a little about the time: a value
// made up to this far in what this server thinks is the future is good.
constexpr std::int64_t kClockSlackSeconds = 30;

using Bytes = std::array<unsigned char, kValueBytes>;

// Signs the first 13 bytes and writes the first 16 of the 32 signature bytes over the rest of
// `value`. Whatever stood there is not read.
void Sign(const std::string& secret, Bytes& value) {
  unsigned char tag[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.data()),
                              secret.size());
  crypto_auth_hmacsha256_update(&state, value.data(), kSignedBytes);
  crypto_auth_hmacsha256_final(&state, tag);
  std::copy(tag, tag + kTagBytes, value.begin() + kSignedBytes);
  sodium_memzero(&state, sizeof state);
}

bool LowerHex(const std::string& text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

OneTimeValues::OneTimeValues(std::string secret, int lifetimeSeconds)
    : secret_(std::move(secret)), lifetimeSeconds_(lifetimeSeconds) {
  if (sodium_init() < 0) throw std::runtime_error("the cryptography library did not start");
}

OneTimeValues::~OneTimeValues() {
  sodium_memzero(secret_.data(), secret_.size());
}

std::string OneTimeValues::Issue(std::int64_t now) const {
  Bytes value{};
  for (std::size_t i = 0; i < kTimeBytes; ++i) {
    // The highest byte comes first: shifts of 32, 24, 16, 8 and 0 bits. Expiry rebuilds the number
    // in the same order.
    value[i] =
        static_cast<unsigned char>(static_cast<std::uint64_t>(now) >> (8 * (kTimeBytes - 1 - i)));
  }
  randombytes_buf(value.data() + kTimeBytes, kRandomBytes);
  Sign(secret_, value);
  // sodium_bin2hex also writes a terminating zero, so the buffer has one extra character, dropped
  // again below.
  std::string hex(kOneTimeValueLength + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), value.data(), value.size());
  hex.pop_back();
  return hex;
}

std::optional<std::int64_t> OneTimeValues::Expiry(const std::string& value,
                                                  std::int64_t now) const {
  // Only the exact spelling Issue writes: a value in capitals would name
  // the same bytes and slip past the store's memory of used values.
  if (value.size() != kOneTimeValueLength || !LowerHex(value)) return std::nullopt;
  Bytes given{};
  if (sodium_hex2bin(given.data(), given.size(), value.data(), value.size(), nullptr, nullptr,
                     nullptr) != 0) {
    return std::nullopt;
  }
  Bytes expected = given;
  Sign(secret_, expected);
  // Takes the same time wherever the first difference lies, so timing does not show how much of a
  // signature matched.
  if (sodium_memcmp(given.data() + kSignedBytes, expected.data() + kSignedBytes, kTagBytes) != 0) {
    return std::nullopt;
  }
  std::int64_t issued = 0;
  for (std::size_t i = 0; i < kTimeBytes; ++i) issued = (issued << 8) | given[i];
  const std::int64_t expires = issued + lifetimeSeconds_;
  // Both ends are inclusive. With a lifetime of 600, a value issued at 1000 is good from 970 to
  // 1600.
  if (issued > now + kClockSlackSeconds || now > expires) return std::nullopt;
  return expires;
}
