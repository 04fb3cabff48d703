// Every row of the visible reference tables against the accuracy goals.
#include <gtest/gtest.h>

#include <cmath>

#include "reference.h"

namespace velmor::stopping::reference {
namespace {

class Accuracy : public testing::TestWithParam<const char*> {};

TEST_P(Accuracy, EveryReferenceRowMeetsItsGoal) {
  std::string error;
  const auto rows = read_rows(std::string(VELMOR_REFERENCE_DIR) + "/" + GetParam(), error);
  ASSERT_TRUE(rows) << error;
  ASSERT_FALSE(rows->empty());
  for (const Row& row : *rows) {
    const auto c = compare(row, error);
    ASSERT_TRUE(c) << error;
    SCOPED_TRACE(row.ion + " in " + row.target + " at " + std::to_string(row.energy_mev) + " MeV");
    if (c->goal) {
      EXPECT_LE(std::fabs(c->electronic_deviation), *c->goal)
          << "electronic " << c->model_electronic << " vs " << row.electronic;
    } else {
      // Outside the goal's energy range the model must still be sane.
      EXPECT_LE(std::fabs(c->electronic_deviation), 0.25)
          << "electronic " << c->model_electronic << " vs " << row.electronic;
    }
    if (c->nuclear_deviation) {
      EXPECT_LE(std::fabs(*c->nuclear_deviation), kNuclearGoal)
          << "nuclear " << c->model_nuclear << " vs " << *row.nuclear;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(VisibleTables, Accuracy, testing::ValuesIn(kVisibleTables));

}  // namespace
}  // namespace velmor::stopping::reference
