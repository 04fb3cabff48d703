#include "recordio/connection.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace recordio::detail {

Connection::Connection(int unit, Device device, std::string name)
    : unit_(unit), device_(device), name_(std::move(name)) {
  // A real console shows every statement at once; a redirected standard
  // output collects blocks like a file.
  buffered_ = device == Device::standard_output && !platform::is_console(platform::Stream::output);
  if (buffered_) out_.reserve(kOutputBlock);
}

Connection::Connection(int unit, std::string name, platform::File file, platform::Access access,
                       std::optional<platform::FileIdentity> identity)
    : unit_(unit),
      device_(Device::file),
      name_(std::move(name)),
      file_(std::move(file)),
      access_(access),
      identity_(identity),
      buffered_(true) {
  out_.reserve(kOutputBlock);
}

// The text is all the data there is: the window holds exactly it, and a
// refill finds nothing more.
Connection::Connection(int unit, std::string name, std::string_view text)
    : unit_(unit),
      device_(Device::text),
      name_(std::move(name)),
      in_(std::make_unique_for_overwrite<char[]>(text.size() + 1)),
      end_(text.size()) {
  std::copy(text.begin(), text.end(), in_.get());
}

int Connection::refill_and_peek() {
  if (!refill()) return kNoByte;
  return static_cast<unsigned char>(in_[pos_]);
}

int Connection::peek_second() {
  if (pos_ + 1 >= end_) refill();
  if (pos_ + 1 >= end_) return kNoByte;
  return static_cast<unsigned char>(in_[pos_ + 1]);
}

// Appends input after the bytes not yet taken, as much as the window holds.
// True when at least one new byte came.
bool Connection::refill() {
  if (!can_read() || device_ == Device::text) return false;
  if (!in_) in_ = std::make_unique_for_overwrite<char[]>(kInputWindow);
  if (pos_ == end_) {
    pos_ = end_ = 0;
  } else if (pos_ > 0) {
    std::memmove(in_.get(), in_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  const std::size_t before = end_;
  if (device_ == Device::standard_input) {
    // Up to the line's LF, never beyond: what follows belongs to whoever
    // reads the stream next (another statement or the pause).
    while (end_ < kInputWindow) {
      const int c = platform::read_input_byte();
      if (c < 0) break;
      in_[end_++] = static_cast<char>(c);
      if (c == '\n') break;
    }
  } else if (end_ < kInputWindow) {
    const std::ptrdiff_t got = file_.read(in_.get() + end_, kInputWindow - end_);
    if (got < 0) {
      read_failed_ = true;
    } else {
      end_ += static_cast<std::size_t>(got);
    }
  }
  if (end_ == before) return false;
  // The file grew after its end was met: reading goes on with the new records.
  end_state_ = EndState::not_at_end;
  return true;
}

bool Connection::meet_end_in_free_form_read() {
  if (end_state_ != EndState::not_at_end) return false;
  end_state_ = EndState::at_end;
  return true;
}

Status Connection::write_through(const char* data, std::size_t size) {
  switch (device_) {
    case Device::file:
      bytes_written_ += size;
      return file_.write_all(data, size);
    case Device::standard_output:
      return platform::write_stream_text(platform::Stream::output, data, size);
    case Device::standard_error:
      return platform::write_stream_text(platform::Stream::error, data, size);
    case Device::standard_input:
    case Device::text:
      break;
  }
  return Failure{"Cannot write to standard input"};
}

Status Connection::write(std::string_view bytes) {
  if (!buffered_) return write_through(bytes.data(), bytes.size());
  out_.append(bytes);
  return out_.size() >= kOutputBlock ? write_full_blocks() : kDone;
}

Status Connection::write_full_blocks() {
  std::size_t written = 0;
  Status status = kDone;
  while (out_.size() - written >= kOutputBlock) {
    status = write_through(out_.data() + written, kOutputBlock);
    if (!status.ok()) {
      out_.clear();  // refused: the buffered bytes are never tried again
      return status;
    }
    written += kOutputBlock;
  }
  out_.erase(0, written);
  return status;
}

Status Connection::flush() {
  if (out_.empty()) return kDone;
  Status written = write_through(out_.data(), out_.size());
  out_.clear();  // written, or refused: either way never tried again
  return written;
}

Status Connection::finish_output() {
  Status ended = kDone;
  if (device_ == Device::file && open_record_) {
    open_record_ = false;
    ended = write("\r\n");
  }
  Status flushed = flush();
  // Of two refused writes, the later one is reported.
  if (!flushed.ok()) return flushed;
  return ended;
}

Status Connection::cut_to_written() {
  if (!cut_at_close_) return kDone;
  // Written from its start, the file is as long as its old length or the
  // bytes written, whichever is more: only an old length beyond them leaves
  // old bytes to cut.
  if (length_on_disk_ && *length_on_disk_ <= bytes_written_) {
    length_on_disk_ = bytes_written_;
    return kDone;
  }
  Status cut = file_.cut(bytes_written_);
  if (cut.ok()) {
    length_on_disk_ = bytes_written_;
  } else {
    length_on_disk_.reset();
  }
  return cut;
}

}  // namespace recordio::detail
