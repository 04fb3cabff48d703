#include "stopping/effective_charge.h"

#include <algorithm>
#include <cmath>

namespace velmor::stopping {

double hubert_bimbot_gauvin_charge(int z1, int z2, double mev_per_u) {
  double d, b, c, x2, x3, x4;
  if (z2 == 4) {
    d = 2.045; b = 2.000; c = 0.04369; x2 = 7.000; x3 = 0.2643; x4 = 0.4171;
  } else if (z2 == 6) {
    d = 2.584; b = 1.910; c = 0.03958; x2 = 6.933; x3 = 0.2433; x4 = 0.3969;
  } else {
    const double lz = std::log(static_cast<double>(z2));
    d = 1.164 + 0.2319 * std::exp(-0.004302 * z2);
    b = 1.658; c = 0.05170;
    x2 = 8.144 + 0.09876 * lz;
    x3 = 0.3140 + 0.01072 * lz;
    x4 = 0.5218 + 0.02521 * lz;
  }
  const double x1 = d + b * std::exp(-c * z1);
  return 1.0 - x1 * std::exp(-x2 * std::pow(mev_per_u, x3) * std::pow(z1, -x4));
}

double zbl_ionisation_fraction(int z1, double kev_per_u) {
  // Ion velocity in Bohr units (v0 corresponds to 24.8 keV/u) relative to
  // the target electrons, with the Fermi velocity set to v0.
  const double v1 = std::sqrt(kev_per_u / 24.8);
  const double vr = v1 >= 1.0 ? v1 * (1.0 + 1.0 / (5.0 * v1 * v1))
                              : 0.75 * (1.0 + 2.0 * v1 * v1 / 3.0 - std::pow(v1, 4) / 15.0);
  const double y = std::max(0.13, vr / std::pow(z1, 2.0 / 3.0));
  const double q = 1.0 - std::exp(0.803 * std::pow(y, 0.3) - 1.3167 * std::pow(y, 0.6) -
                                  0.38157 * y - 0.008983 * y * y);
  return std::clamp(q, 0.0, 1.0);
}

double effective_charge_fraction(int z1, int z2, double kev_per_u) {
  const double hbg = hubert_bimbot_gauvin_charge(z1, z2, kev_per_u / 1000.0);
  const double gamma = std::max({hbg, zbl_ionisation_fraction(z1, kev_per_u), 1.0 / z1});
  return std::min(gamma, 1.0);
}

}  // namespace velmor::stopping
