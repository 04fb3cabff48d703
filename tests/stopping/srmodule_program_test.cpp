// The srmodule program as the tool meets it: run in a folder with SR.IN, it
// leaves the table there, or, for a deck it refuses, no table at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string deck_with_ion(const std::string& ion) {
  return "---Stopping/Range Input Data\r\n---Output File Name\r\n\"Helium in Gold\"\r\n"
         "---Ion(Z), Ion Mass(u)\r\n" + ion + "\r\n---Target Data\r\n0    19.311    1\r\n"
         "---Number of Target Elements\r\n 1 \r\n---Target Elements\r\n79   \"Gold\"   1   196.967\r\n"
         "---Output Stopping Units (1-8)\r\n 2\r\n---Ion Energy\r\n   0       0   \r\n"
         "   5486.0000    \r\n   5485.0000    \r\n";
}

class SrmoduleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("velmor_srmodule_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Runs srmodule in the test's folder, its messages to messages.txt. The
  // command is one the POSIX shell and the Windows interpreter both read.
  int run() {
    const fs::path before = fs::current_path();
    std::string command = "\"";
    command += srmodule().string();  // found from the build folder, before the move
    fs::current_path(folder_);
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

  fs::path folder_;
};

TEST_F(SrmoduleProgram, WritesOneRowPerListedEnergy) {
  write("SR.IN", deck_with_ion("2   4.003"));
  EXPECT_EQ(run(), 0);
  const std::string table = read("Helium in Gold");
  ASSERT_FALSE(table.empty());
  EXPECT_NE(table.find("5.4860000E+03"), std::string::npos) << table;
  EXPECT_NE(table.find("5.4850000E+03"), std::string::npos) << table;
}

TEST_F(SrmoduleProgram, ARefusedDeckLeavesNoTableNotEvenOneOfAnEarlierRun) {
  write("Helium in Gold", "a table of an earlier batch\r\n");
  write("SR.IN", deck_with_ion("93   235.0"));
  EXPECT_NE(run(), 0);
  EXPECT_FALSE(fs::exists(folder_ / "Helium in Gold"));
  EXPECT_NE(read("messages.txt").find("no stopping table written"), std::string::npos);
}

}  // namespace
