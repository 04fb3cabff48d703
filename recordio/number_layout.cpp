#include "recordio/number_layout.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>

#include "recordio/decimal_digits.h"

namespace recordio {
namespace {

// The digits that a layout shows: the 23-digit string cut after `keep`
// significant digits and rounded by the first digit cut off.
struct ShownDigits {
  std::array<char, kSignificantDigits> digits;
  int exponent;  // power of ten of digits[0]
  bool zero;

  // The digit that stands for 10^power ('0' outside the kept digits).
  char at(int power) const {
    const int i = exponent - power;
    return (i >= 0 && i < kSignificantDigits) ? digits[static_cast<std::size_t>(i)] : '0';
  }
};

ShownDigits cut(const DecimalDigits& value, int keep) {
  ShownDigits shown{value.digits, value.exponent, value.zero};
  if (value.zero || keep >= kSignificantDigits) return shown;
  if (keep < 0) {  // every shown digit lies above the first one; so does the next one
    shown.digits.fill('0');
    shown.zero = true;
    shown.exponent = 0;
    return shown;
  }
  const bool round_up = value.digits[static_cast<std::size_t>(keep)] >= '5';
  for (int i = keep; i < kSignificantDigits; ++i) shown.digits[static_cast<std::size_t>(i)] = '0';
  if (!round_up) {
    if (keep == 0) {
      shown.zero = true;
      shown.exponent = 0;
    }
    return shown;
  }
  int i = keep - 1;
  while (i >= 0 && shown.digits[static_cast<std::size_t>(i)] == '9') {
    shown.digits[static_cast<std::size_t>(i--)] = '0';
  }
  if (i >= 0) {
    ++shown.digits[static_cast<std::size_t>(i)];
  } else {  // 9...9 (or nothing kept) rounded up to the next power of ten
    shown.digits[0] = '1';
    ++shown.exponent;
  }
  return shown;
}

void append_asterisks(std::string& out, int width) { out.append(static_cast<std::size_t>(width), '*'); }

void append_right_justified(std::string& out, int width, const char* text, int length) {
  out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(text, static_cast<std::size_t>(length));
}

void append_not_finite(std::string& out, float value, int width) {
  if (std::isnan(value)) {
    if (width >= 3) {
      append_right_justified(out, width, "NaN", 3);
    } else {
      append_asterisks(out, width);
    }
    return;
  }
  const bool negative = std::signbit(value);
  if (width >= 9) {
    append_right_justified(out, width, negative ? "-Infinity" : "+Infinity", 9);
  } else if (width >= 4) {
    append_right_justified(out, width, negative ? "-Inf" : "+Inf", 4);
  } else if (width == 3 && !negative) {
    out.append("Inf");
  } else {
    append_asterisks(out, width);
  }
}

// Fw.d of a finite value whose digits are known.
void append_fixed_digits(std::string& out, const DecimalDigits& value, int width, int decimals) {
  // With d = 0 the cut keeps the digits down to 10^0: a magnitude below 0.5
  // gives 0 and one from 0.5 up to 1 gives 1, as the d = 0 rule asks.
  const ShownDigits shown = cut(value, value.exponent + decimals + 1);
  const int integer_digits = (shown.zero || shown.exponent < 0) ? 0 : shown.exponent + 1;
  const bool negative = value.negative;
  const int needed = integer_digits + 1 + decimals + (negative ? 1 : 0);
  if (needed > width) {
    append_asterisks(out, width);
    return;
  }
  int blanks = width - needed;
  const bool leading_zero = integer_digits == 0 && blanks > 0;
  if (leading_zero) --blanks;
  out.append(static_cast<std::size_t>(blanks), ' ');
  if (negative) out.push_back('-');
  if (leading_zero) out.push_back('0');
  for (int power = integer_digits - 1; power >= 0; --power) out.push_back(shown.at(power));
  out.push_back('.');
  for (int power = -1; power >= -decimals; --power) out.push_back(shown.at(power));
}

// One digit, the point, 8 digits, E, the exponent's sign and two digits.
void append_exponent_form(std::string& out, const DecimalDigits& value) {
  const ShownDigits shown = cut(value, 9);
  char field[kFreeFormRealWidth];
  int n = 0;
  field[n++] = value.negative ? '-' : ' ';
  field[n++] = shown.digits[0];
  field[n++] = '.';
  for (std::size_t i = 1; i < 9; ++i) field[n++] = shown.digits[i];
  field[n++] = 'E';
  field[n++] = shown.exponent < 0 ? '-' : '+';
  const int magnitude = shown.exponent < 0 ? -shown.exponent : shown.exponent;  // at most 45
  field[n++] = char('0' + magnitude / 10);
  field[n++] = char('0' + magnitude % 10);
  out.append(field, static_cast<std::size_t>(n));
}

// Fw.d of a value whose shown digits are the integer `scaled` (the magnitude
// times 10^d, rounded), written at `field`: the same field as
// append_fixed_digits gives. Its leading blanks are left as they are when
// the field holds blanks already (`field_is_blank`).
void put_fixed_scaled(char* field, std::uint64_t scaled, bool negative, int width, int decimals,
                      bool field_is_blank) {
  static constexpr std::uint64_t kPowersOfTen[] = {1,
                                                   10,
                                                   100,
                                                   1000,
                                                   10000,
                                                   100000,
                                                   1000000,
                                                   10000000,
                                                   100000000,
                                                   1000000000,
                                                   10000000000,
                                                   100000000000,
                                                   1000000000000,
                                                   10000000000000,
                                                   100000000000000,
                                                   1000000000000000,
                                                   10000000000000000,
                                                   100000000000000000,
                                                   1000000000000000000,
                                                   10000000000000000000u};
  // The digit count from the bit count (log10(2) ~ 1233/4096), then one step
  // up where the estimate is one short.
  int count = (std::bit_width(scaled) * 1233) >> 12;
  if (count < 20 && scaled >= kPowersOfTen[count]) ++count;
  const int integer_digits = count > decimals ? count - decimals : 0;
  const int needed = integer_digits + 1 + decimals + (negative ? 1 : 0);
  if (needed > width) {
    std::memset(field, '*', static_cast<std::size_t>(width));
    return;
  }
  int blanks = width - needed;
  const bool leading_zero = integer_digits == 0 && blanks > 0;
  if (leading_zero) --blanks;
  if (!field_is_blank) std::memset(field, ' ', static_cast<std::size_t>(blanks));

  // Written from its right end.
  char* p = field + width;
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint64_t rest = scaled;
  const auto put_digits = [&](int n) {
    for (; n >= 2; n -= 2, rest /= 100) {
      const char* pair = kPairs + 2 * (rest % 100);
      *--p = pair[1];
      *--p = pair[0];
    }
    if (n == 1) {
      *--p = char('0' + rest % 10);
      rest /= 10;
    }
  };
  put_digits(decimals);
  *--p = '.';
  put_digits(integer_digits);
  if (leading_zero) *--p = '0';
  if (negative) *--p = '-';
}

void append_fixed_scaled(std::string& out, std::uint64_t scaled, bool negative, int width, int decimals) {
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(width), ' ');
  put_fixed_scaled(out.data() + start, scaled, negative, width, decimals, true);
}

// The power of ten of the first digit of a finite magnitude from 0.01 up to
// 10^8 (compared as doubles: no float lies between 10^-1 or 10^-2 and its
// nearest double), or nothing outside that range.
std::optional<int> decimal_exponent(float magnitude) {
  static constexpr double kPowers[] = {1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const double m = magnitude;
  if (!(m >= kPowers[0]) || m >= kPowers[10]) return std::nullopt;
  int exponent = -2;
  while (m >= kPowers[exponent + 3]) ++exponent;
  return exponent;
}

// The free-form field of a value in the fixed-point range, or false when the
// value needs the exponent form or lies outside the quick range.
bool append_free_scaled(std::string& out, float value) {
  const std::optional<int> exponent = decimal_exponent(std::fabs(value));
  if (!exponent) return false;
  // The 8 significant digits: a carry to 10^8 moves the first digit up one
  // power, and the 8 digits are then 10^7 at one decimal fewer.
  std::optional<std::uint64_t> scaled = rounded_scaled_magnitude(value, 7 - *exponent);
  if (!scaled) return false;
  int exponent8 = *exponent;
  if (*scaled == 100000000) {
    ++exponent8;
    scaled = 10000000;
  }
  if (exponent8 < -1 || exponent8 >= 8) return false;
  append_fixed_scaled(out, *scaled, std::signbit(value), 11, 7 - exponent8);
  out.append(4, ' ');
  return true;
}

}  // namespace

void append_real_fixed_from_expansion(std::string& out, float value, int width, int decimals) {
  if (!std::isfinite(value)) {
    append_not_finite(out, value, width);
    return;
  }
  append_fixed_digits(out, decimal_digits(value), width, decimals);
}

void append_real_fixed(std::string& out, float value, int width, int decimals) {
  if (std::isfinite(value)) {
    if (const std::optional<std::uint64_t> scaled = rounded_scaled_magnitude(value, decimals)) {
      append_fixed_scaled(out, *scaled, std::signbit(value), width, decimals);
      return;
    }
  }
  append_real_fixed_from_expansion(out, value, width, decimals);
}

void append_real_free(std::string& out, float value) {
  if (std::isfinite(value) && value != 0.0f && append_free_scaled(out, value)) return;
  append_real_free_from_expansion(out, value);
}

void append_real_free_from_expansion(std::string& out, float value) {
  if (!std::isfinite(value)) {
    append_not_finite(out, value, kFreeFormRealWidth);
    return;
  }
  const DecimalDigits digits = decimal_digits(value);
  if (digits.zero) {
    out.append(digits.negative ? " -0.0000000    " : "  0.0000000    ");
    return;
  }
  // The bounds 0.0999999995 and 99999999.5 are where 8 significant digits
  // round to 0.1 and to 10^8; k likewise follows the 8-digit rounding, so the
  // F11.(8-k) field always shows exactly 8 significant digits.
  const int exponent8 = cut(digits, 8).exponent;
  if (exponent8 < -1 || exponent8 >= 8) {
    append_exponent_form(out, digits);
    return;
  }
  const int integer_digits = exponent8 + 1;
  append_fixed_digits(out, digits, 11, 8 - integer_digits);
  out.append(4, ' ');
}

void append_integer(std::string& out, std::int32_t value, int width) {
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(width));
  put_integer(out.data() + start, value, width);
}

void put_integer(char* field, std::int32_t value, int width, bool field_is_blank) {
  char reversed[10];
  int count = 0;
  const bool negative = value < 0;
  std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    reversed[count++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const int needed = count + (negative ? 1 : 0);
  const auto w = static_cast<std::size_t>(width);
  if (needed > width) {
    std::memset(field, '*', w);
    return;
  }
  char* p = field + (width - needed);
  if (!field_is_blank) std::memset(field, ' ', static_cast<std::size_t>(width - needed));
  if (negative) *p++ = '-';
  while (count > 0) *p++ = reversed[--count];
}

void put_real_fixed(char* field, float value, int width, int decimals, bool field_is_blank) {
  if (std::isfinite(value)) {
    if (const std::optional<std::uint64_t> scaled = rounded_scaled_magnitude(value, decimals)) {
      put_fixed_scaled(field, *scaled, std::signbit(value), width, decimals, field_is_blank);
      return;
    }
  }
  std::string long_way;
  append_real_fixed_from_expansion(long_way, value, width, decimals);
  std::memcpy(field, long_way.data(), static_cast<std::size_t>(width));
}

}  // namespace recordio
