// One connected unit: where its bytes come from and go to, its input cursor
// with the end-of-file state, its output buffer and its open record.
//
// The input cursor gives the readers one byte at a time through peek() and
// skip(), inline while bytes are buffered. A file is read in blocks; standard
// input is read one line at a time (up to and including its LF) through
// platform::read_input_byte(), so the cursor never holds bytes of a later
// line that the pause, which reads the same stream, should see.
//
// The output side collects whole statements: a file or a redirected standard
// output in a buffer of kOutputBlock bytes that is written out whenever it
// fills; a real console (and standard error) gets each statement at once.
#ifndef VELMOR_RECORDIO_CONNECTION_H_
#define VELMOR_RECORDIO_CONNECTION_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/platform.h"

namespace recordio::detail {

inline constexpr std::size_t kOutputBlock = 8192;
inline constexpr std::size_t kInputBlock = 8192;

// What the cursor returns when no byte is there (now): the end of the data.
// A file that grows later gives bytes again.
inline constexpr int kNoByte = -1;

enum class Device : std::uint8_t { file, standard_input, standard_output, standard_error };

// not_at_end: the end of the data has not been met (since the last open).
// at_end: a free-form read has met the end once; it acted as one more record
// end, and a read that needs more input now takes its end-of-file branch.
// past_end: a line read has taken its end-of-file branch, or a free-form read
// met the end while it passed over the rest of its last record. A line read
// there is "Read past ENDFILE record".
// Bytes that appear after the end (the file grew) bring the unit back to
// not_at_end.
enum class EndState : std::uint8_t { not_at_end, at_end, past_end };

class Connection {
 public:
  Connection(int unit, Device device, std::string name);
  Connection(int unit, std::string name, platform::File file, platform::Access access,
             std::optional<platform::FileIdentity> identity);

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int unit() const { return unit_; }
  Device device() const { return device_; }
  // The name as the open gave it, trailing blanks included.
  const std::string& name() const { return name_; }
  const std::optional<platform::FileIdentity>& identity() const { return identity_; }
  bool can_read() const;
  bool can_write() const;

  // --- input ---
  int peek() { return pos_ < end_ ? static_cast<unsigned char>(in_[pos_]) : refill_and_peek(); }
  // The byte after the one peek() returned (which must not be kNoByte).
  int peek_second();
  // Moves past the byte that peek() returned.
  void skip() { ++pos_; }
  // A system error while reading: the readers stop the run on it.
  bool read_failed() const { return read_failed_; }

  EndState end_state = EndState::not_at_end;

  // --- output ---
  // The statement being written: renderers fill it, the writer adds the record
  // end and hands it on. Kept for the connection's life, so a warm statement
  // allocates nothing.
  std::string statement;
  // The last write statement on the unit was non-advancing.
  bool open_record = false;
  // Where the last write statement on the unit stands: an error that shows up
  // only when its bytes are written out later is reported there.
  std::source_location last_write;

  // Hands `bytes` on: into the buffer (written out each time it fills up) or
  // straight to the console. False with the system's text in `error` when the
  // system refuses the write; the bytes that failed are dropped.
  bool hand_on(std::string_view bytes, std::string& error);
  // Writes out whatever the buffer holds; same failure as hand_on.
  bool write_out(std::string& error);
  bool has_pending_output() const { return !out_.empty(); }

  // Closes the file (after write_out, which the caller does).
  void close_file() { file_.close(); }

 private:
  int refill_and_peek();
  bool refill();
  bool write_through(const char* data, std::size_t size, std::string& error);

  int unit_;
  Device device_;
  std::string name_;
  platform::File file_;
  platform::Access access_ = platform::Access::read_write;
  std::optional<platform::FileIdentity> identity_;

  std::vector<char> in_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool read_failed_ = false;

  bool buffered_ = false;
  std::string out_;
};

}  // namespace recordio::detail

#endif  // VELMOR_RECORDIO_CONNECTION_H_
