// An axis with round numbers: its ends and ticks are whole multiples of a
// step of 1, 2 or 5 times a power of ten, chosen so that about six steps
// cover the values to show.
//
//   values 0 to 10.0001     -> axis 0 to 12, step 2: ticks 0 2 4 6 8 10 12
//   values 4001 to 5000     -> axis 4000 to 5000, step 200
//   values 0.0125 to 0.0480 -> axis 0.010 to 0.050, step 0.005, labels with
//                              three decimals ("0.010")
#ifndef VELMOR_PLOT_AXIS_SCALE_H_
#define VELMOR_PLOT_AXIS_SCALE_H_

#include <string>
#include <vector>

namespace velmor_plot {

struct AxisScale {
  double low = 0;
  double high = 1;
  double step = 1;
  int decimals = 0;           // digits after the point that the step needs
  std::vector<double> ticks;  // low, low + step, ..., high
};

// The axis for values from `smallest` to `largest` (finite, smallest <=
// largest). Equal values get an axis around them: about a tenth of the
// value on each side, or -1 to 1 around zero, so a single point or a
// constant stopping still has a scale.
AxisScale round_axis(double smallest, double largest);

// A tick's label: the value with the axis's decimals, "0" for a tick at zero
// (never "-0").
//   tick_label(12, 0) == "12", tick_label(0.01, 3) == "0.010"
std::string tick_label(double value, int decimals);

}  // namespace velmor_plot

#endif  // VELMOR_PLOT_AXIS_SCALE_H_
