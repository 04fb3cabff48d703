// The operating system as the record I/O layer sees it: one narrow interface,
// one implementation file per system (platform_posix.cpp, platform_windows.cpp),
// picked by the build.
//
// Names given to this interface are the tool's own: Windows names with
// backslashes, possibly with trailing blanks or dots in a component. Windows
// takes them as they are. The POSIX side maps each backslash to "/" and drops
// trailing blanks and dots of each name component ("." and ".." stay), as
// Windows does, so "D:\SRIM\SR Module\SR.IN " and "/srim\SR Module\SR.IN"
// both name real files on either system.
#ifndef VELMOR_RECORDIO_PLATFORM_H_
#define VELMOR_RECORDIO_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "recordio/result.h"

namespace recordio::platform {

enum class Stream { input, output, error };

// Which file a name or an open file is: device and index (inode, or the
// Windows volume serial number and file index). Two names denote the same
// file when their identities are equal.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// existing: status old. replace: status replace (created, or cut to length
// 0). overwrite: created, or opened at its start as it stands, for a file
// that is written anew from its start and cut after its new bytes
// (File::cut), so the file system never sees it emptied.
enum class Creation { existing, replace, overwrite };
enum class Access { read_write, read_only, write_only };
enum class OpenError { none, not_found, access_denied, is_directory, other };

// An open file, read and written as raw bytes (no line-end translation).
// Move-only; the destructor closes it.
class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool is_open() const { return handle_ != kNoHandle; }

  // Reads up to `size` bytes at the current position. Returns the count read,
  // 0 at the end of the file (a later call sees bytes appended since), or -1
  // on a system error.
  std::ptrdiff_t read(char* buffer, std::size_t size);

  // Writes all `size` bytes. On failure the Status holds the system's text
  // for the error (for example "No space left on device").
  Status write_all(const char* data, std::size_t size);

  // Makes the file `length` bytes long, dropping every byte after them; the
  // position is left at `length`. On failure the Status holds the system's
  // text for the error.
  Status cut(std::uint64_t length);

  void close();

 private:
  friend struct FileAccess;
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
};

struct OpenResult {
  File file;
  OpenError error = OpenError::none;
};

// Opens `name` (the tool's name, trailing blanks already dropped) in the one
// direction `access`. Creation::existing fails with not_found when the file
// is missing; Creation::replace creates it or cuts it to length 0;
// Creation::overwrite creates it or leaves its bytes as they are. Folders are
// never created or opened (is_directory). Access refused by permissions or a
// read-only file system is access_denied.
OpenResult open_file(std::string_view name, Creation creation, Access access);

// The identity of the file that `name` denotes, or nothing when it does not
// exist or the system gives none.
std::optional<FileIdentity> identify(std::string_view name);

// Called once before the first statement: standard output and error write
// bytes untranslated; standard input keeps the system's text translation.
void prepare_standard_streams();

// Whether `stream` is a real console (terminal), not a file or pipe.
bool is_console(Stream stream);

// Writes bytes to standard output or error, unbuffered, untranslated.
// On failure the Status holds the system's text for the error.
Status write_stream(Stream stream, const char* data, std::size_t size);

// The end of a line of text that people read on this system's standard
// error: LF on POSIX, CR LF on Windows.
std::string_view text_line_end();

// One byte of standard input, or -1 at its end. Reads through the C runtime's
// standard input, so the pause and unit 5 share one stream and neither keeps
// input the other cannot see.
int read_input_byte();

// The current directory's full path, or nothing when it cannot be had.
std::optional<std::string> current_directory();

// Makes `directory` (the tool's name) the current directory; false on failure.
bool change_directory(std::string_view directory);

// Runs `command` (its whole text, trailing blanks included) as the Windows
// command interpreter would, sharing the console, and waits for its end.
// Windows: the C runtime's system(). POSIX: the layer's own small interpreter
// for Del, Copy, CLS and program names (never /bin/sh).
void run_command(std::string_view command);

}  // namespace recordio::platform

#endif  // VELMOR_RECORDIO_PLATFORM_H_
