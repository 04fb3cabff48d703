// The conversion of a decimal number's text to the nearest single-precision
// value: what every real item of a free-form read ends in.
//
// It gives exactly what std::from_chars(begin, end, value) gives (general
// format): the same value bit for bit, the same end pointer, the same error,
// and `value` untouched where from_chars leaves it. The common number, m x
// 10^k written with at most 19 digits, m below 2^53, |k| <= 22 and a value
// in the normal single-precision range, is converted by one double operation
// and one narrowing, which is correct by these facts:
//   - m and 10^|k| are exact doubles, so m * 10^k or m / 10^-k is the
//     decimal value correctly rounded to double;
//   - narrowing that double to float rounds to the decimal's nearest float,
//     unless the double lies exactly halfway between two floats: the decimal
//     may then lie a hair off the halfway point, on either side, and the
//     tie rule of the narrowing would guess. Those, and everything else,
//     go to std::from_chars.
//   "3.9932632E+01"        -> 39932632 / 10^6, narrowed: 39.932632446...
//   "16777217"             -> exactly halfway between the floats 16777216
//                             and 16777218: from_chars gives the even one
//   "0.000139431438583415" -> 139431438583415 / 10^18 rounds to the double
//                             halfway between two floats, the decimal lies
//                             below it: from_chars gives the lower float
#ifndef VELMOR_RECORDIO_DECIMAL_TO_REAL_H_
#define VELMOR_RECORDIO_DECIMAL_TO_REAL_H_

#include <charconv>

namespace recordio::detail {

std::from_chars_result decimal_to_real(const char* begin, const char* end, float& value);

// The same without the quick conversion: std::from_chars itself. For the
// tests that compare the two.
std::from_chars_result decimal_to_real_exactly(const char* begin, const char* end, float& value);

}  // namespace recordio::detail

#endif  // VELMOR_RECORDIO_DECIMAL_TO_REAL_H_
