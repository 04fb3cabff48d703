// Point thinning for a polyline drawn at a known scale: of a curve with
// hundreds of thousands of points, only a few per pixel column can show.
//
// The points are taken in their order along the curve and cut into runs of
// consecutive points that fall in the same pixel column (the column of x is
// floor(x), x in pixels). Of each run the first point, the last point, the
// point with the smallest y and the one with the largest y are kept, in
// their order along the curve (the earliest one on a tie). Drawn with
// straight lines, the kept points cover in each column exactly the
// y range that the whole run covers there, and join neighbouring columns
// with the same segment as the whole curve, so the thinned curve lies
// within one pixel of the whole one everywhere. A run keeps at most four
// points, so a curve across W columns keeps at most 4 W points when its x
// only grows.
//
//   x: 0.1 0.5 0.9 1.2 1.6      y: 5 9 2 4 4
//   runs: column 0 = points 0,1,2 (first 0, largest y 1, smallest y 2,
//   last 2), column 1 = points 3,4          -> kept: 0 1 2 3 4
//
//   x: 0.1 0.2 0.3 0.4 0.5      y: 1 2 3 4 5  -> kept: 0 4
#ifndef VELMOR_PLOT_THINNING_H_
#define VELMOR_PLOT_THINNING_H_

#include <cstddef>
#include <span>
#include <vector>

namespace velmor_plot {

// The indices of the points to keep, rising; the first and the last point
// are always kept. `x` and `y` have the same length; no value may be a NaN.
std::vector<std::size_t> thin_per_pixel_column(std::span<const double> x, std::span<const double> y);

}  // namespace velmor_plot

#endif  // VELMOR_PLOT_THINNING_H_
