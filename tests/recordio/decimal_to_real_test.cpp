// The quick conversion of a real item's text against std::from_chars: the
// same value bit for bit, the same end and the same error for every text.
//
// The random part draws VELMOR_REAL_SAMPLES texts of each shape (default
// 1,000,000) from the seed in VELMOR_REAL_SEED (default fixed). A longer run
// by hand:
//   VELMOR_REAL_SAMPLES=50000000 VELMOR_REAL_SEED=7 recordio_tests --gtest_filter='DecimalToReal*'
#include "recordio/decimal_to_real.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "recordio/fixed_text.h"
#include "recordio/record_io.h"

namespace recordio::detail {
namespace {

constexpr float kUntouched = -12345.0f;

struct Conversion {
  std::uint32_t bits;
  std::ptrdiff_t length;
  std::errc error;
  friend bool operator==(const Conversion&, const Conversion&) = default;
};

Conversion quick(std::string_view text) {
  float value = kUntouched;
  const auto [stop, error] = decimal_to_real(text.data(), text.data() + text.size(), value);
  return {std::bit_cast<std::uint32_t>(value), stop - text.data(), error};
}

Conversion exact(std::string_view text) {
  float value = kUntouched;
  const auto [stop, error] = decimal_to_real_exactly(text.data(), text.data() + text.size(), value);
  return {std::bit_cast<std::uint32_t>(value), stop - text.data(), error};
}

std::uint64_t setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

// Counts and reports the first few texts where the two part.
class Comparison {
 public:
  void check(const std::string& text) {
    const Conversion a = quick(text);
    const Conversion b = exact(text);
    if (a == b) return;
    if (++differences_ <= 10) {
      ADD_FAILURE() << "[" << text << "]: quick bits 0x" << std::hex << a.bits << " length " << std::dec
                    << a.length << ", from_chars bits 0x" << std::hex << b.bits << " length " << std::dec
                    << b.length;
    }
  }
  std::uint64_t differences() const { return differences_; }

 private:
  std::uint64_t differences_ = 0;
};

TEST(DecimalToRealTest, WorkedExamplesGiveTheNearestFloat) {
  struct Case {
    std::string_view text;
    float expected;
    std::ptrdiff_t length;
  };
  const Case cases[] = {
      {"3.9932632E+01", 39.932632f, 13},
      {"1.0000000E+03  3.9", 1000.0f, 13},
      {"5000 keV", 5000.0f, 4},
      {"5000.", 5000.0f, 5},
      {".5", 0.5f, 2},
      {"-0.125", -0.125f, 6},
      {"196.967", 196.967f, 7},
      {"0.000123e2", 0.0123f, 10},
      {"1.5-3", 1.5f, 3},            // the sign exponent is the free-form read's, not the conversion's
      {"1.5e", 1.5f, 3},             // a letter without digits is not part of the number
      {"16777217", 16777216.0f, 8},  // halfway: to the even float
      {"16777219", 16777220.0f, 8},  // halfway: to the even float, upwards
      {"16777217.000000001", 16777218.0f, 18},  // the double says halfway, the decimal does not
      {"16777216.999999999", 16777216.0f, 18},
      // 15 digits a hair below the halfway point 0.000139431438583415...: the
      // double is that point, ties to even would go up, the nearest is below.
      {"0.000139431438583415", 0.0001394314313074574f, 20},
      {"1.6777217e7", 16777216.0f, 11},
      {"3.4028235e38", std::numeric_limits<float>::max(), 12},
      {"1e-40", 1e-40f, 5},  // subnormal
      {"0e99999", 0.0f, 7},
      // Bytes of 0x80 and above end the digits, whatever follows them.
      {"12\xff\xff\xff\xff\xff\xff\xff", 12.0f, 2},
      {"1\xfa"
       "2345678",
       1.0f, 1},
      {"0.0000000E+00", 0.0f, 13},
      {"12345678901234567", 12345678901234567.0f, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Conversion a = quick(c.text);
    EXPECT_EQ(a, exact(c.text));
    EXPECT_EQ(a.bits, std::bit_cast<std::uint32_t>(c.expected));
    EXPECT_EQ(a.length, c.length);
    EXPECT_EQ(a.error, std::errc());
  }
}

TEST(DecimalToRealTest, TextsThatAreNoNumberOrOutOfRangeFailAsFromCharsFails) {
  for (const std::string_view text : {"", "-", ".", "-.", "+5", "e5", "abc", "1e40", "-1e40", "1e-50",
                                      "123456789012345678901234567890e30"}) {
    SCOPED_TRACE(text);
    const Conversion a = quick(text);
    EXPECT_EQ(a, exact(text));
    EXPECT_EQ(a.bits, std::bit_cast<std::uint32_t>(kUntouched));
  }
  EXPECT_EQ(quick("-0"), exact("-0"));
  EXPECT_EQ(quick("-0").bits, std::bit_cast<std::uint32_t>(-0.0f));
}

// A table row whose first value lies just above a halfway point that the
// double rounding hides: the read gives the float above it.
TEST(DecimalToRealTest, ATableRowReadsTheNearestFloatAtAHiddenHalfway) {
  float energy = 0.0f;
  float electronic = 0.0f;
  float nuclear = 0.0f;
  ASSERT_EQ(read_free_from_text("0.000139431438583415  3.9932632E+01  16777217", "row",
                                {energy, electronic, nuclear}),
            ReadOutcome::done);
  EXPECT_EQ(energy, 0.0001394314313074574f);
  EXPECT_EQ(electronic, 39.932632f);
  EXPECT_EQ(nuclear, 16777216.0f);
}

TEST(DecimalToRealTest, RandomTextsConvertAsFromCharsConverts) {
  const std::uint64_t samples = setting("VELMOR_REAL_SAMPLES", 1000000);
  std::mt19937_64 random(setting("VELMOR_REAL_SEED", 20240611));
  Comparison comparison;
  char text[128];
  const auto any_float = [&] {
    for (;;) {
      const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      if (std::isfinite(f)) return f;
    }
  };
  for (std::uint64_t i = 0; i < samples; ++i) {
    // A stopping table's layout: eight significant digits and an exponent.
    std::snprintf(text, sizeof text, "%.7E", static_cast<double>(any_float()));
    comparison.check(text);
    // The same floats written with 6 to 17 digits, without and with an exponent.
    const float f = std::fabs(any_float());
    const int digits = 6 + static_cast<int>(random() % 12);
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
    comparison.check(text);

    // Digits anywhere: 1 to 22 of them, a point somewhere, an exponent or not.
    std::string digit_text;
    if (random() % 4 == 0) digit_text.push_back('-');
    const int count = 1 + static_cast<int>(random() % 22);
    const int point = static_cast<int>(random() % static_cast<std::uint64_t>(count + 2)) - 1;
    for (int d = 0; d < count; ++d) {
      if (d == point) digit_text.push_back('.');
      digit_text.push_back(static_cast<char>('0' + random() % 10));
    }
    if (random() % 2 == 0) {
      digit_text += random() % 2 == 0 ? "e" : "E";
      const int exponent = static_cast<int>(random() % 91) - 45;
      digit_text += std::to_string(exponent);
    }
    comparison.check(digit_text);

    // Halfway between two floats of 2^24 to 2^53 (integers, so written
    // exactly), and a hair on either side of it.
    const int scale = 24 + static_cast<int>(random() % 30);
    const std::uint64_t step = std::uint64_t{1} << (scale - 23);
    const std::uint64_t below = (std::uint64_t{1} << scale) + (random() % (std::uint64_t{1} << 23)) * step;
    const std::uint64_t halfway = below + step / 2;
    comparison.check(std::to_string(halfway));
    comparison.check(std::to_string(halfway) + ".000000001");
    comparison.check(std::to_string(halfway - 1) + ".999999999");
    comparison.check(std::to_string(halfway) + "0e-1");

    // Halfway between two floats anywhere, written with 12 to 16 digits:
    // often the nearest double to the text is the halfway point itself while
    // the text lies a hair off it.
    const float lower = std::fabs(any_float());
    const float upper = std::nextafter(lower, std::numeric_limits<float>::infinity());
    const double middle = (static_cast<double>(lower) + static_cast<double>(upper)) / 2;
    std::snprintf(text, sizeof text, "%.*g", 12 + static_cast<int>(random() % 5), middle);
    comparison.check(text);
  }
  EXPECT_EQ(comparison.differences(), 0u) << "of " << samples << " samples of each shape";
}

}  // namespace
}  // namespace recordio::detail
