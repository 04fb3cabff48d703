// The srmodule program as the tool meets it: run in a folder with SR.IN, it
// leaves the table there, or, for a deck it refuses, no table at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// SR.IN for helium in gold; the table name (record 3), the ion (record 5) and
// what follows record 14 can be replaced.
std::string deck(
    const std::string& ion = "2   4.003", const std::string& table = "\"Helium in Gold\"",
    const std::string& energies = "   0       0   \r\n   5486.0000    \r\n   5485.0000    \r\n") {
  return "---Stopping/Range Input Data\r\n---Output File Name\r\n" + table +
         "\r\n---Ion(Z), Ion Mass(u)\r\n" + ion +
         "\r\n---Target Data\r\n0    19.311    1\r\n"
         "---Number of Target Elements\r\n 1 \r\n---Target Elements\r\n79   \"Gold\"   1   196.967\r\n"
         "---Output Stopping Units (1-8)\r\n 2\r\n---Ion Energy\r\n" +
         energies;
}

class SrmoduleProgram : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) {
    test_support::write_file(folder_ / name, text);
  }
  std::string read(const std::string& name) { return test_support::read_file(folder_ / name); }
  // Runs srmodule in `where` (the test's folder unless given), its messages
  // to messages.txt there. The command is one the POSIX shell and the
  // Windows interpreter both read.
  int run() { return run_in(folder_); }
  int run_in(const fs::path& where) {
    const fs::path before = fs::current_path();
    std::string command = "\"";
    command += srmodule().string();  // found from the build folder, before the move
    fs::current_path(where);
    command += "\" 2>messages.txt";
    const int status = std::system(command.c_str());
    fs::current_path(before);
    return status;
  }

  // The program beside this test's executable's working folder (the build
  // folder, where CTest starts it), as an absolute name of this system.
  static const fs::path& srmodule() {
    static const fs::path path = fs::absolute(VELMOR_SRMODULE_NAME);
    return path;
  }

  test_support::TempFolder scratch_{"velmor_srmodule"};
  fs::path folder_ = scratch_.path();
};

TEST_F(SrmoduleProgram, WritesOneRowPerListedEnergy) {
  write("SR.IN", deck());
  EXPECT_EQ(run(), 0);
  const std::string table = read("Helium in Gold");
  ASSERT_FALSE(table.empty());
  EXPECT_NE(table.find("5.4860000E+03"), std::string::npos) << table;
  EXPECT_NE(table.find("5.4850000E+03"), std::string::npos) << table;
}

// The caller must never read a table of an earlier run as this deck's
// answer: a refused deck leaves no table of its name.
TEST_F(SrmoduleProgram, ARefusedDeckLeavesNoTableNotEvenOneOfAnEarlierRun) {
  const struct {
    const char* what;
    std::string deck;
    std::uintmax_t size;  // SR.IN is made this long with NUL bytes (a sparse file), 0: as it is
    const char* message;
  } cases[] = {
      {"ion Z 93", deck("93   235.0"), 0, "the ion's atomic number must be 1 to 92, found 93"},
      {"E-min among the smallest subnormal numbers",
       deck("2 4.003", "\"Helium in Gold\"", "5e-324 1e-323\r\n"), 0, "keV cannot be tabulated"},
      {"a line of 200 MB without a line end", deck(), 200u << 20, "SR.IN is larger than 1 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write("Helium in Gold", "a table of an earlier batch\r\n");
    write("SR.IN", c.deck);
    if (c.size) fs::resize_file(folder_ / "SR.IN", c.size);
    EXPECT_NE(run(), 0);
    EXPECT_FALSE(fs::exists(folder_ / "Helium in Gold"));
    const std::string messages = read("messages.txt");
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    EXPECT_NE(messages.find("no stopping table written"), std::string::npos) << messages;
  }
}

// The module writes in its own folder only: a deck cannot make it overwrite
// or remove a file elsewhere, such as the user's own SR.IN one folder up.
TEST_F(SrmoduleProgram, ATableNameOutsideItsFolderIsRefused) {
  const fs::path outside = folder_ / "SR Module";
  fs::create_directories(outside / "sub");
  write("SR.IN", "the user's own deck\r\n");
  // Short enough for the 50 characters of a table name, on both systems.
  const fs::path absolute = fs::temp_directory_path() / "vsrm_abs";
  fs::remove(absolute);
  for (const std::string& name :
       {std::string("\"../SR.IN\""), std::string("'..\\SR.IN'"), std::string("sub/table"),
        std::string("sub\\table"), std::string(1, '"').append(absolute.string()).append(1, '"')}) {
    SCOPED_TRACE(name);
    write("SR Module/SR.IN", deck("2 4.003", name));
    EXPECT_NE(run_in(outside), 0);
    EXPECT_EQ(read("SR.IN"), "the user's own deck\r\n");
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_TRUE(fs::is_empty(outside / "sub"));
    const std::string messages = read("SR Module/messages.txt");
    EXPECT_NE(messages.find("must be a file of this folder"), std::string::npos) << messages;
  }
}

}  // namespace
