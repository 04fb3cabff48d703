// Fractional effective charge gamma of an ion heavier than helium, for the
// scaling S_ion = (gamma * Z1)^2 * S_proton at the same velocity.
//
// Above about 1 MeV/u: Hubert, Bimbot and Gauvin, At. Data Nucl. Data Tables
// 46 (1990) 1 (with their own parameters for beryllium and carbon targets):
//   gamma = 1 - x1 exp(-x2 E^x3 Z1^-x4),  E in MeV/u.
// The formula falls below zero at low energy, where the ionisation fraction of
// Ziegler, Biersack and Littmark (The Stopping and Range of Ions in Solids,
// 1985; target Fermi velocity taken as v0) takes over: gamma is the larger of
// the two, and never below one charge (1/Z1) nor above 1.
//
// Example: carbon in aluminium at 1 MeV/u: gamma = 0.862, gamma^2 = 0.743.
#ifndef VELMOR_STOPPING_EFFECTIVE_CHARGE_H_
#define VELMOR_STOPPING_EFFECTIVE_CHARGE_H_

namespace velmor::stopping {

// z1: ion atomic number (3..92), z2: target atomic number (1..92),
// mev_per_u: kinetic energy per atomic mass unit.
double hubert_bimbot_gauvin_charge(int z1, int z2, double mev_per_u);
double zbl_ionisation_fraction(int z1, double kev_per_u);
double effective_charge_fraction(int z1, int z2, double kev_per_u);

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_EFFECTIVE_CHARGE_H_
