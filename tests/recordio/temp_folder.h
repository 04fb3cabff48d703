// The record layer tests' scratch folders, on the shared test support: a
// folder per test, the same folder as the current directory, and the shared
// whole-file reads and writes in bytes.
//
// A folder's name is a short mark of the test's own name and of the folder
// the test program was started in, not of the process: where a death test
// runs its statement in a fresh process that repeats the test from its start
// (Windows), the child works in the same folder as the parent, so the parent
// can look at what the child left on disk; two builds of the tests running at
// once (their programs start in different build folders) never share one.
#ifndef VELMOR_TESTS_RECORDIO_TEMP_FOLDER_H_
#define VELMOR_TESTS_RECORDIO_TEMP_FOLDER_H_

#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/files.h"
#include "support/temp_folder.h"

namespace recordio::testing_support {

using test_support::append_file;
using test_support::read_file;
using test_support::write_executable;
using test_support::write_file;

// The current directory when the test program started, before any test
// changed it.
inline const std::string& started_in_folder() {
  static const std::string folder = std::filesystem::current_path().string();
  return folder;
}
inline const bool kStartFolderTaken = !started_in_folder().empty();

// The scratch folder of the running test; `purpose` tells apart two folders
// that one test holds at once.
class TempFolder : public test_support::TempFolder {
 public:
  explicit TempFolder(std::string_view purpose = {})
      : test_support::TempFolder(test_support::TempFolder::named(name_for_this_test(purpose))) {}

 private:
  static std::string name_for_this_test(std::string_view purpose) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string identity = started_in_folder();
    for (std::string_view part :
         {std::string_view(info->test_suite_name()), std::string_view(info->name()), purpose}) {
      identity += '\n';
      identity += part;
    }
    // A short name: the tool's commands that name files in the folder must
    // fit in 255 characters.
    char name[32] = "velmor_";
    const std::size_t hash = std::hash<std::string>{}(identity);
    *std::to_chars(name + 7, name + sizeof name - 1, hash, 16).ptr = '\0';
    return name;
  }
};

// A fresh TempFolder as the current directory, for as long as this lives;
// then the previous current directory again, and the folder is removed.
class CurrentFolder {
 public:
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
  test_support::CurrentFolder current_{folder_.path()};
};

// `text` with the characters that are special in a death test's regular
// expression escaped (the same in POSIX and in GoogleTest's simple syntax).
inline std::string literal_regex(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (std::string_view(".()[]{}*+?^$|\\").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// A regular expression that matches exactly `text`, from start to end.
inline std::string exactly(std::string_view text) {
  std::string out = "^";
  out += literal_regex(text);
  out += '$';
  return out;
}

}  // namespace recordio::testing_support

#endif  // VELMOR_TESTS_RECORDIO_TEMP_FOLDER_H_
