/*
 * Checks round_axis and tick_label with table-driven cases. For each value range it compares the
 * tick labels, low to high, and checks that the axis ends enclose the values and fall exactly on
 * the first and last ticks.
 */
#include "plot/axis_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor_plot {
namespace {

struct AxisCase {
  double smallest;
  double largest;
  std::vector<std::string> labels;  // the ticks as labelled, low to high
};

// Every tick is labelled with the axis's one decimals count, so comparing labels tests that count
// and the ticks together.
std::vector<std::string> labels_of(const AxisScale& axis) {
  std::vector<std::string> out;
  for (double tick : axis.ticks) out.push_back(tick_label(tick, axis.decimals));
  return out;
}

TEST(RoundAxis, CoversTheValuesWithRoundTicks) {
  const std::vector<AxisCase> cases = {
      {0, 10.0001, {"0", "2", "4", "6", "8", "10", "12"}},
      {4001, 5000, {"4000", "4200", "4400", "4600", "4800", "5000"}},
      {0, 3.1693, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5"}},
      {0.0125, 0.048, {"0.010", "0.015", "0.020", "0.025", "0.030", "0.035", "0.040", "0.045", "0.050"}},
      {96.2, 271.4, {"80", "100", "120", "140", "160", "180", "200", "220", "240", "260", "280"}},
      {1, 1000000, {"0", "200000", "400000", "600000", "800000", "1000000"}},
      {-100, -0.01, {"-100", "-80", "-60", "-40", "-20", "0"}},
      // Equal values: an axis around them, the value on a tick.
      {100, 100, {"90", "95", "100", "105", "110"}},
      {0, 0, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
  };
  for (const AxisCase& c : cases) {
    // Names the failing range in the test output, since one test runs all the cases.
    SCOPED_TRACE(testing::Message() << c.smallest << " to " << c.largest);
    const AxisScale axis = round_axis(c.smallest, c.largest);
    EXPECT_EQ(labels_of(axis), c.labels);
    EXPECT_LE(axis.low, c.smallest);
    EXPECT_GE(axis.high, c.largest);
    // Exact double equality: the ends must be the tick values themselves, not merely close to
    // them.
    EXPECT_EQ(axis.low, axis.ticks.front());
    EXPECT_EQ(axis.high, axis.ticks.back());
  }
}

TEST(TickLabel, WritesTheAxisDecimalsAndNoNegativeZero) {
  EXPECT_EQ(tick_label(12, 0), "12");
  EXPECT_EQ(tick_label(0.01, 3), "0.010");
  // A value that rounds to zero must print without a minus sign, even though it is below zero.
  EXPECT_EQ(tick_label(-1e-17, 1), "0.0");
  EXPECT_EQ(tick_label(-0.0, 0), "0");
  EXPECT_EQ(tick_label(-2.5, 1), "-2.5");
}

}  // namespace
}  // namespace velmor_plot
