/*
 * Checks that unit_factor gives the multiplier from eV/(1E15 atoms/cm2) to each stopping unit code
 * from 1 to 8 for alpha particles in gold. It also checks that unit_factor refuses codes outside 1
 * to 8, and code 8 for a target of more than one element, with exact message texts.
 */
#include "stopping/stopping_units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmor::stopping {
namespace {

TEST(StoppingUnits, FactorsForGold) {
  const Ion alpha{2, 4.003};
  Target gold;
  gold.elements = {{79, 1, 196.967}};
  gold.density_g_cm3 = 19.311;
  // 19.311 × 6.02214076e23 / 196.967 gives about 5.904e22 atoms/cm3. Code 2 is this times 1e-22,
  // about 5.904, so 100 eV/(1E15 atoms/cm2) becomes the 590.4 checked below.
  const double atoms = 19.311 * 6.02214076e23 / 196.967;  // per cm3
  const struct {
    int code;
    double expected;  // value of 1 eV/(1E15 atoms/cm2)
  } cases[] = {
      {1, atoms * 1e-23},
      {2, atoms * 1e-22},
      {3, atoms * 1e-22},
      {4, 0.602214076 / 196.967},
      {5, 0.602214076 / 196.967},
      {6, 602.214076 / 196.967},
      {7, 1.0},
      {8, (4.003 + 196.967) * (std::pow(2, 0.23) + std::pow(79, 0.23)) / (8.462 * 2 * 79 * 4.003)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto f = unit_factor(c.code, alpha, gold);
    ASSERT_TRUE(f.ok()) << f.error();
    // The relative tolerance of 1e-12 demands the same formula, not merely a close value.
    EXPECT_NEAR(f.value(), c.expected, c.expected * 1e-12);
    EXPECT_FALSE(unit_name(c.code).empty());
  }
  EXPECT_NEAR(unit_factor(2, alpha, gold).value() * 100, 590.4, 0.1);  // the header's example
}

TEST(StoppingUnits, UnknownCodesAndReducedUnitsForCompoundsAreRefused) {
  Target water;
  water.elements = {{1, 2, 1.008}, {8, 1, 15.999}};
  const struct {
    int code;
    const char* message;
  } refused[] = {{0, "stopping unit code 0 is not one of 1 to 8"},
                 {9, "stopping unit code 9 is not one of 1 to 8"},
                 {8, "stopping unit code 8 (reduced units) needs a target of one element"}};
  for (const auto& c : refused) {
    // A default Ion suffices here, since every case is refused for its code or target.
    const auto factor = unit_factor(c.code, Ion{}, water);
    ASSERT_FALSE(factor.ok()) << c.code;
    EXPECT_EQ(factor.error(), c.message);
  }
  // Code 6, whose factor for gold uses only the atomic weight, is accepted for a compound.
  EXPECT_TRUE(unit_factor(6, Ion{}, water).ok());
  EXPECT_TRUE(unit_name(9).empty());
}

}  // namespace
}  // namespace velmor::stopping
