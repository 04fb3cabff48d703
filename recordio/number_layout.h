// The layout of numbers on output: reals in a field Fw.d, reals in the
// 15-character field of a free-form write, integers in a field Iw.
//
// Every real starts from its exact decimal expansion correctly rounded to 23
// significant digits (decimal_digits.h). The shown digits are cut from those
// 23 and rounded by the next digit alone: 5 or more adds one to the last shown
// digit (with carry), less leaves it. That is half away from zero on the
// 23-digit string, after a first rounding that went to even:
//   2.5f       F3.0  -> " 3."          0.125f  F5.2 -> " 0.13"
//   99.5f      F6.0  -> "  100."       1234.5678f F18.4 -> "         1234.5677"
//                                      (the single-precision value is 1234.5677490234375)
//
// Each operation appends exactly its field width to `out` and never fails: a
// value that does not fit is written as asterisks. Nothing is allocated when
// `out` already has room for the field.
#ifndef VELMOR_RECORDIO_NUMBER_LAYOUT_H_
#define VELMOR_RECORDIO_NUMBER_LAYOUT_H_

#include <cstdint>
#include <string>

namespace recordio {

// Fw.d: the real `value` right-justified in `width` characters with exactly
// `decimals` digits after the point. width >= 1, decimals >= 0.
//
// - As many digits before the point as the rounded value's integer part needs
//   (none below 1); the point is always written, also for d = 0.
// - A value below 1 gets a 0 before the point only if a blank is left over:
//   0.5f F4.3 -> ".500", F10.3 -> "     0.500".
// - With d = 0 a magnitude below 0.5 shows as 0 and one from 0.5 up to 1 as 1.
// - The sign bit decides the minus sign, also when the shown digits are all
//   zero: -0.0001f F6.2 -> " -0.00", -0.3f F6.0 -> "   -0.", -0.0f F5.2 -> "-0.00".
// - Too wide (digits, point, decimals and minus sign beyond `width`): `width`
//   asterisks. 1234567.8f F10.3 -> "**********".
// - Not finite, right-justified: NaN when width >= 3; +Infinity / -Infinity
//   when width >= 9; +Inf / -Inf when width is 4 to 8; at width 3 Inf for plus
//   infinity and *** for minus infinity; below 3 (and NaN below 3) asterisks.
//     +inf F6.0 -> "  +Inf", +inf F18.4 -> "         +Infinity", NaN F6.0 -> "   NaN"
void append_real_fixed(std::string& out, float value, int width, int decimals);

// The width of a real in a free-form write.
inline constexpr int kFreeFormRealWidth = 15;

// A real in a free-form write: 15 characters, chosen by the magnitude m.
// - 0 < m < 0.0999999995 or m >= 99999999.5: exponent form, 9 significant
//   digits, right-justified: 1.0e8f -> " 1.00000000E+08", 0.01f ->
//   " 9.99999978E-03", -0.01f -> "-9.99999978E-03".
// - zero: "  0.0000000    "; negative zero: " -0.0000000    ".
// - otherwise 8 significant digits as F11.(8-k), k the digits before the point
//   after rounding to 8 digits (0 to 8), then 4 blanks:
//   5000.0f -> "  5000.0000    ", 0.5f -> " 0.50000000    ",
//   12345678.0f -> "  12345678.    ".
// - not finite: as Fw.d with width 15: "      +Infinity", "            NaN".
void append_real_free(std::string& out, float value);

// The two real layouts above, taken the long way for every value: from the
// 23-digit expansion (decimal_digits) and its cut. append_real_fixed and
// append_real_free give the same bytes by exact integer arithmetic
// (rounded_scaled_magnitude) wherever it reaches, which covers every field
// the tool writes: Fw.d with d <= 11 and magnitudes below about
// 10^19 / 10^d, and the fixed-point range of the free-form field; the
// exponent form and wider cases go the long way. Kept for the tests that
// compare the two roads.
void append_real_fixed_from_expansion(std::string& out, float value, int width, int decimals);
void append_real_free_from_expansion(std::string& out, float value);

// Iw: the decimal digits of `value` right-justified in `width` characters, a
// minus sign directly before the digits of a negative value; `width`
// asterisks when they do not fit. width >= 1.
//   12 I8 -> "      12", 1000 I5 -> " 1000", 123456 I5 -> "*****", -5 I2 -> "-5"
void append_integer(std::string& out, std::int32_t value, int width);

// The same fields written in place: exactly `width` bytes at `field`, the
// bytes that append_real_fixed and append_integer append. For a writer that
// lays out a whole record in one piece of memory; one that has filled the
// field with blanks already says so (`field_is_blank`), and its leading
// blanks are then left as they are.
void put_real_fixed(char* field, float value, int width, int decimals, bool field_is_blank = false);
void put_integer(char* field, std::int32_t value, int width, bool field_is_blank = false);

}  // namespace recordio

#endif  // VELMOR_RECORDIO_NUMBER_LAYOUT_H_
