// The record layer tests' file helpers: a scratch folder per test, the same
// folder as the current directory, and whole-file reads and writes in bytes.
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
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace recordio::testing_support {

// The current directory when the test program started, before any test
// changed it.
inline const std::string& started_in_folder() {
  static const std::string folder = std::filesystem::current_path().string();
  return folder;
}
inline const bool kStartFolderTaken = !started_in_folder().empty();

class TempFolder {
 public:
  // `purpose` tells apart two folders that one test holds at once.
  explicit TempFolder(std::string_view purpose = {}) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string identity = started_in_folder();
    for (std::string_view part : {std::string_view(info->test_suite_name()), std::string_view(info->name()),
                                  purpose}) {
      identity += '\n';
      identity += part;
    }
    // A short name: the tool's commands that name files in the folder must
    // fit in 255 characters.
    char name[32] = "velmor_";
    const std::size_t hash = std::hash<std::string>{}(identity);
    *std::to_chars(name + 7, name + sizeof name - 1, hash, 16).ptr = '\0';
    path_ = std::filesystem::temp_directory_path() / name;
    remove();
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { remove(); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The full name of `file` in the folder, as the tool would pass it.
  std::string name(std::string_view file) const { return (path_ / std::string(file)).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  // Files a test made read-only become writable first: Windows removes no
  // read-only file.
  void remove() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path path_;
};

// A fresh TempFolder as the current directory, for as long as this lives;
// then the previous current directory again, and the folder is removed.
class CurrentFolder {
 public:
  CurrentFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.path());
  }
  ~CurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
  std::filesystem::path previous_;
};

inline void write_bytes(const std::filesystem::path& name, std::string_view bytes,
                        std::ios::openmode mode = std::ios::binary | std::ios::trunc) {
  std::ofstream out(name, mode | std::ios::out);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void append_bytes(const std::filesystem::path& name, std::string_view bytes) {
  write_bytes(name, bytes, std::ios::binary | std::ios::app);
}

// A file its owner may run (a script that stands for a program).
inline void write_executable(const std::filesystem::path& name, std::string_view bytes) {
  write_bytes(name, bytes);
  std::filesystem::permissions(name, std::filesystem::perms::owner_all);
}

inline std::string read_bytes(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
