#include "recordio/number_layout.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace recordio {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct FixedCase {
  float value;
  int width;
  int decimals;
  std::string expected;
};

std::string fixed(float value, int width, int decimals) {
  std::string out = "<";  // appends: what is there stays
  append_real_fixed(out, value, width, decimals);
  return out.substr(1);
}

TEST(NumberLayoutTest, FixedWorkedExamples) {
  const FixedCase cases[] = {
      {5000.0f, 18, 0, blanks(13) + "5000."},
      {1234.5678f, 18, 4, blanks(9) + "1234.5677"},
      {0.0081f, 18, 4, blanks(12) + "0.0081"},
      {0.0f, 18, 4, blanks(12) + "0.0000"},
      {12.345678f, 10, 3, blanks(4) + "12.346"},
      {0.5f, 10, 3, blanks(5) + "0.500"},
      {-1.5f, 10, 3, blanks(4) + "-1.500"},
      {1234567.8f, 10, 3, std::string(10, '*')},
      {2384.56f, 10, 2, blanks(3) + "2384.56"},
      {1.2345678f, 10, 4, blanks(4) + "1.2346"},
      {238456.0f, 10, 2, blanks(1) + "238456.00"},
      {50.0f, 6, 0, blanks(3) + "50."},
      {66.666664f, 6, 0, blanks(3) + "67."},
      {99.6f, 6, 0, blanks(2) + "100."},
      {0.3f, 6, 0, blanks(4) + "0."},
      {0.7f, 6, 0, blanks(4) + "1."},
      {2.5f, 6, 0, blanks(4) + "3."},
      {99.5f, 6, 0, blanks(2) + "100."},
      {kNaN, 6, 0, blanks(3) + "NaN"},
      {kInf, 6, 0, blanks(2) + "+Inf"},
      {kInf, 18, 4, blanks(9) + "+Infinity"},
      {0.5f, 4, 3, ".500"},
      {-0.0001f, 6, 2, blanks(1) + "-0.00"},
      {-0.3f, 6, 0, blanks(3) + "-0."},
      {123.4567f, 18, 4, blanks(10) + "123.4567"},
      {87.654321f, 18, 4, blanks(11) + "87.6543"},
      {11.42857f, 18, 4, blanks(11) + "11.4286"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " F" << c.width << "." << c.decimals;
  }
}

// The cut of the 23-digit string is rounded by the next digit alone, with
// carry into new digits before the point.
TEST(NumberLayoutTest, FixedRounding) {
  const FixedCase cases[] = {
      {2.5f, 3, 0, " 3."},  // half away from zero, not to even
      {-2.5f, 4, 0, " -3."},
      {1.5f, 3, 0, " 2."},
      {0.5f, 3, 0, " 1."},         // d = 0: 0.5 up to 1 shows 1
      {0.49999997f, 3, 0, " 0."},  // d = 0: below 0.5 shows 0
      {0.125f, 5, 2, " 0.13"},
      {0.375f, 5, 2, " 0.38"},
      {0.005f, 5, 2, " 0.00"},      // 0.004999999888...
      {0.0051f, 5, 2, " 0.01"},     // rounds up from below the first shown digit
      {0.9999999f, 5, 2, " 1.00"},  // carry makes a digit before the point
      {9.9999f, 5, 2, "10.00"},     // the carry still fits
      {9.9999f, 4, 2, "****"},      // ... and here it does not
      {999.96f, 6, 1, "1000.0"},
      {0.1f, 12, 10, "0.1000000015"},  // the one blank left over becomes the 0
      {0.1f, 11, 10, ".1000000015"},
      // 23 digits are all there is: beyond them the field shows zeros
      {std::bit_cast<float>(0x7f7fffffu), 45, 1, blanks(4) + "340282346638528859811700000000000000000.0"},
      // the 23-digit string ends ...70050: its cut at 21 digits goes up,
      // although the exact value (...70049614...) lies below the half
      {std::bit_cast<float>(0x300009cdu), 33, 30, " 0.000000000465800564786178483701"},
      {std::bit_cast<float>(0x00000001u), 5, 2, " 0.00"},
      {-std::bit_cast<float>(0x00000001u), 5, 2, "-0.00"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " F" << c.width << "." << c.decimals;
  }
}

TEST(NumberLayoutTest, FixedSignsAndWidth) {
  const FixedCase cases[] = {
      {-0.0f, 5, 2, "-0.00"},                             // the sign bit shows, as in the free-form zero
      {0.0f, 3, 0, " 0."},     {0.0f, 1, 0, "."},         // no blank left for the 0
      {0.0f, 2, 1, ".0"},      {-0.5f, 5, 3, "-.500"},    // minus sign, no room for the 0
      {-0.5f, 4, 3, "****"},   {-12.5f, 6, 2, "-12.50"},  // exactly the width
      {-12.5f, 5, 2, "*****"}, {1.0f, 1, 0, "*"},        {-1.0f, 3, 0, "-1."},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " F" << c.width << "." << c.decimals;
  }
}

TEST(NumberLayoutTest, FixedNotFiniteByWidth) {
  const FixedCase cases[] = {
      {kInf, 2, 0, "**"},        {-kInf, 2, 0, "**"},        {kNaN, 2, 0, "**"},
      {kInf, 3, 0, "Inf"},       {-kInf, 3, 0, "***"},       {kNaN, 3, 0, "NaN"},
      {kInf, 4, 1, "+Inf"},      {-kInf, 4, 1, "-Inf"},      {kNaN, 4, 1, " NaN"},
      {kInf, 8, 2, "    +Inf"},  {-kInf, 8, 2, "    -Inf"},  {kNaN, 8, 2, "     NaN"},
      {kInf, 9, 2, "+Infinity"}, {-kInf, 9, 2, "-Infinity"}, {kNaN, 9, 2, "      NaN"},
      {-kNaN, 6, 0, "   NaN"},  // a NaN shows no sign
      {kInf, 1, 0, "*"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " F" << c.width << "." << c.decimals;
  }
}

struct FreeCase {
  float value;
  std::string expected;  // the 15-character field
};

TEST(NumberLayoutTest, FreeFormReal) {
  const FreeCase cases[] = {
      // worked examples
      {5000.0f, "  5000.0000    "},
      {4999.0f, "  4999.0000    "},
      {123.456f, "  123.45600    "},
      {1.0f, "  1.0000000    "},
      {0.5f, " 0.50000000    "},
      {0.1f, " 0.10000000    "},
      {0.0f, "  0.0000000    "},
      {-0.0f, " -0.0000000    "},
      {-5000.0f, " -5000.0000    "},
      {12345678.0f, "  12345678.    "},
      {1.0e8f, " 1.00000000E+08"},
      {0.01f, " 9.99999978E-03"},
      {-0.01f, "-9.99999978E-03"},
      {kInf, "      +Infinity"},
      {-kInf, "      -Infinity"},
      {kNaN, "            NaN"},
      // the ends of the fixed-point form
      {0.099999994f, " 9.99999940E-02"},  // below 0.0999999995
      {99999992.0f, "  99999992.    "},   // the float below 10^8
      {-99999992.0f, " -99999992.    "},
      {-1.0e8f, "-1.00000000E+08"},
      {-0.5f, "-0.50000000    "},
      // each count of digits before the point
      {0.99999994f, " 0.99999994    "},
      {9.9999990f, "  9.9999990    "},
      {10.0f, "  10.000000    "},
      {999999.94f, "  999999.94    "},
      {9999999.0f, "  9999999.0    "},
      // exponent form at the ends of the range, and with a carry
      {std::bit_cast<float>(0x7f7fffffu), " 3.40282347E+38"},
      {std::bit_cast<float>(0x00000001u), " 1.40129846E-45"},
      {std::bit_cast<float>(0x19416d9au), " 1.00000000E-23"},  // 9.99999999|8E-24
  };
  for (const FreeCase& c : cases) {
    std::string out = "<";
    append_real_free(out, c.value);
    EXPECT_EQ(out.substr(1), c.expected) << c.value;
  }
}

TEST(NumberLayoutTest, Integer) {
  struct Case {
    std::int32_t value;
    int width;
    std::string expected;
  };
  const Case cases[] = {
      {12, 8, "      12"},
      {1000, 5, " 1000"},
      {123456, 5, "*****"},
      {1, 8, "       1"},
      {999, 8, "     999"},
      {0, 1, "0"},
      {-5, 2, "-5"},
      {-5, 1, "*"},
      {2147483647, 10, "2147483647"},
      {-2147483647 - 1, 11, "-2147483648"},
      {-2147483647 - 1, 10, "**********"},
  };
  for (const Case& c : cases) {
    std::string out = "<";
    append_integer(out, c.value, c.width);
    EXPECT_EQ(out.substr(1), c.expected) << c.value << " I" << c.width;
  }
}

}  // namespace
}  // namespace recordio
