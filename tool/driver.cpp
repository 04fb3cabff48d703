#include "tool/driver.h"

#include <string>
#include <string_view>

#include "recordio/record_io.h"
#include "tool/batches.h"
#include "tool/deck.h"
#include "tool/home_page.h"
#include "tool/report.h"
#include "tool/units.h"

namespace velmor {

namespace {

using recordio::Advance;
using recordio::concat;

constexpr recordio::FieldFormat kPrompt{"(12X,A26)"};
constexpr recordio::FieldFormat kBannerDate{"(23X, ' (01.09.2014) ',5X)"};
// The address sits between the two quoted blanks.
constexpr recordio::FieldFormat kBannerAddress{"(22X,' ',A,' ',5X)"};

// A command interpreter takes a double quote in a folder name as the end of
// the quoted name, so the rest of SRIM_Path.txt would become part of the
// delete and copy commands. No Windows folder name holds one.
bool is_safe_folder_name(std::string_view folder) {
  return folder.find('"') == std::string_view::npos;
}

void read_srim_location(RunState& s) {
  if (recordio::open(kSrimPathUnit, "SRIM_Path.txt", "old") == recordio::OpenOutcome::error) {
    open_failure_exit();
  }
  recordio::read_free_or_stop(kSrimPathUnit, {s.srim_path});
  recordio::close(kSrimPathUnit);
  if (!is_safe_folder_name(s.srim_path.trimmed())) open_failure_exit();
}

// Runs a command held in its 255-character field unless the cut of a long
// folder name reaches into the name of the file it acts on: only its last
// `closing` characters (quotes and blanks around the last name) may be lost.
// A copy cut further would write the deck to a shorter name, another file
// or folder outside the installation; a delete, remove another file. Such a
// command leaves the deck of the "SR Module" folder as it stands, so the run
// takes the same road as one whose command found nothing.
//   folder of 114 characters: copy 256 -> 255, its closing quote lost: runs
//   folder of 115 characters: copy 258 -> 255, "...\SR Modul": not run
void execute_if_whole(const FixedText<255>& field, std::string_view joined,
                      std::size_t closing) {
  if (joined.size() - closing > field.length) return;
  recordio::execute_command_line(field.view());
}

void prepare_module_folder(RunState& s) {
  const std::string_view srim = s.srim_path.trimmed();
  const std::string del = concat({"Del \"", srim, "\\SR Module", "\\SR.IN \""});
  s.command_2 = del;
  execute_if_whole(s.command_2, del, 2);  // blank and quote after SR.IN
  const std::string copy =
      concat({"Copy \"", srim, "\\SR.IN\"  \"", srim, "\\SR Module", "\\\""});
  s.command_1 = copy;
  execute_if_whole(s.command_1, copy, 2);  // backslash and quote after SR Module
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

void ask_energies(RunState& s) {
  constexpr int out = recordio::kConsoleOutput;
  constexpr int in = recordio::kConsoleInput;
  recordio::write_formatted(out, kPrompt, {"Projectile Energy (keV): "}, Advance::no);
  recordio::read_free_or_stop(in, {s.beamenergy});
  s.beam_energy_incident = s.beamenergy;
  // Until the first row is integrated the beam has lost nothing: a first
  // batch without a row compares this value in the continuation check.
  s.beamenergy_say = s.beam_energy_incident;
  recordio::write_formatted(out, kPrompt, {"Exit Energy (keV)      : "}, Advance::no);
  recordio::read_free_or_stop(in, {s.exitenergy});
  s.precision = 1.0f;
}

}  // namespace

void extprogcall(RunState& s) {
  s.say = 1;
  s.ss = 0;
  s.thickness = 0.0f;

  read_srim_location(s);
  recordio::get_current_directory(s.path);
  s.prog_path = s.path;
  prepare_module_folder(s);
  write_banner();
  ask_energies(s);

  read_deck(s);
  open_run_log(s);
  run_batches(s);
  report(s);
  finish_exit();
}

void open_failure_exit() {
  recordio::write_free(recordio::kConsoleOutput, {"SRIM.in okunamad\x8D"});
  recordio::close(kRunLogUnit);
  finish_exit();
}

void finish_exit(int status) {
  recordio::write_free(recordio::kConsoleOutput, {" Bitti"});
  recordio::close(kRunLogUnit);
  recordio::end_program(status);
}

}  // namespace velmor
