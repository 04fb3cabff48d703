// The two lines the error stop writes on standard error for a statement at
// `where`, as the tests expect them byte for byte:
//   At line 42 of file record_io_test.cpp (unit = 20, file = 'deck.in')
//   Runtime error: End of file
#ifndef VELMOR_TESTS_RECORDIO_ERROR_STOP_LINES_H_
#define VELMOR_TESTS_RECORDIO_ERROR_STOP_LINES_H_

#include <source_location>
#include <string>
#include <string_view>

inline std::string error_stop_lines(const std::source_location& where, int unit, std::string_view file,
                                    std::string_view message) {
  std::string_view source = where.file_name();
  if (const auto slash = source.find_last_of("/\\"); slash != std::string_view::npos) {
    source.remove_prefix(slash + 1);
  }
  std::string lines = "At line ";
  lines += std::to_string(where.line());
  lines += " of file ";
  lines += source;
  lines += " (unit = ";
  lines += std::to_string(unit);
  lines += ", file = '";
  lines += file;
  lines += "')\nRuntime error: ";
  lines += message;
  lines += "\n";
  return lines;
}

#endif  // VELMOR_TESTS_RECORDIO_ERROR_STOP_LINES_H_
