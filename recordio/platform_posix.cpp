// The record layer's system interface on POSIX (Linux, macOS).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    return result;
  }
  FileAccess::adopt(result.file, fd);
  // A folder opens for reading on POSIX; the layer never reads one as a file.
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result.error = OpenError::other;
    result.file.close();
  } else if (S_ISDIR(status.st_mode)) {
    result.error = OpenError::is_directory;
    result.file.close();
  }
  return result;
}

std::optional<FileIdentity> identify(std::string_view name) {
  const std::string native = posix::native_path(name);
  struct stat status {};
  if (::stat(native.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

void prepare_standard_streams() {
  // POSIX streams never translate line ends: nothing to switch.
}

bool is_console(Stream stream) { return ::isatty(stream_descriptor(stream)) == 1; }

std::string_view text_line_end() { return "\n"; }

Status write_stream(Stream stream, const char* data, std::size_t size) {
  return write_fully(stream_descriptor(stream), data, size);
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

void run_command(std::string_view command) { posix::interpret_command(command); }

}  // namespace recordio::platform
