#include "recordio/native_path_posix.h"

namespace recordio::posix {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// One name part, as Windows would read it.
std::string_view windows_part(std::string_view part) {
  std::string_view without_blanks = part;
  while (!without_blanks.empty() && without_blanks.back() == ' ') without_blanks.remove_suffix(1);
  if (without_blanks == "." || without_blanks == "..") return without_blanks;

  std::string_view kept = without_blanks;
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '.')) kept.remove_suffix(1);
  // A part that was nothing but blanks and dots names the folder it stands in.
  if (kept.empty() && !part.empty()) return ".";
  return kept;
}

}  // namespace

std::string native_path(std::string_view name) {
  std::string native;
  native.reserve(name.size() + 1);
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    while (end < name.size() && !is_separator(name[end])) ++end;
    native.append(windows_part(name.substr(start, end - start)));
    if (end == name.size()) break;
    native.push_back('/');
    start = end + 1;
  }
  return native;
}

std::string_view last_name_part(std::string_view native) {
  const std::size_t slash = native.rfind('/');
  return slash == std::string_view::npos ? native : native.substr(slash + 1);
}

}  // namespace recordio::posix
