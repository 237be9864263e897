#include "game/extended_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

struct KnownPattern {
  const char* name;
  long double value;
  ExtendedBytes bytes;
};

// Bytes in file order: significand low byte first, then exponent and sign.
const KnownPattern kPatterns[] = {
    {"one", 1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f}},
    {"minus two", -2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xc0}},
    {"a half", 0.5L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xfe, 0x3f}},
    {"three", 3.0L, {0, 0, 0, 0, 0, 0, 0, 0xc0, 0x00, 0x40}},
    {"level time", 70.0L, {0, 0, 0, 0, 0, 0, 0, 0x8c, 0x05, 0x40}},
    {"double 0.1",
     static_cast<long double>(0.1),
     {0x00, 0xd0, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xfb, 0x3f}},
    {"float 0.1", static_cast<long double>(0.1f), {0, 0, 0, 0, 0, 0xcd, 0xcc, 0xcc, 0xfb, 0x3f}},
    {"zero", 0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"minus zero", -0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
    {"infinity",
     std::numeric_limits<long double>::infinity(),
     {0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x7f}},
    {"minus infinity",
     -std::numeric_limits<long double>::infinity(),
     {0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0xff}},
    // The smallest double denormal is an ordinary number in ten bytes.
    {"least double",
     std::numeric_limits<double>::denorm_min(),
     {0, 0, 0, 0, 0, 0, 0, 0x80, 0xcd, 0x3b}},
    {"largest double",
     std::numeric_limits<double>::max(),
     {0x00, 0xf8, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe, 0x43}},
    {"least float",
     std::numeric_limits<float>::denorm_min(),
     {0, 0, 0, 0, 0, 0, 0, 0x80, 0x6a, 0x3f}},
};

std::string Hex(const ExtendedBytes& bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) {
    static const char* digits = "0123456789abcdef";
    text += digits[b >> 4];
    text += digits[b & 15];
    text += ' ';
  }
  return text;
}

TEST(ExtendedFloat, KnownValuesHaveTheirBytesBothWays) {
  for (const KnownPattern& pattern : kPatterns) {
    SCOPED_TRACE(pattern.name);
    EXPECT_EQ(Hex(EncodeExtended(pattern.value)), Hex(pattern.bytes));
    const long double decoded = DecodeExtended(pattern.bytes.data());
    EXPECT_EQ(decoded, pattern.value);
    EXPECT_EQ(std::signbit(decoded), std::signbit(pattern.value));
  }
}

TEST(ExtendedFloat, NaNStaysNaN) {
  const ExtendedBytes bytes = EncodeExtended(std::numeric_limits<long double>::quiet_NaN());
  EXPECT_EQ(bytes[9] & 0x7f, 0x7f);
  EXPECT_EQ(bytes[8], 0xff);
  EXPECT_EQ(bytes[7] & 0xc0, 0xc0);  // leading bit and the quiet bit
  EXPECT_TRUE(std::isnan(DecodeExtended(bytes.data())));

  // A signalling pattern written by someone else reads as a NaN too.
  const ExtendedBytes signalling{1, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x7f};
  EXPECT_TRUE(std::isnan(DecodeExtended(signalling.data())));
}

// Values the ten bytes hold and a double does not: the largest, and the
// denormals below the smallest normal. They come back as exactly as this
// machine's long double can hold them.
TEST(ExtendedFloat, ExtremesOfTheTenBytesReadSoundly) {
  const ExtendedBytes largest{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe, 0x7f};
  const ExtendedBytes least{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const long double big = DecodeExtended(largest.data());
  const long double small = DecodeExtended(least.data());
  if (std::numeric_limits<long double>::max_exponent == 16384 &&
      std::numeric_limits<long double>::digits == 64) {
    EXPECT_EQ(big, std::numeric_limits<long double>::max());
    EXPECT_EQ(small, std::numeric_limits<long double>::denorm_min());
    EXPECT_EQ(Hex(EncodeExtended(big)), Hex(largest));
    EXPECT_EQ(Hex(EncodeExtended(small)), Hex(least));
  } else {
    EXPECT_TRUE(std::isinf(big));
    EXPECT_EQ(small, 0);
  }
}

// Every double and float comes back bit for bit: a sample of bit patterns
// across all exponents, denormals included.
TEST(ExtendedFloat, DoublesAndFloatsSurviveTheRoundTrip) {
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    const double d = std::bit_cast<double>(bits);
    if (!std::isnan(d)) {
      const ExtendedBytes bytes = EncodeExtended(d);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(DecodeExtended(bytes.data()))),
                bits)
          << d;
    }
    const auto fbits = static_cast<std::uint32_t>(bits >> 17);
    const float f = std::bit_cast<float>(fbits);
    if (!std::isnan(f)) {
      const ExtendedBytes bytes = EncodeExtended(f);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(DecodeExtended(bytes.data()))),
                fbits)
          << f;
    }
  }
}

}  // namespace
