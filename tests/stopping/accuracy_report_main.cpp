// Prints the model's deviation from a reference table, row by row, and the
// worst case per class. Usage: accuracy-report [reference.tsv]
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "reference.h"

int main(int argc, char** argv) {
  using namespace velmor::stopping::reference;
  const std::string path = argc > 1 ? argv[1] : VELMOR_REFERENCE_TABLE;
  std::string error;
  const auto rows = read_rows(path, error);
  if (!rows) {
    std::fprintf(stderr, "accuracy-report: %s\n", error.c_str());
    return 1;
  }
  struct Worst {
    double dev = 0;
    std::string where;
  };
  std::map<std::string, Worst> worst;
  Worst worst_nuclear;
  int failures = 0;
  std::printf("%-6s %-11s %9s %12s %12s %8s %6s %8s\n", "ion", "target", "E(MeV)", "ref Se",
              "model Se", "dev Se", "goal", "dev Sn");
  for (const Row& row : *rows) {
    const auto c = compare(row, error);
    if (!c) {
      std::fprintf(stderr, "accuracy-report: %s\n", error.c_str());
      return 1;
    }
    const bool over = c->goal && std::fabs(c->electronic_deviation) > *c->goal;
    const bool nuclear_over = c->nuclear_deviation && std::fabs(*c->nuclear_deviation) > kNuclearGoal;
    failures += over + nuclear_over;
    char goal[16] = "-";
    if (c->goal) std::snprintf(goal, sizeof goal, "%.0f%%", *c->goal * 100);
    char nuc[16] = "-";
    if (c->nuclear_deviation) std::snprintf(nuc, sizeof nuc, "%+.2f%%", *c->nuclear_deviation * 100);
    std::printf("%-6s %-11s %9g %12.5g %12.5g %+7.2f%% %6s %8s%s\n", row.ion.c_str(),
                row.target.c_str(), row.energy_mev, row.electronic, c->model_electronic,
                c->electronic_deviation * 100, goal, nuc, over || nuclear_over ? "  OVER GOAL" : "");
    const std::string where = row.ion + " in " + row.target + " at " + std::to_string(row.energy_mev) + " MeV";
    Worst& w = worst[c->cls + (c->goal ? "" : " (outside the goal's range)")];
    if (std::fabs(c->electronic_deviation) >= std::fabs(w.dev)) w = {c->electronic_deviation, where};
    if (c->nuclear_deviation && std::fabs(*c->nuclear_deviation) >= std::fabs(worst_nuclear.dev)) {
      worst_nuclear = {*c->nuclear_deviation, where};
    }
  }
  std::printf("\nWorst electronic deviation per class:\n");
  for (const auto& [cls, w] : worst) std::printf("  %-45s %+7.2f%%  (%s)\n", cls.c_str(), w.dev * 100, w.where.c_str());
  std::printf("Worst nuclear deviation: %+.2f%% (%s)\n", worst_nuclear.dev * 100, worst_nuclear.where.c_str());
  std::printf("%d value(s) outside the goals\n", failures);
  return failures == 0 ? 0 : 2;
}
