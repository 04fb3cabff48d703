// The record layer's cost per table row against a plain C stdio loop doing the
// same reads and writes: one row read by the free-form read, one 73-byte log
// record, one 45-byte progress write to a redirected console.
//
// Run with standard output redirected, as the tool's progress line is when it
// is measured:  build/bench/record_io_bench --benchmark_out=/dev/stderr > /dev/null
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "recordio/record_io.h"

namespace {

// One batch's worth of rows per table; SetItemsProcessed multiplies the iteration count by it, so
// the reported rate is per row.
constexpr int kRows = 1000;
// Three blank-separated numbers ended by CR LF, which both readers must take as one row.
constexpr char kRow[] = "   5000.0000   9.950E+01  5.000E-01\r\n";
// The field widths 8+5+18+3+18+3+18 give the 73 bytes of one log record; BM_LogRecord_Stdio builds
// the same widths by hand.
constexpr recordio::FieldFormat kLogRecord{"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )"};
// A return, the text, a move to column 39, a six-wide percent and the sign; with the return in
// column 1 the text's 38 characters fill columns 2 to 39, so the number covers the text's trailing
// blank.
constexpr recordio::FieldFormat kProgress{"(A1,A,t39,F6.0,A)"};
constexpr std::string_view kProgressText = "             Percent Complete       : ";

std::string temp_path(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// A table of kRows rows, written once.
const std::string& table_path() {
  // Built on the first call only, then shared by both read benchmarks.
  static const std::string path = [] {
    std::string p = temp_path("velmor_bench_table.txt");
    std::FILE* f = std::fopen(p.c_str(), "wb");
    for (int i = 0; i < kRows; ++i) std::fputs(kRow, f);
    std::fclose(f);
    return p;
  }();
  return path;
}

void BM_ReadRow_RecordLayer(benchmark::State& state) {
  float energy = 0, electronic = 0, nuclear = 0;
  for (auto _ : state) {
    // The open, the 1000 reads and the close all sit inside the timed loop, as in
    // BM_ReadRow_Stdio, so the cost per row includes opening the file.
    if (recordio::open(12, table_path(), "old") != recordio::OpenOutcome::connected) {
      state.SkipWithError("open failed");
      break;
    }
    for (int i = 0; i < kRows; ++i) {
      // Stops early on any outcome but done.
      if (recordio::read_free(12, {energy, electronic, nuclear}) != recordio::ReadOutcome::done) break;
    }
    recordio::close(12);
    // Keeps the reads from being optimized away.
    benchmark::DoNotOptimize(energy + electronic + nuclear);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadRow_RecordLayer);

void BM_ReadRow_Stdio(benchmark::State& state) {
  float energy = 0, electronic = 0, nuclear = 0;
  char line[256];
  for (auto _ : state) {
    std::FILE* f = std::fopen(table_path().c_str(), "rb");
    for (int i = 0; i < kRows && std::fgets(line, sizeof line, f); ++i) {
      std::sscanf(line, "%f %f %f", &energy, &electronic, &nuclear);
    }
    std::fclose(f);
    benchmark::DoNotOptimize(energy + electronic + nuclear);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadRow_Stdio);

void BM_LogRecord_RecordLayer(benchmark::State& state) {
  const std::string path = temp_path("velmor_bench_log.txt");
  // Opened once, outside the loop, so only the writes are timed.
  if (recordio::open(38, path, "replace") != recordio::OpenOutcome::connected) {
    state.SkipWithError("open failed");
    return;
  }
  std::int32_t row = 0;
  float thickness = 0.0f;
  for (auto _ : state) {
    ++row;
    thickness += 0.01f;
    // row % 1000 + 1 runs from 1 to 1000 while the energy falls from 5000 with it, like the
    // records of one batch.
    recordio::write_formatted(
        38, kLogRecord, {row, std::int32_t{row % 1000 + 1}, 5000.0f - float(row % 1000), 100.0f, thickness});
  }
  recordio::close(38);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogRecord_RecordLayer);

void BM_LogRecord_Stdio(benchmark::State& state) {
  const std::string path = temp_path("velmor_bench_log_stdio.txt");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  int row = 0;
  float thickness = 0.0f;
  char record[128];
  for (auto _ : state) {
    ++row;
    thickness += 0.01f;
    // %17.0f followed by a literal point fills the 18 characters of F18.0: 4999 gives 13 blanks,
    // 4999 and the point.
    const int n =
        std::snprintf(record, sizeof record, "%8d%5d%17.0f.   %18.4f   %18.4f\r\n", row, row % 1000 + 1,
                      double(5000.0f - float(row % 1000)), 100.0, double(thickness));
    std::fwrite(record, 1, std::size_t(n), f);
  }
  std::fclose(f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogRecord_Stdio);

void BM_Progress_RecordLayer(benchmark::State& state) {
  std::int32_t ss = 0;
  for (auto _ : state) {
    // ss % 1000 / 1000 * 100 cycles from 0 to 99.9; ss = 537 gives 53.7.
    const float percent = float(static_cast<long double>(ss++ % 1000) / 1000.0L * 100.0L);
    recordio::write_formatted(recordio::kConsoleOutput, kProgress, {"\r", kProgressText, percent, "%"},
                              recordio::Advance::no);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Progress_RecordLayer);

void BM_Progress_Stdio(benchmark::State& state) {
  int ss = 0;
  char record[64];
  for (auto _ : state) {
    const float percent = float(static_cast<long double>(ss++ % 1000) / 1000.0L * 100.0L);
    // A return, the first 37 characters of the text (its trailing blank dropped), a five-wide
    // number and a point make 45 bytes; 53.7 gives "   54." before the sign.
    const int n =
        std::snprintf(record, sizeof record, "\r%.37s%5.0f.%%", kProgressText.data(), double(percent));
    std::fwrite(record, 1, std::size_t(n), stdout);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Progress_Stdio);

}  // namespace

BENCHMARK_MAIN();
