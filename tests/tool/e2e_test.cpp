// End-to-end runs of the built tool in a fresh working folder with a fake
// SRIM installation. Each test lays out
//   <base>/work/SRIM_Path.txt          the SRIM folder, in double quotes
//   <base>/work/OUT_Velmor/            the run log's folder
//   <base>/SRIM 2013/SR.IN             the user's deck
//   <base>/SRIM 2013/SR Module/        SRModule.exe (the fixture module),
//                                      fixture.txt, and a stale SR.IN
// runs the program there with the given console input and compares the
// console, the error stream, the exit status, the run log and the decks the
// module saw to the byte.
//
// Parameters (environment, defaults from the build):
//   VELMOR_EXE         the program
//   VELMOR_MODULE      the fixture to install as SRModule.exe
//   VELMOR_LAUNCHER    words put in front of the program (e.g. "wine")
//   VELMOR_PATH_STYLE  "posix", or "windows" for Z:\... names under wine
//
// What the delete and copy commands print belongs to the command interpreter
// and differs by system: the console is compared from the clear screen on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
using test_support::read_file;
using test_support::write_file;

const test_support::ToolUnderTest kTool =
    test_support::tool_under_test(VELMOR_DEFAULT_EXE, VELMOR_DEFAULT_MODULE);

std::string without_last_record_end(const std::vector<std::string>& records) {
  std::string text = crlf(records);
  text.resize(text.size() - 2);
  return text;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string regex_escape(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// ---------------------------------------------------------------------------
// What the tool writes.

const std::string kAsterisks(66, '*');
const std::string kHomePage = "https://velmor.example/";

const std::string kBanner = crlf({
    "   ",
    blanks(13) + "Velmor for SRIM    ",
    blanks(24) + "(Velmor v1.0)",
    "    ",
    blanks(24) + "(01.09.2014) ",
    blanks(12),
    blanks(23) + kHomePage + " ",
    "   ",
    " " + kAsterisks,
    "   ",
});
const std::string kFirstPrompt = blanks(13) + "Projectile Energy (keV): ";
const std::string kPrompts = kFirstPrompt + blanks(13) + "Exit Energy (keV)      : ";
const std::string kOpenFailure = " SRIM.in okunamad\x8D\r\n";
const std::string kDeckMessage = " SR.in Dosyas\x8Dn\x8D Okumada Hata \r\n";
const std::string kEndlessStop = " SRModule.exe tablosu bo\x9F\r\n";
const std::string kBitti = "  Bitti\r\n";
const std::string kPauseLines =
    "PAUSE   \nTo resume execution, type go.  Other input will terminate the job.\n";
const std::string kPauseResumed = kPauseLines + "RESUMED\n";

// F6.0 of a progress value, as far as the runs below need it.
std::string f6_0(float value) {
  if (std::isnan(value)) return "   NaN";
  if (std::isinf(value)) return "  +Inf";
  char text[32];
  std::snprintf(text, sizeof text, "%5.0f.", std::round(static_cast<double>(value)));
  return text;
}

// The progress lines of rows first_ss .. first_ss + rows - 1.
std::string progress(int rows, int nr, int first_ss = 0) {
  std::string out;
  for (int ss = first_ss; ss < first_ss + rows; ++ss) {
    const float value = static_cast<float>(static_cast<double>(static_cast<float>(ss)) / nr * 100.0);
    out += std::string("\r") + blanks(13) + "Percent Complete" + blanks(7) + ":" + f6_0(value) + "%";
  }
  return out;
}

std::string out_file_field(const std::string& name) { return name + blanks(50 - name.size()); }

// The report after the progress line, up to the pause.
std::string report(const std::string& table, const std::string& first_field, const std::string& first_unit,
                   const std::string& second_field, const std::string& second_unit) {
  return "  \r\n" + crlf({
                        " **************************** RESULT ******************************",
                        "   ",
                        blanks(13) + "Calculated for ==> " + out_file_field(table),
                        blanks(13) + "Thickness   : " + first_field + first_unit,
                        blanks(13) + "Thickness   : " + second_field + second_unit,
                        "   ",
                        " " + kAsterisks,
                        blanks(24) + kHomePage,
                    });
}

std::string micrometres(const std::string& thickness, const std::string& areal,
                        const std::string& table = "Hydrogen in Gold") {
  return report(table, thickness, " micron", areal, " microgram / cm2");
}

std::string millimetres(const std::string& thickness, const std::string& areal,
                        const std::string& table = "Hydrogen in Gold") {
  return report(table, thickness, " mm", areal, " mg / cm2");
}

// An energy record of the rewritten deck, for energies from 1000 to 9999.
std::string energy_record(double energy) {
  char text[32];
  std::snprintf(text, sizeof text, " %11.4f    ", energy);
  return text;
}

const std::string kZeroRecord = "    0       0   ";

std::string right(const std::string& text, std::size_t width) {
  return blanks(width > text.size() ? width - text.size() : 0) + text;
}

// A run log record from its fields as they are shown.
std::string log_record(int row, int j, const std::string& energy, const std::string& stopping,
                       const std::string& thickness) {
  return right(std::to_string(row), 8) + right(std::to_string(j), 5) + right(energy, 18) + "   " +
         right(stopping, 18) + "   " + right(thickness, 18);
}

// ---------------------------------------------------------------------------
// Decks.

std::vector<std::string> deck_records(int elements = 1) { return test_support::sample_deck(elements); }

std::vector<std::string> with(std::vector<std::string> records, std::size_t index, const std::string& value) {
  records[index] = value;
  return records;
}

// The user's records before the energy range record, without trailing
// blanks: what every rewritten deck begins with.
std::vector<std::string> before_energy_range(std::vector<std::string> records) {
  records.pop_back();
  for (std::string& r : records) r.erase(r.find_last_not_of(' ') + 1);
  return records;
}

// The deck the module sees: the records before the energy range, the zero
// record, the energies.
std::string rewritten_deck(const std::vector<std::string>& user, double first, int count) {
  std::vector<std::string> records = before_energy_range(user);
  records.push_back(kZeroRecord);
  for (int k = 0; k < count; ++k) records.push_back(energy_record(first - k));
  return crlf(records);
}

// ---------------------------------------------------------------------------
// The harness.

struct Outcome {
  std::string out;      // everything on standard output
  std::string console;  // standard output after the clear screen
  bool cleared = false;
  std::string err;
  int status = -1;  // exit status, or -signal
};

class VelmorRun : public ::testing::Test {
 protected:
  void install(const std::string& deck, const std::string& fixture = "") { fake_.install(deck, fixture); }

  void install(const std::vector<std::string>& deck, const std::string& fixture = "") {
    install(crlf(deck), fixture);
  }

  Outcome run(const std::string& input) {
    // No run of these sizes takes long: a run that hangs is a failure.
    const test_support::ChildRun child =
        test_support::run_tool(kTool, {}, fake_.work(), input, fake_.base(), std::chrono::seconds(120));
    if (child.timed_out) ADD_FAILURE() << "the run did not end within 120 s";
    Outcome o;
    o.status = child.status;
    o.out = child.out;
    o.err = child.err;
    o.console = o.out;
    for (const std::string& clear : {std::string("\f"), std::string("\x1b[H\x1b[2J"),
                                     std::string("\x1b[2J\x1b[H"), std::string("\x1b[2J")}) {
      const std::size_t at = o.out.find(clear);
      if (at != std::string::npos) {
        o.console = o.out.substr(at + clear.size());
        o.cleared = true;
        break;
      }
    }
    return o;
  }

  std::string log() const { return read_file(fake_.run_log()); }
  bool log_exists() const { return fs::exists(fake_.run_log()); }
  std::vector<std::string> log_records() const { return test_support::split_crlf(log()); }
  std::string deck_seen(int k) const { return fake_.deck_seen(k); }
  int decks_seen() const { return fake_.decks_seen(); }
  std::string deck_text() const { return fake_.module_deck_name(); }

  // The native command interpreter clears a console that is no terminal with
  // a form feed; wine's prints nothing there, so its runs show no clear.
  static void expect_cleared(const Outcome& o) {
    if (kTool.path_style == "posix") {
      EXPECT_TRUE(o.cleared) << o.out.substr(0, 200);
    }
  }

  // The open-failure exit's English line: one line on standard error, the
  // tool's own (failure_report_test checks its words).
  static void expect_one_tool_line(const Outcome& o) {
    EXPECT_EQ(o.err.rfind("velmor: ", 0), 0u) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  }

  // The error stop's two lines, for a statement in `source` on `unit`.
  void expect_error_stop(const Outcome& o, const std::string& source, int unit, const std::string& file,
                         const std::string& message) {
    EXPECT_EQ(o.status, 2);
    const std::regex lines("At line [0-9]+ of file " + regex_escape(source) +
                           " \\(unit = " + std::to_string(unit) + ", file = '" + regex_escape(file) +
                           "'\\)\nRuntime error: " + regex_escape(message) + "\n");
    EXPECT_TRUE(std::regex_match(o.err, lines)) << o.err;
  }

  test_support::TempFolder folder_{"velmor-e2e"};
  test_support::FakeSrim fake_{folder_.path(), kTool.module,
                               test_support::path_style_named(kTool.path_style)};
};

// ---------------------------------------------------------------------------
// Integration: worked examples, the exit and continuation checks, both
// presentations and the table faults that still give a result.

// A log record that must start with `text` (a whole record when it has 73
// characters); `row` counts from 1.
struct LogRecordCheck {
  int row;
  std::string text;
};

// The deck the module saw in `batch`: the user's records, the zero record
// and `energies` energies from `first` down.
struct DeckCheck {
  int batch;
  double first;
  int energies;
};

struct IntegrationCase {
  const char* name;
  const char* input;    // the two replies (the pause gets "go")
  const char* fixture;  // the module's side file
  int rows;             // log records and progress lines
  int nr;
  int decks;           // module runs
  std::string result;  // the report's records
  std::string last_log;
  const char* density = "2";  // record 7 of the deck
  std::vector<LogRecordCheck> log_checks = {};
  std::vector<DeckCheck> deck_checks = {};
};

void PrintTo(const IntegrationCase& c, std::ostream* os) { *os << c.name; }

class Integration : public VelmorRun, public ::testing::WithParamInterface<IntegrationCase> {};

TEST_P(Integration, ConsoleLogAndBatches) {
  const IntegrationCase& c = GetParam();
  const std::vector<std::string> deck = with(deck_records(), 6, std::string("0    ") + c.density + "    1");
  install(deck, c.fixture);
  const Outcome o = run(std::string(c.input) + "go\n");
  EXPECT_EQ(o.status, 0);
  expect_cleared(o);
  EXPECT_EQ(o.console, kBanner + kPrompts + progress(c.rows, c.nr) + c.result + kBitti);
  EXPECT_EQ(o.err, kPauseResumed);
  if (kTool.path_style == "posix") {
    // The copy command's own report stands before the clear screen.
    EXPECT_NE(o.out.substr(0, o.out.size() - o.console.size()).find("1 file(s) copied."), std::string::npos)
        << o.out.substr(0, 200);
  }

  // The user's own deck is never changed; the module folder holds the last
  // batch's deck in place of the stale one.
  EXPECT_EQ(decks_seen(), c.decks);
  EXPECT_EQ(read_file(fake_.srim() / "SR.IN"), crlf(deck));
  EXPECT_EQ(read_file(fake_.module() / "SR.IN"), deck_seen(c.decks));
  for (const DeckCheck& d : c.deck_checks) {
    EXPECT_EQ(deck_seen(d.batch), rewritten_deck(deck, d.first, d.energies)) << "batch " << d.batch;
  }

  // A log record for every row, and none besides.
  ASSERT_TRUE(log_exists());
  const std::vector<std::string> log = log_records();
  ASSERT_EQ(static_cast<int>(log.size()), c.rows);
  for (int r = 0; r < c.rows; ++r) {
    ASSERT_EQ(log[r].size(), 73u) << "record " << r + 1 << ": " << log[r];
    ASSERT_EQ(std::stoi(log[r].substr(0, 8)), r + 1) << log[r];
  }
  if (c.rows > 0) {
    EXPECT_EQ(log.back(), c.last_log);
  }
  for (const LogRecordCheck& check : c.log_checks) {
    EXPECT_EQ(log[check.row - 1].substr(0, check.text.size()), check.text) << "row " << check.row;
  }
}

const char* const kFirstLog = "       1    1             5000.             100.0000               0.0100";

INSTANTIATE_TEST_SUITE_P(
    Runs, Integration,
    ::testing::Values(
        IntegrationCase{"WorkedExample1",
                        "5000\n4000\n",
                        "",
                        1000,
                        1000,
                        1,
                        micrometres("    10.000", "   2000.03"),
                        "    1000 1000             4001.             100.0000              10.0001",
                        "2",
                        {{1, kFirstLog},
                         {500, "     500  500             4501.             100.0000               5.0000"}},
                        {{1, 5000, 1000}}},
        // The rows' j restarts in every batch; the first field runs on.
        IntegrationCase{"WorkedExample2",
                        "5000\n2500\n",
                        "",
                        2501,
                        2500,
                        3,
                        micrometres("    25.010", "   5002.10"),
                        "    2501  501             2500.             100.0000              25.0105",
                        "2",
                        {{1000, "    1000 1000             4001."},
                         {1001, "    1001    1             4000."},
                         {2001, "    2001    1             3000."}},
                        {{1, 5000, 1000}, {2, 4000, 1000}, {3, 3000, 501}}},
        // After row 1000 the exit check finds 4000.5 > 4000: no further attempt.
        IntegrationCase{"ExitCheck", "5000\n4000.5\n", "", 1000, 999, 1,
                        micrometres("    10.000", "   2000.03"),
                        "    1000 1000             4001.             100.0000              10.0001"},
        // 4000 - 3999 = 1 is not greater than 1: the last step is left out.
        IntegrationCase{"ContinuationLimit", "5000\n3999\n", "", 1000, 1001, 1,
                        micrometres("    10.000", "   2000.03"),
                        "    1000 1000             4001.             100.0000              10.0001"},
        IntegrationCase{"ContinuationOneAndAHalf",
                        "5000\n3998.5\n",
                        "",
                        1002,
                        1001,
                        2,
                        micrometres("    10.020", "   2004.03"),
                        "    1002    2             3999.             100.0000              10.0201",
                        "2",
                        {},
                        {{2, 4000, 2}}},
        // nr = 0: the one row shows NaN.
        IntegrationCase{"LessThanOneStep", "5000\n4999.5\n", "", 1, 0, 1,
                        micrometres("     0.010", "      2.00"),
                        "       1    1             5000.             100.0000               0.0100"},
        IntegrationCase{"EntryEqualsExit", "5000\n5000\n", "", 1, 0, 1,
                        micrometres("     0.010", "      2.00"), kFirstLog},
        IntegrationCase{"HalfKeVEnergies",
                        "5000.5\n4999\n",
                        "",
                        2,
                        1,
                        1,
                        micrometres("     0.020", "      4.00"),
                        "       2    2             5000.             100.0000               0.0200",
                        "2",
                        {},
                        {{1, 5000.5, 2}}},
        // No energy in the deck, no row: the report shows nothing integrated.
        IntegrationCase{"ExitAboveProjectile",
                        "4000\n5000\n",
                        "",
                        0,
                        -1000,
                        1,
                        micrometres("     0.000", "      0.00"),
                        "",
                        "2",
                        {},
                        {{1, 4000, 0}}},
        // 1 keV/um: exactly 1000.0 um stays in micrometres.
        IntegrationCase{"ExactlyOneMillimetre", "2000\n1001\n", "stopping 0.5 0.5\n", 1000, 999, 1,
                        micrometres("  1000.000", " 200000.00"),
                        "    1000 1000             1001.               1.0000            1000.0000"},
        IntegrationCase{"AboveOneMillimetre", "2000\n998\n", "stopping 0.5 0.5\n", 1003, 1002, 2,
                        millimetres("    1.0030", "    200.60"),
                        "    1003    3              998.               1.0000            1003.0000"},
        // However large, millimetres; a value too wide shows asterisks.
        IntegrationCase{"HugeThickness", "5000\n5000\n", "stopping 1.000E-09 0\n", 1, 0, 1,
                        millimetres("**********", "**********"),
                        log_record(1, 1, "5000.", "0.0000", "1000000000.0000")},
        // Exit energy 0: the range. The row at 0 keV, with 0 stopping there,
        // is logged and adds nothing.
        IntegrationCase{"ExitEnergyZero",
                        "500\n0\n",
                        "zero_at_zero\n",
                        501,
                        500,
                        1,
                        micrometres("     5.000", "   1000.00"),
                        log_record(501, 501, "0.", "0.0000", "5.0000"),
                        "2",
                        {{500, log_record(500, 500, "1.", "100.0000", "5.0000")}}},
        IntegrationCase{"ExtraItemsInEveryRow", "5000\n4000\n", "extra_items\n", 1000, 1000, 1,
                        micrometres("    10.000", "   2000.03"),
                        "    1000 1000             4001.             100.0000              10.0001"},
        // Rows in rising order: the next batch starts below the batch's last
        // row, 4999, and integrates most of the same energies again.
        IntegrationCase{"RisingRows", "5000\n3000\n", "rising\n", 2000, 2000, 2,
                        micrometres("    20.000", "   4000.07"),
                        "    2000 1000             4999.             100.0000              20.0004"},
        // Rows beyond the deck's energies: nr = 0 shows NaN, then +Inf.
        IntegrationCase{"ExtraRowsWithoutAStep", "5000\n4999.5\n", "extra_rows 2\n", 3, 0, 1,
                        micrometres("     0.030", "      6.00"),
                        "       3    3             4998.             100.0000               0.0300"},
        // The last row without its record end is read but not integrated;
        // the next batch starts 1 keV below it, so 4001 is never integrated.
        IntegrationCase{"UnterminatedLastRow",
                        "5000\n3990\n",
                        "unterminated_last\n",
                        1009,
                        1010,
                        2,
                        micrometres("    10.090", "   2018.03"),
                        "    1009   10             3991.             100.0000              10.0901",
                        "2",
                        {{999, "     999  999             4002."}, {1000, "    1000    1             4000."}},
                        {{2, 4000, 11}}},
        // 1010 rows for 1000 energies: the second attempt passes over four
        // rows as leading records (4000 to 3997) and reads the last six.
        IntegrationCase{"TableLongerThanTheDeck", "5000\n4000\n", "extra_rows 10\n", 1006, 1000, 1,
                        micrometres("    10.060", "   2012.03"),
                        "    1006    6             3991.             100.0000              10.0601"},
        // 8.9 is 8.89999962: 250 x 100 x 8.9 is 222499.990463, stored 222499.984375.
        IntegrationCase{"ArealDensityRounding", "5000\n4000\n", "stopping 3.5 0.5\n", 1000, 1000, 1,
                        micrometres("   250.000", " 222499.98"),
                        "    1000 1000             4001.               4.0000             250.0000", "8.9"}),
    [](const ::testing::TestParamInfo<IntegrationCase>& info) { return info.param.name; });

// The energy records of the first deck, after the zero record.
struct EnergyListCase {
  const char* name;
  const char* input;
  std::vector<std::string> energies;
};

void PrintTo(const EnergyListCase& c, std::ostream* os) { *os << c.name; }

class EnergyLists : public VelmorRun, public ::testing::WithParamInterface<EnergyListCase> {};

TEST_P(EnergyLists, FallFromTheProjectileEnergy) {
  const EnergyListCase& c = GetParam();
  install(deck_records());
  ASSERT_EQ(run(std::string(c.input) + "go\n").status, 0);
  std::vector<std::string> expected = before_energy_range(deck_records());
  expected.push_back(kZeroRecord);
  expected.insert(expected.end(), c.energies.begin(), c.energies.end());
  EXPECT_EQ(test_support::split_crlf(deck_seen(1)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Decks, EnergyLists,
    ::testing::Values(EnergyListCase{"FiveDigits", "10000\n9999\n", {"   10000.000    ", "   9999.0000    "}},
                      EnergyListCase{
                          "BelowOneThousand", "999.5\n998\n", {"   999.50000    ", "   998.50000    "}},
                      EnergyListCase{"EntryEqualsExit", "5000\n5000\n", {"   5000.0000    "}},
                      EnergyListCase{"HalfKeV", "5000.5\n4999\n", {"   5000.5000    ", "   4999.5000    "}},
                      EnergyListCase{"ExitAboveProjectile", "4000\n5000\n", {}}),
    [](const ::testing::TestParamInfo<EnergyListCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The console replies and the pause.

struct ReplyCase {
  const char* name;
  const char* input;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class Replies : public VelmorRun, public ::testing::WithParamInterface<ReplyCase> {};

// Every one of these is read as 5000 and 4000: one batch of 1000 rows.
TEST_P(Replies, ReadAsTheTwoEnergies) {
  install(deck_records());
  const Outcome o = run(GetParam().input);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.console,
            kBanner + kPrompts + progress(1000, 1000) + micrometres("    10.000", "   2000.03") + kBitti);
  EXPECT_EQ(o.err, kPauseResumed);
  EXPECT_EQ(log_records().size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Console, Replies,
                         ::testing::Values(ReplyCase{"WithUnit", "5000 keV\n4000 keV\ngo\n"},
                                           ReplyCase{"BlankLines", "\n\n5000\n   \n4000\ngo\n"},
                                           // The rest of the first line is dropped: 3000 is not read.
                                           ReplyCase{"TwoNumbersOnALine", "5000 3000\n4000\ngo\n"},
                                           ReplyCase{"CarriageReturns", "5000\r\n4000\r\ngo\r\n"},
                                           ReplyCase{"Exponent", "5E3\n4.0d3\ngo\n"}),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

struct BadReplyCase {
  const char* name;
  const char* input;
  const char* console;  // after the banner
  const char* message;
};

void PrintTo(const BadReplyCase& c, std::ostream* os) { *os << c.name; }

class BadReplies : public VelmorRun, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(BadReplies, StopBeforeTheDeckIsRead) {
  const BadReplyCase& c = GetParam();
  install(deck_records());
  const Outcome o = run(c.input);
  EXPECT_EQ(o.console, kBanner + c.console);
  expect_error_stop(o, "driver.cpp", 5, "stdin", c.message);
  EXPECT_FALSE(log_exists());
  EXPECT_EQ(decks_seen(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Console, BadReplies,
    ::testing::Values(
        BadReplyCase{"Text", "abc\n",
                     "             Projectile Energy (keV): ", "Bad real number in item 1 of list input"},
        BadReplyCase{"UnitWithoutBlank", "5000keV\n",
                     "             Projectile Energy (keV): ", "Bad real number in item 1 of list input"},
        BadReplyCase{"TextAsExitEnergy", "5000\nabc\n",
                     "             Projectile Energy (keV):              Exit Energy (keV)      : ",
                     "Bad real number in item 1 of list input"},
        BadReplyCase{"NoReply", "", "             Projectile Energy (keV): ", "End of file"},
        BadReplyCase{
            "NoExitEnergy", "5000\n\n",
            "             Projectile Energy (keV):              Exit Energy (keV)      : ", "End of file"}),
    [](const ::testing::TestParamInfo<BadReplyCase>& info) { return info.param.name; });

struct PauseCase {
  const char* name;
  const char* answer;
  bool resumed;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseAnswers : public VelmorRun, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseAnswers, OnlyGoReachesTheFinishExit) {
  const PauseCase& c = GetParam();
  install(deck_records());
  const Outcome o = run(std::string("5000\n4999\n") + c.answer);
  EXPECT_EQ(o.status, 0);
  const std::string before_pause =
      kBanner + kPrompts + progress(2, 1) + micrometres("     0.020", "      4.00");
  EXPECT_EQ(o.console, c.resumed ? before_pause + kBitti : before_pause);
  EXPECT_EQ(o.err, c.resumed ? kPauseResumed : kPauseLines);
  EXPECT_EQ(log_records().size(), 2u);  // the log is complete either way
}

INSTANTIATE_TEST_SUITE_P(
    Report, PauseAnswers,
    ::testing::Values(PauseCase{"Go", "go\n", true}, PauseCase{"GoWithCarriageReturn", "go\r\n", true},
                      PauseCase{"Capitals", "GO\n", false}, PauseCase{"LongerWord", "gone\n", false},
                      PauseCase{"BlankBeforeGo", " go\n", false}, PauseCase{"EmptyLine", "\n", false},
                      PauseCase{"EndOfInput", "", false}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Files that cannot be opened, and folders the tool refuses.

TEST_F(VelmorRun, MissingSrimPathFile) {
  install(deck_records());
  fs::remove(fake_.work() / "SRIM_Path.txt");
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, kOpenFailure + kBitti);  // no command ran, nothing was cleared
  expect_one_tool_line(o);
  EXPECT_EQ(read_file(fake_.module() / "SR.IN"), "stale deck\r\n");
}

TEST_F(VelmorRun, FolderNameWithADoubleQuoteRunsNoCommand) {
  install(deck_records());
  // A quoted item with a doubled quote inside gives: <srim>" & Del "x
  write_file(fake_.work() / "SRIM_Path.txt",
             std::string("\"") + fake_.srim_name() + "\"\" & Del \"\"x\"\r\n");
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, kOpenFailure + kBitti);
  expect_one_tool_line(o);
  EXPECT_EQ(read_file(fake_.module() / "SR.IN"), "stale deck\r\n");
  EXPECT_EQ(read_file(fake_.srim() / "SR.IN"), crlf(deck_records()));
}

// Folder names at the lengths where the 255-character commands are cut. A
// copy cut into the name of its target would write the deck somewhere else
// ("...\SR Modul", a shorter folder name, a folder outside): such a command
// does not run, and the module folder, emptied by the delete, has no deck.
struct FolderLengthCase {
  const char* name;
  std::size_t length;  // of the folder name as SRIM_Path.txt gives it
  bool copied;
};

void PrintTo(const FolderLengthCase& c, std::ostream* os) { *os << c.name; }

class FolderLengths : public VelmorRun, public ::testing::WithParamInterface<FolderLengthCase> {};

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(FolderLengths, CommandsRunOnlyWhileTheirTargetsAreWhole) {
  const FolderLengthCase& c = GetParam();
  const std::size_t taken =
      test_support::name_for(fake_.base(), test_support::path_style_named(kTool.path_style)).size() + 1;
  ASSERT_LT(taken, c.length);
  const std::string folder(c.length - taken, 'S');
  fake_.move_installation(fake_.base() / folder);
  ASSERT_EQ(fake_.srim_name().size(), c.length);
  install(deck_records());
  const Outcome o = run("5000\n4999\ngo\n");
  EXPECT_EQ(o.status, c.copied ? 0 : 1);
  if (c.copied) {
    EXPECT_EQ(o.console,
              kBanner + kPrompts + progress(2, 1) + micrometres("     0.020", "      4.00") + kBitti)
        << o.err;
    EXPECT_EQ(decks_seen(), 1);
  } else {
    EXPECT_EQ(o.console, kBanner + kPrompts + kDeckMessage + kOpenFailure + kBitti);
    EXPECT_EQ(decks_seen(), 0);
    EXPECT_FALSE(fs::exists(fake_.module() / "SR.IN"));  // the delete ran
  }
  EXPECT_EQ(names_in(fake_.base()), (std::vector<std::string>{folder, "stderr", "stdin", "stdout", "work"}));
  EXPECT_EQ(names_in(fake_.srim()), (std::vector<std::string>{"SR Module", "SR.IN"}));
}

INSTANTIATE_TEST_SUITE_P(Commands, FolderLengths,
                         ::testing::Values(
                             // The copy command: 254 characters and a blank.
                             FolderLengthCase{"Copy254", 113, true},
                             // 256 characters: cut to 255, only its closing quote is lost.
                             FolderLengthCase{"CopyLosesItsClosingQuote", 114, true},
                             // "...\SR Modul": the deck would become a file "SR Modul".
                             FolderLengthCase{"CopyCutIntoSrModule", 115, false},
                             // The target would be the folder name without its last character.
                             FolderLengthCase{"CopyCutIntoTheFolderName", 120, false},
                             // The delete first loses its closing quote and still runs.
                             FolderLengthCase{"DeleteLosesItsClosingQuote", 233, false},
                             // Neither command can run: the deck an earlier run copied must go
                             // all the same, or it would be read as the user's.
                             FolderLengthCase{"NeitherCommandRuns", 236, false}),
                         [](const ::testing::TestParamInfo<FolderLengthCase>& info) {
                           return info.param.name;
                         });

TEST_F(VelmorRun, EmptySrimPathFileIsAnErrorStop) {
  install(deck_records());
  write_file(fake_.work() / "SRIM_Path.txt", "\r\n");
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.out, "");
  expect_error_stop(o, "driver.cpp", 50, "SRIM_Path.txt", "End of file");
}

TEST_F(VelmorRun, MissingDeck) {
  install(deck_records());
  fs::remove(fake_.srim() / "SR.IN");
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.status, 1);
  expect_cleared(o);
  EXPECT_EQ(o.console, kBanner + kPrompts + kDeckMessage + kOpenFailure + kBitti);
  EXPECT_FALSE(log_exists());
  EXPECT_EQ(decks_seen(), 0);
  EXPECT_FALSE(fs::exists(fake_.module() / "SR.IN"));  // the delete ran, the copy found nothing
  if (kTool.path_style == "posix") {
    EXPECT_NE((o.out + o.err).find("0 file(s) copied."), std::string::npos) << o.out << o.err;
  }
}

TEST_F(VelmorRun, MissingRunLogFolder) {
  install(deck_records());
  fs::remove(fake_.work() / "OUT_Velmor");
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.console, kBanner + kPrompts + kOpenFailure + kBitti) << o.err;
  EXPECT_FALSE(fs::exists(fake_.work() / "OUT_Velmor"));
  EXPECT_EQ(decks_seen(), 0);
}

TEST_F(VelmorRun, NoTable) {
  install(deck_records(), "no_table\n");
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.console, kBanner + kPrompts + kOpenFailure + kBitti);
  EXPECT_TRUE(log_exists());
  EXPECT_EQ(log(), "");
  EXPECT_EQ(decks_seen(), 1);
}

// A first table without a row would leave beamenergy_say where it was and
// ask for further batches for ever; so would a batch that starts where the
// one before started.
struct EndlessCase {
  const char* name;
  const char* input;
  const char* fixture;
  int rows;
  int nr;
};

void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

class EndlessBatches : public VelmorRun, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessBatches, StopWithStatusOne) {
  const EndlessCase& c = GetParam();
  install(deck_records(), c.fixture);
  const Outcome o = run(std::string(c.input) + "go\n");
  EXPECT_EQ(o.status, 1);
  expect_one_tool_line(o);
  EXPECT_EQ(decks_seen(), 1);
  EXPECT_EQ(log_records().size(), static_cast<std::size_t>(c.rows));
  EXPECT_EQ(o.console, kBanner + kPrompts + progress(c.rows, c.nr) + kEndlessStop + kBitti);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, EndlessBatches,
    ::testing::Values(EndlessCase{"HeadersOnly", "5000\n4000\n", "headers_only\n", 0, 1000},
                      // Every energy of the deck is 1e30: the next
                      // batch would start there again.
                      EndlessCase{"HugeProjectileEnergy", "1e30\n4000\n", "", 1000, INT_MIN}),
    [](const ::testing::TestParamInfo<EndlessCase>& info) { return info.param.name; });

TEST_F(VelmorRun, NonNumberInARowStopsWithTheLogKept) {
  install(deck_records(), "text_in_row 3\n");
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.console, kBanner + kPrompts + progress(2, 1000));
  expect_error_stop(o, "batches.cpp", 12, "Hydrogen in Gold", "Bad real number in item 2 of list input");
  const std::vector<std::string> log = log_records();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], kFirstLog);
}

// ---------------------------------------------------------------------------
// Decks.

struct DeckCase {
  const char* name;
  std::vector<std::string> user;  // the user's deck
  std::vector<std::string> seen;  // the rewritten deck, before the zero record
  const char* table;              // out_file
};

void PrintTo(const DeckCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> plus(std::vector<std::string> records, const std::vector<std::string>& more) {
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

std::vector<std::string> inserted(std::vector<std::string> records, std::size_t index,
                                  const std::string& value) {
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(index), value);
  return records;
}

const std::string kLongHeader = "---" + std::string(297, 'x');

class Decks : public VelmorRun, public ::testing::WithParamInterface<DeckCase> {};

TEST_P(Decks, RewrittenForTheModule) {
  const DeckCase& c = GetParam();
  install(c.user);
  const Outcome o = run("5000\n4999\ngo\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, kPauseResumed);
  EXPECT_EQ(o.console,
            kBanner + kPrompts + progress(2, 1) + micrometres("     0.020", "      4.00", c.table) + kBitti);
  EXPECT_EQ(deck_seen(1), crlf(plus(c.seen, {kZeroRecord, "   5000.0000    ", "   4999.0000    "})));
}

INSTANTIATE_TEST_SUITE_P(
    Layout, Decks,
    ::testing::Values(
        DeckCase{"OneElement", deck_records(), before_energy_range(deck_records()), "Hydrogen in Gold"},
        // The element fields hold the last element; both records are copied.
        DeckCase{"TwoElements", deck_records(2), before_energy_range(deck_records(2)), "Hydrogen in Gold"},
        DeckCase{"NoElement", deck_records(0), before_energy_range(deck_records(0)), "Hydrogen in Gold"},
        DeckCase{"ThirtySevenElements", deck_records(37), before_energy_range(deck_records(37)),
                 "Hydrogen in Gold"},
        DeckCase{"EightySixElements", deck_records(86), before_energy_range(deck_records(86)),
                 "Hydrogen in Gold"},
        // Records after the energy range record are read by no pass.
        DeckCase{"RecordsAfterTheEnergyRange", plus(deck_records(), {"extra", " 1 2 3"}),
                 before_energy_range(deck_records()), "Hydrogen in Gold"},
        // A record longer than 255 bytes goes back as its first 255.
        DeckCase{"LongRecord", with(deck_records(), 1, kLongHeader),
                 with(before_energy_range(deck_records()), 1, kLongHeader.substr(0, 255)),
                 "Hydrogen in Gold"},
        // An all-blank record goes back empty; the free-form reads pass over
        // it, so the energy range is record 16 and record 15 is replaced.
        DeckCase{"AllBlankRecord", inserted(deck_records(), 3, "      "),
                 before_energy_range(before_energy_range(inserted(deck_records(), 3, ""))),
                 "Hydrogen in Gold"},
        DeckCase{"BlankPaddedRecords", with(with(deck_records(), 3, "---Ion      "), 12, " 2    "),
                 with(before_energy_range(deck_records()), 3, "---Ion"), "Hydrogen in Gold"},
        DeckCase{"UnquotedTableName", with(deck_records(), 2, "HinAu.txt  other words"),
                 with(before_energy_range(deck_records()), 2, "HinAu.txt  other words"), "HinAu.txt"},
        // Another stopping unit: the module is asked for keV per micrometre.
        DeckCase{"StoppingUnitFive", with(deck_records(), 12, " 5"), before_energy_range(deck_records()),
                 "Hydrogen in Gold"},
        DeckCase{"StoppingUnitTwoAsWritten", with(deck_records(), 12, "2   ! keV/micron"),
                 with(before_energy_range(deck_records()), 12, "2   ! keV/micron"), "Hydrogen in Gold"}),
    [](const ::testing::TestParamInfo<DeckCase>& info) { return info.param.name; });

TEST_F(VelmorRun, DeckWithLineFeedsOnly) {
  std::string deck;
  for (const std::string& r : deck_records()) deck += r + "\n";
  install(deck);
  ASSERT_EQ(run("5000\n4999\ngo\n").status, 0);
  EXPECT_EQ(deck_seen(1), rewritten_deck(deck_records(), 5000, 2));
}

// 14 + n records, the last one without its record end: the second pass
// meets the end there, but that record is never written back.
TEST_F(VelmorRun, DeckWithoutTheLastRecordEnd) {
  install(without_last_record_end(deck_records()));
  const Outcome o = run("5000\n4999\ngo\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, kPauseResumed);
  EXPECT_EQ(deck_seen(1), rewritten_deck(deck_records(), 5000, 2));
}

TEST_F(VelmorRun, StoppingUnitIsAskedForInEveryBatch) {
  install(with(deck_records(), 12, " 5"));
  ASSERT_EQ(run("5000\n3998.5\ngo\n").status, 0);
  EXPECT_EQ(deck_seen(2), rewritten_deck(deck_records(), 4000, 2));
  EXPECT_EQ(read_file(fake_.srim() / "SR.IN"), crlf(with(deck_records(), 12, " 5")));
}

struct RefusedDeckCase {
  const char* name;
  std::vector<std::string> deck;
};

void PrintTo(const RefusedDeckCase& c, std::ostream* os) { *os << c.name; }

class RefusedDecks : public VelmorRun, public ::testing::WithParamInterface<RefusedDeckCase> {};

TEST_P(RefusedDecks, ElementCountOutsideWhatTheToolHolds) {
  const std::vector<std::string>& deck = GetParam().deck;
  install(deck);
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.console, kBanner + kPrompts + kDeckMessage + kOpenFailure + kBitti);
  expect_one_tool_line(o);
  EXPECT_FALSE(log_exists());
  EXPECT_EQ(decks_seen(), 0);
  EXPECT_EQ(read_file(fake_.module() / "SR.IN"), crlf(deck));  // the copy, never rewritten
}

INSTANTIATE_TEST_SUITE_P(
    Layout, RefusedDecks,
    ::testing::Values(RefusedDeckCase{"EightySeven", with(deck_records(), 8, "87")},
                      RefusedDeckCase{"Negative", with(deck_records(), 8, "-1")},
                      RefusedDeckCase{"VeryLarge", with(deck_records(), 8, "2147483647")},
                      // Record 7 lacks its third value: the third pass takes it
                      // from record 8 and reads the count from record 10, 99,
                      // where the first pass read 1.
                      RefusedDeckCase{"InTheThirdPass",
                                      with(with(with(deck_records(), 6, "0    2"), 7, "1"), 9, "99")}),
    [](const ::testing::TestParamInfo<RefusedDeckCase>& info) { return info.param.name; });

struct BadDeckCase {
  const char* name;
  std::vector<std::string> deck;
  const char* message;
  bool last_record_end = true;
};

void PrintTo(const BadDeckCase& c, std::ostream* os) { *os << c.name; }

class BadDecks : public VelmorRun, public ::testing::WithParamInterface<BadDeckCase> {};

TEST_P(BadDecks, ErrorStopWhileReading) {
  const BadDeckCase& c = GetParam();
  if (c.last_record_end) {
    install(c.deck);
  } else {
    install(without_last_record_end(c.deck));
  }
  const Outcome o = run("5000\n4000\ngo\n");
  EXPECT_EQ(o.console, kBanner + kPrompts);
  expect_error_stop(o, "deck.cpp", 10, deck_text(), c.message);
  EXPECT_FALSE(log_exists());
}

std::vector<std::string> first(std::size_t count) {
  std::vector<std::string> r = deck_records();
  r.resize(count);
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, BadDecks,
    ::testing::Values(
        BadDeckCase{"TextInRecord9", with(deck_records(), 8, "one"), "Bad integer for item 1 in list input"},
        BadDeckCase{"TextAsProjectileMass", with(deck_records(), 4, "1   H"),
                    "Bad real number in item 2 of list input"},
        BadDeckCase{"EightRecords", first(8), "End of file"},
        BadDeckCase{"TenRecords", first(10), "Read past ENDFILE record"},
        // 13 + n records: the second pass meets the end once; the third
        // pass runs out at the energy range record.
        BadDeckCase{"NoEnergyRangeRecord", first(14), "End of file"},
        // A blank record shifts the free-form reads: the count is looked
        // for in record 10, a header.
        BadDeckCase{"BlankRecordBeforeTheCount", with(deck_records(), 7, "   "),
                    "Bad integer for item 1 in list input"},
        // Without the last record end.
        BadDeckCase{"EightRecordsNoEnd", first(8), "End of file", false},
        // A blank after the count: the read meets the end dropping it.
        BadDeckCase{"CountWithABlankNoEnd", first(9), "End of file", false},
        // The line read of the second pass meets the end at record 9.
        BadDeckCase{"NineRecordsNoEnd", with(first(9), 8, "1"), "Read past ENDFILE record", false},
        BadDeckCase{"FourteenRecordsNoEnd", first(14), "Read past ENDFILE record", false},
        BadDeckCase{"BlanksAfterTheEnergyRangeNoEnd", with(deck_records(), 14, " 10    10000   "),
                    "End of file", false}),
    [](const ::testing::TestParamInfo<BadDeckCase>& info) { return info.param.name; });

}  // namespace
