// The decimal digits from which every real on output is laid out.
//
// A single-precision value is a binary fraction, so its decimal expansion is
// finite: m x 2^e has at most about 112 significant digits. Real output starts
// from that exact expansion, correctly rounded to 23 significant digits, and
// cuts its shown digits from those 23. Doing this with our own exact integer
// arithmetic (instead of the C runtime's printf) makes every system lay out
// the same value to the same bytes: some runtimes do not round %e correctly.
//
// Worked example: 0.1f is exactly 0.100000001490116119384765625 (27 digits).
// Rounded to 23 significant digits (the 24th digit is 5 followed by 625, so
// the cut goes up):
//   digits   = "10000000149011611938477"
//   exponent = -1        (the first digit stands for 10^-1)
//
// A tie (the 24th digit 5 with nothing after it) goes to the even neighbour;
// this rounding happens once, on the exact expansion, before any layout cut.
#ifndef VELMOR_RECORDIO_DECIMAL_DIGITS_H_
#define VELMOR_RECORDIO_DECIMAL_DIGITS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace recordio {

inline constexpr int kSignificantDigits = 23;

struct DecimalDigits {
  // ASCII digits '0' to '9'. digits[0] is not '0' unless the value is zero;
  // a zero has all 23 digits '0' and exponent 0.
  std::array<char, kSignificantDigits> digits;
  // The power of ten of digits[0]: |value| ~ d0.d1d2...d22 x 10^exponent.
  int exponent;
  // The sign bit: true for negative values and for negative zero.
  bool negative;
  bool zero;

  std::string_view view() const { return {digits.data(), digits.size()}; }
};

// The exact expansion of the finite `value`, correctly rounded to 23
// significant digits (ties to even). Never allocates.
//
// Precondition: `value` is finite. An infinity or a value that is not a
// number has no digits; callers lay those out by their own rules.
//   1234.5678f  ->  "12345677490234375000000", exponent 3 (1234.5677490234375)
//   -0.0f       ->  all '0', exponent 0, negative, zero
DecimalDigits decimal_digits(float value);

// The largest number of decimals that rounded_scaled_magnitude takes.
inline constexpr int kMaxScaledDecimals = 11;

// The magnitude of the finite `value` times 10^decimals, rounded half away
// from zero to an integer, computed exactly: the quick road to the digits
// that a layout with `decimals` digits after the point shows. Nothing when
// `decimals` is outside 0..kMaxScaledDecimals or the result does not fit in
// 64 bits (magnitudes beyond about 10^19 / 10^decimals).
//   1234.5678f, 4 -> 12345677 (1234.5677490234375)    2.5f, 0 -> 3
//   0.125f, 2     -> 13                                0.3f, 0 -> 0
//
// Why it equals cutting the 23-digit expansion (the rule of all real output)
// after the digit for 10^-d and rounding by the next digit alone: let
// y = |value| x 10^d, E the power of ten of the first digit, and R the
// 23-digit rounding of y; its last digit stands for u = 10^(E+d-22). When
// the cut lies inside the 23 digits (E + d <= 21, always so below 2^64) the
// cut gives floor(R + 1/2), and R is a nearest multiple of u to y. The two
// roundings can differ only if a half-way point h = n + 1/2 (itself a
// multiple of u, as u <= 1/10) lies between y and R: then R = h and
// 0 < h - y <= u/2. Write |value| = m x 2^e with m < 2^24. If e + d >= 0,
// y is an integer and h - y >= 1/2 > u/2. Otherwise y is a multiple of
// 2^(e+d), so h - y >= 2^(e+d); with 10^E <= y / 10^d < 2^(24+e) this asks
// 2^(e+d) <= u/2 < 2^(23+e) x 10^(d-22), that is 10^22 < 2^23 x 5^d, which
// fails for every d <= 21. So there is no case where the 23-digit rounding
// carries into the decision, and no ambiguous value to leave to the long road;
// when the cut lies below the first digit both give 0.
std::optional<std::uint64_t> rounded_scaled_magnitude(float value, int decimals);

}  // namespace recordio

#endif  // VELMOR_RECORDIO_DECIMAL_DIGITS_H_
