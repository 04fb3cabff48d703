/*
 * Implements the target's mass and density averages and StoppingCalculator. The constructor builds
 * one Part per element, holding its electronic model, collision constants, nuclear stopping and
 * atom fraction. at() adds up each part's stopping weighted by that fraction and scales only the
 * electronic sum by the compound correction. Electronic stopping works at the ion's energy per u
 * and picks the proton, helium or scaled heavy-ion form by the ion's Z.
 */
#include "stopping/target.h"

#include <algorithm>
#include <cmath>

#include "stopping/effective_charge.h"

namespace velmor::stopping {
namespace {
constexpr double kAvogadro = 6.02214076e23;
constexpr double kStrippedFrom = 100000.0;  // keV/u (see the header)
constexpr double kStrippedTo = 200000.0;    // keV/u
}  // namespace

double Target::mean_mass_u() const {
  double mass = 0, atoms = 0;
  for (const TargetElement& e : elements) {
    mass += e.stoich * e.mass_u;
    atoms += e.stoich;
  }
  return mass / atoms;
}

double Target::atom_density() const { return density_g_cm3 * kAvogadro / mean_mass_u(); }

StoppingCalculator::StoppingCalculator(const Ion& ion, const Target& target)
    : ion_(ion), compound_correction_(target.compound_correction) {
  // Fractions are stoichiometry over its total: water given as H 2, O 1 gets 2/3 and 1/3.
  double atoms = 0;
  for (const TargetElement& e : target.elements) atoms += e.stoich;
  parts_.reserve(target.elements.size());
  bool compound = false;
  // True as soon as any element's Z differs from the first one, so a target that lists one Z twice
  // is not taken for a compound.
  for (const TargetElement& e : target.elements) compound = compound || e.z != target.elements.front().z;
  for (const TargetElement& e : target.elements) {
    const Collision c{ion.z, ion.mass_u, e.z, e.mass_u};
    parts_.push_back(Part{ElectronicModel(e.z, compound), c, NuclearStopping(c), e.stoich / atoms});
  }
}

double StoppingCalculator::electronic(const Part& part, double energy_kev) const {
  const double t = energy_kev / ion_.mass_u;
  if (ion_.z == 1) return part.model.proton(t);
  if (ion_.z == 2) return part.model.helium(t);
  const double z1 = ion_.z;
  const int z2 = part.collision.z2;
  const double w = effective_charge_blend_weight(t);
  double s = 0;
  // Inside the blend band both branches run and add; below it only this one, above it only the
  // next.
  if (w < 1) {
    // Scaled from helium at the same velocity: the helium stopping carries
    // the target's own low-velocity behaviour, and the ratio of the two
    // effective charges is smoother than either.
    const double gamma = low_velocity_charge(ion_.z, z2, t);
    s += (1.0 - w) * gamma * gamma * z1 * z1 * part.model.helium(t) /
         (4.0 * zbl_helium_effective_charge_squared(z2, t));
  }
  if (w > 0) {
    const double gamma = high_velocity_charge(ion_.z, z2, t);
    double bare = z1 * z1 * part.model.proton(t);
    // The smoothstep runs from 100000 to 200000 keV/u: at 141421 keV/u, the geometric mean, x =
    // 0.5 and u = 0.5. min holds x at 1 above that, so from there on only Bethe remains.
    if (t > kStrippedFrom) {
      // Smoothstep weight in ln E: value and slope continuous at both ends.
      const double x = std::min(1.0, std::log(t / kStrippedFrom) / std::log(kStrippedTo / kStrippedFrom));
      const double u = x * x * (3.0 - 2.0 * x);
      bare = (1.0 - u) * bare + u * part.model.bethe(t, ion_.z, ion_.mass_u);
    }
    s += w * gamma * gamma * bare;
  }
  return s;
}

bool StoppingCalculator::accepts(double energy_kev) const {
  return energy_kev > 0 && energy_kev / ion_.mass_u <= kHighestKevPerU;  // false for NaN
}

Stopping StoppingCalculator::at(double energy_kev) const {
  Stopping s;
  // Outside the range the parts are never evaluated, so both values stay zero.
  if (!accepts(energy_kev)) return s;
  for (const Part& part : parts_) {
    s.electronic += part.fraction * electronic(part, energy_kev);
    s.nuclear += part.fraction * part.nuclear.at(energy_kev);
  }
  s.electronic *= compound_correction_;
  return s;
}

}  // namespace velmor::stopping
