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
#include <string>
#include <utility>

#include "recordio/code_page_857.h"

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
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                buffer, sizeof buffer, nullptr);
  while (length > 0 &&
         (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' || buffer[length - 1] == ' ')) {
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
    case Stream::input:
      return 0;
    case Stream::output:
      return 1;
    case Stream::error:
      return 2;
  }
  return 1;
}

DWORD standard_handle_id(Stream stream) {
  switch (stream) {
    case Stream::input:
      return STD_INPUT_HANDLE;
    case Stream::output:
      return STD_OUTPUT_HANDLE;
    case Stream::error:
      return STD_ERROR_HANDLE;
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

namespace {

FileIdentity identity_from(const BY_HANDLE_FILE_INFORMATION& info) {
  FileIdentity identity;
  identity.device = info.dwVolumeSerialNumber;
  identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return identity;
}

}  // namespace

OpenResult open_file(std::string_view name, Creation creation, Access access) {
  OpenResult result;
  std::optional<std::string> path = terminated(name);
  if (!path || path->empty()) {
    result.error = OpenError::other;
    result.system_text = system_text(ERROR_INVALID_NAME);
    return result;
  }
  // CreateFile refuses a folder with "access denied"; telling it apart first
  // keeps a folder from being taken for a read-only file.
  DWORD attributes = GetFileAttributesA(path->c_str());
  if (has_attribute(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
    result.error = OpenError::is_directory;
    result.system_text = system_text(ERROR_DIRECTORY);
    return result;
  }
  DWORD desired = 0;
  switch (access) {
    case Access::read_write:
      desired = GENERIC_READ | GENERIC_WRITE;
      break;
    case Access::read_only:
      desired = GENERIC_READ;
      break;
    case Access::write_only:
      desired = GENERIC_WRITE;
      break;
  }
  // Windows refuses to write a read-only file, even to an administrator.
  // Wine maps the attribute to the POSIX mode, which does not stop root, so
  // the refusal is made here as well: the same outcome on both.
  bool writes = (desired & GENERIC_WRITE) != 0 || creation != Creation::existing;
  if (writes && has_attribute(attributes, FILE_ATTRIBUTE_READONLY)) {
    result.error = OpenError::access_denied;
    result.system_text = system_text(ERROR_ACCESS_DENIED);
    return result;
  }
  DWORD disposition = OPEN_EXISTING;
  switch (creation) {
    case Creation::existing:
      disposition = OPEN_EXISTING;
      break;
    case Creation::replace:
      disposition = CREATE_ALWAYS;
      break;
    case Creation::overwrite:
      disposition = OPEN_ALWAYS;
      break;
  }
  HANDLE handle = CreateFileA(path->c_str(), desired, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    result.system_text = system_text(code);
    switch (code) {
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
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(handle, &info) != 0) {
    result.identity = identity_from(info);
    result.length = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  }
  result.file = FileAccess::adopt(handle);
  return result;
}

std::optional<FileIdentity> identify(std::string_view name) {
  std::optional<std::string> path = terminated(name);
  if (!path || path->empty()) return std::nullopt;
  // No access rights asked: the identity of a file one may not read is still
  // had, and BACKUP_SEMANTICS lets a folder be asked too.
  HANDLE handle = CreateFileA(path->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return identity_from(info);
}

void connect_closed_standard_streams() {
  struct StandardStream {
    int descriptor;
    DWORD handle_id;
    std::FILE* file;
    const char* mode;
  };
  const StandardStream streams[] = {{0, STD_INPUT_HANDLE, stdin, "rb"},
                                    {1, STD_OUTPUT_HANDLE, stdout, "wb"},
                                    {2, STD_ERROR_HANDLE, stderr, "wb"}};
  for (const StandardStream& stream : streams) {
    // The C runtime marks a descriptor that had no usable handle at its
    // start as closed: _get_osfhandle gives -1 (or -2) for it.
    const std::intptr_t os_handle = _get_osfhandle(stream.descriptor);
    if (os_handle == -1 || os_handle == -2) {
      const int null_device = _open("NUL", _O_RDWR | _O_BINARY);
      if (null_device >= 0 && null_device != stream.descriptor) {
        _dup2(null_device, stream.descriptor);
        _close(null_device);
      }
    }
    // A runtime that gave the stream no descriptor at all reopens it.
    if (_fileno(stream.file) < 0) std::freopen("NUL", stream.mode, stream.file);
    // Commands the tool runs inherit the standard handles, not descriptors.
    HANDLE handle = GetStdHandle(stream.handle_id);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
      const std::intptr_t now = _get_osfhandle(stream.descriptor);
      if (now != -1 && now != -2) SetStdHandle(stream.handle_id, reinterpret_cast<HANDLE>(now));
    }
  }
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

Status write_stream_text(Stream stream, const char* data, std::size_t size) {
  HANDLE console = GetStdHandle(standard_handle_id(stream));
  DWORD mode = 0;
  if (console == nullptr || console == INVALID_HANDLE_VALUE || GetConsoleMode(console, &mode) == 0) {
    return write_stream(stream, data, size);
  }
  // The console shows UTF-16 letters whatever its code page; the C
  // runtime's buffers are empty, since every write of the layer is direct.
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");
  const std::u16string letters = code_page_857::to_utf16(std::string_view(data, size));
  const wchar_t* next = reinterpret_cast<const wchar_t*>(letters.data());
  std::size_t left = letters.size();
  while (left > 0) {
    DWORD chunk = left > 8192 ? 8192 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteConsoleW(console, next, chunk, &written, nullptr)) return Failure{system_text(GetLastError())};
    if (written == 0) return Failure{system_text(ERROR_WRITE_FAULT)};
    next += written;
    left -= written;
  }
  return kDone;
}

int read_input_byte() {
  int byte = std::getc(stdin);
  return byte == EOF ? -1 : byte;
}

Status remove_file(std::string_view name) {
  std::optional<std::string> path = terminated(name);
  if (!path || path->empty()) return Failure{system_text(ERROR_INVALID_NAME)};
  if (DeleteFileA(path->c_str())) return kDone;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return kDone;
  return Failure{system_text(error)};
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

bool run_command(std::string_view command) {
  // The status cmd.exe ends with when the command names nothing it can run.
  constexpr int kNotRecognized = 9009;
  std::optional<std::string> text = terminated(command);
  if (!text) return false;  // cut at the NUL it would be another command: not run
  std::fflush(stdout);      // never fflush(nullptr): it may drop typed-ahead input
  std::fflush(stderr);
  const int status = std::system(text->c_str());
  return status != -1 && status != kNotRecognized;
}

}  // namespace recordio::platform
