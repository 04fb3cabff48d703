/*
 * Works out ZBL nuclear stopping in three steps that nuclear_stopping chains: the collision's
 * reduced energy, the reduced stopping at that energy, and the factor that turns it into eV/(1E15
 * atoms/cm2).
 */
#include "stopping/nuclear_stopping.h"

#include <cmath>

namespace velmor::stopping {
namespace {
// Shared by the factor and the reduced energy; both divide by it.
double screening_sum(const Collision& c) { return std::pow(c.z1, 0.23) + std::pow(c.z2, 0.23); }
}  // namespace

double zbl_reduced_factor(const Collision& c) {
  return 8.462 * c.z1 * c.z2 * c.m1_u / ((c.m1_u + c.m2_u) * screening_sum(c));
}

double zbl_reduced_energy(const Collision& c, double energy_kev) {
  return 32.53 * c.m2_u * energy_kev / (c.z1 * c.z2 * (c.m1_u + c.m2_u) * screening_sum(c));
}

double zbl_reduced_nuclear(double eps) {
  // Written as a negated comparison so that NaN fails it too: zero, negative and NaN eps all give
  // 0, and no log of a non-positive value is taken.
  if (!(eps > 0)) return 0.0;
  if (eps > 30.0) return std::log(eps) / (2.0 * eps);
  return std::log1p(1.1383 * eps) /
         (2.0 * (eps + 0.01321 * std::pow(eps, 0.21226) + 0.19593 * std::sqrt(eps)));
}

double nuclear_stopping(const Collision& c, double energy_kev) {
  return zbl_reduced_factor(c) * zbl_reduced_nuclear(zbl_reduced_energy(c, energy_kev));
}

}  // namespace velmor::stopping
