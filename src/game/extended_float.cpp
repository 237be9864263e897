#include "game/extended_float.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7fff;
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

ExtendedBytes Pack(bool negative, int exponent, std::uint64_t significand) {
  ExtendedBytes bytes{};
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  const int signAndExponent = (negative ? 0x8000 : 0) | exponent;
  bytes[8] = static_cast<std::uint8_t>(signAndExponent & 0xff);
  bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
  return bytes;
}

// The 64 bits of a fraction in [0.5, 1), the first of them set. Taken 32 bits
// at a time, each step exact in any binary floating type.
std::uint64_t SignificandOf(long double fraction) {
  const long double high = std::floor(std::ldexp(fraction, 32));
  const long double rest = std::ldexp(fraction, 32) - high;
  const long double low = std::floor(std::ldexp(rest, 32));
  return static_cast<std::uint64_t>(high) << 32 | static_cast<std::uint64_t>(low);
}

}  // namespace

ExtendedBytes EncodeExtended(long double value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return Pack(negative, kMaxExponent, kLeadingBit | kQuietBit);
  if (std::isinf(value)) return Pack(negative, kMaxExponent, kLeadingBit);
  if (value == 0) return Pack(negative, 0, 0);

  int power = 0;
  const long double fraction = std::frexp(std::fabs(value), &power);  // value = fraction * 2^power
  std::uint64_t significand = SignificandOf(fraction);
  int exponent = power - 1 + kBias;
  if (exponent >= kMaxExponent) return Pack(negative, kMaxExponent, kLeadingBit);
  if (exponent <= 0) {
    // Below the smallest normal: the exponent stays 0 and the significand
    // loses its leading bit, as the format keeps denormals.
    const int shift = 1 - exponent;
    significand = shift >= 64 ? 0 : significand >> shift;
    exponent = 0;
  }
  return Pack(negative, exponent, significand);
}

long double DecodeExtended(const std::uint8_t* bytes) {
  std::uint64_t significand = 0;
  for (int i = 7; i >= 0; --i) significand = significand << 8 | bytes[i];
  const int signAndExponent = bytes[8] | bytes[9] << 8;
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = signAndExponent & kMaxExponent;

  long double magnitude = 0;
  if (exponent == kMaxExponent) {
    magnitude = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                        : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // Denormals share the exponent of the smallest normals. The significand
    // is split in two halves so that no step rounds on a machine whose long
    // double is narrower than 64 bits of significand.
    const int power = (exponent == 0 ? 1 : exponent) - kBias - 63;
    const auto high = static_cast<long double>(significand >> 32);
    const auto low = static_cast<long double>(significand & 0xffffffffu);
    magnitude = std::ldexp(high, power + 32) + std::ldexp(low, power);
  }
  return negative ? -magnitude : magnitude;
}
