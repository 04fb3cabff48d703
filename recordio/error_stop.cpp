/*
 * Builds the two-line stop message with error_stop_text, writes it to standard error, closes every
 * unit quietly, then calls exit_process with kErrorStopStatus; a static flag keeps a nested stop
 * from writing or closing again.
 */
#include "recordio/error_stop.h"

#include <string>

#include "recordio/connection.h"
#include "recordio/platform.h"
#include "recordio/unit_table.h"

namespace recordio::detail {

namespace {

// Both slash and backslash separate, so "C:\src\a.cpp" and "/src/a.cpp" both give "a.cpp"; a path
// with neither comes back whole.
std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string error_stop_text(int line, std::string_view source_file, int unit, std::string_view file,
                            std::string_view message) {
  std::string text = "At line ";
  text += std::to_string(line);
  text += " of file ";
  text += base_name(source_file);
  text += " (unit = ";
  text += std::to_string(unit);
  text += ", file = '";
  text += file;
  text += "')\nRuntime error: ";
  text += message;
  text += '\n';
  return text;
}

void error_stop(int unit, const Connection* connection, std::string_view message,
                std::source_location where) {
  // A failure while the stop closes the units must not stop twice.
  static bool stopping = false;
  // A second call, such as one raised while closing the units, skips the message and the closing
  // and goes straight to the exit.
  if (!stopping) {
    stopping = true;
    const std::string text = error_stop_text(static_cast<int>(where.line()), where.file_name(), unit,
                                             name_for_messages(connection), message);
    // Nobody is left to tell when standard error refuses the message.
    static_cast<void>(platform::write_stream(platform::Stream::error, text.data(), text.size()));
    close_every_unit_quietly();
  }
  exit_process(kErrorStopStatus);
}

}  // namespace recordio::detail
