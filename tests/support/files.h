// Whole files in bytes, and text records ended by CR LF, for tests.
#ifndef VELMOR_TESTS_SUPPORT_FILES_H_
#define VELMOR_TESTS_SUPPORT_FILES_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// The file's bytes; the empty text when it cannot be read.
std::string read_file(const std::filesystem::path& name);

// Replaces the file's bytes (creating it); `append_file` adds to its end.
void write_file(const std::filesystem::path& name, std::string_view bytes);
void append_file(const std::filesystem::path& name, std::string_view bytes);

bool file_exists(const std::filesystem::path& name);

// A file its owner may run (a script that stands for a program).
void write_executable(const std::filesystem::path& name, std::string_view bytes);

// The records, each followed by CR LF.
//   {"a", ""} -> "a\r\n\r\n"
std::string crlf(const std::vector<std::string>& records);

// The records of a text whose records end with CR LF. A last record without
// its CR LF is returned with "<no record end>" appended, so a comparison
// shows the missing end.
//   "a\r\nb" -> {"a", "b<no record end>"}
std::vector<std::string> split_crlf(std::string_view text);

}  // namespace test_support

#endif  // VELMOR_TESTS_SUPPORT_FILES_H_
