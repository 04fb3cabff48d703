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
  // The identity of the file opened, from the open file itself (no second
  // look-up of its name); nothing when the system gives none.
  std::optional<FileIdentity> identity;
  // Its length in bytes just after the open (0 after a replace); nothing
  // when the system does not say.
  std::optional<std::uint64_t> length;
  OpenError error = OpenError::none;
  // On failure, the system's text for the error ("No such file or
  // directory", "Access is denied."), for the user's eyes only.
  std::string system_text;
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

// Called once, before anything else of the process opens a file: each of
// the three standard streams that is closed (no descriptor 0, 1 or 2; on
// Windows also no standard handle) is connected to the null device, reading
// and writing. Otherwise the next file opened would take the stream's place,
// and what the tool writes to its console would go into that file.
void connect_closed_standard_streams();

// Called once before the first statement: standard output and error write
// bytes untranslated; standard input keeps the system's text translation.
void prepare_standard_streams();

// Whether `stream` is a real console (terminal), not a file or pipe.
bool is_console(Stream stream);

// Writes bytes to standard output or error, unbuffered, untranslated.
// On failure the Status holds the system's text for the error.
Status write_stream(Stream stream, const char* data, std::size_t size);

// Writes the records of unit 6 or unit 0 to standard output or error,
// unbuffered. They are code page 857 text (code_page_857.h). Redirected to a
// file or pipe they go as they are, byte for byte. A real console is shown
// the letters: on POSIX, a terminal whose locale (the first of LC_ALL,
// LC_CTYPE, LANG that is set and not empty) names UTF-8 gets them as UTF-8,
// any other terminal the bytes; on Windows the console gets them as UTF-16,
// whatever its code page. Names of files and the system's messages do not
// pass here: they are not code page 857 text.
//   " SRIM.in okunamad\x8D" to a UTF-8 terminal -> " SRIM.in okunamad\xC4\xB1"
Status write_stream_text(Stream stream, const char* data, std::size_t size);

// The end of a line of text that people read on this system's standard
// error: LF on POSIX, CR LF on Windows.
std::string_view text_line_end();

// One byte of standard input, or -1 at its end. Reads through the C runtime's
// standard input, so the pause and unit 5 share one stream and neither keeps
// input the other cannot see.
int read_input_byte();

// Removes the file `name` (the tool's name, trailing blanks already
// dropped). A name that denotes no file is no error: there is nothing to
// remove. Failure cases, with the system's text: the name is a folder,
// access is denied, any other system error.
Status remove_file(std::string_view name);

// The current directory's full path, or nothing when it cannot be had.
std::optional<std::string> current_directory();

// Makes `directory` (the tool's name) the current directory; false on failure.
bool change_directory(std::string_view directory);

// Runs `command` (its whole text, trailing blanks included) as the Windows
// command interpreter would, sharing the console, and waits for its end.
// Windows: the C runtime's system(). POSIX: the layer's own small interpreter
// for Del, Copy, CLS and program names (never /bin/sh).
//
// Returns false when the command named a program that the command
// interpreter could not start (no such program, or it could not be run), or
// when the interpreter itself could not be started; true otherwise, whatever
// the command's own outcome. On Windows a command the interpreter does not
// recognize ends with its status 9009.
bool run_command(std::string_view command);

}  // namespace recordio::platform

#endif  // VELMOR_RECORDIO_PLATFORM_H_
