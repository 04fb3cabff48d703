// The proton and helium models across their joins, in every element.
#include "stopping/electronic_stopping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmor::stopping {
namespace {

double proton_at_mev(const ElectronicModel& m, double mev) { return m.proton(mev * 1000.0 / kProtonMassU); }

// Log-log slope of the proton stopping, from a +-1% step.
double proton_slope(const ElectronicModel& m, double mev) {
  return std::log(proton_at_mev(m, mev * 1.01) / proton_at_mev(m, mev / 1.01)) / std::log(1.01 * 1.01);
}

TEST(ElectronicStopping, ProtonCurveHasNoKinkInAnyElement) {
  // Above the stopping maximum the true curve bends gently: between
  // energies 3% apart the log-log slope moves by a hundredth at most (the
  // ICRU 49 fit of bismuth at 0.3 MeV: 0.016); a join continuous in value
  // only moves it by tenths at its ends.
  for (int z = 1; z <= 92; ++z) {
    SCOPED_TRACE(z);
    const ElectronicModel m(z);
    double previous = proton_slope(m, 0.3);
    for (double mev = 0.3 * 1.03; mev <= 100.0; mev *= 1.03) {
      const double slope = proton_slope(m, mev);
      ASSERT_NEAR(slope, previous, 0.02) << mev << " MeV";
      previous = slope;
    }
  }
}

TEST(ElectronicStopping, GraphiteAndBondedCarbonDifferNearTheMaximumOnly) {
  // Elemental carbon is graphite; carbon in a compound takes the ICRU 49
  // (amorphous) carbon row. The two part near the stopping maximum (8% at
  // 0.1 MeV) and meet where the Bethe formula holds.
  const ElectronicModel graphite(6), bonded(6, true);
  EXPECT_GT(proton_at_mev(graphite, 0.1) / proton_at_mev(bonded, 0.1), 1.05);
  for (double mev : {10.0, 30.0, 100.0}) {
    EXPECT_NEAR(proton_at_mev(graphite, mev) / proton_at_mev(bonded, mev), 1.0, 0.01) << mev << " MeV";
  }
  // Bonded carbon's curve is as free of kinks as every element's.
  double previous = proton_slope(bonded, 0.3);
  for (double mev = 0.3 * 1.03; mev <= 100.0; mev *= 1.03) {
    const double slope = proton_slope(bonded, mev);
    ASSERT_NEAR(slope, previous, 0.02) << mev << " MeV";
    previous = slope;
  }
  // Every other element is the same bound or not.
  for (int z : {1, 7, 8, 13, 79}) {
    EXPECT_EQ(proton_at_mev(ElectronicModel(z), 0.1), proton_at_mev(ElectronicModel(z, true), 0.1)) << z;
  }
}

TEST(ElectronicStopping, ProtonModelKeepsToTheIcru49FitUpToHalfAMegaelectronvolt) {
  // The fit is the tables themselves up to at least 0.3 MeV; a join that
  // starts too near the stopping maximum bulged 2 to 4% off it by 0.5 MeV
  // in the light elements.
  for (int z = 1; z <= 92; ++z) {
    SCOPED_TRACE(z);
    const ElectronicModel m(z);
    for (double mev = 0.01; mev <= 0.5; mev *= 1.05) {
      const double t = mev * 1000.0 / kProtonMassU;
      ASSERT_NEAR(m.proton(t) / m.icru49_proton(t), 1.0, 0.015) << mev << " MeV";
    }
  }
}

TEST(ElectronicStopping, FullChargeBetheScalesWithTheSquareOfTheCharge) {
  // Fast bare ions: the Barkas (z^3) and Bloch terms change the z^2 scaling
  // by a few per cent at most; the Bloch term counts the charge once.
  const struct {
    int z1;
    double mass_u;
    int target_z;
    double kev_per_u;
  } cases[] = {
      {2, 4.001506, 79, 15000}, {6, 12.0, 13, 30000},  {8, 16.0, 79, 30000},
      {10, 20.0, 14, 30000},    {18, 40.0, 29, 30000}, {18, 40.0, 79, 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Z1 " << c.z1 << " in Z2 " << c.target_z << " at " << c.kev_per_u
                                    << " keV/u");
    const ElectronicModel m(c.target_z);
    const double ratio =
        m.bethe(c.kev_per_u, c.z1, c.mass_u) / (c.z1 * c.z1 * m.bethe(c.kev_per_u, 1, kProtonMassU));
    EXPECT_NEAR(ratio, 1.0, 0.04);
  }
}

}  // namespace
}  // namespace velmor::stopping
