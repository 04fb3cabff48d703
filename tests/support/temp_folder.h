// A scratch folder for a test: created empty, removed with everything in it
// when the object goes, unless the environment variable VELMOR_KEEP is set
// (to look at what a failing test left). Files a test made read-only are
// removed too (Windows removes no read-only file until it is made writable).
#ifndef VELMOR_TESTS_SUPPORT_TEMP_FOLDER_H_
#define VELMOR_TESTS_SUPPORT_TEMP_FOLDER_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace test_support {

class TempFolder {
 public:
  // A new folder of its own under the system's temporary folder, named
  // `prefix` and a random part: tests running side by side never share one.
  explicit TempFolder(std::string_view prefix);

  // The folder `name` under the system's temporary folder, emptied. Where a
  // test runs again in a fresh process (a death test on Windows repeats the
  // test from its start), a name taken from the test's own name gives the
  // child the parent's folder, so the parent can look at what it left.
  static TempFolder named(std::string_view name);

  ~TempFolder();
  TempFolder(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  TempFolder& operator=(TempFolder&&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The full name of `file` in the folder.
  std::filesystem::path operator/(std::string_view file) const { return path_ / std::string(file); }
  // The same as a text, as a program under test is given it.
  std::string name(std::string_view file) const { return (path_ / std::string(file)).string(); }

 private:
  struct Taken {};
  TempFolder(Taken, std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

// A folder as the current directory for as long as this lives; then the
// previous current directory again.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace test_support

#endif  // VELMOR_TESTS_SUPPORT_TEMP_FOLDER_H_
