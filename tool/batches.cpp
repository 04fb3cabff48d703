#include "tool/batches.h"

#include <string>

#include "recordio/arithmetic.h"
#include "recordio/record_io.h"
#include "tool/deck.h"
#include "tool/driver.h"
#include "tool/units.h"

namespace velmor {

namespace {

using recordio::Advance;
using recordio::OpenOutcome;
using recordio::ReadOutcome;

constexpr recordio::FieldFormat kLogRecord{"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )"};
constexpr recordio::FieldFormat kProgress{"(A1,A,t39,F6.0,A)"};
constexpr int kAttempts = 10;
constexpr int kLeadingRecords = 4;
constexpr int kRowsPerAttempt = 1000;
constexpr float kNextBatchStep = 1.0f;  // keV, whatever the precision

enum class AttemptEnd { table_ended, rows_done, exit_passed };

void row_step(RunState& s) {
  using LD = long double;
  s.beamenergy_say = static_cast<float>(static_cast<LD>(s.beam_energy_incident) -
                                        static_cast<LD>(s.say) * s.precision);
  s.stoppower = static_cast<float>(static_cast<LD>(s.stoppower_el) + s.stoppower_nuc);
  s.deltathickness = static_cast<float>(static_cast<LD>(s.precision) / s.stoppower);
  s.thickness = static_cast<float>(static_cast<LD>(s.thickness) + s.deltathickness);
  s.say = s.say + 1;
  s.nr = recordio::to_integer((static_cast<LD>(s.beam_energy_incident) - s.exitenergy) /
                              s.precision);
  // A floating-point division of the two counts: 0 / 0 shows NaN, x / 0 +Inf.
  const float percent =
      static_cast<float>(static_cast<LD>(static_cast<float>(s.ss)) / static_cast<float>(s.nr) *
                         100.0L);
  recordio::write_formatted(recordio::kConsoleOutput, kProgress,
                            {"\r", "             Percent Complete       : ", percent, "%"},
                            Advance::no);
  s.ss = s.ss + 1;
  recordio::write_formatted(kRunLogUnit, kLogRecord,
                            {s.say - 1, s.j, s.beamenergy, s.stoppower, s.thickness});
}

// Returns how the attempt ended; counts the rows it integrated in `rows`.
AttemptEnd attempt(RunState& s, int& rows) {
  if (recordio::open(kTableUnit, s.out_file.view(), "old") == OpenOutcome::error) {
    open_failure_exit();
  }
  for (int k = 1; k <= kLeadingRecords; ++k) {
    if (recordio::read_free(kTableUnit, {s.null}) == ReadOutcome::end_of_file) {
      return AttemptEnd::table_ended;
    }
  }
  for (s.j = 1; s.j <= kRowsPerAttempt; ++s.j) {
    if (recordio::read_free(kTableUnit, {s.beamenergy, s.stoppower_el, s.stoppower_nuc}) ==
        ReadOutcome::end_of_file) {
      return AttemptEnd::table_ended;
    }
    row_step(s);
    ++rows;
  }
  // The exit check.
  if (s.exitenergy > s.beamenergy_say) return AttemptEnd::exit_passed;
  return AttemptEnd::rows_done;
}

[[noreturn]] void stop_endless_batches() {
  recordio::write_free(recordio::kConsoleOutput, {"SRModule.exe tablosu bo\x9F"});
  finish_exit(1);
}

}  // namespace

void open_run_log(RunState& s) {
  const std::string log = recordio::concat({s.prog_path.trimmed(), "\\OUT_Velmor\\Out_Velmor.txt"});
  if (recordio::open(kRunLogUnit, log, "replace") == OpenOutcome::error) open_failure_exit();
}

void run_batches(RunState& s) {
  const std::string module_folder = recordio::concat({s.srim_path.trimmed(), "\\SR Module"});
  for (;;) {
    const float first_energy = s.beamenergy;
    rewrite_deck(s);
    recordio::change_directory(module_folder);
    recordio::execute_command_line("SRModule.exe");

    int rows = 0;
    for (s.ii = 1; s.ii <= kAttempts; ++s.ii) {
      if (attempt(s, rows) == AttemptEnd::exit_passed) return;
    }

    // The continuation check, on the unrounded difference.
    if (!(static_cast<long double>(s.beamenergy_say) - s.exitenergy > s.precision)) return;
    s.beamenergy = static_cast<float>(static_cast<long double>(s.beamenergy) - kNextBatchStep);
    // A batch without a row leaves beamenergy_say where it was, and a batch
    // that would not start lower repeats the one before: either would ask
    // for further batches for ever.
    if (rows == 0 || !(s.beamenergy < first_energy)) stop_endless_batches();
    recordio::close(kTableUnit);
  }
}

}  // namespace velmor
