/*
 * Tests the POSIX side of the platform layer: opening files under the tool's Windows-style names,
 * raw byte reads and writes through File, file identity, changing the current directory, the
 * standard streams and running commands. PlatformTest gives each test a fresh current folder.
 * Tests that must change the user, standard input or standard error run their checks in a forked
 * child through in_child, so the test process keeps its own state. Names with backslashes and
 * trailing blanks or dots are expected to reach the same files as their slash forms.
 */
#include "recordio/platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "tests/recordio/temp_folder.h"

namespace recordio::platform {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::write_file;

// Runs `check` in a child process and gives its exit status; the child may
// change its user, its standard input or its current folder freely.
int in_child(const std::function<int()>& check) {
  // Emptying the stdio buffers before the fork means the child copies no pending output, so
  // nothing the child flushes can repeat the parent's text.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  // _exit skips atexit handlers and stdio flushing, so the child ends without running the test
  // framework's teardown or static destructors.
  if (child == 0) ::_exit(check());
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that did not exit normally, such as one killed by a signal, gives 255, a value none of
  // the checks here return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Every test works in a fresh current folder.
class PlatformTest : public testing::Test {
 protected:
  testing_support::CurrentFolder current_;
  // Members are initialised in declaration order, so current_ already exists when its path is read
  // here.
  const fs::path root_ = current_.path();
};

struct OpenCase {
  const char* name;
  Creation creation;
  Access access;
  OpenError error;
};

// The cases expect a trailing blank and backslashes to resolve to the slash name. A name that
// passes through a regular file, and the empty name, give not_found. Any directory gives
// is_directory whatever the creation or access.
TEST_F(PlatformTest, OpenGivesTheOutcomeTheLayerBranchesOn) {
  fs::create_directories("SR Module");
  write_file("SR Module/SR.IN", "deck");
  write_file("plain.txt", "x");
  const OpenCase cases[] = {
      {"SR Module\\SR.IN ", Creation::existing, Access::read_write, OpenError::none},
      {"SR Module/SR.IN", Creation::existing, Access::read_only, OpenError::none},
      {"SR Module\\missing.txt", Creation::existing, Access::read_write, OpenError::not_found},
      {"no folder\\SR.IN", Creation::existing, Access::read_only, OpenError::not_found},
      {"plain.txt\\inside", Creation::existing, Access::read_only, OpenError::not_found},
      {"no folder\\Out_Velmor.txt", Creation::replace, Access::read_write, OpenError::not_found},
      {"SR Module", Creation::existing, Access::read_write, OpenError::is_directory},
      {"SR Module", Creation::existing, Access::read_only, OpenError::is_directory},
      {"SR Module\\", Creation::existing, Access::write_only, OpenError::is_directory},
      {"SR Module", Creation::replace, Access::read_write, OpenError::is_directory},
      {"SR Module ", Creation::replace, Access::read_only, OpenError::is_directory},
      {"", Creation::existing, Access::read_write, OpenError::not_found},
  };
  for (const OpenCase& c : cases) {
    const OpenResult result = open_file(c.name, c.creation, c.access);
    EXPECT_EQ(result.error, c.error) << "[" << c.name << "]";
    // A File is open exactly when the outcome is none.
    EXPECT_EQ(result.file.is_open(), c.error == OpenError::none) << "[" << c.name << "]";
  }
  // None of the opens, read-write ones included, may change the deck's bytes.
  EXPECT_EQ(read_file("SR Module/SR.IN"), "deck");
}

TEST_F(PlatformTest, ReplaceCreatesOrEmptiesAndExistingKeepsTheBytes) {
  write_file("old.txt", "old contents");
  EXPECT_EQ(open_file("old.txt", Creation::existing, Access::read_write).error, OpenError::none);
  EXPECT_EQ(read_file("old.txt"), "old contents");

  EXPECT_EQ(open_file("old.txt", Creation::replace, Access::read_write).error, OpenError::none);
  EXPECT_EQ(read_file("old.txt"), "");
  // The trailing " . " is dropped, so the file is created as new.txt.
  EXPECT_EQ(open_file("new.txt . ", Creation::replace, Access::write_only).error, OpenError::none);
  EXPECT_TRUE(fs::is_regular_file("new.txt"));
}

// Permissions are checked by the system only for an ordinary user: as root
// the check runs in a child that has become "nobody".
TEST_F(PlatformTest, ReadOnlyFileIsAccessDeniedForWritingButOpensForReading) {
  write_file("readonly.txt", "keep");
  fs::permissions("readonly.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder is opened to all users so that an unprivileged child can still reach the file
  // inside it.
  fs::permissions(root_, fs::perms::all);
  const int failures = in_child([] {
    // The group is dropped before the user, since after setuid the process could no longer change
    // its group. 100 marks a failed drop and differs from every combination of the bits below.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 100;
    int bad = 0;
    // Each failed check sets its own bit, so the parent's status names which ones failed. For
    // example, 5 means the first and third.
    if (open_file("readonly.txt", Creation::existing, Access::read_write).error != OpenError::access_denied)
      bad |= 1;
    if (open_file("readonly.txt", Creation::existing, Access::write_only).error != OpenError::access_denied)
      bad |= 2;
    if (open_file("readonly.txt", Creation::replace, Access::read_write).error != OpenError::access_denied)
      bad |= 4;
    if (open_file("readonly.txt", Creation::existing, Access::read_only).error != OpenError::none) bad |= 8;
    return bad;
  });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(read_file("readonly.txt"), "keep");
}

TEST_F(PlatformTest, FileWritesAndReadsRawBytes) {
  // CR LF and a byte above 127 test that nothing is translated. The record is 17 bytes, which fits
  // the 64-byte buffer in one read.
  const std::string record = "  0.1000E+04\r\n\x8d\r\n";
  {
    OpenResult result = open_file("data.txt", Creation::replace, Access::read_write);
    ASSERT_EQ(result.error, OpenError::none);
    const Status written = result.file.write_all(record.data(), record.size());
    EXPECT_TRUE(written.ok()) << written.error();
  }  // the destructor closes
  EXPECT_EQ(read_file("data.txt"), record);

  OpenResult result = open_file("data.txt", Creation::existing, Access::read_only);
  ASSERT_TRUE(result.file.is_open());
  char buffer[64];
  ASSERT_EQ(result.file.read(buffer, sizeof buffer), static_cast<std::ptrdiff_t>(record.size()));
  EXPECT_EQ(std::string_view(buffer, record.size()), record);
  // End of file reads as 0, not as an error.
  EXPECT_EQ(result.file.read(buffer, sizeof buffer), 0);
  // Bytes appended after the end was met are read by the next call.
  std::ofstream("data.txt", std::ios::binary | std::ios::app) << "more";
  EXPECT_EQ(result.file.read(buffer, sizeof buffer), 4);

  const Status refused = result.file.write_all("x", 1);
  ASSERT_FALSE(refused.ok()) << "a read-only file takes no bytes";
  EXPECT_NE(refused.error(), "");
}

TEST_F(PlatformTest, FileMovesItsHandleAndClosesOnce) {
  write_file("a.txt", "a");
  // The File is moved out of the temporary OpenResult before that temporary is destroyed.
  File first = std::move(open_file("a.txt", Creation::existing, Access::read_only).file);
  ASSERT_TRUE(first.is_open());
  File second(std::move(first));
  EXPECT_FALSE(first.is_open());  // NOLINT: checking the moved-from state is the point
  EXPECT_TRUE(second.is_open());
  first = std::move(second);
  EXPECT_TRUE(first.is_open());
  first.close();
  // A second close does nothing.
  first.close();
  EXPECT_FALSE(first.is_open());
  char c;
  // A closed File reads -1, which sets it apart from the 0 returned at end of file.
  EXPECT_EQ(first.read(&c, 1), -1);
}

TEST_F(PlatformTest, IdentifySeesOneFileUnderItsWindowsAndPosixNames) {
  fs::create_directories("SR Module");
  write_file("SR Module/SR.IN", "deck");
  write_file("other.txt", "x");
  // The tool's name with backslashes and a trailing blank must give the same identity as the
  // absolute slash path.
  const auto windows = identify("SR Module\\SR.IN ");
  const auto posix = identify(fs::absolute("SR Module/SR.IN").string());
  ASSERT_TRUE(windows.has_value());
  EXPECT_EQ(windows, posix);
  EXPECT_NE(windows, identify("other.txt"));
  EXPECT_EQ(identify("missing.txt"), std::nullopt);
}

TEST_F(PlatformTest, ChangeDirectoryTakesTheToolsNameAndFailsQuietly) {
  fs::create_directories("SRIM dir/SR Module");
  const std::string start = current_directory().value();
  EXPECT_EQ(fs::path(start), fs::current_path());

  EXPECT_FALSE(change_directory("missing folder"));
  EXPECT_EQ(current_directory(), start);

  // Backslashes and trailing blanks are taken, and the folder then reads back in its slash form
  // without the blanks.
  EXPECT_TRUE(change_directory(start + "\\SRIM dir\\SR Module   "));
  EXPECT_EQ(current_directory(), start + "/SRIM dir/SR Module");
}

TEST_F(PlatformTest, CurrentDirectoryLongerThanAFirstGuess) {
  std::string deep = root_.string();
  // Twelve segments of one slash and 40 letters add 492 characters to the root path.
  for (int i = 0; i < 12; ++i) deep += "/" + std::string(40, static_cast<char>('a' + i));
  fs::create_directories(deep);
  ASSERT_TRUE(change_directory(deep));
  EXPECT_EQ(current_directory(), deep);
}

TEST_F(PlatformTest, StandardStreamsTakeBytesUntranslated) {
  std::FILE* capture = std::tmpfile();
  std::fflush(stdout);
  // Standard output goes to the temporary file until the dup2 that restores it, which comes before
  // any EXPECT so the test's own output is unaffected.
  const int saved = ::dup(1);
  ::dup2(::fileno(capture), 1);
  const Status written = write_stream(Stream::output, "a\r\nb\n", 5);
  // Checked while redirected, so it looks at a file and not at the console.
  const bool console = is_console(Stream::output);
  ::dup2(saved, 1);
  ::close(saved);

  EXPECT_TRUE(written.ok());
  EXPECT_FALSE(console);
  std::string bytes(16, '\0');
  ::lseek(::fileno(capture), 0, SEEK_SET);
  bytes.resize(static_cast<std::size_t>(::read(::fileno(capture), bytes.data(), bytes.size())));
  EXPECT_EQ(bytes, "a\r\nb\n");
  std::fclose(capture);
}

TEST_F(PlatformTest, RefusedStreamWriteGivesTheSystemsText) {
  const int result = in_child([] {
    // Writing to a descriptor opened read-only fails with EBADF, and the Status must carry the
    // system's message for it.
    const int read_only = ::open("/dev/null", O_RDONLY);
    ::dup2(read_only, 2);
    const Status refused = write_stream(Stream::error, "x", 1);
    if (refused.ok()) return 1;
    return refused.error() == "Bad file descriptor" ? 0 : 2;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(PlatformTest, InputBytesComeThroughTheRuntimesStandardInput) {
  write_file("input.txt", "5000 keV\r\n\xff");
  const int result = in_child([] {
    const int fd = ::open("input.txt", O_RDONLY);
    ::dup2(fd, 0);
    const std::string expected = "5000 keV\r\n\xff";
    for (const char c : expected) {
      if (read_input_byte() != static_cast<unsigned char>(c)) return 1;
    }
    // Once input is exhausted, later calls keep giving -1.
    if (read_input_byte() != -1) return 2;
    return read_input_byte() == -1 ? 0 : 3;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(PlatformTest, RunCommandGoesToTheOwnInterpreterNotTheShell) {
  write_file("a.txt", "a");
  std::fflush(stdout);
  std::FILE* capture = std::tmpfile();
  const int saved = ::dup(1);
  ::dup2(::fileno(capture), 1);
  // The semicolon and the redirection are expected to stay part of the target file name, since a
  // POSIX shell would instead have split the command there.
  run_command("Copy a.txt b.txt;echo>pwned");
  ::dup2(saved, 1);
  ::close(saved);
  std::fclose(capture);
  EXPECT_EQ(read_file("b.txt;echo>pwned"), "a");
  EXPECT_FALSE(fs::exists("pwned"));
}

}  // namespace
}  // namespace recordio::platform
