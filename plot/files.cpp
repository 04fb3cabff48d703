#include "plot/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace velmor_plot {
namespace {

std::string reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

}  // namespace

FileContents read_whole_file(const std::string& name) {
  FileContents contents;
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    contents.problem = reason(errno);
    return contents;
  }
  std::vector<char> buffer(1 << 20);
  for (bool first = true;; first = false) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    contents.bytes.append(buffer.data(), got);
    if (got < buffer.size()) break;
    // A log of a million rows is 75 MB: room for all of it at once where
    // the size is known (a pipe has none, and grows the string as it goes).
    // Asked only once a first piece was read: a folder opens on some
    // systems, and its size is no length of text.
    const long at = std::ftell(file);
    if (first && at >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
      const long size = std::ftell(file);
      if (size > at) contents.bytes.reserve(static_cast<std::size_t>(size));
      if (std::fseek(file, at, SEEK_SET) != 0) {
        const int error = errno;
        std::fclose(file);
        contents.bytes.clear();
        contents.problem = reason(error);
        return contents;
      }
    }
  }
  const int error = errno;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    contents.bytes.clear();
    contents.problem = reason(error);
    return contents;
  }
  contents.ok = true;
  return contents;
}

std::string replace_file(const std::string& name, std::string_view bytes) {
  const std::string partial = name + ".partial";
  errno = 0;
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return reason(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = errno;
  // A full disk may show only when the last buffer goes out, at the close.
  const bool closed = std::fclose(file) == 0;
  if (!closed && error == 0) error = errno;
  if (!written || !closed) {
    std::remove(partial.c_str());
    return reason(error);
  }
  errno = 0;
  if (std::rename(partial.c_str(), name.c_str()) != 0) {
    error = errno;
    // Windows renames onto no existing file (EACCES or EEXIST): the old
    // picture goes first, as it would with a replacing rename. Only a file:
    // POSIX removes an empty folder too, and gives other codes for one.
    if (error != EACCES && error != EEXIST) {
      std::remove(partial.c_str());
      return reason(error);
    }
    std::remove(name.c_str());
    errno = 0;
    if (std::rename(partial.c_str(), name.c_str()) != 0) {
      error = errno;
      std::remove(partial.c_str());
      return reason(error);
    }
  }
  return {};
}

}  // namespace velmor_plot
