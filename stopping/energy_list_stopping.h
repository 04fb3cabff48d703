// The stopping at every energy of a deck's list, fast enough that a thousand
// rows cost far less than starting the module.
//
// Where the list is dense in energy, as the tool's falling lists of 1 keV
// steps are, the stopping is interpolated instead of worked out row by row:
// a cubic through four values of StoppingCalculator::at on a fixed grid in
// ln E (nodes at E = exp(j/64) keV, for whole j), for the electronic and the
// nuclear part alike. The model is smooth between its joins, but it has
// corners and steps (the ends of the joins, the effective charge's switch
// between its two formulas, the ZBL formula's step at reduced energy 30), so
// no grid interval is trusted blindly: before an interval is used, the cubic
// is compared with the model itself at three points inside it, and unless
// both parts agree to within 1E-8 there, the rows in that interval are
// worked out directly. So are the rows of intervals that hold too few rows to
// pay for the check, and energies that are zero, negative or not finite.
// Every value stays within 1E-6 of the model's own (in practice far closer:
// the eighth digit of a printed value differs now and then).
//
// Example: the 1000 energies 5486, 5485, ... 4487 keV span 0.2 in ln E, 13
// grid intervals of about 77 rows each: 17 nodes and 39 check points take the
// place of 1000 evaluations of the model.
#ifndef VELMOR_STOPPING_ENERGY_LIST_STOPPING_H_
#define VELMOR_STOPPING_ENERGY_LIST_STOPPING_H_

#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

#include "stopping/target.h"

namespace velmor::stopping {

// Receives the rows of visit_stopping_rows: `row` is the index into the
// energy list; returns false to stop the visit there.
using StoppingRowSink = bool (*)(void* context, std::size_t row, const Stopping& stopping);

// Hands sink the stopping at each of `energies` (keV), in the list's order,
// until it returns false. Returns how many times the model itself was worked
// out (nodes, checks and direct rows). Nothing is stored per row beyond the
// row's grid interval: a caller that formats each row as it comes holds no
// list of results.
std::size_t visit_stopping_rows(const StoppingCalculator& calculator, std::span<const double> energies,
                                StoppingRowSink sink, void* context);

// visit_stopping_rows for any callable bool(std::size_t row, const Stopping&).
template <typename Row>
std::size_t for_each_stopping_row(const StoppingCalculator& calculator, std::span<const double> energies,
                                  Row&& row) {
  using Callable = std::remove_reference_t<Row>;
  return visit_stopping_rows(
      calculator, energies,
      [](void* context, std::size_t i, const Stopping& s) { return (*static_cast<Callable*>(context))(i, s); },
      const_cast<void*>(static_cast<const void*>(&row)));
}

// out[i] becomes the stopping at energies[i] (keV); out is resized to match.
// Returns what visit_stopping_rows returns.
std::size_t stopping_at_energies(const StoppingCalculator& calculator, std::span<const double> energies,
                                 std::vector<Stopping>& out);

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_ENERGY_LIST_STOPPING_H_
