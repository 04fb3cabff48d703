#include "recordio/command_interpreter_posix.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recordio/fixed_text.h"
#include "recordio/native_path_posix.h"
#include "recordio/platform.h"

extern char** environ;

namespace recordio::posix {

namespace {

using platform::Stream;

constexpr std::string_view kEndOfLine = "\r\n";
constexpr std::string_view kSyntaxError = "The syntax of the command is incorrect.";
constexpr std::string_view kAccessDenied = "Access is denied.";
constexpr std::string_view kNoSuchFile = "The system cannot find the file specified.";
constexpr std::string_view kNoSuchPath = "The system cannot find the path specified.";
constexpr std::string_view kOntoItself = "The file cannot be copied onto itself.";
constexpr std::string_view kCopiedOne = "        1 file(s) copied.";
constexpr std::string_view kCopiedNone = "        0 file(s) copied.";
constexpr const char* kWineFallback = "/usr/lib/wine/wine64";

// One message line, ended as the Windows interpreter ends it. A console that
// refuses the message has nobody left to tell, so the outcome is dropped.
void print_line(Stream stream, std::initializer_list<std::string_view> pieces) {
  std::string line = concat(pieces);
  line.append(kEndOfLine);
  static_cast<void>(platform::write_stream(stream, line.data(), line.size()));
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A name as the messages show it: as written, without its trailing blanks.
std::string_view shown(std::string_view word) { return trim(word); }

bool is_access_error(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool is_missing_error(int error) { return error == ENOENT || error == ENOTDIR; }

// --- Del ---

void delete_one(const std::string& word) {
  const std::string native = native_path(word);
  struct stat status {};
  // lstat: a symbolic link is removed itself, never followed.
  if (::lstat(native.c_str(), &status) != 0) {
    if (is_missing_error(errno)) {
      print_line(Stream::error, {"Could Not Find ", shown(word)});
    } else {
      print_line(Stream::error, {shown(word), kEndOfLine, std::strerror(errno)});
    }
    return;
  }
  if (S_ISDIR(status.st_mode)) {
    print_line(Stream::error, {shown(word), " is a folder: Del removes files only."});
    return;
  }
  if (::unlink(native.c_str()) != 0) {
    const int error = errno;
    if (is_missing_error(error)) {
      print_line(Stream::error, {"Could Not Find ", shown(word)});
    } else {
      print_line(Stream::error,
                 {shown(word), kEndOfLine, is_access_error(error) ? kAccessDenied : std::strerror(error)});
    }
  }
}

void delete_files(const std::vector<std::string>& words) {
  if (words.size() < 2) {
    print_line(Stream::error, {kSyntaxError});
    return;
  }
  for (std::size_t i = 1; i < words.size(); ++i) delete_one(words[i]);
}

// --- Copy ---

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // The outcome of the close: for a file just written, a late write error.
  bool close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

std::string_view copy_failure_text(int error, std::string_view missing_text) {
  if (is_missing_error(error)) return missing_text;
  if (is_access_error(error) || error == EISDIR) return kAccessDenied;
  return std::strerror(error);
}

void copy_failed(std::initializer_list<std::string_view> reason) {
  print_line(Stream::error, reason);
  print_line(Stream::output, {kCopiedNone});
}

// Copies every byte from `from` to `to`; on failure returns the errno value.
int copy_bytes(int from, int to) {
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(got)) {
      const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got) - done);
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (put == 0) return EIO;
      done += static_cast<std::size_t>(put);
    }
  }
}

void copy_file(const std::vector<std::string>& words) {
  if (words.size() < 2 || words.size() > 3) {
    print_line(Stream::error, {kSyntaxError});
    return;
  }
  const std::string& source_word = words[1];
  const std::string source = native_path(source_word);
  const std::string destination_word = words.size() == 3 ? words[2] : std::string(".");

  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) {
    copy_failed({copy_failure_text(errno, kNoSuchFile)});
    return;
  }
  struct stat source_status {};
  if (::fstat(in.get(), &source_status) != 0) {
    copy_failed({std::strerror(errno)});
    return;
  }
  if (S_ISDIR(source_status.st_mode)) {
    copy_failed({shown(source_word), " is a folder: Copy copies one file only."});
    return;
  }

  std::string target = native_path(destination_word);
  const bool names_folder =
      !destination_word.empty() && (destination_word.back() == '\\' || destination_word.back() == '/');
  struct stat target_status {};
  if (names_folder || (::stat(target.c_str(), &target_status) == 0 && S_ISDIR(target_status.st_mode))) {
    if (!target.empty() && target.back() != '/') target.push_back('/');
    target.append(last_name_part(source));
  }

  // Opening the source itself with O_TRUNC would destroy it before a byte is
  // read; the Windows interpreter refuses that copy, and so does this one.
  if (::stat(target.c_str(), &target_status) == 0 && target_status.st_dev == source_status.st_dev &&
      target_status.st_ino == source_status.st_ino) {
    copy_failed({kOntoItself});
    return;
  }

  Descriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!out.valid()) {
    copy_failed({copy_failure_text(errno, kNoSuchPath)});
    return;
  }
  int error = copy_bytes(in.get(), out.get());
  if (error == 0 && !out.close()) error = errno;
  if (error != 0) {
    // A cut-off copy must not pass for the file: remove it.
    out.close();
    ::unlink(target.c_str());
    copy_failed({std::strerror(error)});
    return;
  }
  print_line(Stream::output, {kCopiedOne});
}

// --- CLS ---

void clear_screen() {
  static constexpr std::string_view kTerminalClear = "\x1b[H\x1b[2J";
  static constexpr std::string_view kFormFeed = "\f";
  const std::string_view bytes = platform::is_console(Stream::output) ? kTerminalClear : kFormFeed;
  static_cast<void>(platform::write_stream(Stream::output, bytes.data(), bytes.size()));
}

// --- Programs ---

enum class ProgramKind { native, windows };

struct Program {
  std::string path;
  ProgramKind kind = ProgramKind::native;
};

// A file as its status shows it: whatever changes it (its bytes, its mode,
// another file put in its place) changes one of these, its change time at
// the least.
struct FileState {
  dev_t device;
  ino_t index;
  off_t size;
  mode_t mode;
  std::int64_t modified_seconds, modified_nanoseconds;
  std::int64_t changed_seconds, changed_nanoseconds;
  friend bool operator==(const FileState&, const FileState&) = default;
};

FileState state_of(const struct stat& status) {
  return {status.st_dev,         status.st_ino,          status.st_size,        status.st_mode,
          status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

// The last program examined: a tool runs the same module once per batch,
// and a file found unchanged needs no second look at its head and mode.
struct ExaminedProgram {
  std::string path;
  FileState state{};
  std::optional<ProgramKind> kind;
};
ExaminedProgram& last_examined() {
  static ExaminedProgram examined;
  return examined;
}

std::optional<ProgramKind> examine_program(const std::string& path);

// What `path` holds, when it is a program this system can start.
std::optional<ProgramKind> program_kind(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  ExaminedProgram& examined = last_examined();
  const FileState state = state_of(status);
  if (examined.path == path && examined.state == state) return examined.kind;
  const std::optional<ProgramKind> kind = examine_program(path);
  examined.path = path;
  examined.state = state;
  examined.kind = kind;
  return kind;
}

// Looks at the head (a Windows program begins with MZ) and the mode of the
// regular file `path`.
std::optional<ProgramKind> examine_program(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char head[2] = {0, 0};
    ssize_t got;
    do {
      got = ::read(fd, head, sizeof head);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got == 2 && head[0] == 'M' && head[1] == 'Z') return ProgramKind::windows;
  }
  if (::access(path.c_str(), X_OK) == 0) return ProgramKind::native;
  return std::nullopt;
}

std::string joined(std::string_view folder, std::string_view name) {
  std::string path(folder.empty() ? std::string_view(".") : folder);
  if (path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

// The folders of PATH, in order; an empty entry is the current folder.
std::optional<Program> find_on_path(const std::string& native) {
  const char* search = std::getenv("PATH");
  if (search == nullptr) return std::nullopt;
  std::string_view folders(search);
  while (true) {
    const std::size_t colon = folders.find(':');
    const std::string candidate = joined(folders.substr(0, colon), native);
    if (auto kind = program_kind(candidate)) return Program{candidate, *kind};
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

// The current folder first, then PATH, as the Windows interpreter searches.
std::optional<Program> find_program(std::string_view name) {
  const std::string native = native_path(name);
  if (native.empty()) return std::nullopt;
  if (native.find('/') != std::string::npos) {
    if (auto kind = program_kind(native)) return Program{native, *kind};
    return std::nullopt;
  }
  const std::string here = joined(".", native);
  if (auto kind = program_kind(here)) return Program{here, *kind};
  return find_on_path(native);
}

// Only PATH: a file named "wine" in the program's folder is not wine.
std::optional<std::string> find_wine() {
  if (auto wine = find_on_path("wine"); wine && wine->kind == ProgramKind::native) return wine->path;
  if (::access(kWineFallback, X_OK) == 0) return std::string(kWineFallback);
  return std::nullopt;
}

// The environment of a program started through wine: the tool's own, with
// WINEDEBUG=-all added when the user has not set WINEDEBUG, so that wine's
// diagnostics ("err:winediag:nodrv_CreateWindow" on a machine without a
// display) stay out of the console the program shares with the tool.
std::vector<std::string> wine_environment() {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
  if (std::getenv("WINEDEBUG") == nullptr) variables.emplace_back("WINEDEBUG=-all");
  return variables;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program with `environment` (the tool's own when empty) and
// waits for it; false when it could not be started.
bool run_and_wait(std::vector<std::string> arguments, std::vector<std::string> environment) {
  std::vector<char*> argv = pointers_to(arguments);
  std::vector<char*> envp = pointers_to(environment);
  char** const env = environment.empty() ? environ : envp.data();

  pid_t child = 0;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), env) != 0) return false;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  return true;
}

bool run_program(const std::vector<std::string>& words) {
  const std::string& name = words.front();
  std::optional<Program> program = find_program(name);
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  if (program) {
    if (program->kind == ProgramKind::windows) {
      std::optional<std::string> wine = find_wine();
      if (wine) {
        arguments.push_back(*wine);
        arguments.push_back(program->path);
        environment = wine_environment();
      }
    } else {
      arguments.push_back(program->path);
    }
  }
  if (!arguments.empty()) {
    arguments.insert(arguments.end(), words.begin() + 1, words.end());
    if (run_and_wait(std::move(arguments), std::move(environment))) return true;
  }
  print_line(Stream::error, {"'", name, "' is not recognized as an internal or external command,"});
  print_line(Stream::error, {"operable program or batch file."});
  return false;
}

}  // namespace

std::vector<std::string> command_words(std::string_view command) {
  const std::string_view text = trim(command);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i == text.size()) break;
    std::string word;
    bool quoted = false;
    for (; i < text.size() && (quoted || !is_blank(text[i])); ++i) {
      if (text[i] == '"') {
        quoted = !quoted;
      } else {
        word.push_back(text[i]);
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

bool interpret_command(std::string_view command) {
  const std::vector<std::string> words = command_words(command);
  if (words.empty()) return true;
  const std::string_view verb = words.front();
  if (equal_ignoring_case(verb, "del")) {
    delete_files(words);
  } else if (equal_ignoring_case(verb, "copy")) {
    copy_file(words);
  } else if (equal_ignoring_case(verb, "cls")) {
    clear_screen();
  } else {
    return run_program(words);
  }
  return true;
}

}  // namespace recordio::posix
