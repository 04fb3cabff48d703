/*
 * Feeds logs from sample_log through read_run_log into draw_run_picture, then reads the SVG back
 * through the panel scales of svg_reading.h. The checks cover where both curves start and end, the
 * final-thickness mark, the one-row dot, the title and axis labels, and that a million rows still
 * make a small picture.
 */
#include "plot/svg_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plot/run_log.h"
#include "tests/plot/svg_reading.h"

namespace velmor_plot {
namespace {

using testing_support::curve_points;
using testing_support::element;
using testing_support::expect_ends_match;
using testing_support::sample_log;

std::vector<LogRow> rows_of(const std::string& log) {
  const LogReading reading = read_run_log(log);
  // A log that fails to read adds a failure but still hands its rows to the drawing, so the test
  // goes on.
  EXPECT_TRUE(reading.ok) << reading.problem;
  return reading.rows;
}

TEST(DrawRunPicture, DrawsTheFirstRowAtTheFrontFaceAndMarksTheFinalThickness) {
  // Two rows is the fewest with a real second-last row, and 4500 rows from 5486 keV end at 987
  // keV.
  for (long rows : {2L, 3L, 1000L, 4500L}) {
    SCOPED_TRACE(testing::Message() << rows << " rows");
    const testing_support::SampleLog log = sample_log(rows, 5486);
    const std::string svg = draw_run_picture(rows_of(log.text));
    expect_ends_match(svg, log.first, log.second_last.thickness_um, log.last);
  }
}

TEST(DrawRunPicture, OneRowIsADotAtDepthZeroBeforeItsStep) {
  const testing_support::SampleLog log = sample_log(1, 2000);
  const std::string svg = draw_run_picture(rows_of(log.text));
  // For one row the depth of the last point is 0, the thickness before its only step, and the
  // marked thickness is the row's own.
  expect_ends_match(svg, log.first, 0.0, log.last);
  EXPECT_EQ(curve_points(svg, "energy-panel", "energy-curve").size(), 1u);
  EXPECT_NE(svg.find("<circle"), std::string::npos);
}

TEST(DrawRunPicture, NamesTheRunAndItsUnits) {
  const testing_support::SampleLog log = sample_log(1000, 5000);
  const std::string svg = draw_run_picture(rows_of(log.text));
  char thickness[32];
  // The thickness is formatted to four decimals to match the title. A thousand rows from 5000 keV
  // end at 5000 - 999 = 4001 keV, and &#181; is the micro sign as a character reference.
  std::snprintf(thickness, sizeof thickness, "%.4f", log.last.thickness_um);
  for (const std::string& text :
       {std::string("1000 rows, 5000 keV down to 4001 keV; thickness ") + thickness + " &#181;m",
        std::string(">Beam energy (keV)<"), std::string(">Total stopping (keV/&#181;m)<"),
        std::string(">Depth in the foil (&#181;m)<")}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
}

TEST(DrawRunPicture, AMillionRowsMakeASmallPicture) {
  // A run from 1 GeV to 1 keV: the curves keep a few points per pixel
  // column, not per row.
  const testing_support::SampleLog log = sample_log(1000000, 1000000);
  const std::string svg = draw_run_picture(rows_of(log.text));
  EXPECT_LT(svg.size(), 1000000u);
  // The bound allows the four points that thinning keeps per pixel column (first, last, lowest and
  // highest), times 820.
  EXPECT_LE(curve_points(svg, "energy-panel", "energy-curve").size(), 4u * 820u);
  EXPECT_LE(curve_points(svg, "stopping-panel", "stopping-curve").size(), 4u * 820u);
  expect_ends_match(svg, log.first, log.second_last.thickness_um, log.last);
  EXPECT_NE(element(svg, "final-thickness"), "");
}

}  // namespace
}  // namespace velmor_plot
