/*
 * Tests thin_per_pixel_column, which returns the indices of the polyline points to keep. A point's
 * column is floor(x); for each unbroken stretch of points in a column, the first, last, lowest and
 * highest points are kept, in their original order and without repeats. Hand cases fix this rule,
 * ties included. A long noisy curve then shows, through column_extents, that the kept points cover
 * the same span in every column as all of the points.
 */
#include "plot/thinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace velmor_plot {
namespace {

struct ThinningCase {
  const char* what;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<std::size_t> kept;
};

TEST(ThinPerPixelColumn, KeepsFirstLastLowestAndHighestOfEachColumnInOrder) {
  // In "a peak and a dip", column 0 holds points 0-2: 0 is first, 1 is highest and 2 is lowest and
  // last, while column 1 keeps its first and last, 3 and 4. In the ties case, the highest of 5 is
  // point 1, not 2.
  const std::vector<ThinningCase> cases = {
      {"no point", {}, {}, {}},
      {"one point", {3.5}, {7}, {0}},
      {"two points in one column", {3.1, 3.2}, {7, 7}, {0, 1}},
      {"a straight run in one column keeps its ends", {0.1, 0.2, 0.3, 0.4, 0.5}, {1, 2, 3, 4, 5}, {0, 4}},
      {"a peak and a dip inside a column", {0.1, 0.5, 0.9, 1.2, 1.6}, {5, 9, 2, 4, 4}, {0, 1, 2, 3, 4}},
      {"a spike among many points", {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, {3, 3, 3, 90, 3, 3, 3}, {0, 3, 6}},
      {"lowest and highest in the reverse order", {0.1, 0.2, 0.3, 0.4, 0.5}, {3, 1, 2, 8, 3}, {0, 1, 3, 4}},
      {"ties keep the earliest", {0.1, 0.2, 0.3, 0.4}, {2, 5, 5, 2}, {0, 1, 3}},
      {"one point per column keeps them all", {0.5, 1.5, 2.5, 3.5}, {1, 4, 2, 3}, {0, 1, 2, 3}},
      {"a column's points split by a visit elsewhere stay apart",
       {0.2, 0.4, 1.5, 0.6, 0.8},
       {1, 1, 9, 1, 1},
       {0, 1, 2, 3, 4}},
      {"column edges: floor of x, negative x too", {-0.5, -0.1, 0.0, 0.99}, {1, 2, 3, 4}, {0, 1, 2, 3}},
  };
  for (const ThinningCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(thin_per_pixel_column(c.x, c.y), c.kept);
  }
}

// What a one-pixel-wide rendering of a polyline shows in each column it
// crosses: the lowest and highest y of the segments' parts in that column.
std::map<long, std::pair<double, double>> column_extents(const std::vector<double>& x,
                                                         const std::vector<double>& y,
                                                         const std::vector<std::size_t>& points) {
  std::map<long, std::pair<double, double>> extent;
  // Each column's range starts at the first value seen and widens to take in any lower or higher
  // value.
  auto add = [&](long column, double value) {
    auto [it, fresh] = extent.try_emplace(column, value, value);
    if (!fresh) {
      it->second.first = std::min(it->second.first, value);
      it->second.second = std::max(it->second.second, value);
    }
  };
  for (std::size_t k = 0; k < points.size(); ++k) {
    const std::size_t i = points[k];
    // floor puts x = -0.5 in column -1, and both 0.0 and 0.99 in column 0.
    add(static_cast<long>(std::floor(x[i])), y[i]);
    if (k + 1 < points.size()) {
      // Where a segment crosses into the next columns, its y at each edge.
      const std::size_t j = points[k + 1];
      const long from = static_cast<long>(std::floor(x[i]));
      const long to = static_cast<long>(std::floor(x[j]));
      // For each column edge a segment crosses, its y there goes into both neighbouring columns.
      // For example, from (0.5, 0) to (2.5, 4), edge 1 gives y = 1 and edge 2 gives y = 3. This
      // takes x to rise between points; a falling x crosses no edge here.
      for (long edge = from + 1; edge <= to; ++edge) {
        const double at = y[i] + (y[j] - y[i]) * (edge - x[i]) / (x[j] - x[i]);
        add(edge - 1, at);
        add(edge, at);
      }
    }
  }
  return extent;
}

TEST(ThinPerPixelColumn, ANoisyCurveDrawsTheSameColumnsAsAllItsPoints) {
  // 200 000 points over 800 columns with depth rising unevenly and a noisy
  // value with a narrow peak: the thinned curve must cover, column by
  // column, exactly what the whole curve covers.
  std::mt19937 random(11);
  // Steps average 0.004, so the 200,000 points span about 800 columns, some 250 per column. The
  // fixed seed gives every run the same curve.
  std::uniform_real_distribution<double> step(0.0, 0.008);
  std::normal_distribution<double> noise(0.0, 3.0);
  std::vector<double> x;
  std::vector<double> y;
  double at = 0.3;
  for (int i = 0; i < 200000; ++i) {
    at += step(random);
    x.push_back(at);
    // The peak rises 80 above the base of 100 at x = 420 and is a few columns wide, with noise of
    // standard deviation 3 on top.
    y.push_back(100 + 80 * std::exp(-std::pow((at - 420) / 6, 2)) + noise(random));
  }
  std::vector<std::size_t> all(x.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;

  const std::vector<std::size_t> kept = thin_per_pixel_column(x, y);
  EXPECT_EQ(kept.front(), 0u);
  EXPECT_EQ(kept.back(), x.size() - 1);
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
  const long columns = static_cast<long>(std::floor(x.back())) + 1;
  // Kept points are bounded by four per column: first, last, lowest and highest.
  EXPECT_LE(kept.size(), static_cast<std::size_t>(4 * columns));
  // Equal extents in every column mean that no dropped point would have changed what that column
  // shows.
  EXPECT_EQ(column_extents(x, y, kept), column_extents(x, y, all));
}

}  // namespace
}  // namespace velmor_plot
