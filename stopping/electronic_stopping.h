// Electronic stopping of hydrogen and helium ions in one element, per atom.
//
// Every function here takes the ion's kinetic energy per atomic mass unit in
// keV/u (the velocity variable; for a proton of E keV it is E / 1.007276) and
// returns the stopping cross-section in eV/(1E15 atoms/cm2), double precision.
//
// Protons: the ICRU 49 parametrisation (Andersen-Ziegler form) at low
// energy, the Bethe formula with shell (Barkas-Berger 1964; in heavy
// elements bridged where the polynomial turns back up, see
// electronic_stopping.cpp), Barkas
// (Lindhard 1976, single oscillator at I) and Bloch corrections at high
// energy. Between the two lies a join: the correction to the bare Bethe
// logarithm, dL = ln(2mv^2 Tmax / I^2)/2 - beta^2 - L, is carried by a cubic
// Hermite curve in ln T from the ICRU 49 value and slope at the lower end to
// the Bethe value and slope at the upper end. The stopping is continuous in
// value and slope. The lower end scales with the mean excitation energy
// (1 MeV for gold, I = 790 eV), because the inner shells that the ICRU 49 fit
// misses above it bind more strongly in heavy targets; it is never below
// 300 keV: nearer the stopping maximum the fit's correction term still turns
// steeply, and the cubic carried that slope across the window, 2 to 4% away
// from the fit at 0.5 MeV in hydrogen to phosphorus (aluminium at 1 MeV:
// 1.4% under the tables from a 200 keV start, 0.1% from 300 keV). The upper
// end is 15 MeV, where the Barkas-Berger shell correction holds.
//
// Helium: the ICRU 49 helium parametrisation (Ziegler 1977 form) up to 2 MeV/u,
// the Bethe formula with charge 2 from 15 MeV/u, joined the same way.
//
// Example: proton_stopping(79, 9927.76) (a 10 MeV proton in gold) is about
// 360 eV/(1E15 atoms/cm2), 18.0 MeV cm2/g.
#ifndef VELMOR_STOPPING_ELECTRONIC_STOPPING_H_
#define VELMOR_STOPPING_ELECTRONIC_STOPPING_H_

namespace velmor::stopping {

// Lower end of the proton join, proton energy in keV: max(300, I * 1000/790)
// with I in eV; 300 keV up to titanium, 1 MeV for gold, 1.13 MeV for uranium.
// Elemental carbon's graphite row is fitted to the graphite stopping up to
// 3 MeV (stopping/data/graphite_proton_coefficients.tsv), so its join starts
// at 1 MeV: from 300 keV the cubic sagged 2.8% under the row at 1 MeV.
double proton_join_lower_kev(int z, bool elemental, double mean_excitation_ev);
inline constexpr double kProtonJoinFloorKev = 300.0;
inline constexpr double kGraphiteJoinFloorKev = 1000.0;
inline constexpr double kProtonJoinUpperKev = 15000.0;

// Precomputed join of one model pair for one element; built once per target
// element so that the per-energy work is a handful of logs and powers.
struct Join {
  double lower_t = 0;  // keV/u
  double upper_t = 0;  // keV/u
  double value_lo = 0, slope_lo = 0, value_hi = 0, slope_hi = 0;
};

class ElectronicModel {
 public:
  // z: target atomic number, 1..92 (the caller checks it). in_compound: the
  // element is bound in a compound. It matters for carbon only: elemental
  // carbon is graphite, whose stopping near the maximum lies 8% above that
  // of carbon in amorphous form and in compounds (ICRU 49 gives graphite
  // separately); carbon in a compound takes the ICRU 49 carbon row.
  explicit ElectronicModel(int target_z, bool in_compound = false);

  double proton(double t_kev_per_u) const;
  double helium(double t_kev_per_u) const;
  // The Bethe formula (with its corrections) for a bare ion of charge z.
  double bethe(double t_kev_per_u, int z, double ion_mass_u) const;

  // The two low-energy parametrisations on their own, for tests.
  double icru49_proton(double t_kev_per_u) const;
  double icru49_helium(double t_kev_per_u) const;

  // Where each join lies, for tests of its ends.
  const Join& proton_join() const { return proton_join_; }
  const Join& helium_join() const { return helium_join_; }

 private:
  double joined(double t, const Join& join, int z, double mass) const;
  double bare_log(double t, double ion_mass_u) const;
  Join make_join(double lower_t, double upper_t, int z, double mass,
                 double (ElectronicModel::*low)(double) const) const;

  int z_;
  bool graphite_ = false;
  double mean_excitation_ev_;
  const double* p_;
  const double* he_;
  Join proton_join_;
  Join helium_join_;
};

// Proton mass and helium-4 nucleus mass in u: the masses for which the
// ICRU 49 parametrisations are written.
inline constexpr double kProtonMassU = 1.007276;
inline constexpr double kAlphaMassU = 4.001506;

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_ELECTRONIC_STOPPING_H_
