// The picture of a run: two panels, one above the other, that share the
// depth axis in micrometres: the beam energy (keV) against the depth in the
// foil, and the total stopping (keV per micrometre) against the same depth;
// both with round-numbered ticks, a grid, axis titles with units, and a
// dashed line across both panels at the final thickness.
//
// Depth of a row: a row's energy and stopping hold at the top of its 1 keV
// step, where the beam stands before the step, so a row is drawn at the
// thickness before its step: the first row at depth 0 (the entry energy at
// the front face of the foil), row r at the thickness of row r - 1. The last
// row's point is at the thickness before its step; the final thickness, the
// last row's thickness, is the dashed line one step further.
//
// A plain SVG 1.1 document (UTF-8, 960 x 720 pixels). For a reader that
// checks a picture against its log, each panel names its scales:
//   <g id="energy-panel" data-box="100 70 820 270"
//      data-depth-axis="0 12" data-value-axis="4000 5000">
//     ... <polyline id="energy-curve" points="100,70 100.7,70.3 ..."/>
//   </g>
//   <g id="stopping-panel" ...> ... <polyline id="stopping-curve" .../> </g>
//   <line id="final-thickness" x1="783.3" .../>
// data-box is the plot area in pixels (left, top, width, height; the left
// edge moves right for long tick labels); the axes run from their low end
// at the left or bottom edge to their high end at the right or top edge.
// Points are in pixels with one decimal, thinned per
// pixel column (thinning.h); the first and the last row are always points.
#ifndef VELMOR_PLOT_SVG_PICTURE_H_
#define VELMOR_PLOT_SVG_PICTURE_H_

#include <span>
#include <string>

#include "plot/run_log.h"

namespace velmor_plot {

// The SVG text for `rows`: at least one row, every value finite (as
// read_run_log gives them). About 100 kB at most, whatever the number of
// rows.
std::string draw_run_picture(std::span<const LogRow> rows);

}  // namespace velmor_plot

#endif  // VELMOR_PLOT_SVG_PICTURE_H_
