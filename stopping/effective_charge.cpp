#include "stopping/effective_charge.h"

#include <algorithm>
#include <cmath>

#include "stopping/element_data.h"

namespace velmor::stopping {
namespace {

double fermi_velocity(int z2) { return find_element(z2)->fermi_velocity; }

// max(a, b) with the corner rounded over a width of about delta, so that
// the switch from one branch to the other leaves no kink in the stopping.
double smooth_max(double a, double b, double delta) {
  return 0.5 * (a + b + std::sqrt((a - b) * (a - b) + delta * delta));
}

// ZBL relative velocity v_r (units of v0) of the ion against the target's
// electron gas, and the ionisation fraction from the reduced velocity
// y_r = v_r / Z1^(2/3), floored at 0.13 and at v_r = v0 (the floor's
// corner rounded).
double zbl_ionisation(int z1, double vf, double kev_per_u) {
  const double v = std::sqrt(kev_per_u / 25.0) / vf;
  const double vr = v >= 1.0 ? v * vf * (1.0 + 1.0 / (5.0 * v * v))
                             : 0.75 * vf * (1.0 + 2.0 * v * v / 3.0 - std::pow(v, 4) / 15.0);
  const double z23 = std::pow(z1, 2.0 / 3.0);
  const double floor = std::max(0.13, 1.0 / z23);
  const double yr = smooth_max(vr / z23, floor, 0.2 * floor);
  const double a =
      -0.803 * std::pow(yr, 0.3) + 1.3167 * std::pow(yr, 0.6) + 0.38157 * yr + 0.008983 * yr * yr;
  return std::clamp(1.0 - std::exp(-std::min(a, 50.0)), 0.0, 1.0);
}

double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// 0 up to `from`, 1 from `to`, smoothstep in ln x between: value and slope
// continuous at both ends.
double ramp(double x, double from, double to) {
  return smoothstep(std::log(x / from) / std::log(to / from));
}

// v / (v0 Z1^(2/3)), the ion's velocity against that of its own electrons.
double reduced_velocity(int z1, double kev_per_u) {
  return std::sqrt(kev_per_u / 25.0) / std::pow(z1, 2.0 / 3.0);
}

// Which of Hubert et al.'s parameter sets describes a target: beryllium's
// and carbon's own, carbon's also for the targets below their fit, the
// general set for the rest.
enum class HubertParameters { kBeryllium, kCarbon, kGeneral };

HubertParameters hubert_parameters_for(int z2) {
  if (z2 == 4) return HubertParameters::kBeryllium;
  if (z2 == 6 || z2 < 4) return HubertParameters::kCarbon;
  return HubertParameters::kGeneral;
}

}  // namespace

double hubert_bimbot_gauvin_charge(int z1, int z2, double mev_per_u) {
  double d, b, c, x2, x3, x4;
  const HubertParameters parameters = hubert_parameters_for(z2);
  if (parameters == HubertParameters::kBeryllium) {
    d = 2.045;
    b = 2.000;
    c = 0.04369;
    x2 = 7.000;
    x3 = 0.2643;
    x4 = 0.4171;
  } else if (parameters == HubertParameters::kCarbon) {
    d = 2.584;
    b = 1.910;
    c = 0.03958;
    x2 = 6.933;
    x3 = 0.2433;
    x4 = 0.3969;
  } else {
    const double lz = std::log(static_cast<double>(z2));
    d = 1.164 + 0.2319 * std::exp(-0.004302 * z2);
    b = 1.658;
    c = 0.05170;
    x2 = 8.144 + 0.09876 * lz;
    x3 = 0.3140 + 0.01072 * lz;
    x4 = 0.5218 + 0.02521 * lz;
  }
  const double x1 = d + b * std::exp(-c * z1);
  return 1.0 - x1 * std::exp(-x2 * std::pow(mev_per_u, x3) * std::pow(z1, -x4));
}

double zbl_ionisation_fraction(int z1, int z2, double kev_per_u) {
  return zbl_ionisation(z1, fermi_velocity(z2), kev_per_u);
}

double zbl_effective_charge(int z1, int z2, double kev_per_u) {
  const double vf = fermi_velocity(z2);
  const double q = zbl_ionisation(z1, vf, kev_per_u);
  // Screening length of the bound electrons (units of a0): ZBL's L0 and L1,
  // the larger of the two (corner rounded). L1 rises linearly from q = 0.2
  // to q = 0.9 - 0.025 Z1; from Z1 = 28 that range is empty and L1 would
  // jump to its plateau at q = 0.2, so there it rises over q = 0.2 to 0.3.
  const double z13 = std::cbrt(static_cast<double>(z1));
  const double b = std::min(0.43, 0.32 + 0.0025 * z1) / z13;
  const double l0 = (0.8 - q * std::min(1.2, 0.6 + z1 / 30.0)) / z13;
  const double q_low = std::max(0.3, 0.9 - 0.025 * z1);
  const double q_high = std::max(0.0, 1.0 - 0.025 * std::min(16, z1));
  double l1;
  if (q < 0.2) {
    l1 = 0.0;
  } else if (q < q_low) {
    l1 = b * (q - 0.2) / std::fabs(q_low - 0.2000001);
  } else if (q < q_high) {
    l1 = b;
  } else {
    l1 = b * (1.0 - q) / (0.025 * std::min(16, z1));
  }
  const double lambda = smooth_max(l1, l0, 0.1 * b);
  const double screened = 4.0 * lambda * vf / 1.919;
  double zeta = q + (1.0 - q) / (2.0 * vf * vf) * std::log1p(screened * screened);
  // ZBL's small target-dependent rise near 2 MeV/u.
  const double e = std::max(0.0, std::log(kev_per_u));
  zeta *= 1.0 + (0.18 + 0.0015 * z2) * std::exp(-(7.6 - e) * (7.6 - e)) / (z1 * z1);
  return zeta;
}

double effective_charge_blend_weight(double kev_per_u) {
  return ramp(kev_per_u, kEffectiveChargeBlendFromKevPerU, kEffectiveChargeBlendToKevPerU);
}

double zbl_helium_effective_charge_squared(int z2, double kev_per_u) {
  constexpr double kC[] = {0.2865, 0.1266, -0.001429, 0.02402, -0.01135, 0.001475};
  const double b = std::max(0.0, std::log(kev_per_u));
  double x = 0, power = 1;
  for (double c : kC) {
    x += c * power;
    power *= b;
  }
  const double ionised = 1.0 - std::exp(-std::min(x, 30.0));
  const double rise = 1.0 + (0.007 + 0.00005 * z2) * std::exp(-(7.6 - b) * (7.6 - b));
  return ionised * rise * rise;
}

double low_velocity_missing_charge_scale(int z1, double kev_per_u) {
  return 1.0 + (kLowScaleFloor - 1.0) * ramp(reduced_velocity(z1, kev_per_u), kLowScaleFromReducedVelocity,
                                             kLowScaleToReducedVelocity);
}

double high_velocity_missing_charge_scale(int z1, int z2, double kev_per_u) {
  if (hubert_parameters_for(z2) != HubertParameters::kGeneral) return 1.0;
  const double by_energy = ramp(kev_per_u, kHighScaleFromKevPerU, kHighScaleToKevPerU);
  const double by_reduced_velocity =
      ramp(reduced_velocity(z1, kev_per_u), kHighScaleFromReducedVelocity, kHighScaleToReducedVelocity);
  return 1.0 + (kHighScaleFloor - 1.0) * by_energy * by_reduced_velocity;
}

double low_velocity_charge(int z1, int z2, double kev_per_u) {
  const double gamma = zbl_effective_charge(z1, z2, kev_per_u);
  const double scaled = 1.0 - low_velocity_missing_charge_scale(z1, kev_per_u) * (1.0 - gamma);
  return std::clamp(scaled, 1.0 / z1, 1.0);
}

double high_velocity_charge(int z1, int z2, double kev_per_u) {
  const double gamma = hubert_bimbot_gauvin_charge(z1, z2, kev_per_u / 1000.0);
  const double scaled = 1.0 - high_velocity_missing_charge_scale(z1, z2, kev_per_u) * (1.0 - gamma);
  return std::clamp(scaled, 1.0 / z1, 1.0);
}

double effective_charge_fraction(int z1, int z2, double kev_per_u) {
  const double w = effective_charge_blend_weight(kev_per_u);
  double gamma = low_velocity_charge(z1, z2, kev_per_u);
  if (w > 0) gamma = (1.0 - w) * gamma + w * high_velocity_charge(z1, z2, kev_per_u);
  return std::clamp(gamma, 1.0 / z1, 1.0);
}

}  // namespace velmor::stopping
