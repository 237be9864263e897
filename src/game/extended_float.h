// The 10-byte extended floats of the saved level: a 64-bit significand with
// an explicit leading bit, then a 15-bit exponent biased by 16383 and the
// sign, little-endian. Our own codec, so that the files read the same
// whatever width `long double` has on the machine.
#pragma once

#include <array>
#include <cstdint>

using ExtendedBytes = std::array<std::uint8_t, 10>;

// Exact for every value a float, a double or an 80-bit long double holds;
// zeros keep their sign, infinities stay infinite and a NaN stays a NaN.
ExtendedBytes EncodeExtended(long double value);

// Reads the 10 bytes at `bytes`. A value too large for this machine's long
// double becomes an infinity, one too small a zero; a NaN stays a NaN.
long double DecodeExtended(const std::uint8_t* bytes);
