// Fractional effective charge gamma of an ion heavier than helium.
//
// Two scalings use it (stopping/target.h): at low velocity the ion's
// stopping is scaled from helium stopping at the same velocity,
//   S_ion = S_He * (gamma_low Z1)^2 / (gamma_He 2)^2,
// at high velocity from proton stopping, S_ion = (gamma_high Z1)^2 S_proton.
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
// Data Tables 46 (1990) 1, fitted to measured heavy-ion stopping in solids
// from 2.5 MeV/u (their own parameters for beryllium and carbon targets):
//   gamma = 1 - x1 exp(-x2 E^x3 Z1^-x4),  E in MeV/u.
// Their fit starts at beryllium; hydrogen, helium and lithium targets take
// carbon's parameters, not the general ones extrapolated below the fitted
// range (for argon at 3 MeV/u those give 0.839 in hydrogen against 0.802 in
// carbon, and put 40Ar in polyethylene 5.7% over ICRU 73; carbon's, 2.7%).
// Hydrogen is met almost only bound to carbon, in hydrocarbons, polymers and
// water.
// Between 0.5 and 2.5 MeV/u the two are blended with a smoothstep weight in
// ln E, so that gamma and its slope are continuous.
//
// The charge that the stopping sees: both fits above describe measured
// stopping. ICRU Report 73 (2005), whose binary-theory tables the stand-in
// is checked against for ions from lithium to argon, lies above them
// wherever the ion still carries a few electrons: its stopping corresponds to
// a missing charge 1 - gamma that is smaller by a roughly constant fraction.
// The model therefore scales the missing charge of each fit,
//   gamma' = 1 - s (1 - gamma),
//   low side:  s = 1 for a reduced velocity y = v / (v0 Z1^(2/3)) up to 0.6,
//              0.875 from y = 1.2 (smoothstep in ln y between), any target;
//   high side: s = 1 up to 1 MeV/u, 0.75 from 3 MeV/u (smoothstep in ln E),
//              for targets on the general parameters; beryllium, carbon and
//              the lighter targets on carbon's parameters keep s = 1, since
//              those parameters already follow ICRU 73. The step is also
//              gated by the reduced velocity (none up to y = 0.8, whole from
//              y = 1.5, smoothstep in ln y): ions up to argon are past
//              y = 1.5 from 3 MeV/u, while a uranium ion, still carrying
//              dozens of electrons there and outside the tables' range, keeps
//              Hubert et al.'s charge up to about 10 MeV/u.
// The two scales were read from the ICRU 73 rows of twelve ion-target pairs
// (7Li, 14N, 20Ne, 28Si and 40Ar, each in two of C, Al, Ni, Ag,
// polyethylene and air; 12C in Al; 16O in Au) at 0.1 to 30 MeV/u together,
// not from any one row. On a grid of 0.025, every pair of levels with the
// low one at 0.85 or 0.875 and the high one from 0.65 to 0.825 keeps every
// row within its accuracy goal; the model takes 0.875 and the middle of the
// high range. Choosing the levels without any one pair's rows (those that
// make the others' largest deviation, relative to its goal, smallest) keeps
// the left-out rows within their goals too. Without the scales, 14N in
// nickel lies 12% under the tables at 0.5 MeV/u, 40Ar in nickel 11% under at
// 1 MeV/u and 7% under at 10 MeV/u. Where the ion is slow (y under 0.6) or
// bare (gamma near 1) the scale changes nothing.
//
// Helium: the ZBL helium effective charge (same book, ch. 3),
//   gamma_He^2 = (1 - exp(-sum_i c_i B^i)) (1 + (0.007 + 0.00005 Z2)
//                exp(-(7.6 - B)^2))^2,  B = ln(E / (keV/u)) (B >= 0),
//   c = 0.2865, 0.1266, -0.001429, 0.02402, -0.01135, 0.001475.
//
// Examples: carbon in aluminium at 1 MeV/u: gamma = 0.862 by Hubert et al.
// (high side, s = 1 at 1 MeV/u, unchanged), 0.840 by ZBL, scaled (low
// side, y = 1.91, s = 0.875) 0.860. 40Ar in nickel at 10 MeV/u: 0.925 by
// Hubert et al., 0.944 scaled (s = 0.75). 14N in nickel at 0.5 MeV/u: 0.694
// by ZBL, 0.732 scaled (y = 1.22). Helium at 100 keV/u: gamma_He^2 = 0.68.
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

// The scales s of the missing charge, 0.8..1 (see above).
double low_velocity_missing_charge_scale(int z1, double kev_per_u);
double high_velocity_missing_charge_scale(int z1, int z2, double kev_per_u);
// The charges the model uses, each fit with its missing charge scaled, and
// clamped to 1/z1..1: ZBL's on the low side, Hubert et al.'s on the high.
double low_velocity_charge(int z1, int z2, double kev_per_u);
double high_velocity_charge(int z1, int z2, double kev_per_u);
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

// Where the missing-charge scales go from 1 to their floor.
inline constexpr double kLowScaleFromReducedVelocity = 0.6;
inline constexpr double kLowScaleToReducedVelocity = 1.2;
inline constexpr double kLowScaleFloor = 0.875;
inline constexpr double kHighScaleFromReducedVelocity = 0.8;
inline constexpr double kHighScaleToReducedVelocity = 1.5;
inline constexpr double kHighScaleFromKevPerU = 1000.0;
inline constexpr double kHighScaleToKevPerU = 3000.0;
inline constexpr double kHighScaleFloor = 0.75;

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_EFFECTIVE_CHARGE_H_
