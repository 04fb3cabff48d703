// Reads back what a picture of velmor-plot shows: the points of a curve and
// the final-thickness line in the units of the log, through the scales that
// each panel names (data-box, data-depth-axis, data-value-axis). A plain
// text search: the pictures are velmor-plot's own, one element per line.
#ifndef VELMOR_TESTS_PLOT_SVG_READING_H_
#define VELMOR_TESTS_PLOT_SVG_READING_H_

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace velmor_plot::testing_support {

// The start tag of the element with id="<id>", or "" when there is none.
inline std::string element(const std::string& svg, const std::string& id) {
  const std::size_t at = svg.find("id=\"" + id + "\"");
  if (at == std::string::npos) return "";
  const std::size_t start = svg.rfind('<', at);
  const std::size_t end = svg.find('>', at);
  return svg.substr(start, end - start + 1);
}

inline std::string attribute(const std::string& tag, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size();
  return tag.substr(start, tag.find('"', start) - start);
}

inline std::vector<double> numbers(const std::string& text) {
  std::string spaced = text;
  for (char& c : spaced) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(spaced);
  std::vector<double> out;
  for (double v; in >> v;) out.push_back(v);
  return out;
}

struct DataPoint {
  double depth;
  double value;
};

// A panel's scales: pixels to the log's units, and how far apart two
// values may be to be the same pixel (points are written to 0.1 pixel).
struct PanelScale {
  double left = 0, top = 0, width = 1, height = 1;
  double depth_low = 0, depth_high = 1, value_low = 0, value_high = 1;

  double depth_at(double x) const { return depth_low + (x - left) / width * (depth_high - depth_low); }
  double value_at(double y) const {
    return value_low + (top + height - y) / height * (value_high - value_low);
  }
  double depth_tolerance() const { return 0.051 * (depth_high - depth_low) / width; }
  double value_tolerance() const { return 0.051 * (value_high - value_low) / height; }
};

inline PanelScale panel_scale(const std::string& svg, const std::string& panel_id) {
  const std::string tag = element(svg, panel_id);
  const std::vector<double> box = numbers(attribute(tag, "data-box"));
  const std::vector<double> depth = numbers(attribute(tag, "data-depth-axis"));
  const std::vector<double> value = numbers(attribute(tag, "data-value-axis"));
  PanelScale scale;
  if (box.size() != 4 || depth.size() != 2 || value.size() != 2) {
    ADD_FAILURE() << "panel " << panel_id << " does not name its scales: " << tag;
    return scale;
  }
  scale = {box[0], box[1], box[2], box[3], depth[0], depth[1], value[0], value[1]};
  return scale;
}

// The points of the curve with id `curve_id` in panel `panel_id`, in the
// log's units.
inline std::vector<DataPoint> curve_points(const std::string& svg, const std::string& panel_id,
                                           const std::string& curve_id) {
  const PanelScale scale = panel_scale(svg, panel_id);
  const std::vector<double> pixels = numbers(attribute(element(svg, curve_id), "points"));
  std::vector<DataPoint> points;
  for (std::size_t i = 0; i + 1 < pixels.size(); i += 2) {
    points.push_back({scale.depth_at(pixels[i]), scale.value_at(pixels[i + 1])});
  }
  return points;
}

// The depth of the final-thickness line, in micrometres.
inline double marked_thickness(const std::string& svg) {
  const std::vector<double> x = numbers(attribute(element(svg, "final-thickness"), "x1"));
  if (x.size() != 1) {
    ADD_FAILURE() << "no final-thickness line";
    return -1;
  }
  return panel_scale(svg, "energy-panel").depth_at(x[0]);
}

// Checks that the picture begins with the first row at depth 0 and ends
// with the last row at the thickness before its step (the second-last
// row's), in both panels, and marks the last row's thickness.
struct RowValues {
  double energy_kev;
  double stopping;
  double thickness_um;
};

inline void expect_ends_match(const std::string& svg, const RowValues& first, double depth_of_last,
                              const RowValues& last) {
  struct Curve {
    const char* panel;
    const char* curve;
    double first_value;
    double last_value;
  };
  for (const Curve& c : {Curve{"energy-panel", "energy-curve", first.energy_kev, last.energy_kev},
                         Curve{"stopping-panel", "stopping-curve", first.stopping, last.stopping}}) {
    SCOPED_TRACE(c.curve);
    const PanelScale scale = panel_scale(svg, c.panel);
    const std::vector<DataPoint> points = curve_points(svg, c.panel, c.curve);
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points.front().depth, 0.0, scale.depth_tolerance());
    EXPECT_NEAR(points.front().value, c.first_value, scale.value_tolerance());
    EXPECT_NEAR(points.back().depth, depth_of_last, scale.depth_tolerance());
    EXPECT_NEAR(points.back().value, c.last_value, scale.value_tolerance());
  }
  EXPECT_NEAR(marked_thickness(svg), last.thickness_um, panel_scale(svg, "energy-panel").depth_tolerance());
}

// A run log record as velmor writes it, "(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )".
inline std::string log_record(long row, long batch_row, double energy, double stopping, double thickness) {
  char text[128];
  std::snprintf(text, sizeof text, "%8ld%5ld%17.0f.   %18.4f   %18.4f\r\n", row, batch_row, energy, stopping,
                thickness);
  return text;
}

// A log of a run with `rows` rows from `entry_kev` down in 1 keV steps, in
// batches of 1000, with a stopping that rises to a peak at 800 keV and falls
// on both sides, as a light ion's does; with its first, second-last and last
// rows as written (to the field's decimals).
struct SampleLog {
  std::string text;
  RowValues first{};
  RowValues second_last{};  // all zero for a log of one row
  RowValues last{};
};

inline double as_written(double value) { return std::round(value * 1e4) / 1e4; }

inline SampleLog sample_log(long rows, double entry_kev) {
  SampleLog log;
  log.text.reserve(static_cast<std::size_t>(rows) * 75);
  double thickness = 0;
  for (long r = 1; r <= rows; ++r) {
    const double energy = entry_kev - static_cast<double>(r - 1);
    const double x = energy / 800;
    const double stopping = 20 + 250 * 2 * x / (1 + x * x);
    thickness += 1 / stopping;
    log.text += log_record(r, (r - 1) % 1000 + 1, energy, stopping, thickness);
    const RowValues row{energy, as_written(stopping), as_written(thickness)};
    if (r == 1) log.first = row;
    if (r == rows - 1) log.second_last = row;
    if (r == rows) log.last = row;
  }
  return log;
}

}  // namespace velmor_plot::testing_support

#endif  // VELMOR_TESTS_PLOT_SVG_READING_H_
