#include "tool/driver.h"

#include <string>
#include <string_view>

#include "recordio/record_io.h"
#include "recordio/result.h"
#include "tool/batches.h"
#include "tool/beam.h"
#include "tool/deck.h"
#include "tool/energy_source.h"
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
// Continues the prompt's record.
constexpr recordio::FieldFormat kGivenReply{"(A)"};
constexpr recordio::FieldFormat kBannerDate{"(23X, ' (01.09.2014) ',5X)"};
// The address sits between the two quoted blanks.
constexpr recordio::FieldFormat kBannerAddress{"(22X,' ',A,' ',5X)"};

[[noreturn]] void finish_exit(int status) {
  recordio::write_free(recordio::kConsoleOutput, {kFinishMessage});
  recordio::close(kRunLogUnit);
  recordio::end_program(status);
}

// The run cannot go on: `reason` in plain words on standard error, then the
// tool's own message on the console. A failure, so the run ends with status 1.
[[noreturn]] void open_failure_exit(const std::string& reason) {
  recordio::write_diagnostic_line("velmor: " + reason);
  recordio::write_free(recordio::kConsoleOutput, {kOpenFailureMessage});
  recordio::close(kRunLogUnit);
  finish_exit(1);
}

// The batches cannot give a thickness: `reason` on standard error, then the
// tool's message for a table that gives nothing more.
[[noreturn]] void endless_batches_exit(const std::string& reason) {
  recordio::write_diagnostic_line("velmor: " + reason);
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
    const recordio::OpenFailure failure = recordio::last_open_failure(kSrimPathUnit);
    std::string reason = open_failure_reason(failure);
    if (failure.kind == recordio::OpenFailureKind::file_missing) {
      FixedText<255> working_folder;
      recordio::get_current_directory(working_folder);
      reason =
          "there is no such file in the working folder \"" + std::string(working_folder.trimmed()) + "\"";
    }
    return cannot_open("the file naming the SRIM folder", kSrimPathFile, reason);
  }
  Installation installation;
  recordio::read_free_or_stop(kSrimPathUnit, {installation.srim_folder});
  recordio::close(kSrimPathUnit);
  if (!is_safe_folder_name(installation.srim_folder.trimmed())) {
    return Failure{
        "the SRIM folder named in SRIM_Path.txt holds a double quote or a percent sign, which the command "
        "interpreter would take as part of its commands"};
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
  const ModuleFolderCommands commands = module_folder_commands(installation.srim_folder.trimmed());
  if (commands.delete_command.whole) {
    recordio::execute_command_line(commands.delete_command.text.view());
  } else {
    // A folder name too long for the delete command would leave the deck an
    // earlier run copied, and a copy too long to run would not replace it:
    // that deck would be read as the user's. The deck goes as the delete
    // would have removed it; a missing one is no error, as for the delete.
    static_cast<void>(recordio::delete_file(module_deck_name(installation)));
  }
  run_if_whole(commands.copy_command);
  recordio::execute_command_line("CLS");
}

void write_banner() {
  using recordio::write_formatted;
  using recordio::write_free;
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

// One energy: its prompt, then the reply from the console, or the argument
// given for it, shown after the prompt as a typed reply stands there.
void ask_energy(std::string_view prompt, const EnergySource& source, std::string_view argument,
                std::string_view argument_name, float& energy) {
  constexpr int out = recordio::kConsoleOutput;
  recordio::write_formatted(out, kPrompt, {prompt}, Advance::no);
  if (source.kind == EnergySource::Kind::console) {
    recordio::read_free_or_stop(recordio::kConsoleInput, {energy});
    return;
  }
  recordio::write_formatted(out, kGivenReply, {argument});
  recordio::read_free_from_text_or_stop(argument, argument_name, {energy});
}

Beam ask_energies(const EnergySource& source) {
  Beam beam;
  ask_energy("Projectile Energy (keV): ", source, source.projectile_energy, "argument 1",
             beam.projectile_energy);
  ask_energy("Exit Energy (keV)      : ", source, source.exit_energy, "argument 2", beam.exit_energy);
  beam.energy_step = kEnergyStep;
  return beam;
}

}  // namespace

void run(const EnergySource& energies) {
  const Result<Installation> installation = find_installation();
  if (!installation.ok()) open_failure_exit(installation.error());
  prepare_module_folder(installation.value());
  write_banner();
  const Beam beam = ask_energies(energies);
  if (const auto reason = refused_energies(beam)) refusal_exit(*reason);

  const Result<Deck> deck = read_deck(installation.value());
  if (!deck.ok()) open_failure_exit(deck.error());
  const std::string table_name(deck.value().table_name.trimmed());
  if (const auto reason = refused_table_name(table_name)) refusal_exit(*reason);
  const recordio::Status run_log = open_run_log(installation.value());
  if (!run_log.ok()) open_failure_exit(run_log.error());
  const Result<Batches> batches = run_batches(installation.value(), deck.value(), beam);
  if (!batches.ok()) open_failure_exit(batches.error());
  switch (batches.value().end) {
    case BatchesEnd::endless:
      endless_batches_exit(
          "the batches would never end: the stopping table \"" + table_name +
          "\" gave no row that brings the beam closer to the exit energy; no thickness is reported");
    case BatchesEnd::empty_table:
      endless_batches_exit("the stopping table \"" + table_name +
                           "\" held no row for the energies the deck listed; no thickness is reported");
    case BatchesEnd::row_refused:
      refusal_exit(batches.value().refusal);
    case BatchesEnd::result_ready:
      break;
  }
  const FinalPause pause =
      energies.kind == EnergySource::Kind::console ? FinalPause::wait_for_go : FinalPause::answered_with_go;
  report(deck.value().table_name, deck.value().density, batches.value().integration.thickness, pause);
  finish_exit(0);
}

}  // namespace velmor
