/*
 * Maps the deck's stopping unit code to a header name and to one multiplier for eV/(1E15
 * atoms/cm2); format_table asks for the factor once and scales every row's electronic and nuclear
 * stopping by it.
 */
#include "stopping/stopping_units.h"

#include <array>
#include <string>

namespace velmor::stopping {
namespace {
constexpr std::array<std::string_view, 8> kNames = {
    "eV / Angstrom",         "keV / micron",        "MeV / mm",
    "keV / (ug/cm2)",        "MeV / (mg/cm2)",      "keV / (mg/cm2)",
    "eV / (1E15 atoms/cm2)", "L.S.S. reduced units"};
constexpr double kAvogadro = 6.02214076e23;
}  // namespace

std::string_view unit_name(int code) {
  if (code < 1 || code > 8) return {};
  return kNames[code - 1];
}

recordio::Result<double> unit_factor(int code, const Ion& ion, const Target& target) {
  // eV cm2 per atom of one eV/(1E15 atoms/cm2).
  constexpr double kCrossSection = 1e-15;
  switch (code) {
    case 1:  // eV/cm -> eV/Angstrom
      // Cross-section times atoms/cm3 gives eV/cm, and a cm holds 1E8 Angstrom: for gold's
      // 5.904E22 atoms/cm3 one unit is 0.5904 eV/Angstrom.
      return kCrossSection * target.atom_density() * 1e-8;
    case 2:  // eV/cm -> keV/micron
    case 3:  // eV/cm -> MeV/mm
      // Codes 2 and 3 share a factor: keV/micron and MeV/mm both scale eV/cm by 1E-7.
      return kCrossSection * target.atom_density() * 1e-7;
    case 4:  // eV cm2/g -> keV/(ug/cm2)
    case 5:  // eV cm2/g -> MeV/(mg/cm2)
      // Per gram, the cross-section times atoms per gram (Avogadro over the mean mass); keV per
      // microgram and MeV per milligram both scale by 1E-9.
      return kCrossSection * kAvogadro / target.mean_mass_u() * 1e-9;
    case 6:  // eV cm2/g -> keV/(mg/cm2)
      return kCrossSection * kAvogadro / target.mean_mass_u() * 1e-6;
    case 7:
      return 1.0;
    case 8: {
      if (target.elements.size() != 1) {
        return recordio::Failure{"stopping unit code 8 (reduced units) needs a target of one element"};
      }
      const TargetElement& e = target.elements.front();
      // Dividing by the ZBL factor of this ion and the one element gives the stopping in reduced
      // units.
      return 1.0 / zbl_reduced_factor(Collision{ion.z, ion.mass_u, e.z, e.mass_u});
    }
    default:
      return recordio::Failure{"stopping unit code " + std::to_string(code) + " is not one of 1 to 8"};
  }
}

}  // namespace velmor::stopping
