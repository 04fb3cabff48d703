#include "stopping/eight_digit_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmor::stopping {
namespace {

// 10^0 .. 10^22: every one of them is a double exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;

// Scaling by an exact power of ten rounds once, so the scaled value (below
// 1E+9) is off by at most half a unit in its last place, 2^-24 < 6E-8. A
// fraction within this margin of one half cannot be rounded safely.
constexpr double kTieMargin = 1e-6;

char* exact_form(double v, char* out) {
  const auto result = std::to_chars(out, out + kEightDigitMaxLength, v, std::chars_format::scientific, 7);
  for (char* c = out; c != result.ptr; ++c) {
    if (*c == 'e') *c = 'E';
  }
  return result.ptr;
}

// v * 10^(7 - exponent10), or nothing when that power is not exact.
bool scale(double v, int exponent10, double& scaled) {
  const int k = 7 - exponent10;
  if (k > kLargestExactPower || k < -kLargestExactPower) return false;
  scaled = k >= 0 ? v * kExactPowersOfTen[k] : v / kExactPowersOfTen[-k];
  return true;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// n below 100, as two digits.
char* two_digits(char* p, std::uint32_t n) {
  std::memcpy(p, kPairs + 2 * n, 2);
  return p + 2;
}

}  // namespace

char* format_eight_digits(double v, char* out) {
  if (!std::isfinite(v) || v == 0.0) return exact_form(v, out);
  const double magnitude = std::fabs(v);
  const int biased_exponent = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52);
  if (biased_exponent == 0) return exact_form(v, out);  // subnormal
  // 2^exponent2 <= magnitude < 2^(exponent2 + 1); 78913 / 2^18 is log10(2)
  // closely enough that this is floor(exponent2 * log10(2)) for every
  // exponent2 that can pass scale(): the decimal exponent, or one below it.
  const int exponent2 = biased_exponent - 1023;
  int exponent10 = (exponent2 * 78913) >> 18;
  double scaled = 0;
  if (!scale(magnitude, exponent10, scaled)) return exact_form(v, out);
  if (scaled >= 1e8) {
    ++exponent10;
    if (!scale(magnitude, exponent10, scaled)) return exact_form(v, out);
  }
  // 1E+7 <= scaled < 1E+8, or just below 1E+7 when the first scaling
  // rounded up to 1E+8.
  const auto whole = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < kTieMargin) return exact_form(v, out);
  std::uint32_t digits = whole + (fraction > 0.5 ? 1u : 0u);
  if (digits >= 100000000u) {  // 9.99999995 and up rounds to the next decade
    digits /= 10;
    ++exponent10;
  }

  char* p = out;
  if (v < 0) *p++ = '-';
  // d.ddddddd from the halves dddd and dddd, pairs worked out side by side.
  const std::uint32_t high = digits / 10000, low = digits % 10000;
  char mantissa[8];
  two_digits(mantissa, high / 100);
  two_digits(mantissa + 2, high % 100);
  two_digits(mantissa + 4, low / 100);
  two_digits(mantissa + 6, low % 100);
  *p++ = mantissa[0];
  *p++ = '.';
  std::memcpy(p, mantissa + 1, 7);
  p += 7;
  *p++ = 'E';
  *p++ = exponent10 < 0 ? '-' : '+';
  // Below 100 here: larger exponents took the exact form.
  return two_digits(p, static_cast<std::uint32_t>(exponent10 < 0 ? -exponent10 : exponent10));
}

}  // namespace velmor::stopping
