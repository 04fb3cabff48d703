// A scratch folder per test, and whole-file reads and writes in bytes.
//
// The folder's name comes from the test's own name, not from the process:
// where a death test runs its statement in a fresh process that repeats the
// test from its start (Windows), the child works in the same folder as the
// parent, so the parent can look at what the child left on disk.
#ifndef VELMOR_TESTS_RECORDIO_TEMP_FOLDER_H_
#define VELMOR_TESTS_RECORDIO_TEMP_FOLDER_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace recordio::testing_support {

class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "velmor_recordio_";
    name += info->test_suite_name();
    name += '_';
    name += info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The full name of `file` in the folder, as the tool would pass it.
  std::string name(std::string_view file) const { return (path_ / std::string(file)).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void write_bytes(const std::string& name, std::string_view bytes,
                        std::ios::openmode mode = std::ios::binary | std::ios::trunc) {
  std::ofstream out(name, mode | std::ios::out);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void append_bytes(const std::string& name, std::string_view bytes) {
  write_bytes(name, bytes, std::ios::binary | std::ios::app);
}

inline std::string read_bytes(const std::string& name) {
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
