// Known values and properties of the stopping model beyond the reference file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stopping/effective_charge.h"
#include "stopping/electronic_stopping.h"
#include "stopping/element_data.h"
#include "stopping/nuclear_stopping.h"
#include "stopping/target.h"

namespace velmor::stopping {
namespace {

double mass_stopping(const Ion& ion, const Target& t, double kev) {
  return StoppingCalculator(ion, t).at(kev).electronic * 602.214076 / t.mean_mass_u();
}

TEST(Model, ProtonsInWaterByBraggAdditivity) {
  Target water;
  water.elements = {{1, 2, 1.008}, {8, 1, 15.999}};
  // NIST PSTAR, liquid water, MeV cm2/g.
  const struct { double mev, pstar; } cases[] = {{1, 260.8}, {10, 45.67}, {100, 7.289}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mev);
    EXPECT_NEAR(mass_stopping({1, 1.007276}, water, c.mev * 1000) / c.pstar, 1.0, 0.05);
  }
}

TEST(Model, JoinsAreContinuousInEveryElement) {
  for (int z = 1; z <= 92; ++z) {
    SCOPED_TRACE(z);
    const ElectronicModel m(z);
    // Across each join end, a 0.1% step in energy changes the stopping by
    // far less than 1%.
    for (double t : {m.proton_join().lower_t, m.proton_join().upper_t}) {
      EXPECT_NEAR(m.proton(t * 1.001) / m.proton(t * 0.999), 1.0, 0.01);
    }
    for (double t : {m.helium_join().lower_t, m.helium_join().upper_t}) {
      EXPECT_NEAR(m.helium(t * 1.001) / m.helium(t * 0.999), 1.0, 0.01);
    }
    // Positive and finite over the whole range.
    for (double t = 0.01; t < 1e6; t *= 1.5) {
      ASSERT_GT(m.proton(t), 0) << t;
      ASSERT_GT(m.helium(t), 0) << t;
    }
  }
}

TEST(Model, NuclearStoppingKnownValues) {
  const Collision p_al{1, 1.007276, 13, 26.9815384};
  // NIST PSTAR: 4.488 MeV cm2/g, 0.2011 eV/(1E15 atoms/cm2).
  EXPECT_NEAR(nuclear_stopping(p_al, 10.0) / 0.2011, 1.0, 0.15);
  EXPECT_EQ(nuclear_stopping(p_al, 0.0), 0.0);
  EXPECT_NEAR(zbl_reduced_nuclear(1.0), std::log(2.1383) / (2 * (1 + 0.01321 + 0.19593)), 1e-12);
  EXPECT_NEAR(zbl_reduced_nuclear(100.0), std::log(100.0) / 200.0, 1e-12);
}

TEST(Model, EffectiveCharge) {
  EXPECT_NEAR(hubert_bimbot_gauvin_charge(6, 13, 1.0), 0.862, 0.001);
  for (int z1 : {3, 6, 18, 54, 92}) {
    SCOPED_TRACE(z1);
    for (double t = 1; t < 1e6; t *= 3) {
      const double g = effective_charge_fraction(z1, 79, t);
      ASSERT_GE(g, 1.0 / z1);
      ASSERT_LE(g, 1.0);
    }
    if (z1 <= 18) {
      EXPECT_GT(effective_charge_fraction(z1, 13, 100000.0), 0.99);
    }
  }
}

TEST(Model, MissingChargeScales) {
  struct LowCase {
    int z1;
    double kev_per_u;
    double scale;
  };
  // Reduced velocity y = sqrt(E / 25 keV/u) / Z1^(2/3): 40Ar at 100 keV/u
  // is 0.29, at 350 keV/u 0.55; 14N at 1 MeV/u 1.73, 7Li at 70 keV/u 0.80.
  const LowCase low[] = {
      {18, 100.0, 1.0}, {18, 350.0, 1.0}, {7, 1000.0, kLowScaleFloor}, {7, 1e5, kLowScaleFloor},
  };
  for (const LowCase& c : low) {
    EXPECT_DOUBLE_EQ(low_velocity_missing_charge_scale(c.z1, c.kev_per_u), c.scale) << c.z1 << " " << c.kev_per_u;
  }
  const double between = low_velocity_missing_charge_scale(3, 70.0);
  EXPECT_LT(between, 1.0);
  EXPECT_GT(between, kLowScaleFloor);

  struct HighCase {
    int z1;
    int z2;
    double kev_per_u;
    double scale;
  };
  const HighCase high[] = {
      {18, 13, 1000.0, 1.0}, {18, 13, 3000.0, kHighScaleFloor}, {6, 79, 1e5, kHighScaleFloor},
      // Targets on Hubert et al.'s own or carbon's parameters keep theirs.
      {18, 1, 1e4, 1.0}, {18, 3, 1e4, 1.0}, {18, 4, 1e4, 1.0}, {18, 6, 1e4, 1.0},
      // Uranium at 5 MeV/u (y = 0.69) still carries dozens of electrons.
      {92, 79, 5000.0, 1.0}, {92, 79, 1e5, kHighScaleFloor},
  };
  for (const HighCase& c : high) {
    EXPECT_DOUBLE_EQ(high_velocity_missing_charge_scale(c.z1, c.z2, c.kev_per_u), c.scale)
        << c.z1 << " in " << c.z2 << " at " << c.kev_per_u;
  }
  for (const HighCase& between : {HighCase{18, 28, 1700.0, 0}, HighCase{92, 28, 15000.0, 0}}) {
    const double s = high_velocity_missing_charge_scale(between.z1, between.z2, between.kev_per_u);
    EXPECT_LT(s, 1.0);
    EXPECT_GT(s, kHighScaleFloor);
  }

  // Scaling the missing charge only ever raises a charge, and never past 1.
  for (int z1 : {3, 7, 18, 54, 92}) {
    for (int z2 : {1, 6, 13, 28, 79}) {
      for (double t = 10; t < 1e6; t *= 2) {
        SCOPED_TRACE(testing::Message() << z1 << " in " << z2 << " at " << t << " keV/u");
        const double low_charge = low_velocity_charge(z1, z2, t);
        ASSERT_GE(low_charge, std::min(1.0, zbl_effective_charge(z1, z2, t)) - 1e-12);
        ASSERT_LE(low_charge, 1.0);
        const double high_charge = high_velocity_charge(z1, z2, t);
        ASSERT_GE(high_charge, std::clamp(hubert_bimbot_gauvin_charge(z1, z2, t / 1000), 1.0 / z1, 1.0) - 1e-12);
        ASSERT_LE(high_charge, 1.0);
      }
    }
  }
}

TEST(Model, HeliumEffectiveChargeRisesToOne) {
  // ZBL's helium effective charge squared: 0.68 at 100 keV/u, rising
  // steadily from a screened ion at 1 keV/u; from 1 MeV/u within the
  // target term's 2.5% of a bare ion (2.2% in gold), and 1 at high velocity.
  EXPECT_NEAR(zbl_helium_effective_charge_squared(13, 100.0), 0.6787, 0.0005);
  for (int z2 : {1, 13, 79}) {
    SCOPED_TRACE(z2);
    double previous = zbl_helium_effective_charge_squared(z2, 1.0);
    EXPECT_GT(previous, 0.2);
    for (double t = 1.1; t < 1000.0; t *= 1.1) {
      const double g2 = zbl_helium_effective_charge_squared(z2, t);
      ASSERT_GT(g2, previous) << t << " keV/u";
      previous = g2;
    }
    for (double t = 1000.0; t < 1e6; t *= 1.5) {
      ASSERT_NEAR(zbl_helium_effective_charge_squared(z2, t), 1.0, 0.025) << t << " keV/u";
    }
    EXPECT_NEAR(zbl_helium_effective_charge_squared(z2, 1e6), 1.0, 1e-9);
  }
}

TEST(Model, HeavyIonsPassSmoothlyToTheFullChargeBethe) {
  // From 5 to 200 MeV/u the stopping of a heavy ion falls steadily, a 5%
  // step in energy taking off a few per cent, through the blend into the
  // full-charge Bethe formula (100 to 200 MeV/u).
  Target aluminium, gold;
  aluminium.elements = {{13, 1, 26.9815384}};
  gold.elements = {{79, 1, 196.966570}};
  const Ion ions[] = {{6, 12.0}, {8, 15.994915}, {10, 19.992440}, {18, 39.962383}};
  for (const Ion& ion : ions) {
    for (const Target* target : {&aluminium, &gold}) {
      SCOPED_TRACE(testing::Message() << "Z1 " << ion.z << " in Z2 " << target->elements[0].z);
      const StoppingCalculator calc(ion, *target);
      double previous = calc.at(5000.0 * ion.mass_u).electronic;
      for (double kev_per_u = 5000.0 * 1.05; kev_per_u <= 200000.0; kev_per_u *= 1.05) {
        const double s = calc.at(kev_per_u * ion.mass_u).electronic;
        ASSERT_LT(s / previous, 1.0) << kev_per_u << " keV/u";
        ASSERT_GT(s / previous, 0.95) << kev_per_u << " keV/u";
        previous = s;
      }
    }
  }
}

TEST(Model, ZeroEnergyGivesZeroStopping) {
  Target gold;
  gold.elements = {{79, 1, 196.967}};
  const Stopping s = StoppingCalculator({8, 16}, gold).at(0.0);
  EXPECT_EQ(s.electronic, 0.0);
  EXPECT_EQ(s.nuclear, 0.0);
}

}  // namespace
}  // namespace velmor::stopping
