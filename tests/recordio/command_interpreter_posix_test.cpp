/*
 * Exercises command_words and interpret_command, which carry out the tool's Windows-style commands
 * (Del, Copy, CLS and program starts) on a POSIX system. Word splitting is checked against a table
 * of texts. The interpreter tests run inside the InterpreterTest fixture, build commands as the
 * tool does with FixedText<255>, and compare what capture caught on descriptors 1 and 2. Programs
 * are shell scripts, and wine is a script on PATH that records its arguments. PATH is changed per
 * test and put back in TearDown.
 */
#include "recordio/command_interpreter_posix.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/fixed_text.h"
#include "tests/recordio/temp_folder.h"

namespace recordio::posix {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::read_file;
using testing_support::write_executable;
using testing_support::write_file;

// ---------------------------------------------------------------------------
// Splitting into words.

struct Split {
  std::string command;
  // The expected words in order; an empty list means the text has no words at all.
  std::vector<std::string> words;
};

class CommandWordsTest : public testing::TestWithParam<Split> {};

// The command is shown between brackets in a failure message so that leading and trailing blanks
// can be seen.
TEST_P(CommandWordsTest, SplitsAsTheWindowsInterpreter) {
  EXPECT_EQ(command_words(GetParam().command), GetParam().words) << "command: [" << GetParam().command << "]";
}

// The FixedText<255> row is padded to 255 characters. Splitting keeps the blank before the closing
// quote inside the word and drops the padding after it, which gives exactly two words.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandWordsTest,
    testing::Values(
        Split{"", {}}, Split{"     ", {}}, Split{"CLS", {"CLS"}}, Split{"   CLS   ", {"CLS"}},
        Split{"x \t y", {"x", "y"}},
        // The tool's delete command: the blank inside the quotes stays, the padding goes.
        Split{std::string(FixedText<255>("Del \"D:\\SRIM\\SR Module\\SR.IN \"").view()),
              {"Del", "D:\\SRIM\\SR Module\\SR.IN "}},
        // The copy command: a backslash before the closing quote is an ordinary byte.
        Split{"Copy \"D:\\S R\\SR.IN\"  \"D:\\S R\\SR Module\\\"",
              {"Copy", "D:\\S R\\SR.IN", "D:\\S R\\SR Module\\"}},
        // Quoted and unquoted parts join into one word.
        Split{"a\"b c\"d e", {"ab cd", "e"}}, Split{"\"a\"\"b\"", {"ab"}},
        // An unmatched quote runs to the end of the text, whose trailing blanks are dropped first.
        Split{"Del \"a b   ", {"Del", "a b"}}, Split{"x \"a  b", {"x", "a  b"}},
        Split{"prog \"\"", {"prog", ""}}, Split{"prog \"", {"prog", ""}},
        // Nothing else is special: no escapes, variables, separators or redirections.
        Split{"p $HOME;ls|wc >out `id` 'a b'", {"p", "$HOME;ls|wc", ">out", "`id`", "'a", "b'"}}));

// ---------------------------------------------------------------------------
// Fixtures: a fresh folder as the current directory, and the bytes the
// interpreter writes to standard output and error.

struct Output {
  std::string out;
  // Both hold raw bytes, so the CR LF endings of the interpreter's messages are compared exactly
  // as written.
  std::string err;
};

// Rewinds first because the capture file's offset sits at the end after writing. It then reads
// until read returns 0 at end of file or -1 on error, keeping whatever was read before an error.
std::string read_descriptor(int fd) {
  std::string bytes;
  ::lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

// Runs `body` with standard output and error redirected to temporary files.
Output capture(const std::function<void()>& body) {
  // Flushes both C streams first so that output buffered before the redirection is not written
  // into the capture files.
  std::fflush(stdout);
  std::fflush(stderr);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  // Keeps duplicates of the real descriptors 1 and 2 so they can be put back with dup2 once body
  // has run.
  const int saved_out = ::dup(1);
  const int saved_err = ::dup(2);
  ::dup2(::fileno(out), 1);
  ::dup2(::fileno(err), 2);
  // Everything written to descriptors 1 and 2 during body goes to the temporary files, including
  // output from child programs that inherit those descriptors.
  body();
  ::dup2(saved_out, 1);
  ::dup2(saved_err, 2);
  ::close(saved_out);
  ::close(saved_err);
  // Read after descriptors 1 and 2 are restored. The files stay open until here because a tmpfile
  // is removed when it is closed.
  Output result{read_descriptor(::fileno(out)), read_descriptor(::fileno(err))};
  std::fclose(out);
  std::fclose(err);
  return result;
}

// The boolean that interpret_command returns is dropped here; tests that need it call
// interpret_command inside capture themselves.
Output run(std::string_view command) {
  return capture([&] { interpret_command(command); });
}

// A program that writes its arguments, each in brackets, to `record`.
std::string argument_recorder(std::string_view record) {
  // Quoting "$@" keeps each argument whole, so an argument a b followed by an empty one is
  // recorded as [a b][]. The record path is put between single quotes in the script.
  return concat({"#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '", record, "'\n"});
}

// Every test works in a fresh current folder, and may change PATH.
class InterpreterTest : public testing::Test {
 protected:
  void SetUp() override {
    // PATH is saved only if it is set, so saved_path_ stays empty when PATH is unset.
    if (const char* path = std::getenv("PATH")) saved_path_ = path;
  }
  void TearDown() override {
    // Undoes any use_path call in the test by putting back the value saved in SetUp.
    if (saved_path_) ::setenv("PATH", saved_path_->c_str(), 1);
  }
  void use_path(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

  // The installation folder the way the tool names it, blanks and all.
  fs::path make_srim(std::string_view name = "SRIM dir") {
    // The folder sits under root_, and the SR Module subfolder is made with it because both tool
    // commands name files inside it.
    const fs::path srim = root_ / name;
    fs::create_directories(srim / "SR Module");
    return srim;
  }

  // Declared before root_ because members are initialised in declaration order and root_ is taken
  // from current_'s path.
  testing_support::CurrentFolder current_;
  const fs::path root_ = current_.path();
  std::optional<std::string> saved_path_;
};

// The tool's two commands, built as the tool builds them.
FixedText<255> delete_command(std::string_view srim_path) {
  // For a folder /r/SRIM dir this gives Del "/r/SRIM dir\SR Module\SR.IN " padded with blanks to
  // 255 characters. Slash and backslash separators are mixed, and a blank comes before the closing
  // quote.
  return FixedText<255>(concat({"Del \"", srim_path, "\\SR Module", "\\SR.IN \""}));
}
FixedText<255> copy_command(std::string_view srim_path) {
  // For a folder path of L characters the text is 6 + L + 10 + L + 10 + 2 = 2L + 28 characters
  // long. The destination ends in a backslash followed by the closing quote.
  return FixedText<255>(concat({"Copy \"", srim_path, "\\SR.IN\"  \"", srim_path, "\\SR Module", "\\\""}));
}

// ---------------------------------------------------------------------------
// Del

TEST_F(InterpreterTest, DelRemovesTheDeckNamedByTheToolsPaddedCommand) {
  const fs::path srim = make_srim();
  write_file(srim / "SR Module" / "SR.IN", "deck\r\n");
  const FixedText<255> command = delete_command(srim.string());
  // The padded command fills all 255 characters, so the interpreter has to ignore the trailing
  // padding.
  ASSERT_EQ(command.view().size(), 255u);

  const Output output = run(command.view());
  EXPECT_FALSE(fs::exists(srim / "SR Module" / "SR.IN"));
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err, "");
}

TEST_F(InterpreterTest, DelOfAMissingFileSaysSoAndGoesOn) {
  const fs::path srim = make_srim();
  const Output output = run(delete_command(srim.string()).view());
  EXPECT_EQ(output.out, "");
  // The message names the file as the command wrote it, backslashes included. The blank before the
  // closing quote is gone, and the line ends in CR LF.
  EXPECT_EQ(output.err, "Could Not Find " + srim.string() + "\\SR Module\\SR.IN\r\n");
}

TEST_F(InterpreterTest, DelNeverRemovesAFolderNorWhatItHolds) {
  fs::create_directories("SR.IN");
  write_file("SR.IN/inner.txt", "keep");
  // The trailing blank inside the quotes is dropped, so the name matches the folder SR.IN.
  const Output output = run("del \"SR.IN \"");
  EXPECT_EQ(read_file("SR.IN/inner.txt"), "keep");
  EXPECT_EQ(output.err, "SR.IN is a folder: Del removes files only.\r\n");
}

TEST_F(InterpreterTest, DelTakesSeveralNamesAndNeedsOne) {
  write_file("a.txt", "a");
  write_file("b.txt", "b");
  EXPECT_EQ(run("DEL a.txt \"b.txt\"").err, "");
  EXPECT_FALSE(fs::exists("a.txt"));
  EXPECT_FALSE(fs::exists("b.txt"));
  // Del followed only by blanks leaves no name after splitting, which is a syntax error.
  EXPECT_EQ(run("Del    ").err, "The syntax of the command is incorrect.\r\n");
}

TEST_F(InterpreterTest, DelRemovesALinkNotItsTarget) {
  write_file("target.txt", "stay");
  fs::create_symlink("target.txt", "link.txt");
  run("Del link.txt");
  // is_symlink looks at the link itself, so this check passes only if the link is gone, not merely
  // left dangling.
  EXPECT_FALSE(fs::is_symlink("link.txt"));
  EXPECT_EQ(read_file("target.txt"), "stay");
}

// ---------------------------------------------------------------------------
// Copy

// Every byte value, CR LF and the code page 857 dotless i among them.
std::string all_bytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  // All 256 byte values, then CR LF, a bare LF and one more high byte. The copy must keep each
  // byte, with no change to line endings or code page.
  return bytes + "\r\nline\n\x8d";
}

TEST_F(InterpreterTest, CopyOfTheToolsCommandPutsTheDeckIntoTheModuleFolder) {
  const fs::path srim = make_srim();
  write_file(srim / "SR.IN", all_bytes());
  const Output output = run(copy_command(srim.string()).view());
  EXPECT_EQ(read_file(srim / "SR Module" / "SR.IN"), all_bytes());
  // Success prints the count line with eight leading blanks and a CR LF ending.
  EXPECT_EQ(output.out, "        1 file(s) copied.\r\n");
  EXPECT_EQ(output.err, "");
}

// The copy command is cut at 255 characters for long folder names: at 114
// characters it loses its closing quote, which the quoting rules tolerate.
TEST_F(InterpreterTest, CopyStillWorksWhenTheCommandIsCutAtItsClosingQuote) {
  // Using the length 2L + 28: at 113 the command is 254 characters, so the 255th is a padding
  // blank. At 114 it would be 256, so the closing quote is cut off and the text ends in the
  // backslash.
  for (const std::size_t length : {113u, 114u}) {
    // Subtracting root_ and its separator makes the whole srim path exactly length characters
    // long.
    const std::size_t padding = length - root_.string().size() - 1;
    // If root_ were already length characters or longer, the unsigned subtraction would wrap to a
    // huge number. The assertion stops the test before it tries to make such a folder.
    ASSERT_LT(padding, 200u);
    const fs::path srim = make_srim(std::string(padding, 'd'));
    ASSERT_EQ(srim.string().size(), length);
    write_file(srim / "SR.IN", "deck " + std::to_string(length));

    const FixedText<255> command = copy_command(srim.string());
    EXPECT_EQ(command.view().back(), length == 113 ? ' ' : '\\');
    const Output output = run(command.view());
    EXPECT_EQ(read_file(srim / "SR Module" / "SR.IN"), "deck " + std::to_string(length));
    EXPECT_EQ(output.out, "        1 file(s) copied.\r\n");
    // Removed so that the folder for the second length starts without the first one's files.
    fs::remove_all(srim);
  }
}

struct CopyCase {
  const char* title;
  std::string command;
  const char* destination;  // where the bytes of "src dir/a file.txt" should arrive
};

TEST_F(InterpreterTest, CopyFindsItsDestination) {
  // The last row shows names tidied before use: the source loses its trailing dot and blank, and
  // c.txt loses its trailing blank.
  const CopyCase cases[] = {
      {"named file", "Copy \"src dir\\a file.txt\" \"dst dir\\b.txt\"", "dst dir/b.txt"},
      {"folder with backslash", "Copy \"src dir\\a file.txt\" \"dst dir\\\"", "dst dir/a file.txt"},
      {"folder with slash", "copy \"src dir/a file.txt\" \"dst dir/\"", "dst dir/a file.txt"},
      {"folder without separator", "COPY \"src dir\\a file.txt\" \"dst dir\"", "dst dir/a file.txt"},
      {"current folder", "Copy \"src dir\\a file.txt\"", "a file.txt"},
      {"trailing blank and dot", "Copy \"src dir\\a file.txt. \" \"dst dir\\c.txt \"", "dst dir/c.txt"},
  };
  for (const CopyCase& c : cases) {
    fs::create_directories("src dir");
    fs::create_directories("dst dir");
    write_file("src dir/a file.txt", "new bytes");
    const Output output = run(c.command);
    EXPECT_EQ(read_file(c.destination), "new bytes") << c.title;
    EXPECT_EQ(output.out, "        1 file(s) copied.\r\n") << c.title;
    EXPECT_EQ(output.err, "") << c.title;
    // Both possible destinations are removed so that the next case cannot pass on a file left by
    // this one.
    fs::remove_all("dst dir");
    fs::remove_all("a file.txt");
  }
}

TEST_F(InterpreterTest, CopyReplacesALongerFileWhole) {
  // b.txt starts longer than a.txt, so any old bytes left after "short" would show up in the
  // comparison.
  write_file("a.txt", "short");
  write_file("b.txt", "a much longer old content");
  run("Copy a.txt b.txt");
  EXPECT_EQ(read_file("b.txt"), "short");
}

struct CopyFailure {
  const char* title;
  std::string command;
  std::string message;
};

TEST_F(InterpreterTest, CopyFailuresSayWhyAndCopyNothing) {
  fs::create_directories("folder");
  write_file("a.txt", "original");
  // In the two onto-itself cases the destination resolves to a.txt. In one it does so through .\;
  // in the other, Copy with one name targets the current folder under the file's own name.
  const CopyFailure cases[] = {
      {"missing source", "Copy missing.txt b.txt", "The system cannot find the file specified.\r\n"},
      {"missing source folder", "Copy \"no dir\\a.txt\" b.txt",
       "The system cannot find the file specified.\r\n"},
      {"missing destination folder", "Copy a.txt \"no dir\\\"",
       "The system cannot find the path specified.\r\n"},
      {"onto itself", "Copy a.txt \".\\a.txt\"", "The file cannot be copied onto itself.\r\n"},
      {"onto itself by folder", "Copy a.txt", "The file cannot be copied onto itself.\r\n"},
      {"source is a folder", "Copy folder b.txt", "folder is a folder: Copy copies one file only.\r\n"},
      {"no names", "Copy", "The syntax of the command is incorrect.\r\n"},
      {"three names", "Copy a.txt b.txt c.txt", "The syntax of the command is incorrect.\r\n"},
  };
  for (const CopyFailure& c : cases) {
    const Output output = run(c.command);
    EXPECT_EQ(output.err, c.message) << c.title;
    // Failures other than a syntax error still print the count line with 0; a syntax error prints
    // nothing on standard output.
    const bool counted = c.message.starts_with("The syntax") == false;
    EXPECT_EQ(output.out, counted ? "        0 file(s) copied.\r\n" : "") << c.title;
    EXPECT_FALSE(fs::exists("b.txt")) << c.title;
    // a.txt keeps its bytes even in the cases where it is both source and destination.
    EXPECT_EQ(read_file("a.txt"), "original") << c.title;
  }
}

// ---------------------------------------------------------------------------
// CLS

TEST_F(InterpreterTest, ClsToAFileOrPipeIsOneFormFeed) {
  for (const char* command : {"CLS", "cls", "Cls   "}) {
    const Output output = run(command);
    // Standard output is a temporary file here, and CLS writes one form feed to it regardless of
    // the command's case or trailing blanks.
    EXPECT_EQ(output.out, "\f") << command;
    EXPECT_EQ(output.err, "") << command;
  }
}

// ---------------------------------------------------------------------------
// Programs

TEST_F(InterpreterTest, ProgramInTheCurrentFolderGetsItsArgumentsAndIsWaitedFor) {
  // The script sleeps before writing args.txt, so reading the file right after run succeeds only
  // if the interpreter waited for the program to end.
  write_executable("show args", "#!/bin/sh\nsleep 0.2\n" + argument_recorder("args.txt"));
  // Worked example: "q"x joins into qx, "" becomes an empty argument, $HOME;id is passed as
  // written, and the trailing blanks add no argument.
  const Output output = run("\"show args\" \"a b\" c \"\" \"q\"x $HOME;id      ");
  EXPECT_EQ(read_file("args.txt"), "[a b][c][][qx][$HOME;id]");
  EXPECT_EQ(output.err, "");
}

TEST_F(InterpreterTest, ProgramSharesTheConsoleStreams) {
  // The child writes straight to the inherited descriptors, so its CR LF reaches the capture
  // unchanged and its error text lands in err.
  write_executable("talk.sh", "#!/bin/sh\nprintf 'out\\r\\n'\nprintf 'err' >&2\n");
  const Output output = run("talk.sh");
  EXPECT_EQ(output.out, "out\r\n");
  EXPECT_EQ(output.err, "err");
}

TEST_F(InterpreterTest, ProgramIsLookedForHereFirstThenOnPath) {
  fs::create_directories("bin");
  write_executable("bin/tool", "#!/bin/sh\necho path > where.txt\n");
  write_executable("bin/only-on-path", "#!/bin/sh\necho path > where.txt\n");
  write_executable("tool", "#!/bin/sh\necho here > where.txt\n");
  // PATH starts with a folder that does not exist, which the search passes over before reaching
  // bin.
  use_path("/nonexistent:" + (root_ / "bin").string());

  run("tool");
  EXPECT_EQ(read_file("where.txt"), "here\n");
  run("only-on-path");
  EXPECT_EQ(read_file("where.txt"), "path\n");
}

TEST_F(InterpreterTest, ProgramNamedWithAWindowsPathRunsFromThere) {
  fs::create_directories("SR Module");
  write_executable("SR Module/run.sh", argument_recorder("ran.txt"));
  // The backslash in the program's name is taken as a folder separator.
  run("\"SR Module\\run.sh\" x");
  EXPECT_EQ(read_file("ran.txt"), "[x]");
}

TEST_F(InterpreterTest, WindowsProgramRunsThroughWineFoundOnPath) {
  fs::create_directories("bin");
  // The wine script on PATH records its arguments: the program as ./SRModule.exe first, then the
  // command's own arguments.
  write_executable("bin/wine", argument_recorder((root_ / "wine-args.txt").string()));
  write_file("SRModule.exe", "MZ\x90\x00 not really a program"s);  // no execute bit needed
  use_path((root_ / "bin").string());

  const Output output = run("SRModule.exe");
  EXPECT_EQ(read_file("wine-args.txt"), "[./SRModule.exe]");
  EXPECT_EQ(output.err, "");
  run("SRModule.exe \"a b\" c");
  EXPECT_EQ(read_file("wine-args.txt"), "[./SRModule.exe][a b][c]");
}

// Wine's own diagnostics stay out of the console unless the user asks for
// them; the tool's environment is not changed.
TEST_F(InterpreterTest, WindowsProgramGetsWineDebugOffUnlessTheUserSetIt) {
  fs::create_directories("bin");
  const std::string record = (root_ / "winedebug.txt").string();
  write_executable("bin/wine", concat({"#!/bin/sh\nprintf '%s' \"${WINEDEBUG-unset}\" > '", record, "'\n"}));
  write_executable("native.sh", concat({"#!/bin/sh\nprintf '%s' \"${WINEDEBUG-unset}\" > '", record, "'\n"}));
  write_file("SRModule.exe", "MZ");
  use_path((root_ / "bin").string());
  const char* saved = std::getenv("WINEDEBUG");
  // Copied into a string because a later setenv or unsetenv may overwrite the text that getenv
  // pointed to.
  const std::optional<std::string> users = saved ? std::optional<std::string>(saved) : std::nullopt;

  ::unsetenv("WINEDEBUG");
  EXPECT_TRUE(interpret_command("SRModule.exe"));
  EXPECT_EQ(read_file("winedebug.txt"), "-all");
  EXPECT_EQ(std::getenv("WINEDEBUG"), nullptr);
  run("native.sh");  // a program of this system is not wine's
  EXPECT_EQ(read_file("winedebug.txt"), "unset");
  ::setenv("WINEDEBUG", "+relay", 1);
  // A WINEDEBUG value that the user set is handed to wine unchanged.
  run("SRModule.exe");
  EXPECT_EQ(read_file("winedebug.txt"), "+relay");

  // Puts back the user's WINEDEBUG, or its absence, so later tests see the environment they
  // started with.
  if (users) {
    ::setenv("WINEDEBUG", users->c_str(), 1);
  } else {
    ::unsetenv("WINEDEBUG");
  }
}

// The module is started once per batch: what its file is (a program of this
// system, a Windows program, nothing to run) is looked at again whenever the
// file has changed since the last start.
TEST_F(InterpreterTest, AProgramChangedBetweenTwoStartsIsTakenAsItIsNow) {
  fs::create_directories("bin");
  write_executable("bin/wine", argument_recorder((root_ / "wine-args.txt").string()));
  use_path((root_ / "bin").string());
  write_executable("SRModule.exe", "#!/bin/sh\necho native > ran.txt\n");
  EXPECT_TRUE(interpret_command("SRModule.exe"));
  EXPECT_EQ(read_file("ran.txt"), "native\n");
  // With the file unchanged, this second start goes the same way as the first.
  EXPECT_TRUE(interpret_command("SRModule.exe"));  // unchanged: started the same way

  // Same name, new bytes starting with MZ: this start goes through wine, which records
  // ./SRModule.exe.
  write_file("SRModule.exe", "MZ, a Windows program in its place");
  EXPECT_TRUE(interpret_command("SRModule.exe"));
  EXPECT_EQ(read_file("wine-args.txt"), "[./SRModule.exe]");

  // The same bytes as before, no longer executable: the change time tells.
  fs::remove("SRModule.exe");
  write_executable("SRModule.exe", "#!/bin/sh\necho native > ran.txt\n");
  EXPECT_TRUE(interpret_command("SRModule.exe"));
  ::usleep(20000);  // past the file system's clock tick
  fs::permissions("SRModule.exe", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::remove);
  bool started = true;
  // Captured because the not-recognized message goes to standard error.
  const Output output = capture([&] { started = interpret_command("SRModule.exe"); });
  EXPECT_FALSE(started);
  EXPECT_NE(output.err.find("is not recognized"), std::string::npos);
}

// Whether the program could be started: what a message about its missing
// output needs. Every other command counts as started.
TEST_F(InterpreterTest, TellsWhetherTheProgramCouldBeStarted) {
  write_executable("fails.sh", "#!/bin/sh\nexit 3\n");
  // PATH names a folder that is not there, so no wine can be found, and SRModule.exe does not
  // exist in the current folder either.
  use_path((root_ / "nowhere").string());
  bool started = true;
  capture([&] { started = interpret_command("SRModule.exe"); });
  EXPECT_FALSE(started);
  capture([&] { started = interpret_command("fails.sh"); });
  EXPECT_TRUE(started);  // its own status is not looked at
  // Del counts as started even when the file is missing and a message is written.
  capture([&] { started = interpret_command("Del \"nothing here\""); });
  EXPECT_TRUE(started);
}

TEST_F(InterpreterTest, WineIsNotTakenFromTheCurrentFolder) {
  fs::create_directories("bin");
  write_executable("bin/wine", argument_recorder((root_ / "wine-args.txt").string()));
  // A script named wine in the current folder would leave a marker file if it ran. Programs are
  // looked for here first, but wine is taken from PATH only.
  write_executable("wine", "#!/bin/sh\ntouch planted-wine-ran\n");
  write_file("SRModule.exe", "MZ");
  use_path((root_ / "bin").string());
  run("SRModule.exe");
  EXPECT_FALSE(fs::exists("planted-wine-ran"));
  EXPECT_EQ(read_file("wine-args.txt"), "[./SRModule.exe]");
}

TEST_F(InterpreterTest, UnknownProgramIsNotRecognized) {
  write_file("plain.txt", "neither a program nor executable");
  fs::create_directories("folder.exe");
  use_path((root_ / "nowhere").string());
  // None of these is recognized: a missing name, a plain non-executable file, a folder with an
  // .exe name, and a Windows path to a missing program.
  for (const char* name : {"SRModule.exe", "plain.txt", "folder.exe", "sub\\missing.exe"}) {
    const Output output = run(name);
    EXPECT_EQ(output.out, "") << name;
    // The message quotes the name as given, backslash included, and spans two CR LF lines on
    // standard error, with nothing on standard output.
    EXPECT_EQ(output.err, concat({"'", name,
                                  "' is not recognized as an internal or external command,\r\n"
                                  "operable program or batch file.\r\n"}))
        << name;
  }
}

TEST_F(InterpreterTest, EmptyCommandDoesNothing) {
  // A default-built FixedText<255> is taken as the empty command, which writes nothing to either
  // stream.
  const Output output = run(FixedText<255>().view());
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err, "");
}

}  // namespace
}  // namespace recordio::posix
