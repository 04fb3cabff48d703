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

}  // namespace recordio

#endif  // VELMOR_RECORDIO_DECIMAL_DIGITS_H_
