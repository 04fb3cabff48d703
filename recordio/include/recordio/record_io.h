// The record I/O layer: numbered units, text records ended by CR LF, the
// free-form read and write, the field-format write, the line read, open and
// close, end of file, the error stop, and the services beside them (shell
// command, current directory, pause).
//
// Every statement returns its outcome; the caller branches on it. The error
// stop is the one way out that does not return: it prints two lines on
// standard error, closes every unit and ends the program with status 2.
//
// Units 5 (standard input, "stdin") and 6 (standard output, "stdout") are
// connected before the first statement; unit 0 is standard error ("stderr").
// Files are connected by open. Every record written ends with CR LF; records
// read end with LF or CR LF (a lone CR also ends a record for the line read).
//
// Output buffering: files and a redirected standard output collect whole
// statements in an 8192-byte buffer that is written out when it fills, at a
// close, before every shell command and at the end of the program; a real
// console gets each statement's text at the end of the statement. The layer's
// own messages (error stop, pause) go unbuffered to standard error and end
// their lines with LF only.
//
// Every operation takes the caller's source location: the error stop names
// the statement that failed ("At line 42 of file driver.cpp ...").
#ifndef VELMOR_RECORDIO_RECORD_IO_H_
#define VELMOR_RECORDIO_RECORD_IO_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "recordio/field_format.h"
#include "recordio/fixed_text.h"
#include "recordio/format_layout.h"
#include "recordio/items.h"
#include "recordio/result.h"

namespace recordio {

inline constexpr int kStandardError = 0;
inline constexpr int kConsoleInput = 5;
inline constexpr int kConsoleOutput = 6;

enum class OpenOutcome { connected, error };
enum class ReadOutcome { done, end_of_file };

using Where = std::source_location;

// Open: connects `unit` to the file `name` (trailing blanks dropped, inner
// blanks kept; relative names resolve against the current directory now).
// `status` is compared without regard to case after its trailing blanks are
// dropped: "old" (the file must exist; it is not created or changed) or
// "replace" (created, or cut to length 0). The file is opened for reading and
// writing; when access is denied, for reading only, then for writing only.
//
// A unit already connected to the same file (same file identity) opened with
// status old changes nothing: position, end-of-file state and buffers stay.
// A unit connected to another file is closed first.
//
// "new" (the file must not exist yet) and "unknown" (old if the file exists,
// else replace) are known too; "scratch" is not provided.
//
// Returns OpenOutcome::error, prints nothing and leaves the unit unconnected
// when: the file is missing (old), access is denied in all three directions,
// the name is a folder, empty or longer than 258 characters, the file is
// connected to another unit, the status word is none of these, or any other
// system error. Units 0, 5 and 6 stay with the standard streams: an open on
// them, or on a negative unit, takes the error branch and changes nothing.
[[nodiscard]] OpenOutcome open(int unit, std::string_view name, std::string_view status,
                               Where where = Where::current());

// Why an open took its error branch, for a message in the caller's words.
enum class OpenFailureKind {
  none,                  // the unit's last open connected it, or it was never opened
  file_missing,          // status old: no such file
  folder_missing,        // a folder on the way to the file does not exist
  access_denied,         // refused in every direction, or a read-only file system
  is_folder,             // the name is a folder
  open_on_another_unit,  // the same file is connected to another unit
  name_not_usable,       // empty, longer than 258 characters, or a standard stream's unit
  status_not_known,      // the status word is none of the known ones
  file_exists,           // status new: the file is there already
  other,                 // any other system error
};

struct OpenFailure {
  OpenFailureKind kind = OpenFailureKind::none;
  // The system's own text for the error ("No such file or directory",
  // "Access is denied."), or the layer's for a failure it finds itself.
  std::string system_text;
  // folder_missing: the outermost folder on the way to the file that does
  // not exist, as the beginning of the name given to open.
  //   "C:\w\OUT_Velmor\Out_Velmor.txt" without OUT_Velmor -> "C:\w\OUT_Velmor"
  std::string missing_folder;
  // open_on_another_unit: the unit that holds the file.
  int other_unit = 0;
};

// Why the last open of `unit` failed; kind none after an open that connected
// it, or for a unit never opened. The open itself prints nothing: the
// caller decides what to say.
OpenFailure last_open_failure(int unit);

// Open to rewrite: connects `unit` to the file `name` for writing it anew
// from its start, as an open with status replace does, without emptying the
// file first: the records written take the place of its old bytes, and the
// bytes after the last one written are cut off at the close and before every
// shell command. So what a close leaves on disk, and what a command sees, is
// exactly what status replace gives. A missing file is created.
//
// Meant for a file that is rewritten over and over and read by another
// program after each close: the file system never sees it emptied and
// filled again, which on some (ext4) makes every close wait for the disk.
//
// The unit is connected for writing only: a read on it is the error stop.
// Returns OpenOutcome::error, prints nothing and leaves the unit unconnected
// in the cases of open with status replace (missing folder, access denied,
// a folder, a name empty or longer than 258 characters, the file connected
// to another unit, any other system error). A unit already connected is
// closed first.
//   open_to_rewrite(11, "D:\\SRIM\\SR Module\\SR.IN");  // 1015 records written
//   close(11);   // the file holds those records and nothing after them
[[nodiscard]] OpenOutcome open_to_rewrite(int unit, std::string_view name, Where where = Where::current());

// Close: writes the unit's buffered output, ends an open record of a file
// unit with CR LF (never on the console units), closes the file. Closing a
// unit that is not connected does nothing. The console units only write out
// their buffer and stay connected to their streams. A write the system
// refuses is the error stop.
void close(int unit, Where where = Where::current());

// Free-form read with an end-of-file branch. Begins at the start of a record,
// passes over blank records, reads the items in order (separators: blank,
// TAB, comma, semicolon, slash, record end; null values; repeat counts;
// quoted text), then passes over the rest of its last record.
//
// Returns ReadOutcome::end_of_file when the statement needs input after the
// end of the file has been met (the first meeting acts as one more record
// end); items not yet read keep their values. A bad item is the error stop:
//   "Bad integer for item %d in list input", "Bad real number in item %d of
//   list input", "Invalid string input in item %d", "Integer overflow while
//   reading item %d", "Zero repeat count in item %d of list input",
//   "Repeat count overflow in item %d of list input" (%d counts from 1).
// A record or value of any length is read through without being held whole;
// a number item of more than 64 KiB characters is bad.
//
//   record " 10    10000"   items {a, b} (reals)  ->  a = 10.0, b = 10000.0
//   record "5000 keV"       item  {e}    (real)   ->  e = 5000.0, "keV" dropped
//   record "5000keV"        item  {e}    (real)   ->  error stop, item 1
[[nodiscard]] ReadOutcome read_free(int unit, std::initializer_list<ReadItem> items,
                                    Where where = Where::current());

// Free-form read without an end-of-file branch: the end of file is the error
// stop "End of file". Otherwise as read_free.
void read_free_or_stop(int unit, std::initializer_list<ReadItem> items, Where where = Where::current());

// Free-form read of a text in place of a unit: `text` followed by one
// record end is read as unit 5 reads a console reply typed and ended with
// Enter, by the rules of read_free. After it comes the end of the data.
//
// Returns ReadOutcome::end_of_file when the text holds fewer values than
// there are items (an empty or all-blank text among them); items not yet read
// keep their values. A bad item is the error stop as in read_free; its place
// line names unit -1 (no unit) and `name` as the file.
//   text " 5e3"      item {e} (real)  ->  e = 5000.0
//   text "5000,"     item {e}         ->  e = 5000.0
//   text "5000 keV"  item {e}         ->  e = 5000.0, "keV" dropped
//   text ""          item {e}         ->  end_of_file, e unchanged
//   text "5000keV"   item {e}, name "argument 1"  ->  error stop
//     "At line 97 of file driver.cpp (unit = -1, file = 'argument 1')"
//     "Runtime error: Bad real number in item 1 of list input"
[[nodiscard]] ReadOutcome read_free_from_text(std::string_view text, std::string_view name,
                                              std::initializer_list<ReadItem> items,
                                              Where where = Where::current());

// Free-form read of a text without an end-of-file branch: a text that runs
// out before the items is the error stop "End of file". Otherwise as
// read_free_from_text.
void read_free_from_text_or_stop(std::string_view text, std::string_view name,
                                 std::initializer_list<ReadItem> items, Where where = Where::current());

// Line read "(A255)": consumes exactly one record, blank or not; the item
// gets its first 255 bytes, blank-padded; the rest of a longer record is
// passed over. Every byte is taken as it is (TAB, quotes).
//
// Returns ReadOutcome::end_of_file at the end of the file, including a last
// record without a record end (which is not delivered); the item keeps its
// value. A further line read on the unit without a close is the error stop
// "Read past ENDFILE record".
[[nodiscard]] ReadOutcome read_line(int unit, FixedText<255>& line, Where where = Where::current());

// Free-form write: one blank, then the items (text whole, reals in their
// 15-character layout); one blank between two items unless both are texts;
// the record ends with CR LF. Continues a record that a non-advancing write
// left open (and still begins with its blank). An integer item is the error
// stop: a free-form write takes texts and reals.
//   {"abc"}   -> " abc"        {5000.0f} -> "   5000.0000    "
void write_free(int unit, std::initializer_list<WriteItem> items, Where where = Where::current());

// Field-format write: the items laid out by `format` (nX, Tn, A, Aw, Iw, Fw.d,
// quoted text). Advance::yes ends the record with CR LF; Advance::no leaves it
// open for the next write on the unit. Columns count from this statement's own
// output.
//   (I8, I5, F18.0, 3X, F18.4, 3X, F18.4 ) with 1, 1, 5000.0, 100.0, 0.01
//   -> "       1    1             5000.             100.0000               0.0100"
//
// Exactly one item per item descriptor, each of its descriptor's kind (A a
// text, Iw an integer, Fw.d a real). With a CheckedFormat another number of
// items does not compile; any other mismatch is the error stop, which names
// the statement and the item ("Item 1 of the write statement is a real where
// its format wants an integer"); nothing of the statement is written.
void write_formatted(int unit, const FieldFormat& format, std::initializer_list<WriteItem> items,
                     Advance advance = Advance::yes, Where where = Where::current());

namespace detail {
// The statement behind every form of write_formatted.
void write_formatted_items(int unit, const FieldFormat& format, std::span<const WriteItem> items,
                           Advance advance, Where where);
// The same with the statement's layout given as a function that appends it
// (append_checked_format of the statement's format).
using AppendStatement = Status (*)(std::span<const WriteItem> items, Advance advance, std::string& out);
void write_laid_out(int unit, AppendStatement append, std::span<const WriteItem> items, Advance advance,
                    Where where);
}  // namespace detail

// Field-format write with a CheckedFormat: as above, and a number of items
// other than the format's item descriptors does not compile.
//   constexpr CheckedFormat<"(I8,I5)"> kPair;
//   write_formatted(38, kPair, {row, batch});   // {row} alone does not compile
template <FormatText Text, std::size_t N>
void write_formatted(int unit, const CheckedFormat<Text>& /*format*/, const WriteItem (&items)[N],
                     Advance advance = Advance::yes, Where where = Where::current()) {
  static_assert(N == CheckedFormat<Text>::kItemCount,
                "a write statement gives one item per item descriptor of its format");
  detail::write_laid_out(unit, &append_checked_format<Text>, items, advance, where);
}

// The items of a statement whose format has no item descriptors: {}, or no
// items argument at all.
struct NoItems {};

template <FormatText Text>
void write_formatted(int unit, const CheckedFormat<Text>& /*format*/, NoItems /*items*/ = {},
                     Advance advance = Advance::yes, Where where = Where::current()) {
  static_assert(CheckedFormat<Text>::kItemCount == 0,
                "a write statement gives one item per item descriptor of its format");
  detail::write_laid_out(unit, &append_checked_format<Text>, {}, advance, where);
}

// Delete file: removes the file `name` (trailing blanks dropped; a relative
// name resolves against the current directory now). Prints nothing. A name
// that denotes no file is no error: the file is not there afterwards either
// way. Failure cases, with a message in English: the name is empty or longer
// than 258 characters, the file is connected to a unit (it stays), the name
// is a folder, access is denied, any other system error.
//   delete_file("Hydrogen in Gold ")   removes "Hydrogen in Gold", or finds none
[[nodiscard]] Status delete_file(std::string_view name);

// Shell command: writes out every unit's buffered output, then hands the
// whole text (trailing blanks included) to the command interpreter and waits
// for it. A write the system refuses while the buffers are written out is the
// error stop, reported at `where`.
//
// The command's own outcome is not reported. What is returned says only
// whether the interpreter could start the program the command names: false
// when it found no such program or could not run it (it has then printed its
// "is not recognized" message), true otherwise. It serves messages; a run
// goes on the same way either way.
bool execute_command_line(std::string_view command, Where where = Where::current());

// Change directory: the text without trailing blanks becomes the current
// directory. A failure is silent; the directory stays.
void change_directory(std::string_view directory);

// Current directory: the full path, blank-padded; all blanks when it cannot
// be had or is longer than 255 bytes.
void get_current_directory(FixedText<255>& directory);

// Pause: on standard error "PAUSE " + text + LF and "To resume execution, type
// go.  Other input will terminate the job." + LF; reads one line of standard
// input. "go" and the line end: writes "RESUMED" + LF and returns. Anything
// else, or the end of the input, ends the program with status 0 (every unit
// closed).
void pause(std::string_view text);

// Diagnostic line: `text` and the system's line end for text people read (LF
// on POSIX, CR LF on Windows) on standard error, unbuffered, outside every
// unit. It is how the tool says in plain words why a run fails, beside the
// records it writes on its units; the units' bytes do not change. A write
// the system refuses is ignored: standard error is the last place to report
// anything.
//   write_diagnostic_line("velmor: cannot open the run log \"C:\\w\\OUT_Velmor\\Out_Velmor.txt\"")
void write_diagnostic_line(std::string_view text);

// Ends the program with `status` after closing every unit (output complete
// on disk). A normal return from main closes every unit the same way. A write
// the system refuses on the way out turns the end into the error stop
// (status 2), placed at the last write statement on that unit: a run whose
// output did not reach the disk never ends as a success.
[[noreturn]] void end_program(int status);

}  // namespace recordio

#endif  // VELMOR_RECORDIO_RECORD_IO_H_
