/*
 * Checks that to_integer truncates long double values toward zero and gives the lowest 32-bit
 * integer for values outside the range, for both infinities and for NaN.
 */
#include "recordio/arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace recordio {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

struct Case {
  long double value;
  std::int32_t integer;
};

// Near the top of the range, 2147483647.9 truncates to 2147483647, while 2147483648.0 is one past
// the largest value and gives kMin. The last row is 5000 - 4000.5 = 999.5, which truncates to 999.
const Case kCases[] = {
    {0.0L, 0},
    {-0.0L, 0},
    {2.9L, 2},
    {-2.9L, -2},
    {0.999999L, 0},
    {-0.5L, 0},
    {1000.0L, 1000},
    {2147483647.0L, 2147483647},
    {2147483647.9L, 2147483647},
    {2147483648.0L, kMin},
    {-2147483648.0L, kMin},
    {-2147483648.9L, kMin},
    {-2147483649.0L, kMin},
    {1e30L, kMin},
    {-1e30L, kMin},
    {kInf, kMin},
    {-kInf, kMin},
    {std::numeric_limits<long double>::quiet_NaN(), kMin},
    // nr = ss / 1000 * 100 style: a float expression carried in long double.
    {static_cast<long double>(5000.0f) - static_cast<long double>(4000.5f), 999},
};

TEST(ToInteger, TruncatesTowardZeroAndGivesTheLowestValueOutsideTheRange) {
  for (const Case& c : kCases) {
    EXPECT_EQ(to_integer(c.value), c.integer) << static_cast<double>(c.value);
  }
}

}  // namespace
}  // namespace recordio
