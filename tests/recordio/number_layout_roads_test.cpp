// The quick road of real output (exact integer arithmetic) against the long
// road (the 23-digit expansion and its cut): the same bytes for every value.
//
// The random part draws VELMOR_LAYOUT_SAMPLES values (default 2,000,000; each
// laid out in the seven real layouts the tool writes, by both roads) from a
// seed in VELMOR_LAYOUT_SEED (default fixed). A longer run by hand:
//   VELMOR_LAYOUT_SAMPLES=200000000 VELMOR_LAYOUT_SEED=7 recordio_tests
//   --gtest_filter='NumberLayoutRoads*'
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "recordio/decimal_digits.h"
#include "recordio/number_layout.h"

namespace recordio {
namespace {

// The real layouts the tool writes: the log record, the progress line, the
// report, and (width 0 here) the free-form field of the deck's energies.
struct Layout {
  int width;
  int decimals;
};
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr Layout kToolLayouts[] = {{18, 0}, {18, 4}, {6, 0}, {10, 3}, {10, 2}, {10, 4}, {0, 0}};

std::string quick(float value, Layout layout) {
  std::string out;
  if (layout.width == 0) {
    append_real_free(out, value);
  } else {
    append_real_fixed(out, value, layout.width, layout.decimals);
  }
  return out;
}

std::string long_road(float value, Layout layout) {
  std::string out;
  if (layout.width == 0) {
    append_real_free_from_expansion(out, value);
  } else {
    append_real_fixed_from_expansion(out, value, layout.width, layout.decimals);
  }
  return out;
}

std::uint64_t setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

// Counts and reports the first few values where the roads part.
class Comparison {
 public:
  void check(float value, Layout layout) {
    const std::string a = quick(value, layout);
    const std::string b = long_road(value, layout);
    if (a == b) return;
    if (++differences_ <= 10) {
      ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value) << std::dec << " ("
                    << value << ") width " << layout.width << " decimals " << layout.decimals << ": quick ["
                    << a << "] long [" << b << "]";
    }
  }
  void check_all_layouts(float value) {
    for (const Layout layout : kToolLayouts) check(value, layout);
  }
  std::uint64_t differences() const { return differences_; }

 private:
  std::uint64_t differences_ = 0;
};

TEST(NumberLayoutRoadsTest, WorkedExamplesGiveTheirBytesOnBothRoads) {
  struct Case {
    float value;
    Layout layout;
    std::string expected;
  };
  const Case cases[] = {
      {5000.0f, {18, 0}, std::string(13, ' ') + "5000."},
      {1234.5678f, {18, 4}, std::string(9, ' ') + "1234.5677"},
      {0.0081f, {18, 4}, std::string(12, ' ') + "0.0081"},
      {123.4567f, {18, 4}, std::string(10, ' ') + "123.4567"},
      {87.654321f, {18, 4}, std::string(11, ' ') + "87.6543"},
      {100.0f, {18, 4}, std::string(10, ' ') + "100.0000"},
      {0.0099999998f, {18, 4}, std::string(12, ' ') + "0.0100"},
      {10.0001335f, {18, 4}, std::string(11, ' ') + "10.0001"},
      {12.345678f, {10, 3}, "    12.346"},
      {0.5f, {10, 3}, "     0.500"},
      {-1.5f, {10, 3}, "    -1.500"},
      {1234567.8f, {10, 3}, "**********"},
      {2384.56f, {10, 2}, "   2384.56"},
      {238456.0f, {10, 2}, " 238456.00"},
      {1.2345678f, {10, 4}, "    1.2346"},
      {2.5f, {3, 0}, " 3."},
      {0.125f, {5, 2}, " 0.13"},
      {0.5f, {4, 3}, ".500"},
      {-0.0001f, {6, 2}, " -0.00"},
      {-0.3f, {6, 0}, "   -0."},
      {-0.0f, {5, 2}, "-0.00"},
      {50.0f, {6, 0}, "   50."},
      {66.666664f, {6, 0}, "   67."},
      {99.6f, {6, 0}, "  100."},
      {99.5f, {6, 0}, "  100."},
      {49.9f, {6, 0}, "   50."},
      {99.9f, {6, 0}, "  100."},
      {0.3f, {6, 0}, "    0."},
      {0.7f, {6, 0}, "    1."},
      {5000.0f, {0, 0}, "  5000.0000    "},
      {4999.0f, {0, 0}, "  4999.0000    "},
      {123.456f, {0, 0}, "  123.45600    "},
      {1.0f, {0, 0}, "  1.0000000    "},
      {0.5f, {0, 0}, " 0.50000000    "},
      {0.1f, {0, 0}, " 0.10000000    "},
      {0.0f, {0, 0}, "  0.0000000    "},
      {-0.0f, {0, 0}, " -0.0000000    "},
      {-5000.0f, {0, 0}, " -5000.0000    "},
      {12345678.0f, {0, 0}, "  12345678.    "},
      {1.0e8f, {0, 0}, " 1.00000000E+08"},
      {0.01f, {0, 0}, " 9.99999978E-03"},
      {-0.01f, {0, 0}, "-9.99999978E-03"},
      {9999999.0f, {0, 0}, "  9999999.0    "},
      {0.099999994f, {0, 0}, " 9.99999940E-02"},
      {99999992.0f, {0, 0}, "  99999992.    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " width " << c.layout.width << " decimals "
                                    << c.layout.decimals);
    EXPECT_EQ(quick(c.value, c.layout), c.expected);
    EXPECT_EQ(long_road(c.value, c.layout), c.expected);
  }
}

TEST(NumberLayoutRoadsTest, ExactScaledMagnitudes) {
  struct Case {
    float value;
    int decimals;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {1234.5678f, 4, 12345677},
      {2.5f, 0, 3},
      {0.125f, 2, 13},
      {0.3f, 0, 0},
      {-2.5f, 0, 3},
      {0.0f, 4, 0},
      {1.0e-45f, 11, 0},
      {100.03125f, 4, 1000313},
      {16777216.0f, 11, 1677721600000000000},
      {0.49999997f, 0, 0},
      {0.5f, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rounded_scaled_magnitude(c.value, c.decimals), c.expected) << c.value << " d " << c.decimals;
  }
  // Beyond 64 bits, and decimals the quick road does not take.
  EXPECT_EQ(rounded_scaled_magnitude(1.0e19f, 1), std::nullopt);
  EXPECT_EQ(rounded_scaled_magnitude(3.0e38f, 0), std::nullopt);
  EXPECT_EQ(rounded_scaled_magnitude(1.0f, kMaxScaledDecimals + 1), std::nullopt);
  EXPECT_EQ(rounded_scaled_magnitude(1.0f, -1), std::nullopt);
}

// Values where the cut's decision is closest: exact ties of the layouts'
// last digit (n + 1/2 units, with a short binary fraction), the floats next
// to decimal half-way points, and the edges of the fields and of the
// free-form ranges, for every layout.
TEST(NumberLayoutRoadsTest, DecisionEdgesAgree) {
  Comparison comparison;
  for (int d = 0; d <= 4; ++d) {
    const double unit = std::pow(10.0, -d);
    for (std::int64_t n = 0; n < 200000; n += (n < 2000 ? 1 : 7)) {
      const double half_way = (static_cast<double>(n) + 0.5) * unit;
      const float near = static_cast<float>(half_way);
      float v = std::nextafter(std::nextafter(near, 0.0f), 0.0f);
      for (int k = 0; k < 5; ++k, v = std::nextafter(v, kInfinity)) {
        comparison.check_all_layouts(v);
        comparison.check_all_layouts(-v);
      }
    }
  }
  for (float power = 1.0e-3f; power < 1.0e20f; power *= 10.0f) {
    float v = power;
    for (int k = 0; k < 8; ++k) v = std::nextafter(v, 0.0f);
    for (int k = 0; k < 16; ++k, v = std::nextafter(v, kInfinity)) comparison.check_all_layouts(v);
  }
  for (const float edge : {0.0999999995f, 0.999999995f, 9999999.95f, 99999999.5f, 0.05f, 0.01f, 1.0e8f}) {
    float v = edge;
    for (int k = 0; k < 8; ++k) v = std::nextafter(v, 0.0f);
    for (int k = 0; k < 16; ++k, v = std::nextafter(v, kInfinity)) comparison.check_all_layouts(v);
  }
  EXPECT_EQ(comparison.differences(), 0u);
}

TEST(NumberLayoutRoadsTest, RandomValuesAgree) {
  const std::uint64_t samples = setting("VELMOR_LAYOUT_SAMPLES", 2000000);
  std::mt19937_64 random(setting("VELMOR_LAYOUT_SEED", 20140901));
  Comparison comparison;
  for (std::uint64_t i = 0; i < samples; ++i) {
    const std::uint64_t r = random();
    std::uint32_t bits = static_cast<std::uint32_t>(r);
    switch ((r >> 32) % 4) {
      case 0:  // any finite value
        if (((bits >> 23) & 0xFF) == 0xFF) bits ^= 0x40000000;
        break;
      case 1:  // magnitudes 2^-40 .. 2^64: where the quick road works
        bits = (bits & 0x807FFFFF) | (static_cast<std::uint32_t>(127 - 40 + (r >> 40) % 104) << 23);
        break;
      default:  // the tool's own range, 2^-14 .. 2^24: energies, stopping, thickness, percent
        bits = (bits & 0x807FFFFF) | (static_cast<std::uint32_t>(127 - 14 + (r >> 40) % 38) << 23);
        break;
    }
    comparison.check_all_layouts(std::bit_cast<float>(bits));
  }
  EXPECT_EQ(comparison.differences(), 0u) << "out of " << samples << " values";
}

}  // namespace
}  // namespace recordio
