#include "plot/axis_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velmor_plot {
namespace {

constexpr double kStepsWanted = 6;

double round_step(double span) {
  const double rough = span / kStepsWanted;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  const double mantissa = rough / power;
  // The round step nearest to the rough one: four to nine steps over the
  // values, one more at either end where they are not on a tick.
  if (mantissa < 1.5) return power;
  if (mantissa < 3) return 2 * power;
  if (mantissa < 7) return 5 * power;
  return 10 * power;
}

}  // namespace

AxisScale round_axis(double smallest, double largest) {
  if (!(largest > smallest)) {
    const double half_width = smallest == 0 ? 1 : std::abs(smallest) / 10;
    largest = smallest + half_width;
    smallest -= half_width;
  }
  AxisScale axis;
  axis.step = round_step(largest - smallest);
  // Whole step counts, so the ticks are exact multiples and never drift.
  const double first = std::floor(smallest / axis.step);
  const double last = std::ceil(largest / axis.step);
  axis.low = first * axis.step;
  axis.high = last * axis.step;
  const int steps = static_cast<int>(last - first);
  for (int k = 0; k <= steps; ++k) axis.ticks.push_back((first + k) * axis.step);
  axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(axis.step) + 1e-9)));
  return axis;
}

std::string tick_label(double value, int decimals) {
  const double resolution = std::pow(10.0, -decimals);
  if (std::abs(value) < resolution / 2) value = 0;
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

}  // namespace velmor_plot
