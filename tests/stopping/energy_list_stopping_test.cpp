#include "stopping/energy_list_stopping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "stopping/element_data.h"
#include "stopping/nuclear_stopping.h"

namespace velmor::stopping {
namespace {

// Every value within 1E-6 of the model's own at the same energy.
void expect_close_to_model(const StoppingCalculator& calculator, const std::vector<double>& energies) {
  std::vector<Stopping> out;
  stopping_at_energies(calculator, energies, out);
  ASSERT_EQ(out.size(), energies.size());
  for (std::size_t i = 0; i < energies.size(); ++i) {
    const Stopping exact = calculator.at(energies[i]);
    ASSERT_NEAR(out[i].electronic, exact.electronic, 1e-6 * std::fabs(exact.electronic))
        << energies[i] << " keV";
    ASSERT_NEAR(out[i].nuclear, exact.nuclear, 1e-6 * std::fabs(exact.nuclear)) << energies[i] << " keV";
  }
}

std::vector<double> falling_list(double from, int count = 1000, double step = 1.0) {
  std::vector<double> list;
  for (int i = 0; i < count && from - i * step > 0; ++i) list.push_back(from - i * step);
  return list;
}

// 1000 energies spread evenly in ln E over a factor of two.
std::vector<double> octave(double from) {
  std::vector<double> list;
  for (int i = 0; i < 1000; ++i) list.push_back(from * std::exp2(i / 1000.0));
  return list;
}

const Ion kIons[] = {{1, 1.007276}, {2, 4.001506}, {3, 7.016},  {6, 12.0},
                     {18, 39.962},  {54, 131.904}, {92, 238.05}};

// Dense lists everywhere from 1 keV to 1 GeV, in every element, for ions from
// hydrogen to uranium: the model's joins, the effective charge's switch and
// the nuclear formula's step all lie somewhere in there.
TEST(EnergyListStopping, EveryElementEveryIonEveryEnergyWithinOnePpmOfTheModel) {
  for (const Ion& ion : kIons) {
    for (int z = 1; z <= 92; ++z) {
      SCOPED_TRACE("ion Z=" + std::to_string(ion.z) + " in Z=" + std::to_string(z));
      Target target;
      target.elements = {{z, 1, find_element(z)->atomic_weight_u}};
      const StoppingCalculator calculator(ion, target);
      for (double from = 1.0; from < 1e6; from *= 2) expect_close_to_model(calculator, octave(from));
      for (double from : {1000.0, 5486.0, 30000.0}) expect_close_to_model(calculator, falling_list(from));
    }
  }
}

TEST(EnergyListStopping, CompoundsWithTheCompoundCorrection) {
  Target compound;
  compound.elements = {{1, 8, 1.008}, {6, 10, 12.011}, {8, 4, 15.999}, {14, 1, 28.085}, {79, 1, 196.967}};
  compound.compound_correction = 0.93;
  for (const Ion& ion : kIons) {
    SCOPED_TRACE(ion.z);
    const StoppingCalculator calculator(ion, compound);
    for (double from = 1.0; from < 1e6; from *= 2) expect_close_to_model(calculator, octave(from));
  }
}

// A list straddling the ZBL formula's step (1% at reduced energy 30) must
// not smooth it away.
TEST(EnergyListStopping, TheNuclearStepIsKept) {
  const Ion ion{1, 1.007276};
  Target gold;
  gold.elements = {{79, 1, 196.967}};
  const double step_kev = 30.0 / zbl_reduced_energy(Collision{1, 1.007276, 79, 196.967}, 1.0);
  std::vector<double> list;
  for (int i = -500; i < 500; ++i) list.push_back(step_kev * (1 + i * 1e-5));
  expect_close_to_model(StoppingCalculator(ion, gold), list);
}

TEST(EnergyListStopping, DenseListsTakeFarFewerModelRunsThanRows) {
  Target compound;
  compound.elements = {{1, 8, 1.008}, {6, 10, 12.011}, {8, 4, 15.999}, {14, 1, 28.085}, {79, 1, 196.967}};
  const StoppingCalculator calculator({2, 4.003}, compound);
  std::vector<Stopping> out;
  EXPECT_LT(stopping_at_energies(calculator, falling_list(5486.0), out), 100u);
  // A sparse list gains nothing from a grid: each row is worked out once.
  const std::vector<double> sparse = {10, 100, 1000, 10000, 100000};
  EXPECT_EQ(stopping_at_energies(calculator, sparse, out), sparse.size());
}

TEST(EnergyListStopping, AnyOrderAndOddEnergies) {
  Target water;
  water.elements = {{1, 2, 1.008}, {8, 1, 15.999}};
  const StoppingCalculator calculator({1, 1.007276}, water);
  std::vector<double> shuffled = falling_list(2000.0);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  expect_close_to_model(calculator, shuffled);

  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> odd = falling_list(100.0, 50);
  odd.insert(odd.begin() + 10, {0.0, -5.0, 1e-300, 1e300, inf});
  std::vector<Stopping> out;
  stopping_at_energies(calculator, odd, out);
  ASSERT_EQ(out.size(), odd.size());
  // Worked out directly, bit for bit (NaN included: the model has no
  // answer at 1E+300 keV either).
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (std::size_t i = 0; i < odd.size(); ++i) {
    const Stopping exact = calculator.at(odd[i]);
    EXPECT_TRUE(same(out[i].electronic, exact.electronic)) << odd[i];
    EXPECT_TRUE(same(out[i].nuclear, exact.nuclear)) << odd[i];
  }
  EXPECT_EQ(out[10].electronic, 0.0);  // zero energy: no stopping

  EXPECT_EQ(stopping_at_energies(calculator, std::vector<double>{}, out), 0u);
  EXPECT_TRUE(out.empty());
}

// Rows come one by one in the list's order, each as the list of results
// has it, and a sink that says stop gets no further row.
TEST(EnergyListStopping, RowsAreVisitedInOrderUntilTheSinkStops) {
  Target gold;
  gold.elements = {{79, 1, 196.967}};
  const StoppingCalculator calculator({2, 4.003}, gold);
  const std::vector<double> energies = falling_list(5486.0);
  std::vector<Stopping> all;
  stopping_at_energies(calculator, energies, all);
  for (const std::size_t stop_at : {std::size_t{0}, std::size_t{1}, std::size_t{500}, energies.size() - 1,
                                    energies.size()}) {
    SCOPED_TRACE(stop_at);
    std::vector<std::size_t> seen;
    for_each_stopping_row(calculator, energies, [&](std::size_t i, const Stopping& s) {
      EXPECT_EQ(s.electronic, all[i].electronic) << i;
      EXPECT_EQ(s.nuclear, all[i].nuclear) << i;
      seen.push_back(i);
      return i != stop_at;
    });
    ASSERT_EQ(seen.size(), std::min(stop_at + 1, energies.size()));
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i);
  }
}

}  // namespace
}  // namespace velmor::stopping
