#include "recordio/decimal_digits.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace recordio {
namespace {

// An unsigned integer in base 10^9 limbs, least significant first. The
// largest value needed is below 2^24 x 5^149 < 10^112: 13 limbs.
class Decimal {
 public:
  static constexpr std::uint32_t kBase = 1000000000;
  static constexpr int kLimbDigits = 9;
  static constexpr int kMaxLimbs = 14;
  static constexpr int kMaxDigits = kMaxLimbs * kLimbDigits;

  explicit Decimal(std::uint32_t value) {
    while (value != 0) {
      limbs_[size_++] = value % kBase;
      value /= kBase;
    }
  }

  // factor <= 2^32, so a limb product plus carry stays below 2^63.
  void multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = limbs_[i] * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  void multiply_by_power_of_2(int exponent) {
    for (; exponent >= 32; exponent -= 32) multiply(std::uint64_t{1} << 32);
    if (exponent > 0) multiply(std::uint64_t{1} << exponent);
  }

  void multiply_by_power_of_5(int exponent) {
    constexpr std::uint64_t kFiveTo13 = 1220703125;  // the largest power of 5 below 2^32
    for (; exponent >= 13; exponent -= 13) multiply(kFiveTo13);
    std::uint64_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    if (rest != 1) multiply(rest);
  }

  // Writes the decimal digits, most significant first, without leading zeros,
  // into `out` (room for kMaxDigits); returns their count. Zero gives none.
  int write_digits(char* out) const {
    if (size_ == 0) return 0;
    int count = 0;
    char top[kLimbDigits];
    int top_count = 0;
    for (std::uint32_t v = limbs_[size_ - 1]; v != 0; v /= 10) top[top_count++] = char('0' + v % 10);
    while (top_count > 0) out[count++] = top[--top_count];
    for (int i = size_ - 2; i >= 0; --i) {
      std::uint32_t v = limbs_[i];
      for (int k = kLimbDigits - 1; k >= 0; --k) {
        out[count + k] = char('0' + v % 10);
        v /= 10;
      }
      count += kLimbDigits;
    }
    return count;
  }

 private:
  std::uint32_t limbs_[kMaxLimbs] = {};
  int size_ = 0;
};

}  // namespace

DecimalDigits decimal_digits(float value) {
  DecimalDigits result{};
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  result.negative = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  int exponent2 = -149;  // subnormal: mantissa x 2^-149
  if (biased != 0) {
    mantissa |= 0x800000;
    exponent2 = biased - 150;
  }
  result.digits.fill('0');
  if (mantissa == 0) {
    result.zero = true;
    return result;
  }
  // Fewer factors of two mean fewer digits to multiply out.
  const int trailing = std::countr_zero(mantissa);
  mantissa >>= trailing;
  exponent2 += trailing;

  // value = mantissa x 2^e. For e < 0 this is mantissa x 5^-e / 10^-e: an
  // integer whose digits are the value's, with the point moved -e places.
  Decimal scaled(mantissa);
  int point_shift = 0;
  if (exponent2 >= 0) {
    scaled.multiply_by_power_of_2(exponent2);
  } else {
    scaled.multiply_by_power_of_5(-exponent2);
    point_shift = exponent2;
  }
  char all[Decimal::kMaxDigits];
  const int count = scaled.write_digits(all);
  result.exponent = count - 1 + point_shift;

  if (count <= kSignificantDigits) {
    for (int i = 0; i < count; ++i) result.digits[i] = all[i];
    return result;
  }
  for (int i = 0; i < kSignificantDigits; ++i) result.digits[i] = all[i];
  bool round_up = all[kSignificantDigits] > '5';
  if (all[kSignificantDigits] == '5') {
    bool beyond_half = false;
    for (int i = kSignificantDigits + 1; i < count && !beyond_half; ++i) beyond_half = all[i] != '0';
    const bool last_odd = ((result.digits[kSignificantDigits - 1] - '0') & 1) != 0;
    round_up = beyond_half || last_odd;
  }
  if (round_up) {
    int i = kSignificantDigits - 1;
    while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
    if (i >= 0) {
      ++result.digits[i];
    } else {  // 99...9 became 100...0: one more digit before the point
      result.digits[0] = '1';
      ++result.exponent;
    }
  }
  return result;
}

std::optional<std::uint64_t> rounded_scaled_magnitude(float value, int decimals) {
  if (decimals < 0 || decimals > kMaxScaledDecimals) return std::nullopt;
  constexpr std::uint64_t kPowersOfTen[kMaxScaledDecimals + 1] = {
      1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000, 100000000000};
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint64_t mantissa = bits & 0x7FFFFF;
  int exponent2 = -149;
  if (biased != 0) {
    mantissa |= 0x800000;
    exponent2 = biased - 150;
  }
  // m x 10^d < 2^24 x 10^11 < 2^61: no overflow, and room for the half below.
  const std::uint64_t scaled = mantissa * kPowersOfTen[decimals];
  if (exponent2 >= 0) {
    if (scaled != 0 && std::bit_width(scaled) + exponent2 > 64) return std::nullopt;
    return scaled << exponent2;
  }
  const int shift = -exponent2;
  // Below 2^61 <= 2^(shift-1): less than half of one unit.
  if (shift > 62) return 0;
  return (scaled + (std::uint64_t{1} << (shift - 1))) >> shift;
}

}  // namespace recordio
