// Ion and target of one stopping table, and the stopping of the ion in the
// target at any energy: Bragg additivity over the target's elements,
// weighted by their stoichiometry, with the electronic part multiplied by the
// compound correction (1 for no correction; applied to elements too).
//
// Ions: hydrogen isotopes take the proton model at the same velocity, helium
// isotopes the helium model. Heavier ions (effective_charge.h): up to
// 0.5 MeV/u the helium stopping at the same velocity times
// (gamma_low Z1)^2 / (gamma_He 2)^2, as heavy-ion stopping is scaled from
// alpha stopping in ICRU 73 and in Ziegler's tables (the helium curve holds
// the target's low-velocity behaviour, which the proton curve at the same
// velocity follows less closely: 40Ar in nickel at 0.1 MeV/u lay 14% over
// ICRU 73 scaled from protons, 10% scaled from helium); from 2.5 MeV/u the
// proton stopping times (gamma_high Z1)^2, going over to the Bethe formula
// with the full charge between 100 and 200 MeV/u; between 0.5 and 2.5 MeV/u
// the two stoppings blended with the effective charge's smoothstep weight. The passage lies
// where gamma is 1 within a few tenths of a per cent: the Hubert-Bimbot-
// Gauvin gamma is fitted to measured S_ion / (Z1^2 S_proton), so it holds the
// ion's higher-order (Bloch, Barkas) terms already; multiplying the
// full-charge Bethe formula (which carries them too) by it would count them
// twice (6% under ICRU 73 for 40Ar in polyethylene at 30 MeV/u).
// Solid and gas targets are treated alike.
#ifndef VELMOR_STOPPING_TARGET_H_
#define VELMOR_STOPPING_TARGET_H_

#include <vector>

#include "stopping/electronic_stopping.h"
#include "stopping/nuclear_stopping.h"

namespace velmor::stopping {

struct Ion {
  int z = 1;
  double mass_u = 1.008;
};

struct TargetElement {
  int z = 1;
  double stoich = 1;
  double mass_u = 1;
};

struct Target {
  std::vector<TargetElement> elements;
  double density_g_cm3 = 1;
  double compound_correction = 1;

  // Stoichiometry-weighted mean atomic mass, u per atom.
  double mean_mass_u() const;
  // Atoms per cm3.
  double atom_density() const;
};

// Stopping cross-sections in eV/(1E15 atoms/cm2), averaged per target atom.
struct Stopping {
  double electronic = 0;
  double nuclear = 0;
};

// Energies the models hold for, per atomic mass unit of the ion: above zero
// and up to 2 GeV/u, beyond which the Bethe formula's corrections (and the
// arithmetic: gamma^2 overflows near 1E300 keV) no longer hold.
inline constexpr double kHighestKevPerU = 2.0e6;

// Builds the per-element models once; at() is cheap and allocates nothing.
// The caller has checked that every Z lies in 1..92 and every mass and
// stoichiometry is positive.
class StoppingCalculator {
 public:
  StoppingCalculator(const Ion& ion, const Target& target);
  // Whether energy_kev lies in the models' range: a caller that meets an
  // energy outside it refuses it (a table of zeros or infinities would be
  // integrated into a wrong thickness).
  bool accepts(double energy_kev) const;
  // The stopping at energy_kev; zero for an energy that accepts() refuses
  // (zero, negative, not finite or above 2 GeV/u), never NaN.
  Stopping at(double energy_kev) const;

 private:
  struct Part {
    ElectronicModel model;
    Collision collision;
    NuclearStopping nuclear;
    double fraction;
  };
  double electronic(const Part& part, double energy_kev) const;

  Ion ion_;
  double compound_correction_;
  std::vector<Part> parts_;
};

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_TARGET_H_
