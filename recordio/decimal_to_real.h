// The conversion of a decimal number's text to the nearest single-precision
// value: what every real item of a free-form read ends in.
//
// It gives exactly what std::from_chars(begin, end, value) gives (general
// format): the same value bit for bit, the same end pointer, the same error,
// and `value` untouched where from_chars leaves it. The common number (at
// most 19 significant digits, a value within 10^22 of an integer of up to 53
// bits, in the normal single-precision range) is converted by one double
// operation and one narrowing, which is correct by these facts:
//   - m and 10^k (k <= 22) are exact doubles, so m * 10^k and m / 10^k are
//     the decimal value correctly rounded to double;
//   - narrowing that double to float rounds to the decimal's nearest float,
//     unless the double is exactly halfway between two floats: the decimal
//     may then lie a little off the halfway point, on either side, and the
//     tie rule of the narrowing would guess. Those, and everything else,
//     go to std::from_chars.
//   "3.9932632E+01" -> 39932632 / 10^6 -> 39.9326324...  (the double) -> 39.93263245f
//   "16777217"      -> 16777217.0, halfway between 16777216 and 16777218:
//                      from_chars decides (16777216, the even one)
//   "16777217.000000001" -> the double is 16777217.0 too, but the decimal lies
//                      above the halfway point: from_chars gives 16777218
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
