// The bad-input catalogue: one run of the built tool per bad input, in a
// fresh fake SRIM installation (support/fake_srim.h), each with the outcome
// a user must get. Every row is checked for
//  - the exit status: 0 only where a thickness is reported and right;
//  - the message: a pattern that standard error must hold ("velmor: ..."
//    for what the tool refuses, the error stop's text where the record
//    layer stops the run), and never the error stop where none is due;
//  - the console's end, and no thickness shown by a run that fails;
//  - the user's own SR.IN unchanged (or still missing);
//  - the run log: every record written before the fault on disk, numbered
//    from 1, 73 characters each (or no run log where none was opened);
//  - nothing outside the working folder and the SRIM folder touched: a
//    neighbour folder beside them, with a deck and a run log of its own,
//    stays as it was, and no file appears beside them.
//
// The same parameters as e2e_test (VELMOR_EXE, VELMOR_MODULE,
// VELMOR_LAUNCHER, VELMOR_PATH_STYLE) run the catalogue on the native build
// or on the Windows build under wine. Rows that need POSIX streams or
// devices (closed standard streams, /dev/full) run on the native build
// only. A read-only file or folder does not stop root on POSIX: those rows
// are skipped there when the tests run as root, and say so.
//
// The open-failure rows expect the Turkish console bytes and status 1; the
// English line that names the file is the failure reporting's, which these
// rows do not pin down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/fake_srim.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"
#include "support/tool_under_test.h"

namespace {

namespace fs = std::filesystem;

using test_support::crlf;
using test_support::FakeSrim;
using test_support::read_file;
using test_support::write_file;

const test_support::ToolUnderTest kTool =
    test_support::tool_under_test(VELMOR_DEFAULT_EXE, VELMOR_DEFAULT_MODULE);
const bool kPosixRun = kTool.path_style != "windows";

std::string blanks(std::size_t n) { return std::string(n, ' '); }

const std::string kPrompts =
    blanks(13) + "Projectile Energy (keV): " + blanks(13) + "Exit Energy (keV)      : ";
const std::string kOpenFailure = " SRIM.in okunamad\x8D\r\n";
const std::string kDeckMessage = " SR.in Dosyas\x8Dn\x8D Okumada Hata \r\n";
const std::string kEndlessStop = " SRModule.exe tablosu bo\x9F\r\n";
const std::string kBitti = "  Bitti\r\n";
// The refusal exit ends the open console record with two blanks.
const std::string kRefusalEnd = "  \r\n" + kBitti;
const std::string kGoodResult = blanks(13) + "Thickness   :      0.020 micron\r\n";
const std::string kStaleTable =
    " Ion = stale\r\n Target = stale\r\n Units\r\n Energy\r\n"
    "   5000.0000   1.000E+00  0.000E+00\r\n   4999.0000   1.000E+00  0.000E+00\r\n";

std::vector<std::string> sample_deck() { return test_support::sample_deck(1); }

std::vector<std::string> with(std::vector<std::string> records, std::size_t index, const std::string& value) {
  records[index] = value;
  return records;
}

std::vector<std::string> first_records(std::size_t count) {
  std::vector<std::string> r = sample_deck();
  r.resize(count);
  return r;
}

std::string binary_lines(int lines) {
  std::string text;
  for (int k = 0; k < lines; ++k) text += std::string("\x01\x02\xfe\xff\x80\x7f", 6) + "\r\n";
  return text;
}

// Every file under `root` with its bytes, except the folders and files
// `skipped` (by full path).
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const fs::path& root, const std::vector<fs::path>& skipped) {
  Snapshot files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (error) break;
    bool skip = false;
    for (const fs::path& s : skipped) skip = skip || it->path() == s;
    if (skip) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    files[it->path().string()] = it->is_regular_file() ? read_file(it->path()) : "<folder>";
  }
  return files;
}

// What a row sets up beyond the sample installation, with the module's
// side file `fixture`.
using Arrange = std::function<void(FakeSrim&)>;

enum class Hosts { both, posix_only };

struct Row {
  const char* name;
  std::string fixture;
  Arrange arrange;
  std::string input;  // the console replies (and the pause's answer)
  int status;
  std::string message;  // a pattern standard error holds; empty: none asked for
  // What standard output ends with; for a run with status 0, the result
  // records it holds.
  std::string console_end;
  int log_records;  // -1: no run log is opened
  Hosts hosts = Hosts::both;
  test_support::ChildStreams streams = {};
  bool root_can_write = false;  // a permission that root passes on POSIX
  std::chrono::milliseconds waits_at_least{0};
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

void nothing(FakeSrim&) {}

Arrange srim_path_file(std::string bytes) {
  return [bytes](FakeSrim& fake) { write_file(fake.work() / "SRIM_Path.txt", bytes); };
}

Arrange user_deck(std::string bytes) {
  return [bytes](FakeSrim& fake) { write_file(fake.srim() / "SR.IN", bytes); };
}

Arrange installed_in(std::string folder) {
  return [folder](FakeSrim& fake) {
    const std::string deck = read_file(fake.srim() / "SR.IN");
    const std::string fixture = read_file(fake.module() / "fixture.txt");
    fake.move_installation(fake.base() / folder);
    fake.install(deck, fixture);
  };
}

Arrange stale_table() {
  return [](FakeSrim& fake) { write_file(fake.module() / "Hydrogen in Gold", kStaleTable); };
}

Arrange run_log_folder(std::function<void(const fs::path&)> change) {
  return [change](FakeSrim& fake) { change(fake.work() / "OUT_Velmor"); };
}

const std::string kErrorStop = "At line [0-9]+ of file ";

class Catalogue : public ::testing::TestWithParam<Row> {
 protected:
  test_support::TempFolder folder_{"velmor-catalogue"};
  FakeSrim fake_{folder_.path(), kTool.module, test_support::path_style_named(kTool.path_style)};
};

TEST_P(Catalogue, BadInputEndsAsTheUserMustSeeIt) {
  const Row& row = GetParam();
  if (row.hosts == Hosts::posix_only && !kPosixRun) {
    GTEST_SKIP() << "POSIX streams and devices: the native build's row";
  }
  if (row.root_can_write && kPosixRun && ::geteuid() == 0) {
    GTEST_SKIP() << "running as root, which writes whatever the permissions say";
  }
  fake_.install(crlf(sample_deck()), row.fixture);
  const fs::path neighbour = fake_.base() / "neighbour";
  fs::create_directories(neighbour / "OUT_Velmor");
  write_file(neighbour / "SR.IN", "neighbour's deck\r\n");
  write_file(neighbour / "OUT_Velmor" / "Out_Velmor.txt", "neighbour's log\r\n");
  row.arrange(fake_);

  const bool deck_there = fs::exists(fake_.srim() / "SR.IN");
  const std::string user_deck_before = read_file(fake_.srim() / "SR.IN");
  const std::vector<fs::path> inside = {fake_.work(), fake_.srim(), fake_.base() / "stdin",
                                        fake_.base() / "stdout", fake_.base() / "stderr"};
  const Snapshot outside_before = snapshot(fake_.base(), inside);

  const auto start = std::chrono::steady_clock::now();
  const test_support::ChildRun run = test_support::run_tool(kTool, {}, fake_.work(), row.input, fake_.base(),
                                                            std::chrono::seconds(120), row.streams);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(run.timed_out) << "the run did not end within 120 s";

  EXPECT_EQ(run.status, row.status) << run.err;
  if (!row.message.empty()) {
    EXPECT_TRUE(std::regex_search(run.err, std::regex(row.message))) << run.err;
  }
  if (row.status != 2) {
    EXPECT_FALSE(std::regex_search(run.err, std::regex(kErrorStop))) << run.err;
  }
  const bool console_as_expected = row.status == 0 ? run.out.find(row.console_end) != std::string::npos
                                                   : run.out.ends_with(row.console_end);
  EXPECT_TRUE(console_as_expected) << "console ends with:\n"
                                   << run.out.substr(run.out.size() > 300 ? run.out.size() - 300 : 0);
  if (row.status != 0) {
    EXPECT_EQ(run.out.find("Thickness"), std::string::npos) << "a failed run shows a thickness";
  }
  EXPECT_GE(took, row.waits_at_least);

  // The module folder's deck never takes in a console's text.
  const std::string module_deck = read_file(fake_.module() / "SR.IN");
  for (const char* console_text : {"At line", "Runtime error", "Velmor", "Energy (keV)", "Bitti"}) {
    EXPECT_EQ(module_deck.find(console_text), std::string::npos) << module_deck.substr(0, 300);
  }
  EXPECT_EQ(fs::exists(fake_.srim() / "SR.IN"), deck_there);
  EXPECT_EQ(read_file(fake_.srim() / "SR.IN"), user_deck_before) << "the user's SR.IN changed";

  if (row.log_records < 0) {
    EXPECT_FALSE(fs::exists(fake_.run_log()) && fs::is_regular_file(fake_.run_log()) &&
                 fs::file_size(fake_.run_log()) > 0)
        << read_file(fake_.run_log()).substr(0, 300);
  } else {
    const std::vector<std::string> log = test_support::split_crlf(read_file(fake_.run_log()));
    ASSERT_EQ(static_cast<int>(log.size()), row.log_records);
    for (std::size_t r = 0; r < log.size(); ++r) {
      ASSERT_EQ(log[r].size(), 73u) << "record " << r + 1 << ": " << log[r];
      ASSERT_EQ(std::stoi(log[r].substr(0, 8)), static_cast<int>(r) + 1) << log[r];
    }
  }

  EXPECT_EQ(snapshot(fake_.base(), inside), outside_before) << "a file outside was touched";
  for (const fs::path& folder : {fake_.work(), fake_.module()}) {
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
      EXPECT_EQ(e.path().filename().string().find("pwned"), std::string::npos) << e.path();
    }
  }
}

const std::string kGood = "5000\n4999\ngo\n";
const std::string kThousandRows = "5000\n4000\ngo\n";
const std::string kEnergyRefused =
    "velmor: the (projectile|exit) energy [^\n]*; each energy is a finite number of keV, 0 or more\r?\n";
const std::string kRowRefused =
    "velmor: the stopping table \"Hydrogen in Gold\" gives a total stopping of [^\n]* keV, row "
    "[0-9]+ of the run; a row above 0 keV needs a positive finite total stopping\r?\n";

test_support::ChildStreams closed(bool input, bool output, bool error) {
  test_support::ChildStreams streams;
  streams.close_input = input;
  streams.close_output = output;
  streams.close_error = error;
  return streams;
}

test_support::ChildStreams output_to(std::string file) {
  test_support::ChildStreams streams;
  streams.output_file = std::move(file);
  return streams;
}

const std::vector<Row> kRows = {
    // --- SRIM_Path.txt
    {"SrimPathMissing", "", [](FakeSrim& f) { fs::remove(f.work() / "SRIM_Path.txt"); }, kGood, 1, "",
     kOpenFailure + kBitti, -1},
    {"SrimPathEmpty", "", srim_path_file(""), kGood, 2, "End of file", "", -1},
    // A folder of these bytes has no SR.IN: the deck's message and the open failure.
    {"SrimPathBinary", "", srim_path_file(std::string("\x01\x02\xfe\xff\x80\x7f\r\n", 8)), kGood, 1, "",
     kDeckMessage + kOpenFailure + kBitti, -1},
    // 4 MB in one line: the first 255 bytes are the folder name.
    {"SrimPathHuge", "", srim_path_file(std::string(4 << 20, 'A')), kGood, 1, "",
     kDeckMessage + kOpenFailure + kBitti, -1},

    // --- folders with shell characters: taken as names, nothing runs
    {"FolderWithShellCharacters", "", installed_in("SRIM $(touch pwned); `touch pwned2` & 'q' (x)"), kGood, 0,
     "", kGoodResult, 2},
    // The Windows command interpreter would expand %OS% even inside quotes
    // and delete and copy in "SRIM Windows_NT x", which stands beside it:
    // no command runs, the open failure as for a double quote.
    {"FolderWithAPercentSign", "",
     [](FakeSrim& f) {
       installed_in("SRIM %OS% x")(f);
       fs::create_directories(f.base() / "SRIM Windows_NT x" / "SR Module");
       write_file(f.base() / "SRIM Windows_NT x" / "SR.IN", "another deck\r\n");
       write_file(f.base() / "SRIM Windows_NT x" / "SR Module" / "SR.IN", "another copy\r\n");
     },
     kGood, 1, "", kOpenFailure + kBitti, -1},

    // --- SR.IN
    {"DeckMissing", "", [](FakeSrim& f) { fs::remove(f.srim() / "SR.IN"); }, kGood, 1, "",
     kPrompts + kDeckMessage + kOpenFailure + kBitti, -1},
    {"DeckBinary", "", user_deck(binary_lines(20)), kGood, 2, "Bad integer for item 1 in list input",
     kPrompts, -1},
    {"DeckTruncated", "", user_deck(crlf(first_records(12))), kGood, 2,
     "End of file|Read past ENDFILE record", kPrompts, -1},
    {"ElementCountHuge", "", user_deck(crlf(with(sample_deck(), 8, "2147483647"))), kGood, 1, "",
     kPrompts + kDeckMessage + kOpenFailure + kBitti, -1},
    {"ElementCountNegative", "", user_deck(crlf(with(sample_deck(), 8, "-3"))), kGood, 1, "",
     kPrompts + kDeckMessage + kOpenFailure + kBitti, -1},
    {"ElementCountOverflow", "", user_deck(crlf(with(sample_deck(), 8, "99999999999"))), kGood, 2,
     "Integer overflow while reading item 1", kPrompts, -1},
    // "..\SR.IN" would make the stale-table removal reach the user's deck.
    {"TableNameWithAFolder", "", user_deck(crlf(with(sample_deck(), 2, "\"..\\SR.IN\""))), kGood, 1,
     "velmor: the stopping table name \"\\.\\.\\\\SR\\.IN\" in SR\\.IN holds a folder or a drive; "
     "[^\n]*plain file name there\r?\n",
     kPrompts + kRefusalEnd, -1},

    // --- the energies
    {"ProjectileNaN", "", nothing, "nan\n4000\ngo\n", 1,
     "velmor: the projectile energy is not a number; each energy", kPrompts + kRefusalEnd, -1},
    {"ExitNaN", "", nothing, "5000\nnan\ngo\n", 1, kEnergyRefused, kPrompts + kRefusalEnd, -1},
    {"ProjectileInfinite", "", nothing, "inf\n4000\ngo\n", 1,
     "velmor: the projectile energy is infinite \\(inf\\)", kPrompts + kRefusalEnd, -1},
    {"ExitMinusInfinite", "", nothing, "5000\n-inf\ngo\n", 1, kEnergyRefused, kPrompts + kRefusalEnd, -1},
    {"ExitNegative", "", nothing, "5000\n-1\ngo\n", 1,
     "velmor: the exit energy -1 keV is below 0; each energy is a finite number of keV, 0 or more",
     kPrompts + kRefusalEnd, -1},
    {"ProjectileNegative", "", nothing, "-5\n-10\ngo\n", 1, "velmor: the projectile energy -5 keV",
     kPrompts + kRefusalEnd, -1},
    // Every energy of the deck is 1e30 (1 keV is lost in it): the next batch
    // would start where this one did.
    {"ProjectileHuge", "", nothing, "1e30\n4000\ngo\n", 1, "", kEndlessStop + kBitti, 1000},
    // Exit above the projectile energy: nothing to integrate, thickness 0.
    {"ExitHuge", "", nothing, "5000\n1e30\ngo\n", 0, "", blanks(13) + "Thickness   :      0.000 micron\r\n",
     0},
    {"Letters", "", nothing, "five thousand\n4000\ngo\n", 2, "Bad real number in item 1 of list input", "",
     -1},
    {"InputClosedAtTheFirstPrompt", "", nothing, "", 2, "End of file", "", -1},
    {"InputClosedAtTheSecondPrompt", "", nothing, "5000\n", 2, "End of file", "", -1},
    // The pause ends the run with status 0 once the result is shown.
    {"InputClosedAtThePause", "", nothing, "5000\n4999\n", 0, "PAUSE", kGoodResult, 2},

    // --- the standard streams
    // No file of the run takes the place of standard output or error: the
    // run log holds its records only.
    {"OutputAndErrorClosed", "", nothing, kGood, 0, "", "", 2, Hosts::posix_only, closed(false, true, true)},
    {"InputClosed", "", nothing, kGood, 2,
     "At line [0-9]+ of file driver\\.cpp \\(unit = 5, "
     "file = 'stdin'\\)\nRuntime error: End of file",
     "", -1, Hosts::posix_only, closed(true, false, false)},
    // The error stop's text, with every stream closed, goes nowhere: not
    // into the deck copy of the module folder.
    {"AllStreamsClosedAndABadDeck", "", user_deck(crlf(with(sample_deck(), 8, "one"))), kGood, 2, "", "", -1,
     Hosts::posix_only, closed(true, true, true)},
    {"OutputOnAFullDevice", "", nothing, kGood, 2, "No space left on device", "", 0, Hosts::posix_only,
     output_to("/dev/full")},

    // --- OUT_Velmor
    {"RunLogFolderMissing", "", run_log_folder([](const fs::path& p) { fs::remove_all(p); }), kGood, 1, "",
     kPrompts + kOpenFailure + kBitti, -1},
    {"RunLogFolderIsAFile", "", run_log_folder([](const fs::path& p) {
       fs::remove_all(p);
       write_file(p, "not a folder\r\n");
     }),
     kGood, 1, "", kPrompts + kOpenFailure + kBitti, -1},
    {"RunLogIsAFolder", "",
     run_log_folder([](const fs::path& p) { fs::create_directories(p / "Out_Velmor.txt"); }), kGood, 1, "",
     kPrompts + kOpenFailure + kBitti, -1},
    {"RunLogFolderReadOnly",
     "",
     run_log_folder(
         [](const fs::path& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec); }),
     kGood,
     1,
     "",
     kPrompts + kOpenFailure + kBitti,
     -1,
     Hosts::posix_only,
     {},
     true},
    // Windows refuses to write a read-only file even to an administrator.
    {"RunLogReadOnly",
     "",
     run_log_folder(
         [](const fs::path& p) {
           write_file(p / "Out_Velmor.txt", "");
           fs::permissions(p / "Out_Velmor.txt", fs::perms::owner_read);
         }),
     kGood,
     1,
     "",
     kPrompts + kOpenFailure + kBitti,
     0,
     Hosts::both,
     {},
     true},
    // The log's disk full: its file is /dev/full. The first 8192 bytes of
    // records are refused when they are written out: the error stop.
    {"RunLogDiskFull", "",
     run_log_folder([](const fs::path& p) { fs::create_symlink("/dev/full", p / "Out_Velmor.txt"); }),
     kThousandRows, 2, "No space left on device", "", -1, Hosts::posix_only},

    // --- the module
    // A module that leaves no table of its own: the one an earlier run left
    // is removed before the module runs, never read as new.
    {"ModuleCrashes", "crash\n", stale_table(), kGood, 1, "", kPrompts + kOpenFailure + kBitti, 0},
    {"ModuleExitsNonZero", "exit_status 7\n", stale_table(), kGood, 1, "", kPrompts + kOpenFailure + kBitti,
     0},
    {"ModuleWritesNothing", "leave_table\n", stale_table(), kGood, 1, "", kPrompts + kOpenFailure + kBitti,
     0},
    // A folder under the table's name cannot be removed: no table can be
    // trusted, the open failure.
    {"EarlierTableCannotBeRemoved", "",
     [](FakeSrim& f) { fs::create_directories(f.module() / "Hydrogen in Gold"); }, kGood, 1, "",
     kPrompts + kOpenFailure + kBitti, 0},
    // Cut inside its leading records: no row for the energies listed, no
    // result.
    {"TableTruncated", "cut_table 40\n", nothing, kGood, 1, "", kEndlessStop + kBitti, 0},
    {"TableGarbage", "garbage_table\n", nothing, kGood, 2, "Bad real number in item 1 of list input", "", 0},
    {"TableNegativeStopping", "stopping -99.5 -0.5\n", nothing, kGood, 1,
     "velmor: the stopping table \"Hydrogen in Gold\" gives a total stopping of -100 \\(electronic "
     "-99\\.5 \\+ nuclear -0\\.5\\) at 5000 keV, row 1 of the run; a row above 0 keV needs a "
     "positive finite total stopping\r?\n",
     kRefusalEnd, 0},
    {"TableNaNStopping", "stopping nan nan\n", nothing, kGood, 1, kRowRefused, kRefusalEnd, 0},
    {"TableInfiniteStopping", "stopping inf 0\n", nothing, kGood, 1, kRowRefused, kRefusalEnd, 0},
    // Row 3 of 11 holds 0 and 0: the two rows before it stay in the log.
    {"TableZeroStoppingRow", "zero_in_row 3\n", nothing, "5000\n4990\ngo\n", 1,
     "gives a total stopping of 0 \\(electronic 0 \\+ nuclear 0\\) at 4998 keV, row 3 of the run",
     kRefusalEnd, 2},
    // The tool waits for its command as long as it runs.
    {"ModuleRunsLong",
     "sleep_ms 2000\n",
     nothing,
     kGood,
     0,
     "",
     kGoodResult,
     2,
     Hosts::both,
     {},
     false,
     std::chrono::milliseconds(2000)},
};

INSTANTIATE_TEST_SUITE_P(BadInputs, Catalogue, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
