/*
 * Tests the single-precision arithmetic of the thickness integration. This covers the step for
 * each row, the start state, the expected row count and the percent shown, the checks that end or
 * continue a batch, the next batch's first energy, the stop for a batch that would repeat itself,
 * and the guards on table rows and stopping values. The cases trace zero, negative, infinite and
 * NaN inputs through each function. The expected values take one energy step as 1 keV: row 1 of a
 * 5000 keV beam ends at 4999.
 */
#include "tool/integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace velmor {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Equal as floats, where two NaNs count as equal.
bool same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Each beam in these tests uses the tool's own kEnergyStep, so the step is never a test input.
Beam beam(float projectile, float exit) { return Beam{projectile, exit, kEnergyStep}; }

struct RowCase {
  const char* name;
  Beam beam;
  std::int32_t row_number;
  float thickness_before;
  float electronic, nuclear;
  // The energy after the row, the total stopping, and the thickness after the row, compared in
  // that order.
  RowStep expected;
};

class RowSteps : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowSteps, EnergyStoppingAndThickness) {
  const RowCase& c = GetParam();
  // row_step takes the run's row number and the thickness so far, and returns the thickness with
  // this row's step added.
  const RowStep step = row_step(c.beam, c.row_number, c.thickness_before, c.electronic, c.nuclear);
  // same() lets an expected NaN match. The streamed value shows the actual result when a case
  // fails.
  EXPECT_TRUE(same(step.energy_after_row, c.expected.energy_after_row)) << step.energy_after_row;
  EXPECT_TRUE(same(step.stopping, c.expected.stopping)) << step.stopping;
  EXPECT_TRUE(same(step.thickness, c.expected.thickness)) << step.thickness;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowSteps,
    ::testing::Values(
        // 1 / 100 is stored as 0.0099999998 before it is added.
        RowCase{"FirstRow", beam(5000, 4000), 1, 0.0f, 99.5f, 0.5f, {4999.0f, 100.0f, 0.0099999998f}},
        RowCase{"LaterRow", beam(5000, 4000), 500, 4.99f, 99.5f, 0.5f, {4500.0f, 100.0f, 5.0f}},
        // The energy after the row counts from the projectile energy, not
        // from the row's own energy.
        RowCase{"HalfKeVProjectile",
                beam(5000.5f, 4999),
                2,
                0.01f,
                99.5f,
                0.5f,
                {4998.5f, 100.0f, 0.0199999996f}},
        // The sum of the stopping values is stored before it divides.
        RowCase{"StoppingSumRounded",
                beam(5000, 4000),
                1,
                0.0f,
                16777216.0f,
                1.0f,
                {4999.0f, 16777216.0f, 5.96046448e-08f}},
        RowCase{"ZeroStopping", beam(5000, 4990), 3, 0.02f, 0.0f, 0.0f, {4997.0f, 0.0f, kInf}},
        RowCase{"InfiniteStaysInfinite", beam(5000, 4990), 4, kInf, 99.5f, 0.5f, {4996.0f, 100.0f, kInf}},
        RowCase{"NotANumberStopping", beam(5000, 4998), 1, 0.0f, kNaN, kNaN, {4999.0f, kNaN, kNaN}},
        // 1e-09 keV/um: a step of a thousand million micrometres.
        RowCase{"TinyStopping", beam(5000, 5000), 1, 0.0f, 1.0e-09f, 0.0f, {4999.0f, 1.0e-09f, 1.0e+09f}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// Every step rounds to single precision: worked example 1 sums 1000 steps of
// 0.0099999998 to 10.0001335, not 10.
TEST(RowSteps, ThousandStepsSumInSinglePrecision) {
  // A 1000 keV span holds 1000 rows, each given a stopping of 99.5 + 0.5 = 100.
  const Beam b = beam(5000, 4000);
  float thickness = 0.0f;
  for (std::int32_t row = 1; row <= 1000; ++row) {
    // Each row's result feeds the next row, so the rounding of every addition carries forward.
    thickness = row_step(b, row, thickness, 99.5f, 0.5f).thickness;
  }
  EXPECT_EQ(thickness, 10.0001335f);
}

TEST(StartOfIntegration, NothingLostYet) {
  // Before any row, the energy after the row is the projectile energy itself, with no thickness
  // and no rows.
  const Integration start = start_of_integration(beam(5000, 4000));
  EXPECT_EQ(start.energy_after_row, 5000.0f);
  EXPECT_EQ(start.thickness, 0.0f);
  EXPECT_EQ(start.rows_integrated, 0);
}

struct ExpectedCase {
  const char* name;
  Beam beam;
  std::int32_t rows;
};

class RowsExpected : public ::testing::TestWithParam<ExpectedCase> {};

TEST_P(RowsExpected, WholeStepsTruncatedTowardZero) {
  // rows_expected is the energy span in steps, truncated toward zero. A span of 999.5 gives 999
  // and a span of -0.5 gives 0. An exit above the projectile gives a negative count, and an
  // infinite projectile is expected to give the int32 minimum.
  EXPECT_EQ(rows_expected(GetParam().beam), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Progress, RowsExpected,
                         ::testing::Values(ExpectedCase{"WholeSteps", beam(5000, 4000), 1000},
                                           ExpectedCase{"HalfAStepOver", beam(5000, 4000.5f), 999},
                                           ExpectedCase{"LessThanOneStep", beam(5000, 4999.5f), 0},
                                           ExpectedCase{"ExitAboveProjectile", beam(4000, 5000), -1000},
                                           ExpectedCase{"ExitHalfAStepAbove", beam(5000, 5000.5f), 0},
                                           ExpectedCase{"InfiniteProjectile", beam(kInf, 4000),
                                                        std::numeric_limits<std::int32_t>::min()}),
                         [](const ::testing::TestParamInfo<ExpectedCase>& info) { return info.param.name; });

struct PercentCase {
  const char* name;
  std::int32_t shown, expected;
  float percent;
};

class PercentComplete : public ::testing::TestWithParam<PercentCase> {};

// percent_complete divides the counts as floats and gives a percent value: 499 of 1000 is 49.9.
TEST_P(PercentComplete, FloatingDivisionOfTheCounts) {
  const PercentCase& c = GetParam();
  const float percent = percent_complete(c.shown, c.expected);
  EXPECT_TRUE(same(percent, c.percent)) << percent;
}

// A zero expected count gives NaN for 0 rows and inf for 1 row. A negative expected count gives a
// negative percent, and counts past the expected one go above 100.
INSTANTIATE_TEST_SUITE_P(
    Progress, PercentComplete,
    ::testing::Values(PercentCase{"FirstRow", 0, 1000, 0.0f},
                      // Not an integer division: 499 / 1000 is not 0.
                      PercentCase{"Row500", 499, 1000, 49.9f}, PercentCase{"LastRow", 999, 1000, 99.9f},
                      PercentCase{"PastTheEnd", 2500, 2000, 125.0f}, PercentCase{"ZeroOfZero", 0, 0, kNaN},
                      PercentCase{"SomeOfZero", 1, 0, kInf}, PercentCase{"NegativeExpected", 3, -1000, -0.3f},
                      // The count is a float first: 2^24 + 1 rows count as 2^24.
                      PercentCase{"CountRoundedToFloat", 16777217, 16777216, 100.0f}),
    [](const ::testing::TestParamInfo<PercentCase>& info) { return info.param.name; });

struct CheckCase {
  const char* name;
  Beam beam;
  float energy_after_row;
  bool exit_passed;
  bool further_batch;
};

class BatchChecks : public ::testing::TestWithParam<CheckCase> {};

// exit_passed is true when the energy after the row is below the exit energy. needs_further_batch
// is true when that energy is more than one step above the exit energy.
TEST_P(BatchChecks, ExitAndContinuation) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(exit_passed(c.beam, c.energy_after_row), c.exit_passed);
  EXPECT_EQ(needs_further_batch(c.beam, c.energy_after_row), c.further_batch);
}

// NaN compares false both ways, so it neither passes the exit nor asks for a further batch. An
// infinite energy is always more than a step above a finite exit.
INSTANTIATE_TEST_SUITE_P(
    Batches, BatchChecks,
    ::testing::Values(CheckCase{"ExitReachedExactly", beam(5000, 4000), 4000, false, false},
                      CheckCase{"ExitPassed", beam(5000, 4000.5f), 4000, true, false},
                      // 4000 - 3999 = 1 is not greater than one step.
                      CheckCase{"OneStepLeft", beam(5000, 3999), 4000, false, false},
                      CheckCase{"OneAndAHalfStepsLeft", beam(5000, 3998.5f), 4000, false, true},
                      CheckCase{"FarFromTheExit", beam(5000, 2500), 4000, false, true},
                      // A first batch without a row: the projectile energy is compared.
                      CheckCase{"NoRowExitAbove", beam(4000, 5000), 4000, true, false},
                      CheckCase{"NotANumber", beam(5000, 4000), kNaN, false, false},
                      CheckCase{"InfiniteEnergy", beam(kInf, 4000), kInf, false, true},
                      // 1 - (-2^-30) is 1 + 2^-30 > 1 in long double; rounded to float it
                      // would be 1, not greater.
                      CheckCase{"UnroundedDifference", beam(5000, -9.31322575e-10f), 1.0f, false, true}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(NextBatch, StartsOneKeVBelowTheLastRow) {
  // The next batch starts one step below the energy of the last row read: 4001 gives 4000.
  EXPECT_EQ(next_batch_energy(4001.0f), 4000.0f);
  EXPECT_EQ(next_batch_energy(3991.5f), 3990.5f);
  // Rounded once when stored: 2^24 + 1 is not a float.
  EXPECT_EQ(next_batch_energy(16777218.0f), 16777216.0f);
  // Subtracting a step from inf leaves inf.
  EXPECT_EQ(next_batch_energy(kInf), kInf);
}

struct RepeatCase {
  const char* name;
  std::int32_t rows_in_batch;
  float first_energy, next_first_energy;
  bool repeats;
};

class RepeatingBatches : public ::testing::TestWithParam<RepeatCase> {};

// A batch counts as repeating itself unless it integrated at least one row and the next first
// energy is strictly lower than this one's.
TEST_P(RepeatingBatches, StopWhereNothingWouldChange) {
  const RepeatCase& c = GetParam();
  EXPECT_EQ(batch_repeats_itself(c.rows_in_batch, c.first_energy, c.next_first_energy), c.repeats);
}

// With NaN as the next start, "lower" is false, so the run stops rather than looping. An equal
// start, even an infinite one, also counts as a repeat.
INSTANTIATE_TEST_SUITE_P(Batches, RepeatingBatches,
                         ::testing::Values(RepeatCase{"RowsAndLower", 1000, 5000, 4000, false},
                                           RepeatCase{"NoRow", 0, 5000, 4000, true},
                                           // Rows in rising order: still lower than the batch before.
                                           RepeatCase{"RisingRowsStillLower", 1000, 5000, 4999, false},
                                           RepeatCase{"SameStart", 1000, kInf, kInf, true},
                                           RepeatCase{"HigherStart", 10, 4000, 4500, true},
                                           RepeatCase{"NotANumberStart", 10, 4000, kNaN, true}),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

// A table row's step: row_step's bit for bit above 0 keV; at 0 keV or below
// the same energy and stopping, the thickness as it was.
struct TableRowCase {
  const char* name;
  float row_energy;
  float electronic, nuclear;
  bool adds;
};

class TableRowSteps : public ::testing::TestWithParam<TableRowCase> {};

// Row number 7 and a thickness of 3.5 stand for a batch partway through. Only whether the step is
// added depends on the row's energy.
TEST_P(TableRowSteps, OnlyRowsAboveZeroAddTheirStep) {
  const TableRowCase& c = GetParam();
  const Beam b = beam(500, 0);
  const RowStep plain = row_step(b, 7, 3.5f, c.electronic, c.nuclear);
  const RowStep step = table_row_step(b, 7, 3.5f, c.row_energy, c.electronic, c.nuclear);
  EXPECT_TRUE(same(step.energy_after_row, plain.energy_after_row));
  EXPECT_TRUE(same(step.stopping, plain.stopping));
  EXPECT_TRUE(same(step.thickness, c.adds ? plain.thickness : 3.5f)) << step.thickness;
  // row_adds_thickness is true only for energies strictly above zero. This excludes -0, because -0
  // > 0 is false, and excludes NaN.
  EXPECT_EQ(row_adds_thickness(c.row_energy), c.adds);
}

// Zero-energy and negative rows keep the previous thickness, so a zero stopping at 0 keV never
// puts an infinite step into the sum.
INSTANTIATE_TEST_SUITE_P(Rows, TableRowSteps,
                         ::testing::Values(TableRowCase{"AboveZero", 494.0f, 99.5f, 0.5f, true},
                                           TableRowCase{"JustAboveZero", 1.0e-30f, 99.5f, 0.5f, true},
                                           // S(0) = 0 would be an infinite step below zero energy.
                                           TableRowCase{"ZeroWithZeroStopping", 0.0f, 0.0f, 0.0f, false},
                                           TableRowCase{"MinusZero", -0.0f, 99.5f, 0.5f, false},
                                           TableRowCase{"BelowZero", -1.0f, 99.5f, 0.5f, false},
                                           TableRowCase{"NotANumberEnergy", kNaN, 99.5f, 0.5f, false}),
                         [](const ::testing::TestParamInfo<TableRowCase>& info) { return info.param.name; });

TEST(StoppingDividesAStep, PositiveAndFiniteOnly) {
  // Only a positive, finite total stopping divides a step into a thickness.
  EXPECT_TRUE(stopping_divides_a_step(100.0f));
  EXPECT_TRUE(stopping_divides_a_step(1.0e-40f));  // subnormal, still a thickness
  // Both zeros, negatives, both infinities and NaN are refused.
  for (const float bad : {0.0f, -0.0f, -0.5f, kInf, -kInf, kNaN}) {
    EXPECT_FALSE(stopping_divides_a_step(bad)) << bad;
  }
}

// A batch lists energies only when its first energy is at or above the exit energy. A first energy
// of 4000 against an exit of 5000, or 3999 against 4000, lists none.
TEST(BatchListsEnergies, DownFromTheFirstNeverBelowTheExit) {
  EXPECT_TRUE(batch_lists_energies(beam(5000, 4999), 5000.0f));
  EXPECT_TRUE(batch_lists_energies(beam(5000, 5000), 5000.0f));
  EXPECT_FALSE(batch_lists_energies(beam(4000, 5000), 4000.0f));
  EXPECT_FALSE(batch_lists_energies(beam(5000, 4000), 3999.0f));
}

}  // namespace
}  // namespace velmor
