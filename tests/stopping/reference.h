// Comparison of the stopping model with a reference table of the form of
// tests/stopping/data/reference_visible.tsv (ion, target, energy_MeV,
// S_electronic, S_nuclear in MeV cm2/g, ...), shared by the accuracy test
// and the accuracy-report program.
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
  std::string cls;             // "protons in elements", ...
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

}  // namespace velmor::stopping::reference

#endif  // VELMOR_TESTS_STOPPING_REFERENCE_H_
