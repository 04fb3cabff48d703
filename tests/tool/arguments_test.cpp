// End-to-end runs of the built tool with arguments, in a fresh working
// folder with a fake SRIM installation (support/fake_srim.h), beside the
// console runs of e2e_test.cpp and with the same parameters (VELMOR_EXE,
// VELMOR_MODULE, VELMOR_LAUNCHER, VELMOR_PATH_STYLE).
//
// `velmor ENTRY EXIT` is the typed run with each reply shown after its
// prompt and no pause: every run here is compared with the same run typed
// on the console. The other argument lists end before anything runs.
#include <gtest/gtest.h>

#include <chrono>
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

const test_support::ToolUnderTest kTool =
    test_support::tool_under_test(VELMOR_DEFAULT_EXE, VELMOR_DEFAULT_MODULE);

// The line end of text for people (usage, version): the system's own.
const std::string kTextLineEnd = kTool.path_style == "windows" ? "\r\n" : "\n";

const std::string kFirstPrompt = std::string(13, ' ') + "Projectile Energy (keV): ";
const std::string kSecondPrompt = std::string(13, ' ') + "Exit Energy (keV)      : ";
const std::string kPauseResumed =
    "PAUSE   \nTo resume execution, type go.  Other input will terminate the job.\nRESUMED\n";
const std::string kStaleDeck = "stale deck\r\n";

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

class ArgumentRun : public ::testing::Test {
 protected:
  void SetUp() override { fake_.install(crlf(test_support::sample_deck())); }

  Outcome run(const std::vector<std::string>& arguments, const std::string& input) {
    const test_support::ChildRun child = test_support::run_tool(kTool, arguments, fake_.work(), input,
                                                                fake_.base(), std::chrono::seconds(120));
    if (child.timed_out) ADD_FAILURE() << "the run did not end within 120 s";
    return Outcome{child.out, child.err, child.status};
  }

  // What a run leaves behind: its run log and the decks the module was
  // given after the first `earlier_decks` (those of earlier runs).
  struct Traces {
    std::string log;
    std::vector<std::string> decks;
  };
  Traces traces(int earlier_decks) const {
    Traces t{read_file(fake_.run_log()), {}};
    for (int k = earlier_decks + 1; k <= fake_.decks_seen(); ++k) t.decks.push_back(fake_.deck_seen(k));
    return t;
  }
  void start_afresh() {
    fs::remove(fake_.run_log());
    fake_.install(crlf(test_support::sample_deck()));
  }

  test_support::TempFolder folder_{"velmor-arguments"};
  test_support::FakeSrim fake_{folder_.path(), kTool.module,
                               test_support::path_style_named(kTool.path_style)};
};

// ---------------------------------------------------------------------------
// Two energies: the typed run, each reply shown after its prompt.

struct EnergiesCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* typed;  // the same replies typed on the console
};

void PrintTo(const EnergiesCase& c, std::ostream* os) { *os << c.name; }

class Energies : public ArgumentRun, public ::testing::WithParamInterface<EnergiesCase> {};

TEST_P(Energies, RunAsTypedWithTheRepliesShownAndNoPause) {
  const EnergiesCase& c = GetParam();
  // The console is never read: an answer there that would end the run at
  // the pause changes nothing.
  const Outcome given = run(c.arguments, "GO\n");
  const Traces given_traces = traces(0);
  start_afresh();
  const Outcome typed = run({}, std::string(c.typed) + "go\n");
  ASSERT_EQ(typed.status, 0) << typed.err;
  ASSERT_EQ(typed.err, kPauseResumed);

  EXPECT_EQ(given.status, 0);
  EXPECT_EQ(given.err, "");
  const std::string shown = kFirstPrompt + c.arguments[0] + "\r\n" + kSecondPrompt + c.arguments[1] + "\r\n";
  std::string expected = typed.out;
  const std::size_t prompts = expected.find(kFirstPrompt + kSecondPrompt);
  ASSERT_NE(prompts, std::string::npos) << typed.out;
  expected.replace(prompts, kFirstPrompt.size() + kSecondPrompt.size(), shown);
  EXPECT_EQ(given.out, expected);

  const Traces typed_traces = traces(static_cast<int>(given_traces.decks.size()));
  EXPECT_FALSE(typed_traces.decks.empty());  // the module ran: the comparisons below hold something
  EXPECT_EQ(given_traces.log, typed_traces.log);
  EXPECT_EQ(given_traces.decks, typed_traces.decks);
}

INSTANTIATE_TEST_SUITE_P(Arguments, Energies,
                         ::testing::Values(
                             // A whole batch: 1000 rows, 10 micrometres.
                             EnergiesCase{"WholeBatch", {"5000", "4000"}, "5000\n4000\n"},
                             // Each argument is shown as given and read as the console reads it.
                             EnergiesCase{"LeadingBlankAndExponent", {" 5e3", "4.999d3"}, "5e3\n4999\n"},
                             EnergiesCase{"TrailingComma", {"5000,", "4999,"}, "5000\n4999\n"},
                             EnergiesCase{"UnitAfterABlank", {"5000 keV", "4999 keV"}, "5000\n4999\n"},
                             EnergiesCase{"TwoNumbersInOne", {"5000 3000", "4999"}, "5000\n4999\n"},
                             // Accepted as the console accepts it: no range or order check.
                             EnergiesCase{"ExitAboveProjectile", {"4000", "5000"}, "4000\n5000\n"}),
                         [](const ::testing::TestParamInfo<EnergiesCase>& info) { return info.param.name; });

TEST_F(ArgumentRun, RepliesStandAfterTheirPromptsAsTyped) {
  const Outcome o = run({"5000", "4999"}, "");
  EXPECT_EQ(o.status, 0);
  const std::string prompts = kFirstPrompt + "5000\r\n" + kSecondPrompt + "4999\r\n" + "\r" +
                              std::string(13, ' ') + "Percent Complete       :    0.%";
  EXPECT_NE(o.out.find(prompts), std::string::npos) << o.out;
  EXPECT_TRUE(o.out.ends_with("  Bitti\r\n")) << o.out;
}

// ---------------------------------------------------------------------------
// An argument the console read would stop on: the same error stop, named
// after the argument, after the prompts and replies shown so far.

struct UnreadableCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string console;  // from the first prompt on
  const char* argument_name;
  const char* message;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class Unreadable : public ArgumentRun, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(Unreadable, ErrorStopBeforeTheDeckIsRead) {
  const UnreadableCase& c = GetParam();
  const Outcome o = run(c.arguments, "");
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(o.out.ends_with(c.console)) << o.out;
  const std::regex lines(std::string("At line [0-9]+ of file driver\\.cpp \\(unit = -1, file = '") +
                         c.argument_name + "'\\)\nRuntime error: " + c.message + "\n");
  EXPECT_TRUE(std::regex_match(o.err, lines)) << o.err;
  EXPECT_FALSE(fs::exists(fake_.run_log()));
  EXPECT_EQ(fake_.decks_seen(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Unreadable,
    ::testing::Values(UnreadableCase{"UnitWithoutBlank",
                                     {"5000keV", "4000"},
                                     kFirstPrompt + "5000keV\r\n",
                                     "argument 1",
                                     "Bad real number in item 1 of list input"},
                      UnreadableCase{"TextAsExitEnergy",
                                     {"5000", "abc"},
                                     kFirstPrompt + "5000\r\n" + kSecondPrompt + "abc\r\n",
                                     "argument 2",
                                     "Bad real number in item 1 of list input"},
                      // Nothing to read: as a console that ends without a reply.
                      UnreadableCase{
                          "Empty", {"", "4000"}, kFirstPrompt + "\r\n", "argument 1", "End of file"},
                      UnreadableCase{"BlanksOnly",
                                     {"5000", "   "},
                                     kFirstPrompt + "5000\r\n" + kSecondPrompt + "   \r\n",
                                     "argument 2",
                                     "End of file"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// --help, --version and argument lists the tool does not understand: text
// for people with the system's line ends, and nothing of a run.

struct OptionCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  bool usage_on_output;  // else on standard error, after a line naming the problem
  const char* first_line;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class Options : public ArgumentRun, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(Options, NothingOfARun) {
  const OptionCase& c = GetParam();
  const Outcome o = run(c.arguments, "5000\n4000\ngo\n");
  EXPECT_EQ(o.status, c.status);
  const std::string& text = c.status == 0 ? o.out : o.err;
  EXPECT_EQ(c.status == 0 ? o.err : o.out, "");
  EXPECT_TRUE(text.starts_with(std::string(c.first_line) + kTextLineEnd)) << text;
  EXPECT_TRUE(text.ends_with(kTextLineEnd)) << text;
  if (kTextLineEnd == "\r\n") {
    EXPECT_EQ(std::regex_search(text, std::regex("[^\r]\n")), false) << text;
  }
  const bool has_usage = text.find("Usage: velmor [ENTRY EXIT]" + kTextLineEnd) != std::string::npos;
  EXPECT_EQ(has_usage, c.usage_on_output || c.status != 0);
  if (has_usage) {
    for (const char* needed : {"SRIM_Path.txt", "double quotes", "Out_Velmor.txt", "keV", "--help",
                               "--version", "64 the arguments"}) {
      EXPECT_NE(text.find(needed), std::string::npos) << needed;
    }
  }
  // No command ran: the module folder still holds its stale deck.
  EXPECT_EQ(read_file(fake_.module() / "SR.IN"), kStaleDeck);
  EXPECT_FALSE(fs::exists(fake_.run_log()));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Options,
    ::testing::Values(OptionCase{"Help", {"--help"}, 0, true, "Usage: velmor [ENTRY EXIT]"},
                      OptionCase{"Version", {"--version"}, 0, false, "velmor 1.0"},
                      OptionCase{"OneEnergy",
                                 {"5000"},
                                 64,
                                 false,
                                 "velmor: the exit energy is missing: give both energies, or none"},
                      OptionCase{"ThreeEnergies",
                                 {"5000", "4000", "3000"},
                                 64,
                                 false,
                                 "velmor: too many arguments: two energies in keV at most"},
                      OptionCase{
                          "UnknownOption", {"--verbose"}, 64, false, "velmor: unknown option --verbose"},
                      OptionCase{"HelpWithAnEnergy",
                                 {"--help", "5000"},
                                 64,
                                 false,
                                 "velmor: \"--help\" is no energy: two energies in keV, or one option"},
                      OptionCase{"OptionsEnd",
                                 {"5000", "--"},
                                 64,
                                 false,
                                 "velmor: \"--\" is no energy: two energies in keV, or one option"},
                      OptionCase{"ShortHelp", {"-h"}, 64, false, "velmor: unknown option -h"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

}  // namespace
