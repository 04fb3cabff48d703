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

#include <span>
#include <vector>

#include "stopping/target.h"

namespace velmor::stopping {

// out[i] becomes the stopping at energies[i] (keV); out is resized to match.
// Returns how many times the model itself was worked out (nodes, checks and
// direct rows). Allocates only per list, never per row.
std::size_t stopping_at_energies(const StoppingCalculator& calculator, std::span<const double> energies,
                                 std::vector<Stopping>& out);

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_ENERGY_LIST_STOPPING_H_
