#include "stopping/eight_digit_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace velmor::stopping {
namespace {

std::string formatted(double v) {
  char buf[kEightDigitMaxLength];
  return std::string(buf, format_eight_digits(v, buf));
}

// The layout the table has always had: to_chars with seven decimals, 'E'.
std::string reference(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 7);
  std::string s(buf, r.ptr);
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  return s;
}

TEST(EightDigitFormat, Layout) {
  const struct {
    double v;
    const char* bytes;
  } cases[] = {
      {5486.0, "5.4860000E+03"},
      {0.15377069, "1.5377069E-01"},
      {108.29497, "1.0829497E+02"},
      {1.0, "1.0000000E+00"},
      {-2.5, "-2.5000000E+00"},
      {9.999999951, "1.0000000E+01"},  // rounds into the next decade
      {9.99999995, "9.9999999E+00"},   // the double lies just below the tie
      {99999999.0, "9.9999999E+07"},
      {999999995.0, "1.0000000E+09"},  // an exact tie, rounded to even
      {12345678.5, "1.2345678E+07"},   // exact tie, to even (down)
      {12345679.5, "1.2345680E+07"},   // exact tie, to even (up)
      {1e-15, "1.0000000E-15"},
      {1.2345678e29, "1.2345678E+29"},
      {1e-16, "1.0000000E-16"},  // outside the fast range
      {1e30, "1.0000000E+30"},
      {1e-300, "1.0000000E-300"},
      {4.9e-324, "4.9406565E-324"},  // subnormal
      {0.0, "0.0000000E+00"},
      {-0.0, "-0.0000000E+00"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(formatted(c.v), c.bytes);
    EXPECT_EQ(formatted(c.v), reference(c.v));
  }
}

// Values one unit in the last place around the rounding ties of the eighth
// digit are where a scaled product could round the wrong way.
TEST(EightDigitFormat, NearTiesRoundAsTheExactValueDoes) {
  std::mt19937_64 random(12345);
  std::uniform_int_distribution<int> digits(10000000, 99999999);
  std::uniform_int_distribution<int> exponent(-20, 35);
  for (int i = 0; i < 20000; ++i) {
    const double tie = (digits(random) + 0.5) * std::pow(10.0, exponent(random) - 7);
    double v = tie;
    for (int step = 0; step < 3; ++step) v = std::nextafter(v, 0.0);
    for (int step = 0; step < 7; ++step, v = std::nextafter(v, 1e300)) {
      ASSERT_EQ(formatted(v), reference(v)) << v;
    }
  }
}

TEST(EightDigitFormat, AgreesOverTheWholeRange) {
  std::mt19937_64 random(678);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-40, 60);
  for (int i = 0; i < 200000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    ASSERT_EQ(formatted(v), reference(v)) << v;
    ASSERT_EQ(formatted(-v), reference(-v)) << -v;
  }
  for (int e = -30; e <= 40; ++e) {  // the powers of ten and their neighbours
    const double p = std::pow(10.0, e);
    for (double v : {std::nextafter(p, 0.0), p, std::nextafter(p, 1e300)})
      ASSERT_EQ(formatted(v), reference(v)) << v;
  }
}

}  // namespace
}  // namespace velmor::stopping
