#include "stopping/electronic_stopping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stopping/element_data.h"

namespace velmor::stopping {
namespace {

constexpr double kElectronMassKev = 510.99895;
constexpr double kAtomicMassKev = 931494.10242;
constexpr double kFineStructureInv = 137.035999084;
constexpr double kHartreeEv = 27.211386246;
constexpr double kShellBridgeFrom = 0.146;
constexpr double kShellBridgeTo = 0.474;
// 4 pi r_e^2 m_e c^2 per atom, in eV/(1E15 atoms/cm2): K / N_A with
// K = 0.307075 MeV cm2/mol.
constexpr double kBetheConstant = 0.307075e6 / 6.02214076e23 * 1e15;

struct Kinematics {
  double beta2;
  double gamma;
};

Kinematics kinematics(double t_kev_per_u) {
  const double gamma = 1.0 + t_kev_per_u / kAtomicMassKev;
  return {1.0 - 1.0 / (gamma * gamma), gamma};
}

// Barkas-Berger shell correction C (to be divided by Z), eta = beta*gamma,
// I in eV. Meant for eta >= 0.13.
double barkas_berger(double i_ev, double eta) {
  const double e2 = 1.0 / (eta * eta);
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  return (0.422377 * e2 + 0.0304043 * e4 - 0.00038106 * e6) * 1e-6 * i_ev * i_ev +
         (3.858019 * e2 - 0.1667989 * e4 + 0.00157955 * e6) * 1e-9 * i_ev * i_ev * i_ev;
}

// Shell correction C (to be divided by Z), eta = beta*gamma, I in eV. The
// Barkas-Berger polynomial holds in light and medium elements; for large I
// it turns back up between eta = 0.15 and 0.4 (the I^3 part, outside the
// range it was fitted over), while a shell correction falls steadily with
// the velocity. There it is bridged by a power law in eta between its
// values at the ends, eta_a = 0.146 (10 MeV protons) and eta_b = 0.474
// (100 MeV), weighted by how far the polynomial rises above its value at
// eta_a (full weight from a 10% rise), so that the correction stays
// continuous in I.
double shell_correction(double i_ev, double eta) {
  const double bb = barkas_berger(i_ev, eta);
  if (eta <= kShellBridgeFrom || eta >= kShellBridgeTo) return bb;
  const double at_a = barkas_berger(i_ev, kShellBridgeFrom);
  const double at_b = barkas_berger(i_ev, kShellBridgeTo);
  double peak = at_a;
  for (double e = kShellBridgeFrom; e <= kShellBridgeTo; e *= 1.02)
    peak = std::fmax(peak, barkas_berger(i_ev, e));
  const double w = std::clamp((peak / at_a - 1.0) / 0.1, 0.0, 1.0);
  if (w == 0 || at_b <= 0 || at_a <= 0) return bb;
  const double bridge = at_a * std::exp(std::log(at_b / at_a) * std::log(eta / kShellBridgeFrom) /
                                        std::log(kShellBridgeTo / kShellBridgeFrom));
  return (1.0 - w) * bb + w * std::fmin(bb, bridge);
}

// Bloch term, the whole correction for charge z: -y^2 sum 1/(n (n^2 + y^2))
// with y = z alpha / beta. The charge is already inside y, so it is added
// as it is: a further factor z^2 drove the logarithm of a 16O ion in gold
// to nothing at 30 MeV/u.
double bloch(double y) {
  const double y2 = y * y;
  double sum = 0;
  constexpr int kTerms = 40;
  for (int n = 1; n <= kTerms; ++n) sum += 1.0 / (n * (n * n + y2));
  sum += 1.0 / (2.0 * kTerms * kTerms);  // tail of the series
  return -y2 * sum;
}

// Barkas term L1 of a single oscillator at the mean excitation energy
// (Lindhard 1976): 3 pi/2 * (hbar w / (m v0^2)) (v0/v)^3 ln(2 m v^2 / hbar w).
double barkas(double i_ev, double beta2) {
  const double v2 = beta2 * kFineStructureInv * kFineStructureInv;  // (v/v0)^2
  const double w = i_ev / kHartreeEv;
  const double arg = 2.0 * v2 / w;
  if (arg <= 1.0) return 0.0;
  return 1.5 * std::numbers::pi * w / (v2 * std::sqrt(v2)) * std::log(arg);
}

double hermite(double x, double x1, double x2, double y1, double d1, double y2, double d2) {
  const double h = x2 - x1;
  const double t = (x - x1) / h;
  const double t2 = t * t;
  const double t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * y1 + (t3 - 2 * t2 + t) * h * d1 + (-2 * t3 + 3 * t2) * y2 +
         (t3 - t2) * h * d2;
}

}  // namespace

double proton_join_lower_kev(int z, bool elemental, double mean_excitation_ev) {
  const double floor = z == 6 && elemental ? kGraphiteJoinFloorKev : kProtonJoinFloorKev;
  return std::fmax(floor, mean_excitation_ev * (1000.0 / 790.0));
}

ElectronicModel::ElectronicModel(int target_z, bool in_compound) : z_(target_z) {
  const ElementData* e = find_element(target_z);
  mean_excitation_ev_ = e->mean_excitation_ev;
  graphite_ = target_z == 6 && !in_compound;
  p_ = graphite_ ? graphite_proton_coefficients() : e->proton;
  he_ = e->helium;
  proton_join_ =
      make_join(proton_join_lower_kev(z_, !in_compound, mean_excitation_ev_) / kProtonMassU,
                kProtonJoinUpperKev / kProtonMassU, 1, kProtonMassU, &ElectronicModel::icru49_proton);
  helium_join_ = make_join(2000.0, 15000.0, 2, kAlphaMassU, &ElectronicModel::icru49_helium);
}

double ElectronicModel::icru49_proton(double t) const {
  if (!(t > 0)) return 0.0;
  auto main_form = [this](double tt) {
    const double slow = p_[1] * std::pow(tt, 0.45);
    const double shigh = (p_[2] / tt) * std::log(1.0 + p_[3] / tt + p_[4] * tt);
    return slow * shigh / (slow + shigh);
  };
  // Below the fit's range the stopping follows the free-electron-gas law,
  // proportional to the velocity. The ICRU 49 (amorphous) carbon row bends
  // early, its main form 12.7% under its A1 form at 10 keV/u, so there from
  // 40 keV/u; the graphite row meets the A1 form at 10 keV/u.
  const double limit = z_ == 6 && !graphite_ ? 40.0 : 10.0;
  if (t < limit) return main_form(limit) * std::sqrt(t / limit);
  return std::fmax(0.0, main_form(t));
}

double ElectronicModel::icru49_helium(double t) const {
  if (!(t > 0)) return 0.0;
  const double mev = t * kAlphaMassU / 1000.0;  // alpha energy in MeV
  if (mev < 0.001) {
    const double shigh1 = 1000.0 * he_[2] * std::log(1.0 + 1000.0 * he_[3] + 0.001 * he_[4]);
    return he_[0] * shigh1 / (he_[0] + shigh1) * std::sqrt(1000.0 * mev);
  }
  const double slow = he_[0] * std::pow(1000.0 * mev, he_[1]);
  const double shigh = (he_[2] / mev) * std::log(1.0 + he_[3] / mev + he_[4] * mev);
  return std::fmax(0.0, slow * shigh / (slow + shigh));
}

double ElectronicModel::bare_log(double t, double ion_mass_u) const {
  const Kinematics k = kinematics(t);
  const double i_kev = mean_excitation_ev_ * 1e-3;
  const double ratio = kElectronMassKev / (ion_mass_u * kAtomicMassKev);
  const double bg2 = k.beta2 * k.gamma * k.gamma;
  const double tmax = 2.0 * kElectronMassKev * bg2 / (1.0 + 2.0 * k.gamma * ratio + ratio * ratio);
  return 0.5 * std::log(2.0 * kElectronMassKev * bg2 * tmax / (i_kev * i_kev)) - k.beta2;
}

double ElectronicModel::bethe(double t, int z, double ion_mass_u) const {
  if (!(t > 0)) return 0.0;
  const Kinematics k = kinematics(t);
  const double eta = std::sqrt(k.beta2) * k.gamma;
  double l = bare_log(t, ion_mass_u) - shell_correction(mean_excitation_ev_, eta) / z_;
  l += z * barkas(mean_excitation_ev_, k.beta2);
  l += bloch(z / (kFineStructureInv * std::sqrt(k.beta2)));
  return std::fmax(0.0, kBetheConstant * z * z * z_ / k.beta2 * l);
}

Join ElectronicModel::make_join(double lower_t, double upper_t, int z, double mass,
                                double (ElectronicModel::*low)(double) const) const {
  const double factor = kBetheConstant * z * z * z_;
  auto correction_low = [&](double t) {
    return bare_log(t, mass) - (this->*low)(t)*kinematics(t).beta2 / factor;
  };
  auto correction_high = [&](double t) {
    return bare_log(t, mass) - bethe(t, z, mass) * kinematics(t).beta2 / factor;
  };
  constexpr double kStep = 1e-4;
  const double dlog = std::log1p(kStep);
  Join j;
  j.lower_t = lower_t;
  j.upper_t = upper_t;
  j.value_lo = correction_low(lower_t);
  j.slope_lo = (correction_low(lower_t * (1 + kStep)) - j.value_lo) / dlog;
  j.value_hi = correction_high(upper_t);
  j.slope_hi = (correction_high(upper_t * (1 + kStep)) - j.value_hi) / dlog;
  return j;
}

double ElectronicModel::joined(double t, const Join& j, int z, double mass) const {
  const double dl = hermite(std::log(t), std::log(j.lower_t), std::log(j.upper_t), j.value_lo, j.slope_lo,
                            j.value_hi, j.slope_hi);
  const double l = bare_log(t, mass) - dl;
  return std::fmax(0.0, kBetheConstant * z * z * z_ / kinematics(t).beta2 * l);
}

double ElectronicModel::proton(double t) const {
  if (t <= proton_join_.lower_t) return icru49_proton(t);
  if (t >= proton_join_.upper_t) return bethe(t, 1, kProtonMassU);
  return joined(t, proton_join_, 1, kProtonMassU);
}

double ElectronicModel::helium(double t) const {
  if (t <= helium_join_.lower_t) return icru49_helium(t);
  if (t >= helium_join_.upper_t) return bethe(t, 2, kAlphaMassU);
  return joined(t, helium_join_, 2, kAlphaMassU);
}

}  // namespace velmor::stopping
