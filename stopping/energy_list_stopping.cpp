#include "stopping/energy_list_stopping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmor::stopping {
namespace {

constexpr double kNodesPerUnitLn = 64.0;
// The checks demand far more than the 1E-6 promised: the cubic's error peaks
// near the middle of an interval at barely more than it is at the checks.
constexpr double kCheckTolerance = 1e-8;
constexpr double kCheckPoints[] = {0.25, 0.5, 0.75};
// Below this many rows an interval is cheaper worked out directly than
// checked (up to three checks and four nodes).
constexpr int kMinRowsPerInterval = 8;
// Lists spread over more intervals than this (energies apart by a factor
// above e^1000) are worked out directly.
constexpr std::int64_t kMaxIntervals = 64000;

// Marks an energy off the grid (zero, negative or not finite).
constexpr std::int64_t kDirect = std::numeric_limits<std::int64_t>::min();

// The cubic through the values at -1, 0, 1, 2, evaluated at t (0 <= t < 1).
Stopping cubic(const Stopping* v, double t) {
  const double a = t + 1, b = t, c = t - 1, d = t - 2;
  const double w0 = -b * c * d / 6, w1 = a * c * d / 2, w2 = -a * b * d / 2, w3 = a * b * c / 6;
  return {w0 * v[0].electronic + w1 * v[1].electronic + w2 * v[2].electronic + w3 * v[3].electronic,
          w0 * v[0].nuclear + w1 * v[1].nuclear + w2 * v[2].nuclear + w3 * v[3].nuclear};
}

bool close(double interpolated, double exact) {
  return std::fabs(interpolated - exact) <= kCheckTolerance * std::fabs(exact);  // false for NaN
}

class Grid {
 public:
  Grid(const StoppingCalculator& calculator, std::int64_t first_interval, std::int64_t intervals)
      : calculator_(calculator),
        first_(first_interval),
        rows_(static_cast<std::size_t>(intervals), 0),
        state_(static_cast<std::size_t>(intervals), State::unchecked),
        nodes_(static_cast<std::size_t>(intervals) + 3),
        have_node_(static_cast<std::size_t>(intervals) + 3, false) {}

  void count_row(std::int64_t interval) { ++rows_[slot(interval)]; }
  std::size_t evaluations() const { return evaluations_; }

  // The interpolated stopping, or nothing when this interval is not to be
  // interpolated.
  bool interpolate(std::int64_t interval, double t, Stopping& s) {
    const std::size_t i = slot(interval);
    if (state_[i] == State::unchecked) {
      state_[i] = rows_[i] >= kMinRowsPerInterval && passes_checks(interval) ? State::interpolated
                                                                              : State::direct;
    }
    if (state_[i] != State::interpolated) return false;
    s = cubic(&nodes_[i], t);
    return true;
  }

 private:
  enum class State : std::uint8_t { unchecked, interpolated, direct };

  std::size_t slot(std::int64_t interval) const { return static_cast<std::size_t>(interval - first_); }

  bool passes_checks(std::int64_t interval) {
    const std::size_t i = slot(interval);
    // Nodes interval-1 .. interval+2 sit at nodes_[i] .. nodes_[i + 3].
    for (std::size_t n = 0; n < 4; ++n) {
      if (!have_node_[i + n]) {
        const double node = static_cast<double>(interval - 1 + static_cast<std::int64_t>(n));
        nodes_[i + n] = calculator_.at(std::exp(node / kNodesPerUnitLn));
        ++evaluations_;
        have_node_[i + n] = true;
      }
    }
    for (double t : kCheckPoints) {
      const Stopping exact = calculator_.at(std::exp((static_cast<double>(interval) + t) / kNodesPerUnitLn));
      const Stopping guess = cubic(&nodes_[i], t);
      ++evaluations_;
      if (!close(guess.electronic, exact.electronic) || !close(guess.nuclear, exact.nuclear)) return false;
    }
    return true;
  }

  const StoppingCalculator& calculator_;
  std::int64_t first_;
  std::vector<int> rows_;
  std::vector<State> state_;
  std::vector<Stopping> nodes_;
  std::vector<bool> have_node_;
  std::size_t evaluations_ = 0;
};

}  // namespace

std::size_t stopping_at_energies(const StoppingCalculator& calculator, std::span<const double> energies,
                                 std::vector<Stopping>& out) {
  out.resize(energies.size());
  // Where each energy lies on the grid: its interval, and t within it.
  std::vector<std::int64_t> interval(energies.size(), kDirect);
  std::vector<double> position(energies.size(), 0.0);
  std::int64_t lowest = 0, highest = -1;
  for (std::size_t i = 0; i < energies.size(); ++i) {
    const double e = energies[i];
    if (!(e > 0) || !std::isfinite(e)) continue;
    const double x = std::log(e) * kNodesPerUnitLn;
    const double k = std::floor(x);
    interval[i] = static_cast<std::int64_t>(k);
    position[i] = x - k;
    if (highest < lowest) {
      lowest = highest = interval[i];
    } else {
      lowest = std::min(lowest, interval[i]);
      highest = std::max(highest, interval[i]);
    }
  }
  const bool use_grid = highest >= lowest && highest - lowest < kMaxIntervals;
  if (!use_grid) {
    for (std::size_t i = 0; i < energies.size(); ++i) out[i] = calculator.at(energies[i]);
    return energies.size();
  }
  Grid grid(calculator, lowest, highest - lowest + 1);
  for (std::int64_t k : interval) {
    if (k != kDirect) grid.count_row(k);
  }
  std::size_t direct = 0;
  for (std::size_t i = 0; i < energies.size(); ++i) {
    if (interval[i] == kDirect || !grid.interpolate(interval[i], position[i], out[i])) {
      out[i] = calculator.at(energies[i]);
      ++direct;
    }
  }
  return direct + grid.evaluations();
}

}  // namespace velmor::stopping
