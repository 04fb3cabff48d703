// The error stop: the one way a statement fails without a branch.
//
// Writes two lines to standard error, unbuffered, each ended by LF:
//   At line 42 of file driver.cpp (unit = 5, file = 'stdin')
//   Runtime error: Bad real number in item 1 of list input
// The line and the file's base name are those of the failing statement (the
// caller's source location); the file is the unit's name without trailing
// blanks. Then every unit is closed (refused writes are ignored on this way
// out) and the program ends with status 2.
#ifndef VELMOR_RECORDIO_ERROR_STOP_H_
#define VELMOR_RECORDIO_ERROR_STOP_H_

#include <source_location>
#include <string>
#include <string_view>

namespace recordio::detail {

class Connection;

inline constexpr int kErrorStopStatus = 2;

// `connection` may be nullptr (the unit is not connected): the file is then ''.
[[noreturn]] void error_stop(int unit, const Connection* connection, std::string_view message,
                             std::source_location where);

// The two lines of the error stop, as they are written. `source_file` is
// reduced to its base name.
//   error_stop_text(12, "/src/tool/driver.cpp", 5, "stdin", "End of file")
//   -> "At line 12 of file driver.cpp (unit = 5, file = 'stdin')\n"
//      "Runtime error: End of file\n"
std::string error_stop_text(int line, std::string_view source_file, int unit, std::string_view file,
                            std::string_view message);

}  // namespace recordio::detail

#endif  // VELMOR_RECORDIO_ERROR_STOP_H_
