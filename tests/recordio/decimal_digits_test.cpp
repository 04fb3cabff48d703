#include "recordio/decimal_digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace recordio {
namespace {

float from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

struct DigitsCase {
  const char* name;
  float value;
  const char* digits;  // the 23 significant digits
  int exponent;
};

// Expected digits come from the exact expansions, worked out by hand or with
// exact decimal arithmetic.
const DigitsCase kDigitsCases[] = {
    // short exact expansions are padded with zeros
    {"one", 1.0f, "10000000000000000000000", 0},
    {"half", 0.5f, "50000000000000000000000", -1},
    {"1234.5678 is 1234.5677490234375", 1234.5678f, "12345677490234375000000", 3},
    {"largest integer of 24 bits", 16777215.0f, "16777215000000000000000", 7},
    {"1e8", 1.0e8f, "10000000000000000000000", 8},
    // longer expansions: 23 digits, rounded on the exact rest
    {"0.1 is 0.100000001490116119384765625", 0.1f, "10000000149011611938477", -1},
    {"0.01 rounds down", 0.01f, "99999997764825820922852", -3},
    {"one third", 1.0f / 3.0f, "33333334326744079589844", -1},
    {"0.0081", 0.0081f, "81000002101063728332520", -3},
    // exactly half way: to the even neighbour
    {"tie, odd last digit goes up", from_bits(0x3601e000), "19352883100509643554688", -6},
    {"tie, even last digit stays", from_bits(0x36bcd000), "56270509958267211914062", -6},
    // the rounding carries through a run of nines
    {"carry through nines", from_bits(0x00207ad4), "29827983059679483179000", -39},
    {"carry through nines 2", from_bits(0x0075c392), "10814910459399858044000", -38},
    // the ends of the range
    {"largest finite", from_bits(0x7f7fffff), "34028234663852885981170", 38},
    {"smallest normal", from_bits(0x00800000), "11754943508222875079687", -38},
    {"smallest subnormal", from_bits(0x00000001), "14012984643248170709237", -45},
};

TEST(DecimalDigitsTest, ExactExpansionRoundedTo23Digits) {
  for (const DigitsCase& c : kDigitsCases) {
    SCOPED_TRACE(c.name);
    for (const float value : {c.value, -c.value}) {
      const DecimalDigits d = decimal_digits(value);
      EXPECT_EQ(d.view(), c.digits);
      EXPECT_EQ(d.exponent, c.exponent);
      EXPECT_EQ(d.negative, value < 0);
      EXPECT_FALSE(d.zero);
    }
  }
}

TEST(DecimalDigitsTest, ZeroKeepsItsSign) {
  for (const float value : {0.0f, -0.0f}) {
    const DecimalDigits d = decimal_digits(value);
    EXPECT_EQ(d.view(), std::string(23, '0'));
    EXPECT_EQ(d.exponent, 0);
    EXPECT_TRUE(d.zero);
    EXPECT_EQ(d.negative, std::signbit(value));
  }
}

// An independent reference for the values whose exact expansion fits in 128
// bits (every float from about 6e-14 to 1.7e38 that has few enough binary
// places): the exact integer m x 5^k or m x 2^e in native arithmetic, its
// decimal string, rounded to 23 digits ties to even.
bool reference_digits(float value, std::string& digits, int& exponent) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  unsigned __int128 n = bits & 0x7FFFFF;
  int e = -149;
  if (biased != 0) {
    n |= 0x800000;
    e = biased - 150;
  }
  if (n == 0) return false;
  while ((n & 1) == 0) {
    n >>= 1;
    ++e;
  }
  int shift = 0;
  if (e >= 0) {
    if (e > 103) return false;
    n <<= e;
  } else {
    if (e < -44) return false;  // 2^24 x 5^44 < 2^128
    for (int i = 0; i < -e; ++i) n *= 5;
    shift = e;
  }
  std::string all;
  for (; n != 0; n /= 10) all.push_back(static_cast<char>('0' + static_cast<int>(n % 10)));
  std::reverse(all.begin(), all.end());
  exponent = static_cast<int>(all.size()) - 1 + shift;
  if (all.size() <= 23) {
    digits = all + std::string(23 - all.size(), '0');
    return true;
  }
  digits = all.substr(0, 23);
  const std::string rest = all.substr(23);
  const bool above_half =
      rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
  const bool tie = rest[0] == '5' && !above_half;
  if (above_half || (tie && (digits[22] - '0') % 2 == 1)) {
    int i = 22;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits[0] = '1';
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  return true;
}

TEST(DecimalDigitsTest, AgreesWithNativeArithmeticAcrossTheRange) {
  int compared = 0;
  for (std::uint64_t bits = 1; bits < 0x7F800000u; bits += 4099) {
    const float value = from_bits(static_cast<std::uint32_t>(bits));
    std::string digits;
    int exponent = 0;
    if (!reference_digits(value, digits, exponent)) continue;
    const DecimalDigits d = decimal_digits(value);
    ASSERT_EQ(d.view(), digits) << "bits " << std::hex << bits;
    ASSERT_EQ(d.exponent, exponent) << "bits " << std::hex << bits;
    ++compared;
  }
  EXPECT_GT(compared, 100000);  // the sweep really reached the values above
}

}  // namespace
}  // namespace recordio
