#include "tool/batches.h"

#include <cstdint>
#include <string>

#include "recordio/record_io.h"
#include "tool/run_failure.h"
#include "tool/unit_numbers.h"

namespace velmor {

namespace {

using recordio::Advance;
using recordio::OpenOutcome;
using recordio::ReadOutcome;
using recordio::Result;

constexpr recordio::FieldFormat kLogRecord{"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )"};
constexpr recordio::FieldFormat kProgress{"(A1,A,t39,F6.0,A)"};
constexpr int kAttempts = 10;
constexpr int kLeadingRecords = 4;
constexpr int kRowsPerAttempt = 1000;

// The values a table row is read into. They live for the whole run: a null
// value in a row leaves the value of the row before, and a read that meets
// the end of the table keeps what it had assigned. The energy doubles as the
// first energy of the next batch: the deck rewrite leaves there the energy
// below its list, and every row read overwrites it.
struct TableRow {
  float energy;
  float electronic_stopping = 0.0f;
  float nuclear_stopping = 0.0f;
};

// The context of every row of the run.
struct Rows {
  const Beam& beam;
  std::int32_t expected;  // for the progress value
};

enum class AttemptEnd { table_ended, rows_done, exit_passed };

void integrate_row(const Rows& rows, const TableRow& row, int row_in_attempt,
                   Integration& integration) {
  const RowStep step = row_step(rows.beam, integration.rows_integrated + 1, integration.thickness,
                                row.electronic_stopping, row.nuclear_stopping);
  integration.energy_after_row = step.energy_after_row;
  integration.thickness = step.thickness;
  const float percent = percent_complete(integration.rows_integrated, rows.expected);
  recordio::write_formatted(recordio::kConsoleOutput, kProgress,
                            {"\r", "             Percent Complete       : ", percent, "%"},
                            Advance::no);
  ++integration.rows_integrated;
  recordio::write_formatted(kRunLogUnit, kLogRecord,
                            {integration.rows_integrated, row_in_attempt, row.energy, step.stopping,
                             integration.thickness});
}

// The module run of a batch, as far as a message about its table needs it.
struct ModuleRun {
  std::string folder;  // where it ran and left its table
  bool started;        // whether the command interpreter could start it
};

// Why the table is not there to be opened. A table that does not exist is
// one the module did not write.
recordio::Failure table_open_failure(const ModuleRun& module, std::string_view table_name) {
  const recordio::OpenFailure failure = recordio::last_open_failure(kTableUnit);
  std::string reason;
  if (failure.kind == recordio::OpenFailureKind::file_missing) {
    reason = "the module wrote no table named \"" + std::string(table_name) + "\" in the SR Module folder \"" +
             module.folder + "\"";
    if (!module.started) reason += "; the module SRModule.exe could not be started there";
  } else {
    reason = open_failure_reason(failure);
  }
  return cannot_open("the stopping table", table_name, reason);
}

Result<AttemptEnd> attempt(const Rows& rows, const ModuleRun& module, const FixedText<50>& table_name,
                           TableRow& row, Integration& integration) {
  if (recordio::open(kTableUnit, table_name.view(), "old") == OpenOutcome::error) {
    return table_open_failure(module, table_name.trimmed());
  }
  FixedText<1> leading_record;
  for (int record = 1; record <= kLeadingRecords; ++record) {
    if (recordio::read_free(kTableUnit, {leading_record}) == ReadOutcome::end_of_file) {
      return AttemptEnd::table_ended;
    }
  }
  for (int row_in_attempt = 1; row_in_attempt <= kRowsPerAttempt; ++row_in_attempt) {
    if (recordio::read_free(kTableUnit, {row.energy, row.electronic_stopping,
                                         row.nuclear_stopping}) == ReadOutcome::end_of_file) {
      return AttemptEnd::table_ended;
    }
    integrate_row(rows, row, row_in_attempt, integration);
  }
  if (exit_passed(rows.beam, integration.energy_after_row)) return AttemptEnd::exit_passed;
  return AttemptEnd::rows_done;
}

// Runs the module on a deck written and reads its table. Returns whether
// the exit check ended the batches.
Result<bool> run_batch(const Installation& installation, const Rows& rows,
                       const FixedText<50>& table_name, TableRow& row,
                       Integration& integration) {
  ModuleRun module{module_folder(installation), true};
  recordio::change_directory(module.folder);
  // Whether the module started serves the message about a missing table
  // only: the attempts run the same way either way.
  module.started = recordio::execute_command_line("SRModule.exe");
  for (int attempt_number = 1; attempt_number <= kAttempts; ++attempt_number) {
    const Result<AttemptEnd> end = attempt(rows, module, table_name, row, integration);
    if (!end.ok()) return recordio::Failure{end.error()};
    if (end.value() == AttemptEnd::exit_passed) return true;
  }
  return false;
}

}  // namespace

recordio::Status open_run_log(const Installation& installation) {
  const std::string name = run_log_name(installation);
  if (recordio::open(kRunLogUnit, name, "replace") == OpenOutcome::error) {
    return cannot_open("the run log", name, kRunLogUnit);
  }
  return recordio::kDone;
}

Result<Batches> run_batches(const Installation& installation, const Deck& deck,
                            const Beam& beam) {
  const Rows rows{beam, rows_expected(beam)};
  Integration integration = start_of_integration(beam);
  TableRow row{beam.projectile_energy};
  for (;;) {
    const float first_energy = row.energy;
    const Result<float> below_list = rewrite_deck(installation, deck, beam, first_energy);
    if (!below_list.ok()) return recordio::Failure{below_list.error()};
    row.energy = below_list.value();

    const std::int32_t rows_before = integration.rows_integrated;
    const Result<bool> exit_reached = run_batch(installation, rows, deck.table_name, row, integration);
    if (!exit_reached.ok()) return recordio::Failure{exit_reached.error()};
    if (exit_reached.value()) return Batches{BatchesEnd::result_ready, integration};

    if (!needs_further_batch(beam, integration.energy_after_row)) {
      return Batches{BatchesEnd::result_ready, integration};
    }
    row.energy = next_batch_energy(row.energy);
    if (batch_repeats_itself(integration.rows_integrated - rows_before, first_energy, row.energy)) {
      return Batches{BatchesEnd::endless, integration};
    }
    recordio::close(kTableUnit);
  }
}

}  // namespace velmor
