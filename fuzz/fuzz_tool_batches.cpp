// The tool's batches and table handling on a fuzzed table: the input is the
// stopping table that the module writes, whatever its bytes. One
// installation per process, laid out once: a deck for hydrogen in gold, the
// run log's folder, and as SRModule.exe a script that copies the input to
// the deck's table name. Every input runs the tool's own steps from the run
// log's opening through run_batches, for a beam of 50 keV down to 0 keV
// (every batch lists at most 51 energies; a row at 0 keV adds nothing).
//
// A bad item in the table ends the run in the error stop, as in the tool
// (the error-stop catcher lets the target go on). Beyond the sanitizers:
//  - every run ends (the batches never repeat for ever);
//  - a result is never a thickness that is not a number or below 0: rows
//    that cannot give one are refused;
//  - a refused row gives a reason naming the table;
//  - the run log holds one 73-character record per row integrated.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>

#include "check.h"
#include "error_stop_catcher.h"
#include "recordio/record_io.h"
#include "tool/batches.h"
#include "tool/deck.h"
#include "tool/installation.h"
#include "tool/unit_numbers.h"

namespace {

namespace fs = std::filesystem;
using velmor::fuzz::check;

void write_bytes(const fs::path& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) std::abort();  // not a finding: the machine cannot hold the file
}

struct Stage {
  fs::path base;
  fs::path start_folder;  // libFuzzer's relative corpus and artifact names
  velmor::Installation installation;
  velmor::Deck deck;
  fs::path table_input;
};

Stage& stage() {
  static Stage* const made = [] {
    auto* s = new Stage;
    s->start_folder = fs::current_path();
    s->base = fs::temp_directory_path() / ("velmor_fuzz_tool_batches_" + std::to_string(::getpid()));
    fs::remove_all(s->base);
    const fs::path work = s->base / "work";
    const fs::path srim = s->base / "srim";
    const fs::path module = srim / "SR Module";
    fs::create_directories(work / "OUT_Velmor");
    fs::create_directories(module);
    s->table_input = srim / "table.bin";
    write_bytes(module / "SRModule.exe", "#!/bin/sh\nexec cp ../table.bin 'Hydrogen in Gold'\n");
    fs::permissions(module / "SRModule.exe", fs::perms::owner_all);
    write_bytes(module / "SR.IN",
                "---Stopping/Range Input Data\r\n---Output File Name\r\n\"Hydrogen in Gold\"\r\n"
                "---Ion(Z), Ion Mass(u)\r\n1   1.008\r\n---Target Data\r\n0    19.3    1\r\n"
                "---Number of Target Elements\r\n 1 \r\n---Target Elements\r\n"
                "79   \"Gold\"   1   196.967\r\n---Output Stopping Units (1-8)\r\n 2\r\n"
                "---Ion Energy : E-Min(keV), E-Max(keV)\r\n 10    10000\r\n");
    s->installation.srim_folder = srim.string();
    s->installation.working_folder = work.string();
    const recordio::Result<velmor::Deck> deck = velmor::read_deck(s->installation);
    check(deck.ok(), "the fuzz installation's deck reads");
    s->deck = deck.value();
    std::atexit([] {
      std::error_code ignored;
      fs::current_path(stage().start_folder, ignored);
      fs::remove_all(stage().base, ignored);
    });
    // The progress lines of a million inputs are nobody's reading.
    const int null_device = ::open("/dev/null", O_WRONLY);
    if (null_device >= 0) ::dup2(null_device, STDOUT_FILENO);
    return s;
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Stage& s = stage();
  write_bytes(s.table_input, std::string(reinterpret_cast<const char*>(data), size));
  const velmor::Beam beam{50.0f, 0.0f, velmor::kEnergyStep};

  velmor::Batches batches{velmor::BatchesEnd::endless, {}};
  bool returned = false;
  velmor::fuzz::catch_error_stop([&] {
    check(velmor::open_run_log(s.installation).ok(), "the run log opens");
    const recordio::Result<velmor::Batches> run = velmor::run_batches(s.installation, s.deck, beam);
    check(run.ok(), "the deck is replaced and the table opens", run.ok() ? "" : run.error());
    batches = run.value();
    returned = true;
  });
  recordio::close(velmor::kTableUnit);
  recordio::close(velmor::kRunLogUnit);
  // The batches run in the module folder.
  fs::current_path(s.start_folder);
  if (!returned) return 0;  // the error stop: a table item that is not a number

  const float thickness = batches.integration.thickness;
  if (batches.end == velmor::BatchesEnd::result_ready) {
    check(!std::isnan(thickness) && thickness >= 0.0f, "a result is a thickness of 0 or more",
          std::to_string(thickness));
  }
  if (batches.end == velmor::BatchesEnd::row_refused) {
    check(batches.refusal.starts_with("the stopping table \"Hydrogen in Gold\" gives "),
          "a refused row names the table", batches.refusal);
  }
  const std::uintmax_t log_size = fs::file_size(s.base / "work" / "OUT_Velmor" / "Out_Velmor.txt");
  check(log_size == static_cast<std::uintmax_t>(batches.integration.rows_integrated) * 75u,
        "one 73-character record per row integrated", std::to_string(log_size));
  return 0;
}
