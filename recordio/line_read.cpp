#include "recordio/line_read.h"

#include <array>
#include <cstddef>

#include "recordio/error_stop.h"

namespace recordio::detail {

ReadOutcome read_one_line(Connection& c, FixedText<255>& line, std::source_location where) {
  if (c.is_past_end()) error_stop(c.unit(), &c, "Read past ENDFILE record", where);
  // The bytes go to a side buffer first: a record that turns out to have no
  // record end is not delivered, and the text keeps its value.
  std::array<char, FixedText<255>::length> taken;
  std::size_t n = 0;
  for (;;) {
    const int b = c.peek();
    if (b == kNoByte) {
      if (c.read_failed())
        error_stop(c.unit(), &c, "Cannot read the file: the system refused the read", where);
      c.go_past_end();
      return ReadOutcome::end_of_file;
    }
    c.skip();
    if (b == '\n') break;
    if (b == '\r') {
      if (c.peek() == '\n') c.skip();
      break;
    }
    if (n < taken.size()) taken[n++] = static_cast<char>(b);
  }
  line.assign(std::string_view(taken.data(), n));
  return ReadOutcome::done;
}

}  // namespace recordio::detail
