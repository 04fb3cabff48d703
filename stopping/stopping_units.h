// The eight stopping units of SRIM's deck (record 12 + n) and the factor that
// turns a stopping cross-section in eV/(1E15 atoms/cm2) into each of them.
//
//   1 eV/Angstrom        2 keV/micron         3 MeV/mm
//   4 keV/(ug/cm2)       5 MeV/(mg/cm2)       6 keV/(mg/cm2)
//   7 eV/(1E15 atoms/cm2)
//   8 reduced (LSS) units: divided by the ZBL factor
//     8.462 Z1 Z2 M1 / ((M1 + M2)(Z1^0.23 + Z2^0.23)); defined for a target of
//     one element only.
//
// Example: gold (19.311 g/cm3, 196.967 u) has 5.904E22 atoms/cm3, so
// 100 eV/(1E15 atoms/cm2) is 590.4 keV/micron.
#ifndef VELMOR_STOPPING_UNITS_H_
#define VELMOR_STOPPING_UNITS_H_

#include <string_view>

#include "recordio/result.h"
#include "stopping/target.h"

namespace velmor::stopping {

// The unit's name for the table's header; empty for a code outside 1..8.
std::string_view unit_name(int code);

// The factor for this code, ion and target. Fails for a code outside 1..8
// ("stopping unit code 9 is not one of 1 to 8") and for code 8 with a target
// of more than one element ("stopping unit code 8 (reduced units) needs a
// target of one element").
recordio::Result<double> unit_factor(int code, const Ion& ion, const Target& target);

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_UNITS_H_
