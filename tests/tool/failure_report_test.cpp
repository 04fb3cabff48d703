// End-to-end runs of the built tool that fail: every setup mistake a user
// can make, and a module whose table gives nothing to go on with, with the
// console bytes (which stay the tool's code page 857
// messages), the one English line on standard error that names the file and
// the reason, and the exit status 1. The same parameters as e2e_test:
//   VELMOR_EXE, VELMOR_MODULE, VELMOR_LAUNCHER ("wine"), VELMOR_PATH_STYLE
// (posix, or windows for Z:\... names and CR LF line ends under wine).
//
// On POSIX, runs on a pseudo-terminal show the letters the code page 857
// bytes stand for when the locale is UTF-8, and the bytes otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/fake_srim.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"
#include "support/tool_under_test.h"

#if defined(__linux__)
#include <pty.h>
#else
#include <util.h>
#endif
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using test_support::crlf;
using test_support::FakeSrim;
using test_support::write_file;

const test_support::ToolUnderTest kTool =
    test_support::tool_under_test(VELMOR_DEFAULT_EXE, VELMOR_DEFAULT_MODULE);
const test_support::PathStyle kStyle = test_support::path_style_named(kTool.path_style);
// The end of a line people read on the tool's system.
const std::string kLineEnd = kStyle == test_support::PathStyle::windows ? "\r\n" : "\n";

std::string blanks(std::size_t n) { return std::string(n, ' '); }

const std::string kBanner = crlf({
    "   ",
    blanks(13) + "Velmor for SRIM    ",
    blanks(24) + "(Velmor v1.0)",
    "    ",
    blanks(24) + "(01.09.2014) ",
    blanks(12),
    blanks(23) + "https://velmor.example/ ",
    "   ",
    " " + std::string(66, '*'),
    "   ",
});
const std::string kPrompts =
    blanks(13) + "Projectile Energy (keV): " + blanks(13) + "Exit Energy (keV)      : ";
const std::string kOpenFailure = " SRIM.in okunamad\x8D\r\n";
const std::string kDeckMessage = " SR.in Dosyas\x8Dn\x8D Okumada Hata \r\n";
const std::string kBitti = "  Bitti\r\n";

// The lines of standard error that the tool wrote itself ("velmor: ..."),
// each with its line end; the command interpreter's lines are left out.
std::vector<std::string> tool_lines(const std::string& err) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while ((at = err.find("velmor: ", at)) != std::string::npos) {
    const std::size_t end = err.find('\n', at);
    lines.push_back(err.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at));
    at = end == std::string::npos ? err.size() : end + 1;
  }
  return lines;
}

// The console from the clear screen on (when the run cleared it).
std::string after_clear(const std::string& out) {
  for (const std::string clear : {"\f", "\x1b[H\x1b[2J"}) {
    const std::size_t at = out.find(clear);
    if (at != std::string::npos) return out.substr(at + clear.size());
  }
  return out;
}

// One setup mistake: how it is made in a whole fake installation, what the
// console shows (from the clear screen on), and the English line.
struct FailureCase {
  const char* name;
  std::function<void(FakeSrim&)> mistake;
  std::string console;
  std::function<std::string(const FakeSrim&)> line;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SetupMistakes : public ::testing::TestWithParam<FailureCase> {
 protected:
  test_support::TempFolder folder_{"velmor-fail"};
  FakeSrim fake_{folder_.path(), kTool.module, kStyle};
};

TEST_P(SetupMistakes, NameTheFileAndTheReasonAndEndWithStatusOne) {
  const FailureCase& c = GetParam();
  fake_.install(crlf(test_support::sample_deck()));
  c.mistake(fake_);
  const test_support::ChildRun run = test_support::run_tool(kTool, {}, fake_.work(), "5000\n4000\ngo\n",
                                                            fake_.base(), std::chrono::seconds(120));
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(after_clear(run.out), c.console);
  EXPECT_EQ(tool_lines(run.err), std::vector<std::string>{c.line(fake_) + kLineEnd}) << run.err;
}

std::string name(const fs::path& path) { return test_support::name_for(path, kStyle); }

std::string deck_copy(const FakeSrim& f) { return f.module_deck_name(); }

std::string module_folder(const FakeSrim& f) { return f.srim_name() + "\\SR Module"; }

std::string with_backslashes(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

const std::string kDeckFailure = kBanner + kPrompts + kDeckMessage + kOpenFailure + kBitti;

INSTANTIATE_TEST_SUITE_P(
    Runs, SetupMistakes,
    ::testing::Values(
        FailureCase{
            "NoSrimPathFile", [](FakeSrim& f) { fs::remove(f.work() / "SRIM_Path.txt"); },
            kOpenFailure + kBitti,
            [](const FakeSrim& f) {
              return "velmor: cannot open the file naming the SRIM folder \"SRIM_Path.txt\": there is "
                     "no such file in the working folder \"" +
                     name(f.work()) + "\"";
            }},
        FailureCase{
            "DoubleQuoteInTheFolderName",
            [](FakeSrim& f) { write_file(f.work() / "SRIM_Path.txt", "\"" + f.srim_name() + "\"\"x\"\r\n"); },
            kOpenFailure + kBitti,
            [](const FakeSrim&) {
              return std::string(
                  "velmor: the SRIM folder named in SRIM_Path.txt holds a double quote or a percent sign, "
                  "which the command interpreter would take as part of its commands");
            }},
        // The folder is cut at its blank: "<base>\SRIM" (backslashes, which
        // do not end an unquoted name as a slash does).
        FailureCase{
            "UnquotedFolderNameWithABlank",
            [](FakeSrim& f) {
              write_file(f.work() / "SRIM_Path.txt", with_backslashes(f.srim_name()) + "\r\n");
            },
            kDeckFailure,
            [](const FakeSrim& f) {
              const std::string cut = with_backslashes(name(f.base() / "SRIM"));
              return "velmor: cannot open the deck copy in the SR Module folder \"" + cut +
                     "\\SR Module\\SR.IN\": the SRIM folder \"" + cut +
                     "\" named in SRIM_Path.txt does not exist (a folder name that holds a blank or a "
                     "slash needs double quotes there)";
            }},
        FailureCase{"NoDeckInTheSrimFolder", [](FakeSrim& f) { fs::remove(f.srim() / "SR.IN"); },
                    kDeckFailure,
                    [](const FakeSrim& f) {
                      return "velmor: cannot open the deck copy in the SR Module folder \"" + deck_copy(f) +
                             "\": the file does not exist; the deck in the SRIM folder \"" + f.srim_name() +
                             "\\SR.IN\" could not be copied there: the file does not exist";
                    }},
        FailureCase{"NoSrModuleFolder", [](FakeSrim& f) { fs::remove_all(f.module()); }, kDeckFailure,
                    [](const FakeSrim& f) {
                      return "velmor: cannot open the deck copy in the SR Module folder \"" + deck_copy(f) +
                             "\": the folder SR Module does not exist";
                    }},
        FailureCase{"ElementCountRefused",
                    [](FakeSrim& f) {
                      std::vector<std::string> deck = test_support::sample_deck();
                      deck[8] = "87";
                      write_file(f.srim() / "SR.IN", crlf(deck));
                    },
                    kDeckFailure,
                    [](const FakeSrim& f) {
                      return "velmor: the deck copy in the SR Module folder \"" + deck_copy(f) +
                             "\" lists 87 target elements; the tool accepts 0 to 86";
                    }},
        FailureCase{"NoRunLogFolder", [](FakeSrim& f) { fs::remove(f.work() / "OUT_Velmor"); },
                    kBanner + kPrompts + kOpenFailure + kBitti,
                    [](const FakeSrim& f) {
                      return "velmor: cannot open the run log \"" + name(f.work()) +
                             "\\OUT_Velmor\\Out_Velmor.txt\": the folder OUT_Velmor does not exist";
                    }},
        FailureCase{
            "NoModule", [](FakeSrim& f) { fs::remove(f.module() / "SRModule.exe"); },
            kBanner + kPrompts + kOpenFailure + kBitti,
            [](const FakeSrim& f) {
              return "velmor: cannot open the stopping table \"Hydrogen in Gold\": the module wrote no "
                     "table named \"Hydrogen in Gold\" in the SR Module folder \"" +
                     module_folder(f) + "\"; the module SRModule.exe could not be started there";
            }},
        FailureCase{
            "ModuleWritesNoTable", [](FakeSrim& f) { write_file(f.module() / "fixture.txt", "no_table\n"); },
            kBanner + kPrompts + kOpenFailure + kBitti,
            [](const FakeSrim& f) {
              return "velmor: cannot open the stopping table \"Hydrogen in Gold\": the module wrote no "
                     "table named \"Hydrogen in Gold\" in the SR Module folder \"" +
                     module_folder(f) + "\"";
            }},
        FailureCase{
            "TableWithoutRows", [](FakeSrim& f) { write_file(f.module() / "fixture.txt", "headers_only\n"); },
            kBanner + kPrompts + " SRModule.exe tablosu bo\x9F\r\n" + kBitti,
            [](const FakeSrim&) {
              return std::string(
                  "velmor: the stopping table \"Hydrogen in Gold\" held no row for the energies the deck "
                  "listed; no thickness is reported");
            }},
        // 115 characters: the copy command would be cut inside "SR Module",
        // so it does not run; the delete has emptied the module folder.
        FailureCase{
            "FolderNameTooLongForTheCopy",
            [](FakeSrim& f) {
              const std::size_t taken = name(f.base()).size() + 1;
              f.move_installation(f.base() / std::string(115 - taken, 'S'));
              f.install(crlf(test_support::sample_deck()));
            },
            kDeckFailure,
            [](const FakeSrim& f) {
              return "velmor: cannot open the deck copy in the SR Module folder \"" + deck_copy(f) +
                     "\": the file does not exist; the deck of the SRIM folder was not copied there: a "
                     "SRIM folder name of 115 characters cuts the 255-character copy command inside the "
                     "name of its target";
            }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The letters on a terminal (POSIX builds: a pseudo-terminal as the console).

struct TerminalRun {
  std::string bytes;  // everything the terminal received, both streams
  int status = -1;
};

// Runs the tool in `folder` with a raw pseudo-terminal as its three
// standard streams (no line-end translation, no echo), the locale `lang`,
// and `input` typed.
TerminalRun run_on_terminal(const fs::path& folder, const std::string& lang, const std::string& input) {
  std::vector<std::string> words = test_support::tool_command(kTool);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  termios raw{};
  cfmakeraw(&raw);
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, &raw, nullptr);
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", lang.c_str(), 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  TerminalRun run;
  if (child < 0) return run;
  if (!input.empty() && write(master, input.data(), input.size()) < 0) ADD_FAILURE() << "input not typed";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      ADD_FAILURE() << "the run did not end within 120 s";
      break;
    }
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // the terminal's last holder has gone (EIO)
    run.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return run;
}

struct LettersCase {
  const char* name;
  const char* lang;
  std::string deck_message;
  std::string open_failure;
};

void PrintTo(const LettersCase& c, std::ostream* os) { *os << c.name; }

class TerminalLetters : public ::testing::TestWithParam<LettersCase> {};

// A missing deck shows both messages with dotless i's.
TEST_P(TerminalLetters, FollowTheLocale) {
  if (kStyle == test_support::PathStyle::windows) GTEST_SKIP() << "a pseudo-terminal is a POSIX console";
  const LettersCase& c = GetParam();
  test_support::TempFolder folder("velmor-tty");
  FakeSrim fake(folder.path(), kTool.module, kStyle);
  fake.install(crlf(test_support::sample_deck()));
  fs::remove(fake.srim() / "SR.IN");
  const TerminalRun run = run_on_terminal(fake.work(), c.lang, "5000\n4000\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.bytes.find(c.deck_message), std::string::npos) << run.bytes;
  EXPECT_EQ(run.bytes.substr(run.bytes.size() - c.open_failure.size() - kBitti.size()),
            c.open_failure + kBitti)
      << run.bytes;
}

INSTANTIATE_TEST_SUITE_P(Console, TerminalLetters,
                         ::testing::Values(LettersCase{"Utf8", "C.UTF-8",
                                                       " SR.in Dosyas\xC4\xB1n\xC4\xB1 Okumada Hata \r\n",
                                                       " SRIM.in okunamad\xC4\xB1\r\n"},
                                           LettersCase{"LowerCaseUtf8", "tr_TR.utf8",
                                                       " SR.in Dosyas\xC4\xB1n\xC4\xB1 Okumada Hata \r\n",
                                                       " SRIM.in okunamad\xC4\xB1\r\n"},
                                           // Any other character set: the bytes as they are.
                                           LettersCase{"NotUtf8", "C", kDeckMessage, kOpenFailure}),
                         [](const ::testing::TestParamInfo<LettersCase>& info) { return info.param.name; });

}  // namespace
