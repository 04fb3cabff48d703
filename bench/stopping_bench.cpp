// A thousand energies of a five-element compound, computed and formatted as
// the stopping table srmodule writes.
#include <benchmark/benchmark.h>

#include <string>

#include "stopping/table_writer.h"

namespace {

velmor::stopping::Deck five_element_deck() {
  velmor::stopping::Deck d;
  d.table_name = "bench";
  d.ion = {2, 4.003};
  d.target.elements = {{1, 8, 1.008}, {6, 10, 12.011}, {8, 4, 15.999}, {14, 1, 28.085}, {79, 1, 196.967}};
  d.element_names = {"H", "C", "O", "Si", "Au"};
  d.target.density_g_cm3 = 2.0;
  d.unit_code = 2;
  for (int i = 0; i < 1000; ++i) d.energies.push_back(5486.0 - i);
  return d;
}

void BM_ThousandEnergiesFiveElements(benchmark::State& state) {
  const velmor::stopping::Deck deck = five_element_deck();
  std::string table, error;
  for (auto _ : state) {
    velmor::stopping::format_table(deck, table, error);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_ThousandEnergiesFiveElements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
