// The tool's arithmetic on single-precision values.
//
// Every real expression is evaluated in long double (a 64-bit significand on
// x86, rounding to nearest) from the float values of its operands, and the
// result is rounded to float once, when it is stored:
//   thickness = static_cast<float>(static_cast<long double>(thickness) + deltathickness);
// Comparisons use the unrounded long double values. Floating-point exceptions
// never trap: x / 0 gives an infinity, 0 / 0 a NaN, and a comparison with a
// NaN is false.
#ifndef VELMOR_RECORDIO_ARITHMETIC_H_
#define VELMOR_RECORDIO_ARITHMETIC_H_

#include <cstdint>
#include <limits>

namespace recordio {

// Converts a real to a 32-bit integer by truncation toward zero. A NaN, or a
// value whose truncation lies outside the 32-bit range, gives INT32_MIN (what
// the x86 conversion instruction gives), never undefined behaviour.
//   2.9 -> 2     -2.9 -> -2     2147483647.9 -> 2147483647
//   2147483648.0 -> INT32_MIN     NaN -> INT32_MIN     -inf -> INT32_MIN
constexpr std::int32_t to_integer(long double value) {
  // The open interval of values whose truncation fits: (-2^31 - 1, 2^31).
  if (value > -2147483649.0L && value < 2147483648.0L) return static_cast<std::int32_t>(value);
  return std::numeric_limits<std::int32_t>::min();
}

}  // namespace recordio

#endif  // VELMOR_RECORDIO_ARITHMETIC_H_
