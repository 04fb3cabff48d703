// The record layer's line read "(A255)" over any file: the input is the
// file's content.
//
// Pass 1 reads every record by line reads and checks each against the
// records of the input: a record ends at LF, CR LF or a lone CR; the line is
// its first 255 bytes, blank-padded; a last record without a record end is
// not delivered. One more line read after the end-of-file branch is the
// error stop "Read past ENDFILE record", caught here.
//
// Pass 2, from a fresh open, takes turns between a line read and a
// free-form read of one text item (the end-of-file state shared by the two
// kinds of statement), until either takes the end-of-file branch.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "check.h"
#include "error_stop_catcher.h"
#include "input_file.h"
#include "recordio/record_io.h"

namespace {

using recordio::FixedText;
using recordio::ReadOutcome;
using velmor::fuzz::check;

constexpr int kUnit = 12;

// The record that starts at `at`, and where the next one starts; npos for a
// record without an end.
std::string_view next_record(std::string_view file, std::size_t& at) {
  const std::size_t end = file.find_first_of("\r\n", at);
  if (end == std::string_view::npos) {
    at = std::string_view::npos;
    return {};
  }
  const std::string_view record = file.substr(at, end - at);
  at = end + 1;
  if (file[end] == '\r' && at < file.size() && file[at] == '\n') ++at;
  return record;
}

void expect_line(const FixedText<255>& line, std::string_view record) {
  FixedText<255> expected;
  expected.assign(record.substr(0, 255));
  check(line == expected, "the line is the record's first 255 bytes, blank-padded", record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static velmor::fuzz::InputFile file("line_read");
  const std::string& name = file.holding(data, size);
  const std::string_view content(reinterpret_cast<const char*>(data), size);

  FixedText<255> line;
  check(recordio::open(kUnit, name, "old") == recordio::OpenOutcome::connected, "the input file opens");
  std::size_t at = 0;  // where the file's next record starts
  const bool stopped = !velmor::fuzz::catch_error_stop([&] {
    while (true) {
      const ReadOutcome outcome = recordio::read_line(kUnit, line);
      std::size_t next = at;
      const std::string_view record = at < content.size() ? next_record(content, next) : std::string_view();
      const bool has_record = at < content.size() && next != std::string_view::npos;
      if (outcome == ReadOutcome::end_of_file) {
        check(!has_record, "every record with an end is delivered", record);
        break;
      }
      check(has_record, "no line that the file does not hold");
      expect_line(line, record);
      at = next;
    }
    (void)recordio::read_line(kUnit, line);  // past the end: the error stop
  });
  check(stopped, "a line read after the end-of-file branch is the error stop");
  recordio::close(kUnit);

  check(recordio::open(kUnit, name, "old") == recordio::OpenOutcome::connected, "the input file opens");
  FixedText<50> text;
  velmor::fuzz::catch_error_stop([&] {
    for (std::size_t turn = 0; turn <= size + 1; ++turn) {
      const ReadOutcome outcome =
          turn % 2 == 0 ? recordio::read_line(kUnit, line) : recordio::read_free(kUnit, {text});
      if (outcome == ReadOutcome::end_of_file) return;
    }
    check(false, "every statement consumes a record or takes the end-of-file branch");
  });
  recordio::close(kUnit);
  return 0;
}
