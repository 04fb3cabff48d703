// One connected unit: where its bytes come from and go to, its input cursor
// with the end-of-file state, its output buffer and its open record.
//
// The input cursor gives the readers one byte at a time through peek() and
// skip(), inline while bytes are buffered, and the bytes buffered at once
// through buffered(), so that a reader can take a whole value where it lies.
// Input passes through a window of kInputWindow bytes, whatever the length of
// a record: a file is read in blocks that fill the window; standard input is
// read through platform::read_input_byte() up to and including its next LF,
// or until the window is full, so the cursor never holds bytes of a later
// line that the pause, which reads the same stream, should see.
//
// The output side collects whole statements: a file or a redirected standard
// output in a buffer of kOutputBlock bytes that is written out whenever it
// fills; a real console (and standard error) gets each statement at once.
//
// The state that decides what a read or a write does next (the end-of-file
// state, the open record) is private: it changes only through the operations
// below, so its rules are in this one file.
#ifndef VELMOR_RECORDIO_CONNECTION_H_
#define VELMOR_RECORDIO_CONNECTION_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "recordio/items.h"
#include "recordio/platform.h"
#include "recordio/result.h"

namespace recordio::detail {

inline constexpr std::size_t kOutputBlock = 8192;
// The most input a unit holds at once: a record or a value longer than this
// passes through the window without being held whole.
inline constexpr std::size_t kInputWindow = 65536;

// What the cursor returns when no byte is there (now): the end of the data.
// A file that grows later gives bytes again.
inline constexpr int kNoByte = -1;

enum class Device : std::uint8_t { file, standard_input, standard_output, standard_error, text };

class Connection {
 public:
  Connection(int unit, Device device, std::string name);
  Connection(int unit, std::string name, platform::File file, platform::Access access,
             std::optional<platform::FileIdentity> identity);
  // Reads `text` and nothing after it: its bytes are all the data there is.
  Connection(int unit, std::string name, std::string_view text);

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int unit() const { return unit_; }
  Device device() const { return device_; }
  // The name as the open gave it, trailing blanks included.
  const std::string& name() const { return name_; }
  const std::optional<platform::FileIdentity>& identity() const { return identity_; }
  // When the name was last found to denote this file (unit_table's count of
  // the events that may move files).
  std::uint64_t name_confirmed_in() const { return name_confirmed_in_; }
  void confirm_name(std::uint64_t epoch) { name_confirmed_in_ = epoch; }
  bool can_read() const {
    return device_ == Device::standard_input || device_ == Device::text ||
           (device_ == Device::file && access_ != platform::Access::write_only);
  }
  bool can_write() const {
    return device_ == Device::standard_output || device_ == Device::standard_error ||
           (device_ == Device::file && access_ != platform::Access::read_only);
  }

  // --- input ---
  int peek() { return pos_ < end_ ? static_cast<unsigned char>(in_[pos_]) : refill_and_peek(); }
  // The byte after the one peek() returned (which must not be kNoByte).
  int peek_second();
  // Moves past the byte that peek() returned.
  void skip() { ++pos_; }
  // The bytes buffered after the cursor, as they stand; no input is asked for.
  std::string_view buffered() const { return {in_.get() + pos_, end_ - pos_}; }
  // Moves past `count` bytes of buffered().
  void skip(std::size_t count) { pos_ += count; }
  // A system error while reading: the readers stop the run on it.
  bool read_failed() const { return read_failed_; }

  // --- end of file ---
  // The readers report here each time they meet the end of the data; the
  // connection alone decides what that end means. Bytes that appear after
  // the end (the file grew) bring the unit back to the start of this story.
  //
  // A free-form read met the end. True the first time since the open: the
  // end stands for one more record end, so a last record without CR LF is
  // read like any other. False after that: the statement takes its
  // end-of-file branch.
  //   "7" then end:  read_free {a}      -> a = 7 (the end ended the record)
  //                  read_free {a} again -> end-of-file branch
  bool meet_end_in_free_form_read();
  // A read met the end where it cannot stand for a record end: a line read
  // found no record end (a last record without CR LF is not delivered), or
  // a free-form read ran into the end while passing over the rest of its
  // last record. From now on a free-form read takes its end-of-file branch
  // at once and a line read is "Read past ENDFILE record".
  void go_past_end() { end_state_ = EndState::past_end; }
  bool is_past_end() const { return end_state_ == EndState::past_end; }

  // --- output ---
  // Writes one statement: `render` appends the statement's bytes to the
  // string it is given (and on a failure leaves it as it was); the record
  // end follows when `advance` is yes. A buffered unit takes the statement
  // straight into its buffer, which is written out in blocks of
  // kOutputBlock bytes as it fills; a real console gets it at once, through
  // a string kept for the connection's life so a warm statement allocates
  // nothing. A non-advancing statement leaves its record open for the next
  // write statement on the unit. On a refused write the Status holds the
  // system's text; the statement is remembered at `where` either way, for
  // errors that show up only when its bytes are written out later.
  template <typename Render>
  Status write_statement(Render&& render, Advance advance, std::source_location where) {
    std::string& out = buffered_ ? out_ : statement_;
    if (!buffered_) statement_.clear();
    render(out);
    if (advance == Advance::yes) out.append("\r\n", 2);
    open_record_ = advance == Advance::no;
    last_write_ = where;
    if (!buffered_) return write_through(statement_.data(), statement_.size());
    return out_.size() >= kOutputBlock ? write_full_blocks() : kDone;
  }

  // Where the last write statement on the unit stands.
  std::source_location last_write() const { return last_write_; }

  // Writes out whatever the buffer holds. On a refused write the Status holds
  // the system's text; the buffered bytes are dropped either way, never
  // tried again.
  Status flush();

  // The output side of a close: a file unit's open record is ended with
  // CR LF, then the buffer is written out. The console units never get that
  // CR LF. Same failure as flush.
  Status finish_output();

  // Closes the file (after finish_output and cut_to_written, which the
  // caller does).
  void close_file() { file_.close(); }

  // A file opened to be rewritten in place (record_io.h, open_to_rewrite):
  // its old bytes beyond those written are cut by cut_to_written(), which
  // the close and every shell command call after writing out the buffer.
  // `length` is the file's length at the open, when the system said it.
  void rewrite_in_place(std::optional<std::uint64_t> length) {
    cut_at_close_ = true;
    length_on_disk_ = length;
  }
  // Cuts a file rewritten in place after its last byte written; nothing for
  // other units, and nothing when no old byte lies beyond those written (a
  // deck of the same length as before). On a refused cut the Status holds
  // the system's text.
  Status cut_to_written();
  // Something outside the layer may have changed the file (a shell command
  // ran): its length is no longer known, and the next cut is made whatever
  // it may be.
  void forget_length_on_disk() { length_on_disk_.reset(); }

 private:
  // not_at_end: the end of the data has not been met since the open.
  // at_end: a free-form read has met the end once and took it for a record
  // end. past_end: see go_past_end.
  enum class EndState : std::uint8_t { not_at_end, at_end, past_end };

  int refill_and_peek();
  bool refill();
  // Writes out the full blocks at the head of the buffer, keeping the rest.
  Status write_full_blocks();
  // Hands `bytes` on: into the buffer (written out each time it fills up) or
  // straight to the console.
  Status write(std::string_view bytes);
  Status write_through(const char* data, std::size_t size);

  int unit_;
  Device device_;
  std::string name_;
  platform::File file_;
  platform::Access access_ = platform::Access::read_write;
  std::optional<platform::FileIdentity> identity_;
  std::uint64_t name_confirmed_in_ = 0;

  std::unique_ptr<char[]> in_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool read_failed_ = false;
  EndState end_state_ = EndState::not_at_end;

  bool buffered_ = false;
  bool cut_at_close_ = false;
  std::uint64_t bytes_written_ = 0;  // to the file since the open
  // The length of a file rewritten in place, as far as the layer knows it:
  // the length at the open, or after the last cut.
  std::optional<std::uint64_t> length_on_disk_;
  std::string out_;
  std::string statement_;
  // The last write statement on the unit was non-advancing.
  bool open_record_ = false;
  std::source_location last_write_;
};

}  // namespace recordio::detail

#endif  // VELMOR_RECORDIO_CONNECTION_H_
