#include "stopping/energy_list_stopping.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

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
// Energies off this range are worked out directly, and so are lists spread
// over more intervals than the grid takes.
constexpr double kLowestGridEnergy = 1e-100;
constexpr double kHighestGridEnergy = 1e100;
constexpr std::int64_t kMaxIntervals = 64000;

// Marks an energy off the grid.
constexpr std::int32_t kDirect = std::numeric_limits<std::int32_t>::min();

double node_energy(std::int64_t node) { return std::exp(static_cast<double>(node) / kNodesPerUnitLn); }

// The cubic through four nodes of one interval (k-1 .. k+2). What is
// interpolated is E times the stopping, as a function of E itself: the
// stopping falls roughly as 1/E over most of the range, so the product is
// nearly flat there, and no logarithm is needed per row.
struct Cubic {
  double energy[4];
  double inverse_denominator[4];
  Stopping product[4];  // E * S at the nodes

  void set(const double* node_energies, const Stopping* node_stopping) {
    for (int j = 0; j < 4; ++j) {
      energy[j] = node_energies[j];
      double denominator = 1;
      for (int m = 0; m < 4; ++m) {
        if (m != j) denominator *= node_energies[j] - node_energies[m];
      }
      inverse_denominator[j] = 1 / denominator;
      product[j] = {node_energies[j] * node_stopping[j].electronic,
                    node_energies[j] * node_stopping[j].nuclear};
    }
  }

  Stopping at(double e) const {
    const double d0 = e - energy[0], d1 = e - energy[1], d2 = e - energy[2], d3 = e - energy[3];
    const double w0 = d1 * d2 * d3 * inverse_denominator[0];
    const double w1 = d0 * d2 * d3 * inverse_denominator[1];
    const double w2 = d0 * d1 * d3 * inverse_denominator[2];
    const double w3 = d0 * d1 * d2 * inverse_denominator[3];
    const double per_energy = 1 / e;
    return {(w0 * product[0].electronic + w1 * product[1].electronic + w2 * product[2].electronic +
             w3 * product[3].electronic) *
                per_energy,
            (w0 * product[0].nuclear + w1 * product[1].nuclear + w2 * product[2].nuclear +
             w3 * product[3].nuclear) *
                per_energy};
  }
};

bool close(double interpolated, double exact) {
  return std::fabs(interpolated - exact) <= kCheckTolerance * std::fabs(exact);  // false for NaN
}

// The interval k with exp(k/64) <= e < exp((k+1)/64), as the node energies
// are rounded; the last interval found is tried first, since the tool's
// lists fall in small steps.
class IntervalFinder {
 public:
  std::int64_t find(double e) {
    if (!(e >= low_ && e < high_)) {
      interval_ = static_cast<std::int64_t>(std::floor(std::log(e) * kNodesPerUnitLn));
      bounds();
      while (e < low_) {
        --interval_;
        bounds();
      }
      while (e >= high_) {
        ++interval_;
        bounds();
      }
    }
    return interval_;
  }

 private:
  void bounds() {
    low_ = node_energy(interval_);
    high_ = node_energy(interval_ + 1);
  }
  std::int64_t interval_ = 0;
  double low_ = 1, high_ = 0;  // empty until the first energy
};

// The grid's intervals from first_interval on, each worked out only when a
// row falls in it: a list spanning hundreds of intervals, most of them too
// sparse to interpolate, keeps a few bytes per interval, and a cubic only for
// the intervals that pass their checks.
class Grid {
 public:
  Grid(const StoppingCalculator& calculator, std::int64_t first_interval, std::int64_t intervals)
      : calculator_(calculator),
        first_(first_interval),
        intervals_(static_cast<std::size_t>(intervals)),
        node_known_(static_cast<std::size_t>(intervals) + 3, false),
        // Left unset, so that memory is touched only for the nodes worked out.
        nodes_(new Node[static_cast<std::size_t>(intervals) + 3]) {}

  void count_row(std::int64_t interval) { ++intervals_[slot(interval)].rows; }
  std::size_t evaluations() const { return evaluations_; }

  // The intervals that may be interpolated: room for their cubics, taken once.
  void reserve_cubics() {
    std::size_t candidates = 0;
    for (const Interval& interval : intervals_) candidates += interval.rows >= kMinRowsPerInterval ? 1 : 0;
    cubics_.reserve(candidates);
  }

  // The interpolated stopping, or false when this interval is not to be
  // interpolated.
  bool interpolate(std::int64_t interval, double e, Stopping& s) {
    Interval& slot_state = intervals_[slot(interval)];
    if (slot_state.cubic == kUnchecked) {
      slot_state.cubic = slot_state.rows >= kMinRowsPerInterval ? checked_cubic(interval) : kNoCubic;
    }
    if (slot_state.cubic == kNoCubic) return false;
    s = cubics_[static_cast<std::size_t>(slot_state.cubic)].at(e);
    return true;
  }

 private:
  static constexpr std::int32_t kUnchecked = -1;
  static constexpr std::int32_t kNoCubic = -2;  // worked out row by row

  struct Interval {
    std::int32_t rows = 0;
    std::int32_t cubic = kUnchecked;  // index into cubics_, or one of the marks above
  };
  // No initialisers: a node is set when it is first worked out.
  struct Node {
    double energy;
    double electronic;
    double nuclear;
  };

  std::size_t slot(std::int64_t interval) const { return static_cast<std::size_t>(interval - first_); }

  // The index of the interval's cubic once it has passed its checks, else kNoCubic.
  std::int32_t checked_cubic(std::int64_t interval) {
    const std::size_t i = slot(interval);
    // Nodes interval-1 .. interval+2 sit at nodes_[i] .. nodes_[i + 3].
    double node_energies[4];
    Stopping node_stopping[4];
    for (std::size_t n = 0; n < 4; ++n) {
      Node& node = nodes_[i + n];
      if (!node_known_[i + n]) {
        node.energy = node_energy(interval - 1 + static_cast<std::int64_t>(n));
        const Stopping at_node = calculator_.at(node.energy);
        node.electronic = at_node.electronic;
        node.nuclear = at_node.nuclear;
        node_known_[i + n] = true;
        ++evaluations_;
      }
      node_energies[n] = node.energy;
      node_stopping[n] = {node.electronic, node.nuclear};
    }
    Cubic cubic;
    cubic.set(node_energies, node_stopping);
    for (double t : kCheckPoints) {
      const double e = std::exp((static_cast<double>(interval) + t) / kNodesPerUnitLn);
      const Stopping exact = calculator_.at(e);
      ++evaluations_;
      const Stopping guess = cubic.at(e);
      if (!close(guess.electronic, exact.electronic) || !close(guess.nuclear, exact.nuclear)) return kNoCubic;
    }
    cubics_.push_back(cubic);
    return static_cast<std::int32_t>(cubics_.size() - 1);
  }

  const StoppingCalculator& calculator_;
  std::int64_t first_;
  std::vector<Interval> intervals_;
  std::vector<bool> node_known_;
  std::unique_ptr<Node[]> nodes_;
  std::vector<Cubic> cubics_;
  std::size_t evaluations_ = 0;
};

}  // namespace

std::size_t visit_stopping_rows(const StoppingCalculator& calculator, std::span<const double> energies,
                                StoppingRowSink sink, void* context) {
  // Each row's interval; grid intervals lie within +-15000 for the energies
  // the grid takes, so 32 bits hold them.
  std::vector<std::int32_t> interval(energies.size(), kDirect);
  IntervalFinder finder;
  std::int64_t lowest = 0, highest = -1;
  for (std::size_t i = 0; i < energies.size(); ++i) {
    const double e = energies[i];
    if (!(e >= kLowestGridEnergy && e <= kHighestGridEnergy)) continue;  // also NaN
    const std::int64_t k = finder.find(e);
    interval[i] = static_cast<std::int32_t>(k);
    if (highest < lowest) {
      lowest = highest = k;
    } else if (k < lowest) {
      lowest = k;
    } else if (k > highest) {
      highest = k;
    }
  }
  if (highest < lowest || highest - lowest >= kMaxIntervals) {
    std::size_t worked_out = 0;
    for (std::size_t i = 0; i < energies.size(); ++i) {
      ++worked_out;
      if (!sink(context, i, calculator.at(energies[i]))) break;
    }
    return worked_out;
  }
  Grid grid(calculator, lowest, highest - lowest + 1);
  for (std::int32_t k : interval) {
    if (k != kDirect) grid.count_row(k);
  }
  grid.reserve_cubics();
  std::size_t direct = 0;
  for (std::size_t i = 0; i < energies.size(); ++i) {
    Stopping s;
    if (interval[i] == kDirect || !grid.interpolate(interval[i], energies[i], s)) {
      s = calculator.at(energies[i]);
      ++direct;
    }
    if (!sink(context, i, s)) break;
  }
  return direct + grid.evaluations();
}

std::size_t stopping_at_energies(const StoppingCalculator& calculator, std::span<const double> energies,
                                 std::vector<Stopping>& out) {
  out.resize(energies.size());
  return for_each_stopping_row(calculator, energies, [&out](std::size_t i, const Stopping& s) {
    out[i] = s;
    return true;
  });
}

}  // namespace velmor::stopping
