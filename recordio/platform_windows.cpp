// The record layer's operating system on Windows: files through Win32 handles,
// the console streams through the C runtime's descriptors, commands through
// the C runtime's system().
#include "recordio/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace recordio::platform {

struct FileAccess {
  static HANDLE handle(const File& file) { return reinterpret_cast<HANDLE>(file.handle_); }
  static File adopt(HANDLE handle) {
    File file;
    file.handle_ = reinterpret_cast<std::intptr_t>(handle);
    return file;
  }
};

namespace {

// Win32 takes NUL-terminated names. A name that holds a NUL byte would be cut
// there and reach another file or command than the one written, so such a
// name is refused instead of shortened.
std::optional<std::string> terminated(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(text);
}

// The system's own text for `code`, without the line end that
// FormatMessage appends.
std::string system_text(DWORD code) {
  char buffer[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, buffer, sizeof buffer, nullptr);
  while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' ||
                        buffer[length - 1] == ' ')) {
    --length;
  }
  if (length == 0) return "Windows error " + std::to_string(code);
  return std::string(buffer, length);
}

bool has_attribute(DWORD attributes, DWORD attribute) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

int descriptor_of(Stream stream) {
  switch (stream) {
    case Stream::input: return 0;
    case Stream::output: return 1;
    case Stream::error: return 2;
  }
  return 1;
}

DWORD standard_handle_id(Stream stream) {
  switch (stream) {
    case Stream::input: return STD_INPUT_HANDLE;
    case Stream::output: return STD_OUTPUT_HANDLE;
    case Stream::error: return STD_ERROR_HANDLE;
  }
  return STD_OUTPUT_HANDLE;
}

}  // namespace

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, kNoHandle);
  }
  return *this;
}

File::~File() { close(); }

std::ptrdiff_t File::read(char* buffer, std::size_t size) {
  DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!ReadFile(FileAccess::handle(*this), buffer, wanted, &got, nullptr)) {
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

Status File::write_all(const char* data, std::size_t size) {
  while (size > 0) {
    DWORD chunk = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(FileAccess::handle(*this), data, chunk, &written, nullptr)) {
      return Failure{system_text(GetLastError())};
    }
    // A disk that takes nothing and reports no error.
    if (written == 0) return Failure{system_text(ERROR_DISK_FULL)};
    data += written;
    size -= written;
  }
  return kDone;
}

Status File::cut(std::uint64_t length) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(length);
  if (!SetFilePointerEx(FileAccess::handle(*this), position, nullptr, FILE_BEGIN) ||
      !SetEndOfFile(FileAccess::handle(*this))) {
    return Failure{system_text(GetLastError())};
  }
  return kDone;
}

void File::close() {
  if (handle_ == kNoHandle) return;
  CloseHandle(FileAccess::handle(*this));
  handle_ = kNoHandle;
}

OpenResult open_file(std::string_view name, Creation creation, Access access) {
  OpenResult result;
  std::optional<std::string> path = terminated(name);
  if (!path || path->empty()) {
    result.error = OpenError::other;
    return result;
  }
  // CreateFile refuses a folder with "access denied"; telling it apart first
  // keeps a folder from being taken for a read-only file.
  DWORD attributes = GetFileAttributesA(path->c_str());
  if (has_attribute(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
    result.error = OpenError::is_directory;
    return result;
  }
  DWORD desired = 0;
  switch (access) {
    case Access::read_write: desired = GENERIC_READ | GENERIC_WRITE; break;
    case Access::read_only: desired = GENERIC_READ; break;
    case Access::write_only: desired = GENERIC_WRITE; break;
  }
  // Windows refuses to write a read-only file, even to an administrator.
  // Wine maps the attribute to the POSIX mode, which does not stop root, so
  // the refusal is made here as well: the same outcome on both.
  bool writes = (desired & GENERIC_WRITE) != 0 || creation != Creation::existing;
  if (writes && has_attribute(attributes, FILE_ATTRIBUTE_READONLY)) {
    result.error = OpenError::access_denied;
    return result;
  }
  DWORD disposition = OPEN_EXISTING;
  switch (creation) {
    case Creation::existing: disposition = OPEN_EXISTING; break;
    case Creation::replace: disposition = CREATE_ALWAYS; break;
    case Creation::overwrite: disposition = OPEN_ALWAYS; break;
  }
  HANDLE handle = CreateFileA(path->c_str(), desired,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
        result.error = OpenError::not_found;
        break;
      case ERROR_ACCESS_DENIED:
      case ERROR_WRITE_PROTECT:
        result.error = OpenError::access_denied;
        break;
      default:
        result.error = OpenError::other;
        break;
    }
    return result;
  }
  result.file = FileAccess::adopt(handle);
  return result;
}

std::optional<FileIdentity> identify(std::string_view name) {
  std::optional<std::string> path = terminated(name);
  if (!path || path->empty()) return std::nullopt;
  // No access rights asked: the identity of a file one may not read is still
  // had, and BACKUP_SEMANTICS lets a folder be asked too.
  HANDLE handle = CreateFileA(path->c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known) return std::nullopt;
  FileIdentity identity;
  identity.device = info.dwVolumeSerialNumber;
  identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return identity;
}

void prepare_standard_streams() {
  // The layer writes its own CR LF; a text-mode stream would make it CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool is_console(Stream stream) {
  HANDLE handle = GetStdHandle(standard_handle_id(stream));
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

std::string_view text_line_end() { return "\r\n"; }

Status write_stream(Stream stream, const char* data, std::size_t size) {
  int descriptor = descriptor_of(stream);
  while (size > 0) {
    unsigned chunk = size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<unsigned>(size);
    int written = _write(descriptor, data, chunk);
    if (written < 0) return Failure{std::strerror(errno)};
    if (written == 0) return Failure{std::strerror(ENOSPC)};
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return kDone;
}

int read_input_byte() {
  int byte = std::getc(stdin);
  return byte == EOF ? -1 : byte;
}

std::optional<std::string> current_directory() {
  DWORD needed = GetCurrentDirectoryA(0, nullptr);  // counts the closing NUL
  if (needed == 0) return std::nullopt;
  std::string path(needed, '\0');
  DWORD length = GetCurrentDirectoryA(needed, path.data());
  if (length == 0 || length >= needed) return std::nullopt;
  path.resize(length);
  return path;
}

bool change_directory(std::string_view directory) {
  std::optional<std::string> path = terminated(directory);
  if (!path || path->empty()) return false;
  return SetCurrentDirectoryA(path->c_str()) != 0;
}

void run_command(std::string_view command) {
  std::optional<std::string> text = terminated(command);
  if (!text) return;  // cut at the NUL it would be another command
  std::fflush(stdout);  // never fflush(nullptr): it may drop typed-ahead input
  std::fflush(stderr);
  std::system(text->c_str());
}

}  // namespace recordio::platform
