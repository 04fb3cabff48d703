// Fractional effective charge gamma of an ion heavier than helium.
//
// Two scalings use it (stopping/target.h): at low velocity the ion's
// stopping is scaled from helium stopping at the same velocity,
//   S_ion = S_He * (gamma_ZBL Z1)^2 / (gamma_He 2)^2,
// at high velocity from proton stopping, S_ion = (gamma_HBG Z1)^2 S_proton.
//
// Low velocity, up to 0.5 MeV/u: Ziegler, Biersack and Littmark, The
// Stopping and Range of Ions in Solids (1985), ch. 3: the ionisation
// fraction q from the ion's velocity relative to the target electrons, and
// the Brandt-Kitagawa screening term (Brandt and Kitagawa, Phys. Rev. B 25
// (1982) 5631) for the electrons the ion still carries:
//   gamma = q + (1 - q) / (2 vF^2) * ln(1 + (4 Lambda vF / 1.919)^2)
// with Lambda the ZBL screening length of the ion's electron cloud (in Bohr
// radii) and vF the target's Fermi velocity from the ZBL per-element table
// (stopping/data/fermi_velocities.tsv; in a compound each element's own).
// The ion's velocity relative to the target electrons is taken against the
// same vF. A slow ion is screened, not neutral: without this term gamma
// fell to a third of the stopping's value for 40Ar at 0.1 MeV/u.
// Below v_r = v0 the ionisation is frozen (ZBL's floor on the reduced
// velocity), so the stopping follows the proton stopping's velocity law,
// proportional to the velocity at the lowest energies as in
// Lindhard-Scharff theory.
//
// High velocity, from 2.5 MeV/u: Hubert, Bimbot and Gauvin, At. Data Nucl.
// Data Tables 46 (1990) 1, fitted to measured heavy-ion stopping from
// 2.5 MeV/u (their own parameters for beryllium and carbon targets):
//   gamma = 1 - x1 exp(-x2 E^x3 Z1^-x4),  E in MeV/u.
// Between 0.5 and 2.5 MeV/u the two are blended with a smoothstep weight in
// ln E, so that gamma and its slope are continuous.
//
// Helium: the ZBL helium effective charge (same book, ch. 3),
//   gamma_He^2 = (1 - exp(-sum_i c_i B^i)) (1 + (0.007 + 0.00005 Z2)
//                exp(-(7.6 - B)^2))^2,  B = ln(E / (keV/u)) (B >= 0),
//   c = 0.2865, 0.1266, -0.001429, 0.02402, -0.01135, 0.001475.
//
// Example: carbon in aluminium at 1 MeV/u: gamma = 0.862 by Hubert et al.,
// 0.840 by ZBL; the blend gives 0.85. Helium at 100 keV/u: gamma_He^2 = 0.68.
#ifndef VELMOR_STOPPING_EFFECTIVE_CHARGE_H_
#define VELMOR_STOPPING_EFFECTIVE_CHARGE_H_

namespace velmor::stopping {

// z1: ion atomic number (3..92), z2: target atomic number (1..92),
// mev_per_u: kinetic energy per atomic mass unit.
double hubert_bimbot_gauvin_charge(int z1, int z2, double mev_per_u);
// The ZBL ionisation fraction q (no screening term), 0..1.
double zbl_ionisation_fraction(int z1, int z2, double kev_per_u);
// The ZBL effective charge fraction with the Brandt-Kitagawa term.
double zbl_effective_charge(int z1, int z2, double kev_per_u);
// The blend of the two, between 1/z1 and 1.
double effective_charge_fraction(int z1, int z2, double kev_per_u);
// The weight of the high-velocity (Hubert-Bimbot-Gauvin) side of the blend:
// 0 up to 0.5 MeV/u, 1 from 2.5 MeV/u, smoothstep in ln E between.
double effective_charge_blend_weight(double kev_per_u);
// The ZBL helium effective charge squared, gamma_He^2 (at most about 1.01:
// the target term lifts it above 1 near 2 MeV/u).
double zbl_helium_effective_charge_squared(int z2, double kev_per_u);

inline constexpr double kEffectiveChargeBlendFromKevPerU = 500.0;
inline constexpr double kEffectiveChargeBlendToKevPerU = 2500.0;

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_EFFECTIVE_CHARGE_H_
