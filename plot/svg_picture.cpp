/*
 * Turns the rows into the SVG text of two stacked panels that share one depth axis.
 * draw_run_picture builds arrays of depth, energy and stopping per row, rounds an axis over each,
 * sizes the left margin from the widest tick label and calls draw_panel once per panel. draw_panel
 * writes the grid, ticks, frame and title, maps each point to pixels with to_x and to_y, and keeps
 * only the points that thin_per_pixel_column chooses. Everything is appended to one string in
 * document order, so the dashed final-thickness line, written after both panels, is drawn over
 * them.
 */
#include "plot/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <vector>

#include "plot/axis_scale.h"
#include "plot/thinning.h"

namespace velmor_plot {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 720;

struct Box {
  double left;
  double top;
  double width;
  double height;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// Tops of 70 and 370 with a height of 270 put the upper plot area at 70-340 and the lower one at
// 370-640, leaving 30 pixels between them for the upper panel's 5-pixel tick marks.
constexpr double kPanelTop[] = {70, 370};
constexpr double kPanelHeight = 270;
constexpr double kRightMargin = 40;
// The plot areas start 100 pixels from the left, further where long tick
// labels need the room beside the rotated axis title.
constexpr double kLeftMargin = 100;
constexpr double kDigitWidth = 8.4;     // of the 13-pixel font, a little generous
constexpr double kTitleClearance = 42;  // the axis title, a gap, the tick and its gap

Box panel_box(int panel, double left) {
  // The width is what remains after the left edge and the fixed right margin: a left edge of 100
  // gives 960 - 40 - 100 = 820.
  return {left, kPanelTop[panel], kWidth - kRightMargin - left, kPanelHeight};
}

constexpr const char* kMicro = "&#181;";
constexpr const char* kGridColour = "#d9d9d9";
constexpr const char* kFrameColour = "#404040";
constexpr const char* kEnergyColour = "#1f5fa8";
constexpr const char* kStoppingColour = "#2e8b3a";
constexpr const char* kThicknessColour = "#c0392b";

// `value` with `decimals` digits after the point; a coordinate drops a
// trailing ".0" (a thousand points of a curve, each a byte or two shorter).
std::string number(double value, int decimals = 1) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // With fixed format and a precision, to_chars rounds to that many decimals: 205.04 gives "205.0"
  // and then "205". A small negative such as -0.04 gives "-0.0", then "-0", and is written as "0".
  std::string out(text, result.ptr);
  if (decimals == 1 && out.size() > 2 && out.ends_with(".0")) out.resize(out.size() - 2);
  if (out == "-0") out = "0";
  return out;
}

// The shortest text that reads back as `value`.
std::string exact(double value) {
  char text[64];
  // Without a precision, to_chars gives the shortest form that reads back to the same value, so
  // the data attributes hold the axis ends exactly.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

double to_x(const Box& box, const AxisScale& axis, double value) {
  return box.left + (value - axis.low) / (axis.high - axis.low) * box.width;
}

double to_y(const Box& box, const AxisScale& axis, double value) {
  // Measured up from the bottom edge so that larger values sit higher: on an axis of 4000 to 5000
  // in the upper panel (top 70, height 270), 5000 maps to 70 and 4500 to 205.
  return box.bottom() - (value - axis.low) / (axis.high - axis.low) * box.height;
}

AxisScale axis_over(std::span<const double> values, double extra) {
  // minmax_element needs at least one value, which the one-row precondition of draw_run_picture
  // provides; extra is folded into the range that round_axis is given.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return round_axis(std::min(*low, extra), std::max(*high, extra));
}

struct Panel {
  const char* id;
  const char* curve_id;
  Box box;
  AxisScale value_axis;
  const char* title;  // value axis title, with its unit
  const char* colour;
  bool depth_labels;  // only the lower panel labels the shared depth axis
};

std::size_t longest_label(const AxisScale& axis) {
  std::size_t longest = 0;
  for (double tick : axis.ticks) longest = std::max(longest, tick_label(tick, axis.decimals).size());
  return longest;
}

void line(std::string& svg, double x1, double y1, double x2, double y2, const char* colour) {
  svg += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" +
         number(y2) + "\" stroke=\"" + colour + "\"/>\n";
}

void draw_panel(std::string& svg, const Panel& panel, const AxisScale& depth_axis,
                std::span<const double> depths, std::span<const double> values) {
  const Box& box = panel.box;
  const AxisScale& value_axis = panel.value_axis;
  // The group records its pixel box and the exact ends of both axes, so a reader can turn any
  // polyline point back into data values.
  svg += "<g id=\"" + std::string(panel.id) + "\" data-box=\"" + number(box.left) + " " + number(box.top) +
         " " + number(box.width) + " " + number(box.height) + "\" data-depth-axis=\"" +
         exact(depth_axis.low) + " " + exact(depth_axis.high) + "\" data-value-axis=\"" +
         exact(value_axis.low) + " " + exact(value_axis.high) + "\">\n";

  // In both panels each depth tick draws a full-height grid line and a 5-pixel mark below the
  // frame; only the lower panel adds the number, 20 pixels under its bottom edge.
  for (double tick : depth_axis.ticks) {
    const double x = to_x(box, depth_axis, tick);
    line(svg, x, box.top, x, box.bottom(), kGridColour);
    line(svg, x, box.bottom(), x, box.bottom() + 5, kFrameColour);
    if (panel.depth_labels) {
      svg += "<text x=\"" + number(x) + "\" y=\"" + number(box.bottom() + 20) + "\" text-anchor=\"middle\">" +
             tick_label(tick, depth_axis.decimals) + "</text>\n";
    }
  }
  for (double tick : value_axis.ticks) {
    const double y = to_y(box, value_axis, tick);
    line(svg, box.left, y, box.right(), y, kGridColour);
    line(svg, box.left - 5, y, box.left, y, kFrameColour);
    svg += "<text x=\"" + number(box.left - 8) + "\" y=\"" + number(y + 4.5) + "\" text-anchor=\"end\">" +
           tick_label(tick, value_axis.decimals) + "</text>\n";
  }
  svg += "<rect x=\"" + number(box.left) + "\" y=\"" + number(box.top) + "\" width=\"" + number(box.width) +
         "\" height=\"" + number(box.height) + "\" fill=\"none\" stroke=\"" + kFrameColour + "\"/>\n";
  svg += "<text transform=\"translate(28," + number(box.top + box.height / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + panel.title + "</text>\n";

  std::vector<double> x(depths.size());
  std::vector<double> y(values.size());
  for (std::size_t i = 0; i < depths.size(); ++i) {
    x[i] = to_x(box, depth_axis, depths[i]);
    y[i] = to_y(box, value_axis, values[i]);
  }
  const std::vector<std::size_t> kept = thin_per_pixel_column(x, y);
  svg += "<polyline id=\"" + std::string(panel.curve_id) + "\" fill=\"none\" stroke=\"" + panel.colour +
         "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" points=\"";
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (k > 0) svg += ' ';
    svg += number(x[kept[k]]) + "," + number(y[kept[k]]);
  }
  svg += "\"/>\n";
  // Only a one-row log reaches this: with two or more points, thinning keeps the distinct first
  // and last indices, so it keeps a single index only when there is a single point.
  if (kept.size() == 1) {
    // A line through one point draws nothing.
    svg += "<circle cx=\"" + number(x[kept[0]]) + "\" cy=\"" + number(y[kept[0]]) + "\" r=\"3\" fill=\"" +
           panel.colour + "\"/>\n";
  }
  svg += "</g>\n";
}

}  // namespace

std::string draw_run_picture(std::span<const LogRow> rows) {
  const std::size_t count = rows.size();
  std::vector<double> depths(count);
  std::vector<double> energies(count);
  std::vector<double> stoppings(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Each row is drawn at the depth before its step: thicknesses of 0.01, 0.02 and 0.03 give
    // depths of 0, 0.01 and 0.02, and the final 0.03 is marked only by the dashed line.
    depths[i] = i == 0 ? 0.0 : rows[i - 1].thickness_um;
    energies[i] = rows[i].energy_kev;
    stoppings[i] = rows[i].stopping_kev_per_um;
  }
  const double final_thickness = rows.back().thickness_um;
  // The final thickness is passed as extra because the last point stops one step short of it, and
  // the dashed line must fall within the depth axis.
  const AxisScale depth_axis = axis_over(depths, final_thickness);

  const std::string thickness_text = number(final_thickness, 4) + " " + kMicro + "m";
  const std::string summary = std::to_string(count) + (count == 1 ? " row" : " rows") + ", " +
                              number(rows.front().energy_kev, 0) + " keV down to " +
                              number(rows.back().energy_kev, 0) + " keV; thickness " + thickness_text;

  std::string svg;
  svg.reserve(64 * 1024);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(kWidth) +
         "\" height=\"" + std::to_string(kHeight) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
         std::to_string(kHeight) + "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\" " +
         "font-size=\"13\" fill=\"#202020\">\n";
  svg += "<title>Velmor run: beam energy and stopping against depth in the foil</title>\n";
  svg += "<desc>" + summary +
         ". Each row of the run log is drawn at the depth before its 1 keV step: the first row at "
         "depth 0, the last at the thickness before its step. The dashed line marks the final "
         "thickness, the last row's.</desc>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + std::to_string(kWidth / 2) +
         "\" y=\"26\" text-anchor=\"middle\" font-size=\"17\" font-weight=\"bold\">"
         "Beam energy and stopping against depth in the foil</text>\n";
  svg += "<text x=\"" + std::to_string(kWidth / 2) + "\" y=\"48\" text-anchor=\"middle\">" + summary +
         "</text>\n";

  const AxisScale energy_axis = axis_over(energies, energies.front());
  const AxisScale stopping_axis = axis_over(stoppings, stoppings.front());
  // Both panels share one left edge, so their depth axes line up. A longest label of 8 characters
  // needs 42 + 8.4 x 8 = 109.2 pixels, more than 100, so the plot areas move right; labels of up
  // to 6 characters (92.4) keep the edge at 100.
  const double left =
      std::max(kLeftMargin,
               kTitleClearance + kDigitWidth * static_cast<double>(std::max(longest_label(energy_axis),
                                                                            longest_label(stopping_axis))));
  const Box energy_box = panel_box(0, left);
  const Box stopping_box = panel_box(1, left);
  draw_panel(
      svg,
      {"energy-panel", "energy-curve", energy_box, energy_axis, "Beam energy (keV)", kEnergyColour, false},
      depth_axis, depths, energies);
  const std::string stopping_title = std::string("Total stopping (keV/") + kMicro + "m)";
  draw_panel(svg,
             {"stopping-panel", "stopping-curve", stopping_box, stopping_axis, stopping_title.c_str(),
              kStoppingColour, true},
             depth_axis, depths, stoppings);

  // The two boxes share left and width, so one x from the upper box serves a line through both
  // panels, from the upper top (70) to the lower bottom (640).
  const double x = to_x(energy_box, depth_axis, final_thickness);
  svg += "<line id=\"final-thickness\" x1=\"" + number(x) + "\" y1=\"" + number(energy_box.top) + "\" x2=\"" +
         number(x) + "\" y2=\"" + number(stopping_box.bottom()) + "\" stroke=\"" + kThicknessColour +
         "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
  // The label stands inside the upper panel, beside the line, on the side
  // with room: the energy falls with depth, so its upper corner at the far
  // end is empty.
  const bool label_left = x > energy_box.left + 220;
  // With more than 220 pixels between the panel's left edge and the line, the label is set to its
  // left, ending 6 pixels short of it; otherwise it starts 6 pixels to its right.
  svg += "<text x=\"" + number(label_left ? x - 6 : x + 6) + "\" y=\"" + number(energy_box.top + 18) +
         "\" text-anchor=\"" + (label_left ? "end" : "start") + "\" fill=\"" + kThicknessColour +
         "\">thickness " + thickness_text + "</text>\n";
  svg += "<text x=\"" + number(stopping_box.left + stopping_box.width / 2) + "\" y=\"" +
         number(stopping_box.bottom() + 48) + "\" text-anchor=\"middle\">Depth in the foil (" + kMicro +
         "m)</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace velmor_plot
