// Comparison of the stopping model with reference tables of the form of
// tests/stopping/data/reference_visible.tsv (ion, target, energy_MeV,
// S_electronic, S_nuclear in MeV cm2/g, ...), shared by the accuracy test
// and the accuracy-report program.
//
// Targets: elements by symbol ("Graphite" is carbon), and the compounds
// H2O_liquid, Mylar, Polyethylene, Kapton and Air_dry (NIST compositions).
// Classes and goals (|model/reference - 1| of the electronic stopping):
//   protons in elements       50 keV to 100 MeV: 2%; below 50 keV: 5%
//   alphas in elements        0.3 to 8 MeV: 3%
//   heavy ions in elements    1 to 30 MeV/u: 5%; 0.1 to 1 MeV/u: 10%
//   compounds                 0.5 MeV/u and above: 5%
//   nuclear stopping          15%
// A row outside every range carries no goal.
#ifndef VELMOR_TESTS_STOPPING_REFERENCE_H_
#define VELMOR_TESTS_STOPPING_REFERENCE_H_

#include <optional>
#include <string>
#include <vector>

namespace velmor::stopping::reference {

struct Row {
  std::string ion, target;
  double energy_mev = 0;
  double electronic = 0;
  std::optional<double> nuclear;
};

struct Comparison {
  Row row;
  std::string cls;              // "protons in elements", ...
  double model_electronic = 0;  // MeV cm2/g
  double model_nuclear = 0;
  double electronic_deviation = 0;  // relative, model/reference - 1
  std::optional<double> nuclear_deviation;
  std::optional<double> goal;  // allowed |deviation| of the electronic value; none outside the goal's range
};

// Nothing when the file cannot be read; rows it cannot use are an error text.
std::optional<std::vector<Row>> read_rows(const std::string& path, std::string& error);
std::optional<Comparison> compare(const Row& row, std::string& error);

inline constexpr double kNuclearGoal = 0.15;

// The visible tables, in tests/stopping/data/.
inline constexpr const char* kVisibleTables[] = {"reference_visible.tsv", "reference_more_visible.tsv"};

}  // namespace velmor::stopping::reference

#endif  // VELMOR_TESTS_STOPPING_REFERENCE_H_
