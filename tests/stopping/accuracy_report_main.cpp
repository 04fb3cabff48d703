// Prints the model's deviation from reference tables, row by row, and the
// worst case per class over all of them.
// Usage: accuracy-report [reference.tsv ...] (default: the visible tables).
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "reference.h"

// Exits 1 on the first table or row that cannot be read or compared, 2 when any value is over its
// goal, and 0 otherwise.
int main(int argc, char** argv) {
  using namespace velmor::stopping::reference;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) paths.emplace_back(argv[i]);
  // With no arguments, every visible table under the reference directory is used.
  if (paths.empty()) {
    for (const char* name : kVisibleTables) paths.push_back(std::string(VELMOR_REFERENCE_DIR) + "/" + name);
  }
  struct Worst {
    double dev = 0;
    std::string where;
  };
  std::map<std::string, Worst> worst;
  Worst worst_nuclear;
  int failures = 0;
  for (const std::string& path : paths) {
    std::string error;
    const auto rows = read_rows(path, error);
    if (!rows) {
      std::fprintf(stderr, "accuracy-report: %s\n", error.c_str());
      return 1;
    }
    // When there is no slash, npos + 1 wraps to 0 and the whole path is kept.
    const std::string file = path.substr(path.find_last_of("/\\") + 1);
    std::printf("%s\n%-6s %-13s %9s %12s %12s %8s %6s %8s\n", file.c_str(), "ion", "target", "E(MeV)",
                "ref Se", "model Se", "dev Se", "goal", "dev Sn");
    for (const Row& row : *rows) {
      const auto c = compare(row, error);
      if (!c) {
        std::fprintf(stderr, "accuracy-report: %s: %s\n", file.c_str(), error.c_str());
        return 1;
      }
      // A row with no goal never counts as over; the nuclear check runs only where the row has a
      // nuclear deviation.
      const bool over = c->goal && std::fabs(c->electronic_deviation) > *c->goal;
      const bool nuclear_over = c->nuclear_deviation && std::fabs(*c->nuclear_deviation) > kNuclearGoal;
      // The bools add as 0 or 1, so a single row can add two failures.
      failures += over + nuclear_over;
      char goal[16] = "-";
      if (c->goal) std::snprintf(goal, sizeof goal, "%.0f%%", *c->goal * 100);
      char nuc[16] = "-";
      if (c->nuclear_deviation) std::snprintf(nuc, sizeof nuc, "%+.2f%%", *c->nuclear_deviation * 100);
      std::printf("%-6s %-13s %9g %12.5g %12.5g %+7.2f%% %6s %8s%s\n", row.ion.c_str(), row.target.c_str(),
                  row.energy_mev, row.electronic, c->model_electronic, c->electronic_deviation * 100, goal,
                  nuc, over || nuclear_over ? "  OVER GOAL" : "");
      char energy[32];
      std::snprintf(energy, sizeof energy, "%g", row.energy_mev);
      const std::string where = row.ion + " in " + row.target + " at " + energy + " MeV (" + file + ")";
      // Rows without a goal are grouped under their class name plus " (no goal)", kept apart from
      // those with a goal.
      Worst& w = worst[c->cls + (c->goal ? "" : " (no goal)")];
      // Uses >= with a starting deviation of 0, so every class's first row is taken, and a later
      // row of equal size replaces an earlier one.
      if (std::fabs(c->electronic_deviation) >= std::fabs(w.dev)) w = {c->electronic_deviation, where};
      if (c->nuclear_deviation && std::fabs(*c->nuclear_deviation) >= std::fabs(worst_nuclear.dev)) {
        worst_nuclear = {*c->nuclear_deviation, where};
      }
    }
    std::printf("\n");
  }
  std::printf("Worst electronic deviation per class, over %zu table(s):\n", paths.size());
  for (const auto& [cls, w] : worst) {
    std::printf("  %-50s %+7.2f%%  %s\n", cls.c_str(), w.dev * 100, w.where.c_str());
  }
  // This line is printed even if no row had a nuclear value; it then shows +0.00% and an empty
  // location.
  std::printf("  %-50s %+7.2f%%  %s\n", "nuclear stopping", worst_nuclear.dev * 100,
              worst_nuclear.where.c_str());
  std::printf("%d value(s) outside the goals\n", failures);
  return failures == 0 ? 0 : 2;
}
