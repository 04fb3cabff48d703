#include "tool/batches.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "recordio/record_io.h"
#include "tool/refusals.h"
#include "tool/run_failure.h"
#include "tool/unit_numbers.h"

namespace velmor {

namespace {

using recordio::Advance;
using recordio::OpenOutcome;
using recordio::ReadOutcome;
using recordio::Result;

constexpr recordio::CheckedFormat<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )"> kLogRecord;
constexpr recordio::CheckedFormat<"(A1,A,t39,F6.0,A)"> kProgress;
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
  std::int32_t expected;        // for the progress value
  std::string_view table_name;  // for the reason a row is refused
};

enum class AttemptEnd { table_ended, rows_done, exit_passed, row_refused };

// Integrates one row, or gives the reason the row is refused: then nothing
// of it is shown, logged or added.
std::optional<std::string> integrate_row(const Rows& rows, const TableRow& row, int row_in_attempt,
                                         Integration& integration) {
  const std::int32_t run_row = integration.rows_integrated + 1;
  const RowStep step = table_row_step(rows.beam, run_row, integration.thickness, row.energy,
                                      row.electronic_stopping, row.nuclear_stopping);
  if (auto reason = refused_row(rows.table_name, run_row, row.energy, row.electronic_stopping,
                                row.nuclear_stopping, step.stopping)) {
    return reason;
  }
  if (auto reason = refused_thickness(rows.table_name, run_row, row.energy, step.stopping, step.thickness)) {
    return reason;
  }
  integration.energy_after_row = step.energy_after_row;
  integration.thickness = step.thickness;
  const float percent = percent_complete(integration.rows_integrated, rows.expected);
  recordio::write_formatted(recordio::kConsoleOutput, kProgress,
                            {"\r", "             Percent Complete       : ", percent, "%"}, Advance::no);
  ++integration.rows_integrated;
  recordio::write_formatted(
      kRunLogUnit, kLogRecord,
      {integration.rows_integrated, row_in_attempt, row.energy, step.stopping, integration.thickness});
  return std::nullopt;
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
    reason = "the module wrote no table named \"" + std::string(table_name) +
             "\" in the SR Module folder \"" + module.folder + "\"";
    if (!module.started) reason += "; the module SRModule.exe could not be started there";
  } else {
    reason = open_failure_reason(failure);
  }
  return cannot_open("the stopping table", table_name, reason);
}

Result<AttemptEnd> attempt(const Rows& rows, const ModuleRun& module, const FixedText<50>& table_name,
                           TableRow& row, Integration& integration, std::string& refusal) {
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
    if (recordio::read_free(kTableUnit, {row.energy, row.electronic_stopping, row.nuclear_stopping}) ==
        ReadOutcome::end_of_file) {
      return AttemptEnd::table_ended;
    }
    if (auto reason = integrate_row(rows, row, row_in_attempt, integration)) {
      refusal = std::move(*reason);
      return AttemptEnd::row_refused;
    }
  }
  if (exit_passed(rows.beam, integration.energy_after_row)) return AttemptEnd::exit_passed;
  return AttemptEnd::rows_done;
}

// Removes the table an earlier batch or run left under the deck's table
// name, so that a module that writes none leads to the table's failed open
// and never to an old table read as new.
recordio::Status remove_earlier_table(const FixedText<50>& table_name) {
  if (table_name.trimmed().empty()) return recordio::kDone;  // the open fails on its own
  const recordio::Status removed = recordio::delete_file(table_name.view());
  if (removed.ok()) return removed;
  return recordio::Failure{recordio::concat({"cannot remove the stopping table ", table_name.trimmed(),
                                             " left by an earlier run: ", removed.error()})};
}

enum class BatchEnd { attempts_done, exit_passed, row_refused };

// Runs the module on a deck written and reads its table.
Result<BatchEnd> run_batch(const Installation& installation, const Rows& rows,
                           const FixedText<50>& table_name, TableRow& row, Integration& integration,
                           std::string& refusal) {
  ModuleRun module{module_folder(installation), true};
  recordio::change_directory(module.folder);
  const recordio::Status removed = remove_earlier_table(table_name);
  if (!removed.ok()) return recordio::Failure{removed.error()};
  // Whether the module started serves the message about a missing table
  // only: the attempts run the same way either way.
  module.started = recordio::execute_command_line("SRModule.exe");
  for (int attempt_number = 1; attempt_number <= kAttempts; ++attempt_number) {
    const Result<AttemptEnd> end = attempt(rows, module, table_name, row, integration, refusal);
    if (!end.ok()) return recordio::Failure{end.error()};
    if (end.value() == AttemptEnd::exit_passed) return BatchEnd::exit_passed;
    if (end.value() == AttemptEnd::row_refused) return BatchEnd::row_refused;
  }
  return BatchEnd::attempts_done;
}

}  // namespace

recordio::Status open_run_log(const Installation& installation) {
  const std::string name = run_log_name(installation);
  if (recordio::open(kRunLogUnit, name, "replace") == OpenOutcome::error) {
    return cannot_open("the run log", name, kRunLogUnit);
  }
  return recordio::kDone;
}

Result<Batches> run_batches(const Installation& installation, const Deck& deck, const Beam& beam) {
  const Rows rows{beam, rows_expected(beam), deck.table_name.trimmed()};
  Integration integration = start_of_integration(beam);
  TableRow row{beam.projectile_energy};
  for (;;) {
    const float first_energy = row.energy;
    const Result<float> below_list = rewrite_deck(installation, deck, beam, first_energy);
    if (!below_list.ok()) return recordio::Failure{below_list.error()};
    row.energy = below_list.value();

    const std::int32_t rows_before = integration.rows_integrated;
    std::string refusal;
    const Result<BatchEnd> batch = run_batch(installation, rows, deck.table_name, row, integration, refusal);
    if (!batch.ok()) return recordio::Failure{batch.error()};
    if (batch.value() == BatchEnd::exit_passed) return Batches{BatchesEnd::result_ready, integration};
    if (batch.value() == BatchEnd::row_refused) {
      return Batches{BatchesEnd::row_refused, integration, std::move(refusal)};
    }

    if (integration.rows_integrated == rows_before && batch_lists_energies(beam, first_energy)) {
      return Batches{BatchesEnd::empty_table, integration};
    }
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
