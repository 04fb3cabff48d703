#include "recordio/decimal_to_real.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace recordio::detail {

namespace {

// 10^0 to 10^22: every one an exact double (10^22 = 2^22 x 5^22, 5^22 < 2^53).
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
// An exponent of more digits is far outside the quick range anyway.
constexpr int kMostExponentDigits = 4;
// The 29 bits of a double's significand that narrowing to float drops, and
// their value when the double lies exactly halfway between two floats.
constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 29) - 1;
constexpr std::uint64_t kHalfway = std::uint64_t{1} << 28;

// Nineteen digits always fit in 64 bits; the 53-bit test comes after.
constexpr std::ptrdiff_t kMostDigits = 19;

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The quick conversion: true with `value` and `stop` set where it decides,
// false (nothing set) where std::from_chars has to.
bool convert_quickly(const char* begin, const char* end, float& value, const char*& stop) {
  const char* p = begin;
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  // Every digit joins the significand, leading zeros included (they add
  // nothing); past 19 digits it may have wrapped, and is not used.
  std::uint64_t significand = 0;
  const char* const integer_part = p;
  for (; p != end && is_digit(*p); ++p) significand = significand * 10 + static_cast<unsigned>(*p - '0');
  std::ptrdiff_t digits = p - integer_part;
  int power = 0;  // the value is significand x 10^power
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    for (; p != end && is_digit(*p); ++p) significand = significand * 10 + static_cast<unsigned>(*p - '0');
    digits += p - fraction;
    power = -static_cast<int>(p - fraction);
  }
  if (digits == 0 || digits > kMostDigits) return false;
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool exponent_negative = q != end && *q == '-';
    if (q != end && (*q == '+' || *q == '-')) ++q;
    // Without digits the letter is not part of the number: from_chars says
    // where it ends.
    if (q == end || !is_digit(*q)) return false;
    int exponent = 0;
    int exponent_digits = 0;
    for (; q != end && is_digit(*q); ++q) {
      if (++exponent_digits > kMostExponentDigits) return false;
      exponent = exponent * 10 + (*q - '0');
    }
    power += exponent_negative ? -exponent : exponent;
    p = q;
  }
  if (significand == 0) {
    value = negative ? -0.0f : 0.0f;
    stop = p;
    return true;
  }
  if (significand > kLargestExactInteger || power < -kLargestExactPower || power > kLargestExactPower) {
    return false;
  }
  const auto exact = static_cast<double>(significand);
  const double rounded = power >= 0 ? exact * kPowersOfTen[power] : exact / kPowersOfTen[-power];
  // Subnormal and overflowing floats round by other rules: from_chars.
  if (!(rounded >= static_cast<double>(std::numeric_limits<float>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<float>::max()))) {
    return false;
  }
  if ((std::bit_cast<std::uint64_t>(rounded) & kDroppedBits) == kHalfway) return false;
  const auto narrowed = static_cast<float>(rounded);
  value = negative ? -narrowed : narrowed;
  stop = p;
  return true;
}

}  // namespace

std::from_chars_result decimal_to_real(const char* begin, const char* end, float& value) {
  const char* stop = nullptr;
  if (convert_quickly(begin, end, value, stop)) return {stop, std::errc()};
  return std::from_chars(begin, end, value);
}

std::from_chars_result decimal_to_real_exactly(const char* begin, const char* end, float& value) {
  return std::from_chars(begin, end, value);
}

}  // namespace recordio::detail
