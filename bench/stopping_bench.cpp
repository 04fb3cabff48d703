// The stand-in stopping module's work for one batch against the cost of
// starting it:
//
// - BM_ThousandEnergiesFiveElements: alpha particles in a five-element
//   compound, 1000 energies falling in 1 keV steps, computed and formatted as
//   the table srmodule writes;
// - BM_ThousandEnergiesFiveElementsWritten: the same, and the table written
//   under its name in a temporary folder, the way srmodule writes it;
// - BM_StartTheModule: srmodule started (the way the tool starts it) in an
//   empty folder, where it stops at once for want of SR.IN.
//
// At the end the table's cost is printed as a share of the start. The
// module's messages from the start case, and anything the benchmark library
// writes to standard error after that, go to srmodule-messages.txt in the
// temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "recordio/platform.h"
#include "stopping/table_writer.h"

namespace {

namespace fs = std::filesystem;

velmor::stopping::InputDeck five_element_deck() {
  velmor::stopping::InputDeck d;
  d.table_name = "bench";
  d.ion = {2, 4.003};
  d.target.elements = {{1, 8, 1.008}, {6, 10, 12.011}, {8, 4, 15.999}, {14, 1, 28.085}, {79, 1, 196.967}};
  d.element_names = {"H", "C", "O", "Si", "Au"};
  d.target.density_g_cm3 = 2.0;
  d.unit_code = 2;
  for (int i = 0; i < 1000; ++i) d.energies.push_back(5486.0 - i);
  return d;
}

fs::path bench_folder(const char* name) {
  const fs::path folder = fs::temp_directory_path() / "velmor_stopping_bench" / name;
  fs::create_directories(folder);
  return folder;
}

void BM_ThousandEnergiesFiveElements(benchmark::State& state) {
  const velmor::stopping::InputDeck deck = five_element_deck();
  std::string table;
  for (auto _ : state) {
    (void)velmor::stopping::format_table(deck, table);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_ThousandEnergiesFiveElements)->Unit(benchmark::kMicrosecond);

void BM_ThousandEnergiesFiveElementsWritten(benchmark::State& state) {
  velmor::stopping::InputDeck deck = five_element_deck();
  deck.table_name = (bench_folder("table") / "Helium in compound").string();
  std::string table;
  for (auto _ : state) {
    recordio::Status done = velmor::stopping::format_table(deck, table);
    if (done.ok()) done = velmor::stopping::write_file_atomically(deck.table_name, table);
    if (!done.ok()) {
      state.SkipWithError(done.error().c_str());
      break;
    }
  }
}
BENCHMARK(BM_ThousandEnergiesFiveElementsWritten)->Unit(benchmark::kMicrosecond);

void BM_StartTheModule(benchmark::State& state) {
  const std::optional<std::string> home = recordio::platform::current_directory();
  const fs::path empty = bench_folder("empty");
  for (const auto& entry : fs::directory_iterator(empty)) fs::remove_all(entry.path());
  static std::FILE* messages =
      std::freopen((empty.parent_path() / "srmodule-messages.txt").string().c_str(), "w", stderr);
  if (!home || messages == nullptr || !recordio::platform::change_directory(empty.string())) {
    state.SkipWithError("cannot prepare the empty folder");
    return;
  }
  const std::string command = "\"" VELMOR_SRMODULE "\"";
  for (auto _ : state) recordio::platform::run_command(command);
  recordio::platform::change_directory(*home);
}
BENCHMARK(BM_StartTheModule)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The console report, then the table's cost as a share of the start.
class ShareReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // One run, or the median of repetitions.
      const bool wanted = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
      if (wanted && !run.error_occurred) {
        microseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto start = microseconds_.find("BM_StartTheModule");
    if (start == microseconds_.end()) return;
    for (const char* name : {"BM_ThousandEnergiesFiveElements", "BM_ThousandEnergiesFiveElementsWritten"}) {
      const auto table = microseconds_.find(name);
      if (table == microseconds_.end()) continue;
      std::printf("%s: %.1f us = %.3f of the module's start (%.1f us)\n", name, table->second,
                  table->second / start->second, start->second);
    }
  }

 private:
  std::map<std::string, double> microseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ShareReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
