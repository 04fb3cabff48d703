/*
 * Walks the points once, extending each run while floor(x) stays the same and tracking its lowest
 * and highest y as it goes, then appends the run's chosen indices.
 */
#include "plot/thinning.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmor_plot {

std::vector<std::size_t> thin_per_pixel_column(std::span<const double> x, std::span<const double> y) {
  std::vector<std::size_t> kept;
  const std::size_t count = std::min(x.size(), y.size());
  std::size_t run_start = 0;
  while (run_start < count) {
    const double column = std::floor(x[run_start]);
    std::size_t lowest = run_start;
    std::size_t highest = run_start;
    std::size_t run_end = run_start + 1;
    for (; run_end < count && std::floor(x[run_end]) == column; ++run_end) {
      if (y[run_end] < y[lowest]) lowest = run_end;
      if (y[run_end] > y[highest]) highest = run_end;
    }
    std::array<std::size_t, 4> run = {run_start, lowest, highest, run_end - 1};
    // Sorting puts the four indices in curve order and brings duplicates together, so a one-point
    // run adds one index, not four.
    std::sort(run.begin(), run.end());
    for (std::size_t index : run) {
      if (kept.empty() || kept.back() != index) kept.push_back(index);
    }
    run_start = run_end;
  }
  return kept;
}

}  // namespace velmor_plot
