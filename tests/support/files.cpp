/*
 * Reads and writes whole files as raw bytes through binary streams, so CR LF passes through
 * unchanged, and joins or splits CR LF records.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>

namespace test_support {

namespace {

void write_with(const std::filesystem::path& name, std::string_view bytes, std::ios::openmode mode) {
  std::ofstream out(name, mode | std::ios::out | std::ios::binary);
  // No error is reported: a file that cannot be opened is left unwritten.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string read_file(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  // A stream that failed to open gives an empty range, hence the empty text.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& name, std::string_view bytes) {
  write_with(name, bytes, std::ios::trunc);
}

void append_file(const std::filesystem::path& name, std::string_view bytes) {
  write_with(name, bytes, std::ios::app);
}

void write_executable(const std::filesystem::path& name, std::string_view bytes) {
  write_file(name, bytes);
  // Replaces the permissions with exactly owner read, write and run, dropping group and other
  // bits.
  std::filesystem::permissions(name, std::filesystem::perms::owner_all);
}

bool file_exists(const std::filesystem::path& name) {
  std::error_code ignored;
  // The error_code form turns a failed check into false instead of an exception.
  return std::filesystem::exists(name, ignored);
}

std::string crlf(const std::vector<std::string>& records) {
  std::string out;
  for (const std::string& r : records) {
    out += r;
    out += "\r\n";
  }
  return out;
}

std::vector<std::string> split_crlf(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      // Only leftover text after the last CR LF is marked. A text ending in CR LF gives no marked
      // record, and "" gives no records.
      out.push_back(std::string(text.substr(start)) + "<no record end>");
      break;
    }
    out.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

}  // namespace test_support
