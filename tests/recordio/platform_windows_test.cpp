// What only the Windows build shows: the C runtime's text and binary modes on
// the console streams, Win32 file access and identity, and the command
// interpreter that runs the tool's Del and Copy commands.
//
// Console behaviour needs a fresh process whose standard streams are files:
// the test program starts itself with a filter that runs one of the
// WindowsChildRole tests (disabled in a normal run) and looks at the bytes
// that role left in its standard output and error.
#include "recordio/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "recordio/field_format.h"
#include "recordio/fixed_text.h"
#include "recordio/record_io.h"
#include "tests/recordio/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace platform = recordio::platform;
using recordio::testing_support::read_file;
using recordio::testing_support::TempFolder;
using recordio::testing_support::write_file;

struct ChildRun {
  DWORD exit_code = 0;
  std::string output;  // standard output
  std::string errors;  // standard error
};

HANDLE inheritable(const std::string& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
  return CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string this_program() {
  char self[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  return std::string(self, length);
}

// Runs `command_line` in `folder` (empty: this process's folder) with
// standard input holding `input` and standard output and error in files;
// the files' bytes come back exactly as the program wrote them.
ChildRun run_program(std::string command_line, const std::string& folder, std::string_view input) {
  TempFolder streams("streams");
  write_file(streams.path() / "stdin", input);
  HANDLE in = inheritable(streams.name("stdin"), GENERIC_READ, OPEN_EXISTING);
  HANDLE out = inheritable(streams.name("stdout"), GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = inheritable(streams.name("stderr"), GENERIC_WRITE, CREATE_ALWAYS);
  EXPECT_NE(in, INVALID_HANDLE_VALUE);
  EXPECT_NE(out, INVALID_HANDLE_VALUE);
  EXPECT_NE(err, INVALID_HANDLE_VALUE);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  ChildRun run;
  if (CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    ADD_FAILURE() << "cannot start " << command_line;
  }
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  run.output = read_file(streams.path() / "stdout");
  run.errors = read_file(streams.path() / "stderr");
  return run;
}

// Runs WindowsChildRole.DISABLED_<role> of this program in a new process.
ChildRun run_child_role(std::string_view role, std::string_view input) {
  return run_program("\"" + this_program() + "\" --gtest_also_run_disabled_tests" +
                         " --gtest_filter=WindowsChildRole.DISABLED_" + std::string(role),
                     "", input);
}

// The record that begins with `start` in `bytes`, up to and including its
// CR LF; empty when there is none.
std::string record_starting(const std::string& bytes, std::string_view start) {
  std::size_t begin = bytes.find(start);
  if (begin == std::string::npos) return {};
  std::size_t end = bytes.find("\r\n", begin);
  return end == std::string::npos ? bytes.substr(begin) : bytes.substr(begin, end + 2 - begin);
}

// ---------------------------------------------------------------------------
// The roles a child process plays. Each ends the program itself, so nothing
// of the test framework runs after it.

constexpr recordio::FieldFormat kPrompt{"(12X,A26)"};

// Reads the two energies as the driver does and writes them back.
TEST(WindowsChildRole, DISABLED_ReadTwoEnergies) {
  float beamenergy = -1.0f;
  float exitenergy = -1.0f;
  recordio::write_formatted(6, kPrompt, {"Projectile Energy (keV): "}, recordio::Advance::no);
  recordio::read_free_or_stop(5, {beamenergy});
  recordio::write_formatted(6, kPrompt, {"Exit Energy (keV)      : "}, recordio::Advance::no);
  recordio::read_free_or_stop(5, {exitenergy});
  recordio::write_free(6, {"values", beamenergy, exitenergy});
  recordio::end_program(0);
}

// The console records of the tool's exits and one long record.
TEST(WindowsChildRole, DISABLED_WriteRecords) {
  recordio::write_free(6, {"SRIM.in okunamad\x8D"});
  recordio::write_free(6, {" Bitti"});
  const std::string stars(300, '*');
  recordio::write_free(6, {std::string_view(stars)});
  recordio::end_program(0);
}

TEST(WindowsChildRole, DISABLED_PauseThenWrite) {
  recordio::pause("  ");
  recordio::write_free(6, {"after the pause"});
  recordio::end_program(0);
}

// ---------------------------------------------------------------------------
// Console streams

// Replies typed on the console end with CR LF; standard input stays in text
// mode, so they give the values that the same replies with LF give.
TEST(WindowsConsole, RepliesEndingInCrLfGiveTheSameValues) {
  struct Case {
    const char* name;
    const char* lf;
    const char* cr_lf;
  };
  const Case cases[] = {
      {"plain", "500\n100\n", "500\r\n100\r\n"},
      {"empty lines first", "\n\n500\n\n100\n", "\r\n\r\n500\r\n\r\n100\r\n"},
      {"unit after value", "5000 keV\n100 keV\n", "5000 keV\r\n100 keV\r\n"},
      {"two values on a line", "500 300\n100\n", "500 300\r\n100\r\n"},
      {"last line without end", "500\n100", "500\r\n100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildRun with_lf = run_child_role("ReadTwoEnergies", c.lf);
    ChildRun with_cr_lf = run_child_role("ReadTwoEnergies", c.cr_lf);
    EXPECT_EQ(with_lf.exit_code, 0u) << with_lf.errors;
    EXPECT_EQ(with_cr_lf.exit_code, 0u) << with_cr_lf.errors;
    std::string values = record_starting(with_lf.output, " values");
    EXPECT_NE(values.find("00.0"), std::string::npos) << values;
    EXPECT_EQ(record_starting(with_cr_lf.output, " values"), values);
  }
}

// The layer writes CR LF itself; standard output in binary mode passes it on
// once. The prompts stay on one open record until the values end it.
TEST(WindowsConsole, RecordsCarryCrLfOnce) {
  ChildRun run = run_child_role("ReadTwoEnergies", "500\r\n100\r\n");
  ASSERT_EQ(run.exit_code, 0u) << run.errors;
  EXPECT_EQ(run.output.find("\r\r\n"), std::string::npos);
  EXPECT_NE(run.output.find(std::string(13, ' ') + "Projectile Energy (keV): " + std::string(13, ' ') +
                            "Exit Energy (keV)      :  values"),
            std::string::npos)
      << run.output;

  run = run_child_role("WriteRecords", "");
  ASSERT_EQ(run.exit_code, 0u) << run.errors;
  EXPECT_EQ(run.output.find("\r\r\n"), std::string::npos);
  std::string long_record(301, '*');
  long_record.front() = ' ';
  EXPECT_NE(run.output.find(long_record.append("\r\n")), std::string::npos);
}

// The Turkish messages are code page 857 bytes; they reach standard output as
// they are, whatever the system's code page.
TEST(WindowsConsole, CodePage857BytesPassUnchanged) {
  ChildRun run = run_child_role("WriteRecords", "");
  ASSERT_EQ(run.exit_code, 0u) << run.errors;
  EXPECT_NE(run.output.find(" SRIM.in okunamad\x8D\r\n  Bitti\r\n"), std::string::npos);
}

// The layer's own messages end their lines with LF only: standard error is in
// binary mode too, so no CR creeps in. The answer "go" typed with CR LF is
// still "go" and the line end.
TEST(WindowsConsole, PauseAnsweredGoWithCrLfResumes) {
  ChildRun run = run_child_role("PauseThenWrite", "go\r\n");
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_NE(run.errors.find("PAUSE   \nTo resume execution, type go.  Other input will terminate "
                            "the job.\nRESUMED\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find('\r'), std::string::npos);
  EXPECT_NE(run.output.find(" after the pause\r\n"), std::string::npos);
}

TEST(WindowsConsole, ErrorStopLinesEndWithLfOnly) {
  ChildRun run = run_child_role("ReadTwoEnergies", "5000keV\r\n100\r\n");
  EXPECT_EQ(run.exit_code, 2u);
  EXPECT_NE(run.errors.find("Bad real number in item 1 of list input\n"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find('\r'), std::string::npos);
}

TEST(WindowsConsole, RedirectedStreamsAreNoConsole) {
  // ctest runs the tests with their output in pipes.
  EXPECT_FALSE(platform::is_console(platform::Stream::output));
  EXPECT_FALSE(platform::is_console(platform::Stream::error));
}

// ---------------------------------------------------------------------------
// Files

void make_read_only(const std::string& name) {
  ASSERT_TRUE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY));
}

TEST(WindowsOpen, OutcomesByFileState) {
  TempFolder folder;
  write_file(folder.path() / "deck.in", "deck\r\n");
  write_file(folder.path() / "locked.in", "locked\r\n");
  make_read_only(folder.name("locked.in"));
  fs::create_directory(folder.path() / "SR Module");

  using platform::Access;
  using platform::Creation;
  using platform::OpenError;
  struct Case {
    std::string name;
    Creation creation;
    Access access;
    OpenError expected;
  };
  const Case cases[] = {
      {folder.name("deck.in"), Creation::existing, Access::read_write, OpenError::none},
      {folder.name("missing.in"), Creation::existing, Access::read_write, OpenError::not_found},
      {folder.name("no folder\\deck.in"), Creation::existing, Access::read_only, OpenError::not_found},
      {folder.name("no folder\\deck.in"), Creation::replace, Access::read_write, OpenError::not_found},
      {folder.name("SR Module"), Creation::existing, Access::read_write, OpenError::is_directory},
      {folder.name("SR Module"), Creation::replace, Access::write_only, OpenError::is_directory},
      // A read-only file: the layer falls back from read-write to read-only.
      {folder.name("locked.in"), Creation::existing, Access::read_write, OpenError::access_denied},
      {folder.name("locked.in"), Creation::existing, Access::read_only, OpenError::none},
      {folder.name("locked.in"), Creation::existing, Access::write_only, OpenError::access_denied},
      {folder.name("locked.in"), Creation::replace, Access::read_write, OpenError::access_denied},
      // Cut at a NUL the name would be another file's.
      {folder.name("deck.in") + std::string(1, '\0') + "x", Creation::existing, Access::read_only,
       OpenError::other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::OpenResult result = platform::open_file(c.name, c.creation, c.access);
    EXPECT_EQ(result.error, c.expected);
    EXPECT_EQ(result.file.is_open(), c.expected == OpenError::none);
  }
  EXPECT_EQ(read_file(folder.path() / "locked.in"), "locked\r\n");
}

// The layer connects a read-only deck for reading, and its rewrite with
// status replace fails without touching the file.
TEST(WindowsOpen, ReadOnlyDeckIsReadButNotRewritten) {
  TempFolder folder;
  std::string deck = folder.name("SR.IN");
  write_file(deck, "---Stopping/Range Input Data\r\n");
  make_read_only(deck);

  ASSERT_EQ(recordio::open(10, deck, "old"), recordio::OpenOutcome::connected);
  recordio::FixedText<255> line;
  EXPECT_EQ(recordio::read_line(10, line), recordio::ReadOutcome::done);
  EXPECT_EQ(line.trimmed(), "---Stopping/Range Input Data");
  recordio::close(10);

  EXPECT_EQ(recordio::open(11, deck, "replace"), recordio::OpenOutcome::error);
  recordio::close(11);
  EXPECT_EQ(read_file(deck), "---Stopping/Range Input Data\r\n");
}

TEST(WindowsFile, ReadSeesBytesAppendedAfterTheEnd) {
  TempFolder folder;
  std::string name = folder.name("table.txt");
  write_file(name, "row 1\r\n");
  platform::OpenResult reader =
      platform::open_file(name, platform::Creation::existing, platform::Access::read_only);
  ASSERT_EQ(reader.error, platform::OpenError::none);
  char buffer[64];
  EXPECT_EQ(reader.file.read(buffer, sizeof buffer), 7);
  EXPECT_EQ(reader.file.read(buffer, sizeof buffer), 0);

  platform::OpenResult writer =
      platform::open_file(name, platform::Creation::existing, platform::Access::write_only);
  ASSERT_EQ(writer.error, platform::OpenError::none);
  // Opened without append, the writer starts at the front: overwrite row 1
  // with itself, then add row 2.
  const recordio::Status written = writer.file.write_all("row 1\r\nrow 2\r\n", 14);
  ASSERT_TRUE(written.ok()) << written.error();
  writer.file.close();
  ASSERT_EQ(reader.file.read(buffer, sizeof buffer), 7);
  EXPECT_EQ(std::string_view(buffer, 7), "row 2\r\n");
}

TEST(WindowsFile, IdentityOfTwoNamesOfOneFile) {
  TempFolder folder;
  std::string name = folder.name("SR.IN");
  write_file(name, "x");
  write_file(folder.path() / "other.in", "x");
  ASSERT_TRUE(CreateHardLinkA((folder.name("link.in")).c_str(), name.c_str(), nullptr));
  std::optional<platform::FileIdentity> original = platform::identify(name);
  ASSERT_TRUE(original.has_value());

  struct Case {
    std::string name;
    bool same;
  };
  const Case cases[] = {
      {folder.name("sr.in"), true},  // names are compared without case
      {folder.name(".\\SR.IN"), true},
      {folder.name("..\\") + folder.path().filename().string() + "\\SR.IN", true},
      {folder.name("link.in"), true},  // a hard link is the same file
      {folder.name("other.in"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<platform::FileIdentity> identity = platform::identify(c.name);
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(*identity == *original, c.same);
  }
  EXPECT_FALSE(platform::identify(folder.name("missing.in")).has_value());
  // A file one may not write still has its identity.
  make_read_only(name);
  EXPECT_EQ(platform::identify(name), original);
}

// ---------------------------------------------------------------------------
// The whole tool: velmor.exe and srmodule.exe stand beside this program in
// the build folder.

// Windows' Copy keeps the read-only attribute: a read-only deck in the SRIM
// folder gives a read-only deck in "SR Module". The tool reads it (the open
// falls back to read-only), and the rewrite's open fails: the open-failure
// exit, with the module never run and the deck untouched.
TEST(WindowsTool, ReadOnlyDeckTakesTheOpenFailureExit) {
  const fs::path build = fs::path(this_program()).parent_path();
  if (!fs::exists(build / "velmor.exe") || !fs::exists(build / "srmodule.exe")) {
    GTEST_SKIP() << "velmor.exe or srmodule.exe not built in " << build.string();
  }
  const std::string deck =
      "---Stopping/Range Input Data (Number-format: Period = Decimal Point)\r\n"
      "---Output File Name\r\n\"Helium in Gold\"\r\n"
      "---Ion(Z), Ion Mass(u)\r\n2   4.003\r\n"
      "---Target Data: (Solid=0,Gas=1), Density(g/cm3), Compound Corr.\r\n0    19.311    1\r\n"
      "---Number of Target Elements\r\n 1 \r\n"
      "---Target Elements: (Z), Target name, Stoich, Target Mass(u)\r\n"
      "79   \"Gold\"   1   196.967\r\n"
      "---Output Stopping Units (1-8)\r\n 2\r\n"
      "---Ion Energy : E-Min(keV), E-Max(keV)\r\n 10    10000\r\n";
  const std::string open_failure_exit = " SRIM.in okunamad\x8D\r\n  Bitti\r\n";

  for (bool read_only : {false, true}) {
    SCOPED_TRACE(read_only ? "read-only deck" : "writable deck");
    TempFolder folder;
    const fs::path srim = folder.path() / "SRIM 2013";
    const fs::path work = folder.path() / "work";
    fs::create_directories(srim / "SR Module");
    fs::create_directories(work / "OUT_Velmor");
    fs::copy_file(build / "srmodule.exe", srim / "SR Module" / "SRModule.exe");
    write_file(work / "SRIM_Path.txt", "\"" + srim.string() + "\"\r\n");
    write_file(srim / "SR.IN", deck);
    if (read_only) make_read_only((srim / "SR.IN").string());

    ChildRun run =
        run_program("\"" + (build / "velmor.exe").string() + "\"", work.string(), "5486\r\n5000\r\ngo\r\n");
    EXPECT_EQ(run.exit_code, read_only ? 1u : 0u) << run.errors;
    if (read_only) {
      EXPECT_NE(run.errors.find("velmor: cannot open the deck copy in the SR Module folder \"" +
                                (srim / "SR Module" / "SR.IN").string() + "\": access is denied\r\n"),
                std::string::npos)
          << run.errors;
    }
    const bool failed =
        run.output.size() >= open_failure_exit.size() && run.output.ends_with(open_failure_exit);
    EXPECT_EQ(failed, read_only) << run.output;
    EXPECT_EQ(run.output.find("Thickness") != std::string::npos, !read_only) << run.output;
    if (read_only) {
      EXPECT_EQ(read_file(srim / "SR Module" / "SR.IN"), deck);
      EXPECT_FALSE(fs::exists(srim / "SR Module" / "Helium in Gold"));
    }
  }
}

// ---------------------------------------------------------------------------
// Current directory and commands

class WindowsDirectory : public ::testing::Test {
 protected:
  void SetUp() override { start_ = platform::current_directory(); }
  void TearDown() override {
    if (start_) platform::change_directory(*start_);
  }
  std::optional<std::string> start_;
};

TEST_F(WindowsDirectory, ChangeToFolderWithBlankAndBack) {
  TempFolder folder;
  std::string module = folder.name("SR Module");
  fs::create_directory(module);
  ASSERT_TRUE(platform::change_directory(module));
  std::optional<std::string> now = platform::current_directory();
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(fs::path(*now).filename(), "SR Module");
  write_file("here.txt", "x");  // relative names follow the change
  EXPECT_TRUE(fs::exists(fs::path(module) / "here.txt"));

  EXPECT_FALSE(platform::change_directory(folder.name("missing")));
  EXPECT_EQ(platform::current_directory(), now);
  ASSERT_TRUE(platform::change_directory(*start_));
}

// The driver's Del and Copy commands, blank-padded to 255 characters as the
// tool passes them, do their job through the command interpreter: the Del
// names the deck with a blank before the closing quote, the Copy ends in a
// backslash and a quote.
TEST_F(WindowsDirectory, DriverCommandsRunWithTheirTrailingBlanks) {
  TempFolder folder;
  std::string srim = folder.name("SRIM 2013");
  fs::create_directories(fs::path(srim) / "SR Module");
  write_file(fs::path(srim) / "SR.IN", "new deck\r\n");
  write_file(fs::path(srim) / "SR Module" / "SR.IN", "old deck\r\n");

  recordio::FixedText<255> delete_command(recordio::concat({"Del \"", srim, "\\SR Module", "\\SR.IN \""}));
  platform::run_command(delete_command.view());
  EXPECT_FALSE(fs::exists(fs::path(srim) / "SR Module" / "SR.IN"));

  recordio::FixedText<255> copy_command(
      recordio::concat({"Copy \"", srim, "\\SR.IN\"  \"", srim, "\\SR Module", "\\\""}));
  platform::run_command(copy_command.view());
  EXPECT_EQ(read_file(fs::path(srim) / "SR Module" / "SR.IN"), "new deck\r\n");
}

TEST_F(WindowsDirectory, CommandRunsInTheCurrentDirectoryAndCommandWithNulDoesNot) {
  TempFolder folder;
  ASSERT_TRUE(platform::change_directory(folder.path().string()));
  platform::run_command("echo made> made.txt" + std::string(230, ' '));
  EXPECT_TRUE(fs::exists(folder.path() / "made.txt"));

  // A folder name read with a NUL in it: cut there, the Del would remove
  // another file than the deck.
  write_file(folder.path() / "keep.txt", "x");
  platform::run_command(std::string("Del \"") + folder.path().string() + "\\keep.txt" + std::string(1, '\0') +
                        "\\SR Module\\SR.IN \"");
  EXPECT_TRUE(fs::exists(folder.path() / "keep.txt"));
  ASSERT_TRUE(platform::change_directory(*start_));
}

}  // namespace
