// The number layout of the stopping table's rows: scientific notation with
// eight significant digits and a capital E, the exponent signed and at least
// two digits long, exactly as std::to_chars(scientific, precision 7) writes it
// with 'e' turned into 'E'.
//
//   5486.0        -> "5.4860000E+03"
//   0.15377069    -> "1.5377069E-01"
//   123456785.0   -> "1.2345678E+08"   (the exact binary value is rounded,
//                                        ties to even, as to_chars does)
//   0.0           -> "0.0000000E+00"
//   1e-300        -> "1.0000000E-300"
//   inf, nan      -> "inf", "nan"
//
// Why not to_chars itself: a table of a thousand rows holds three thousand
// numbers, and to_chars with a precision takes about 40 ns each, more than
// the whole model takes per row. The common case here, a finite value from
// 1E-15 to below 1E+30, is done with one multiplication or division by an
// exact power of ten and an integer rounding; the few values whose scaled
// form lies too close to a rounding tie to decide safely, and every value
// outside that range, go to to_chars.
#ifndef VELMOR_STOPPING_EIGHT_DIGIT_FORMAT_H_
#define VELMOR_STOPPING_EIGHT_DIGIT_FORMAT_H_

#include <cstddef>

namespace velmor::stopping {

// Room enough for any value, including the to_chars forms.
inline constexpr std::size_t kEightDigitMaxLength = 32;

// Writes v to out (at least kEightDigitMaxLength chars) and returns the end
// of what was written. Nothing else is written (no terminating NUL). Never
// fails.
char* format_eight_digits(double v, char* out);

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_EIGHT_DIGIT_FORMAT_H_
