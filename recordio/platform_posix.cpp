// The record layer's system interface on POSIX (Linux, macOS).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "recordio/code_page_857.h"
#include "recordio/command_interpreter_posix.h"
#include "recordio/native_path_posix.h"
#include "recordio/platform.h"

namespace recordio::platform {

// The one place that turns a File's handle into a descriptor and back.
struct FileAccess {
  static int descriptor(const File& file) { return static_cast<int>(file.handle_); }
  static void adopt(File& file, int fd) { file.handle_ = fd; }
};

namespace {

int stream_descriptor(Stream stream) {
  switch (stream) {
    case Stream::input:
      return STDIN_FILENO;
    case Stream::output:
      return STDOUT_FILENO;
    case Stream::error:
      return STDERR_FILENO;
  }
  return STDERR_FILENO;
}

// Writes every byte to `fd`, going on after interruptions and short writes.
Status write_fully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Failure{std::strerror(errno)};
    }
    if (written == 0) return Failure{std::strerror(EIO)};
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return kDone;
}

// Whether the locale names UTF-8 as its character set: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty decides, as the C library
// decides for setlocale(LC_CTYPE, "").
bool locale_is_utf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string lower(value);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
  }
  return false;
}

// Whether the stream shows code page 857 text as UTF-8 letters; settled at
// its first write, as the console and the locale do not change in a run.
bool shows_utf8(Stream stream) {
  static const bool output = ::isatty(STDOUT_FILENO) == 1 && locale_is_utf8();
  static const bool error = ::isatty(STDERR_FILENO) == 1 && locale_is_utf8();
  return stream == Stream::error ? error : output;
}

OpenError open_error(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return OpenError::access_denied;
    case ENOENT:
    case ENOTDIR:
      return OpenError::not_found;
    case EISDIR:
      return OpenError::is_directory;
    default:
      return OpenError::other;
  }
}

}  // namespace

File::File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = kNoHandle; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = other.handle_;
    other.handle_ = kNoHandle;
  }
  return *this;
}

File::~File() { close(); }

std::ptrdiff_t File::read(char* buffer, std::size_t size) {
  if (!is_open()) return -1;
  while (true) {
    const ssize_t got = ::read(FileAccess::descriptor(*this), buffer, size);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

Status File::write_all(const char* data, std::size_t size) {
  if (!is_open()) return Failure{std::strerror(EBADF)};
  return write_fully(FileAccess::descriptor(*this), data, size);
}

Status File::cut(std::uint64_t length) {
  if (!is_open()) return Failure{std::strerror(EBADF)};
  const int fd = FileAccess::descriptor(*this);
  int result;
  do {
    result = ::ftruncate(fd, static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  if (result != 0) return Failure{std::strerror(errno)};
  if (::lseek(fd, static_cast<off_t>(length), SEEK_SET) < 0) return Failure{std::strerror(errno)};
  return kDone;
}

void File::close() {
  if (!is_open()) return;
  // No retry after EINTR: the descriptor is released either way, and a retry
  // could close a descriptor another open has just received.
  ::close(FileAccess::descriptor(*this));
  handle_ = kNoHandle;
}

OpenResult open_file(std::string_view name, Creation creation, Access access) {
  const std::string native = posix::native_path(name);
  int flags = O_CLOEXEC;  // the stopping module and other commands do not inherit the tool's files
  switch (access) {
    case Access::read_write:
      flags |= O_RDWR;
      break;
    case Access::read_only:
      flags |= O_RDONLY;
      break;
    case Access::write_only:
      flags |= O_WRONLY;
      break;
  }
  if (creation == Creation::replace) flags |= O_CREAT | O_TRUNC;
  if (creation == Creation::overwrite) flags |= O_CREAT;

  OpenResult result;
  int fd;
  do {
    fd = ::open(native.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result.error = open_error(errno);
    result.system_text = std::strerror(errno);
    return result;
  }
  FileAccess::adopt(result.file, fd);
  // A folder opens for reading on POSIX; the layer never reads one as a file.
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result.error = OpenError::other;
    result.system_text = std::strerror(errno);
    result.file.close();
  } else if (S_ISDIR(status.st_mode)) {
    result.error = OpenError::is_directory;
    result.system_text = std::strerror(EISDIR);
    result.file.close();
  } else {
    result.identity =
        FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    result.length = static_cast<std::uint64_t>(status.st_size);
  }
  return result;
}

std::optional<FileIdentity> identify(std::string_view name) {
  const std::string native = posix::native_path(name);
  struct stat status {};
  if (::stat(native.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

void connect_closed_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is `fd` itself, as the ones below it are
    // open by now; dup2 covers a system that hands out another.
    int null_device;
    do {
      null_device = ::open("/dev/null", O_RDWR);
    } while (null_device < 0 && errno == EINTR);
    if (null_device < 0) continue;
    if (null_device != fd) {
      ::dup2(null_device, fd);
      ::close(null_device);
    }
  }
}

void prepare_standard_streams() {
  // POSIX streams never translate line ends: nothing to switch.
}

bool is_console(Stream stream) { return ::isatty(stream_descriptor(stream)) == 1; }

std::string_view text_line_end() { return "\n"; }

Status write_stream(Stream stream, const char* data, std::size_t size) {
  return write_fully(stream_descriptor(stream), data, size);
}

Status write_stream_text(Stream stream, const char* data, std::size_t size) {
  if (!shows_utf8(stream)) return write_fully(stream_descriptor(stream), data, size);
  const std::string letters = code_page_857::to_utf8(std::string_view(data, size));
  return write_fully(stream_descriptor(stream), letters.data(), letters.size());
}

int read_input_byte() {
  while (true) {
    const int c = std::getc(stdin);
    if (c != EOF) return c;
    // A signal that interrupts the wait is not the end of the input.
    if (std::ferror(stdin) && errno == EINTR) {
      std::clearerr(stdin);
      continue;
    }
    return -1;
  }
}

Status remove_file(std::string_view name) {
  const std::string native = posix::native_path(name);
  if (::unlink(native.c_str()) == 0) return kDone;
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR) return kDone;
  // unlink never removes a folder on the systems the tool runs on (Linux
  // says EISDIR, others EPERM); a folder is refused with one message, as
  // Windows refuses it. The lstat runs only on this failure: a file that is
  // there is removed by one call.
  struct stat status {};
  if (::lstat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return Failure{std::strerror(EISDIR)};
  return Failure{std::strerror(error)};
}

std::optional<std::string> current_directory() {
  std::string path(256, '\0');
  while (true) {
    if (::getcwd(path.data(), path.size()) != nullptr) {
      path.resize(std::strlen(path.c_str()));
      return path;
    }
    if (errno != ERANGE) return std::nullopt;
    path.resize(path.size() * 2);
  }
}

bool change_directory(std::string_view directory) {
  const std::string native = posix::native_path(directory);
  return ::chdir(native.c_str()) == 0;
}

bool run_command(std::string_view command) { return posix::interpret_command(command); }

}  // namespace recordio::platform
