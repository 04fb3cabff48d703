// The stopping curves of ions in every element and in a few compounds, from
// 1 keV/u to 1 GeV/u: finite, positive and free of jumps and kinks at the
// joins of the models (proton and helium joins, the effective-charge blend,
// the passage to the stripped ion's Bethe formula), and absurd energies
// refused rather than answered with NaN or infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "stopping/element_data.h"
#include "stopping/target.h"

namespace velmor::stopping {
namespace {

constexpr double kStep = 1.05;  // energy ratio of neighbouring points

// Log-log slopes of the electronic stopping between neighbouring points.
std::vector<double> slopes(const Ion& ion, const Target& target) {
  const StoppingCalculator calc(ion, target);
  std::vector<double> out;
  double previous = 0;
  for (double t = 1.0; t <= 1.0e6 * kStep; t *= kStep) {
    const double s = calc.at(t * ion.mass_u).electronic;
    EXPECT_TRUE(std::isfinite(s) && s > 0) << t << " keV/u: " << s;
    if (previous > 0) out.push_back(std::log(s / previous) / std::log(kStep));
    previous = s;
  }
  return out;
}

// A jump of 1% between neighbours moves the slope by 0.2 and back; a kink
// of a few tenths in slope shows directly. The model's curves change their
// slope by 0.19 at most per step, at the starts of the effective-charge
// blend (0.5 MeV/u) and of the passage to the stripped ion (100 MeV/u).
constexpr double kMaxSlopeChange = 0.2;

void expect_smooth(const Ion& ion, const Target& target, const std::string& what) {
  SCOPED_TRACE(what);
  const std::vector<double> s = slopes(ion, target);
  double worst = 0;
  std::size_t at = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (std::fabs(s[i] - s[i - 1]) > worst) {
      worst = std::fabs(s[i] - s[i - 1]);
      at = i;
    }
  }
  EXPECT_LT(worst, kMaxSlopeChange) << "at " << std::pow(kStep, static_cast<double>(at)) << " keV/u";
}

Target element(int z) {
  Target t;
  t.elements = {{z, 1, find_element(z)->atomic_weight_u}};
  return t;
}

const Ion kIons[] = {{1, 1.007276}, {2, 4.001506}, {3, 7.016},    {6, 12.0},     {8, 15.995},  {10, 19.992},
                     {18, 39.962},  {36, 83.912},  {54, 131.904}, {79, 196.967}, {92, 238.051}};

TEST(Smoothness, EveryIonInEveryElement) {
  for (const Ion& ion : kIons) {
    for (int z = 1; z <= 92; ++z) {
      expect_smooth(ion, element(z), "Z1 " + std::to_string(ion.z) + " in Z2 " + std::to_string(z));
    }
  }
}

TEST(Smoothness, EveryIonInCompounds) {
  Target water, polyethylene, air, kapton;
  water.elements = {{1, 2, 1.008}, {8, 1, 15.999}};
  polyethylene.elements = {{6, 1, 12.011}, {1, 2, 1.008}};
  air.elements = {{7, 0.78, 14.007}, {8, 0.21, 15.999}, {18, 0.01, 39.95}};
  air.density_g_cm3 = 1.2e-3;
  kapton.elements = {{6, 22, 12.011}, {1, 10, 1.008}, {7, 2, 14.007}, {8, 5, 15.999}};
  const struct {
    const char* name;
    const Target* target;
  } compounds[] = {{"water", &water}, {"polyethylene", &polyethylene}, {"air", &air}, {"Kapton", &kapton}};
  for (const Ion& ion : kIons) {
    for (const auto& c : compounds)
      expect_smooth(ion, *c.target, "Z1 " + std::to_string(ion.z) + " in " + c.name);
  }
}

TEST(Smoothness, AbsurdEnergiesAreRefusedNotAnsweredWithNaN) {
  const double absurd[] = {0.0,
                           -1.0,
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           1e300,
                           1e20,
                           2.1e6 * 238.051};
  for (const Ion& ion : kIons) {
    for (int z : {1, 6, 47, 92}) {
      const StoppingCalculator calc(ion, element(z));
      for (double e : absurd) {
        SCOPED_TRACE(testing::Message() << "Z1 " << ion.z << " in Z2 " << z << " at " << e << " keV");
        EXPECT_FALSE(calc.accepts(e));
        const Stopping s = calc.at(e);
        EXPECT_EQ(s.electronic, 0.0);
        EXPECT_EQ(s.nuclear, 0.0);
      }
      // The range's ends themselves are answered.
      for (double e : {1e-6, kHighestKevPerU * ion.mass_u}) {
        EXPECT_TRUE(calc.accepts(e)) << e;
        const Stopping s = calc.at(e);
        EXPECT_TRUE(std::isfinite(s.electronic) && s.electronic > 0) << e;
        EXPECT_TRUE(std::isfinite(s.nuclear) && s.nuclear >= 0) << e;
      }
    }
  }
}

}  // namespace
}  // namespace velmor::stopping
