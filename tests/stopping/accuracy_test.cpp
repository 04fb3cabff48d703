// Every row of the reference table against the accuracy goals.
#include <gtest/gtest.h>

#include <cmath>

#include "reference.h"

namespace velmor::stopping::reference {
namespace {

TEST(Accuracy, EveryReferenceRowMeetsItsGoal) {
  std::string error;
  const auto rows = read_rows(VELMOR_REFERENCE_TABLE, error);
  ASSERT_TRUE(rows) << error;
  ASSERT_FALSE(rows->empty());
  for (const Row& row : *rows) {
    const auto c = compare(row, error);
    ASSERT_TRUE(c) << error;
    SCOPED_TRACE(row.ion + " in " + row.target + " at " + std::to_string(row.energy_mev) + " MeV");
    if (c->goal) {
      EXPECT_LE(std::fabs(c->electronic_deviation), *c->goal) << "electronic " << c->model_electronic
                                                             << " vs " << row.electronic;
    } else {
      // Outside the goal's energy range the model must still be sane.
      EXPECT_LE(std::fabs(c->electronic_deviation), 0.25);
    }
    if (c->nuclear_deviation) {
      EXPECT_LE(std::fabs(*c->nuclear_deviation), kNuclearGoal) << "nuclear " << c->model_nuclear
                                                                << " vs " << *row.nuclear;
    }
  }
}

}  // namespace
}  // namespace velmor::stopping::reference
