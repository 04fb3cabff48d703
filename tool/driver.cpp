#include "tool/driver.h"

#include <string_view>

#include "recordio/record_io.h"
#include "recordio/result.h"
#include "tool/batches.h"
#include "tool/beam.h"
#include "tool/deck.h"
#include "tool/home_page.h"
#include "tool/installation.h"
#include "tool/messages.h"
#include "tool/refusals.h"
#include "tool/report.h"
#include "tool/run_failure.h"
#include "tool/unit_numbers.h"

namespace velmor {

namespace {

using recordio::Advance;
using recordio::Failure;
using recordio::Result;

constexpr recordio::FieldFormat kPrompt{"(12X,A26)"};
constexpr recordio::FieldFormat kBannerDate{"(23X, ' (01.09.2014) ',5X)"};
// The address sits between the two quoted blanks.
constexpr recordio::FieldFormat kBannerAddress{"(22X,' ',A,' ',5X)"};

[[noreturn]] void finish_exit(int status) {
  recordio::write_free(recordio::kConsoleOutput, {kFinishMessage});
  recordio::close(kRunLogUnit);
  recordio::end_program(status);
}

[[noreturn]] void open_failure_exit() {
  recordio::write_free(recordio::kConsoleOutput, {kOpenFailureMessage});
  recordio::close(kRunLogUnit);
  finish_exit(1);
}

[[noreturn]] void endless_batches_exit() {
  recordio::write_free(recordio::kConsoleOutput, {kEndlessBatchesMessage});
  finish_exit(1);
}

// The way out for what the tool refuses to compute with: the reason on
// standard error, the console record that the prompts opened ended as the
// report ends it (two blanks and the record end), then the finish exit with
// status 1. No Turkish message stands for these reasons.
[[noreturn]] void refusal_exit(std::string_view reason) {
  recordio::write_diagnostic_line(recordio::concat({"velmor: ", reason}));
  recordio::write_free(recordio::kConsoleOutput, {" "});
  finish_exit(1);
}

// The installation folder from SRIM_Path.txt and the current directory.
Result<Installation> find_installation() {
  constexpr std::string_view kSrimPathFile = "SRIM_Path.txt";
  if (recordio::open(kSrimPathUnit, kSrimPathFile, "old") == recordio::OpenOutcome::error) {
    return cannot_open("the file naming the SRIM folder", kSrimPathFile);
  }
  Installation installation;
  recordio::read_free_or_stop(kSrimPathUnit, {installation.srim_folder});
  recordio::close(kSrimPathUnit);
  if (!is_safe_folder_name(installation.srim_folder.trimmed())) {
    return Failure{"the SRIM folder named in SRIM_Path.txt holds a double quote or a percent sign"};
  }
  recordio::get_current_directory(installation.working_folder);
  return installation;
}

void run_if_whole(const HeldCommand& command) {
  if (command.whole) recordio::execute_command_line(command.text.view());
}

// Replaces the module folder's deck by the installation folder's, then
// clears the console of what the commands printed.
void prepare_module_folder(const Installation& installation) {
  const ModuleFolderCommands commands =
      module_folder_commands(installation.srim_folder.trimmed());
  run_if_whole(commands.delete_command);
  run_if_whole(commands.copy_command);
  recordio::execute_command_line("CLS");
}

void write_banner() {
  using recordio::write_free;
  using recordio::write_formatted;
  constexpr int out = recordio::kConsoleOutput;
  write_free(out, {"  "});
  write_free(out, {"            Velmor for SRIM    "});
  write_free(out, {"                       (Velmor v1.0)"});
  write_free(out, {"   "});
  write_formatted(out, kBannerDate, {});
  write_free(out, {"           "});
  write_formatted(out, kBannerAddress, {kHomePage});
  write_free(out, {"  "});
  write_free(out, {"******************************************************************"});
  write_free(out, {"  "});
}

Beam ask_energies() {
  constexpr int out = recordio::kConsoleOutput;
  constexpr int in = recordio::kConsoleInput;
  Beam beam;
  recordio::write_formatted(out, kPrompt, {"Projectile Energy (keV): "}, Advance::no);
  recordio::read_free_or_stop(in, {beam.projectile_energy});
  recordio::write_formatted(out, kPrompt, {"Exit Energy (keV)      : "}, Advance::no);
  recordio::read_free_or_stop(in, {beam.exit_energy});
  beam.energy_step = kEnergyStep;
  return beam;
}

}  // namespace

void run() {
  const Result<Installation> installation = find_installation();
  if (!installation.ok()) open_failure_exit();
  prepare_module_folder(installation.value());
  write_banner();
  const Beam beam = ask_energies();
  if (const auto reason = refused_energies(beam)) refusal_exit(*reason);

  const Result<Deck> deck = read_deck(installation.value());
  if (!deck.ok()) open_failure_exit();
  if (const auto reason = refused_table_name(deck.value().table_name.trimmed())) {
    refusal_exit(*reason);
  }
  if (!open_run_log(installation.value()).ok()) open_failure_exit();
  const Result<Batches> batches = run_batches(installation.value(), deck.value(), beam);
  if (!batches.ok()) open_failure_exit();
  if (batches.value().end == BatchesEnd::endless || batches.value().end == BatchesEnd::empty_table) {
    endless_batches_exit();
  }
  if (batches.value().end == BatchesEnd::row_refused) refusal_exit(batches.value().refusal);
  report(deck.value().table_name, deck.value().density, batches.value().integration.thickness);
  finish_exit(0);
}

}  // namespace velmor
