// The line read "(A255)": exactly one record, blank or not, into a
// 255-character text.
//
// The record's bytes up to the first CR or LF, at most 255, blank-padded; a
// longer record's rest is passed over. Every byte is taken as it is (TAB,
// quotes). The record end is LF, CR LF or a lone CR.
//
// At the end of the data the read takes its end-of-file branch and the text
// keeps its value; so does a last record without a record end, which is not
// delivered. A further line read on the unit, before a close, is the error
// stop "Read past ENDFILE record".
//   "abc\r\n"  -> "abc" + 252 blanks        "\r\n" -> 255 blanks
//   "abc"      -> end-of-file branch, text unchanged
#ifndef VELMOR_RECORDIO_LINE_READ_H_
#define VELMOR_RECORDIO_LINE_READ_H_

#include <source_location>

#include "recordio/connection.h"
#include "recordio/fixed_text.h"
#include "recordio/record_io.h"

namespace recordio::detail {

ReadOutcome read_one_line(Connection& connection, FixedText<255>& line, std::source_location where);

}  // namespace recordio::detail

#endif  // VELMOR_RECORDIO_LINE_READ_H_
