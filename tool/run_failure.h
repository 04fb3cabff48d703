// How a step tells the driver that the run cannot go on: a
// recordio::Failure whose message names the file and what the run needed it
// for, in English. The driver turns every such failure into the open-failure
// exit; the message is for whoever reports the reason beside it.
#ifndef VELMOR_TOOL_RUN_FAILURE_H_
#define VELMOR_TOOL_RUN_FAILURE_H_

#include <string>
#include <string_view>
#include <utility>

#include "recordio/result.h"

namespace velmor {

// The failure of an open of `file`, which the run needs as `purpose`.
//   cannot_open("the run log", "C:\\w\\OUT_Velmor\\Out_Velmor.txt")
//   -> "cannot open the run log C:\w\OUT_Velmor\Out_Velmor.txt"
inline recordio::Failure cannot_open(std::string_view purpose, std::string_view file) {
  std::string message = "cannot open ";
  message += purpose;
  message += ' ';
  message += file;
  return recordio::Failure{std::move(message)};
}

}  // namespace velmor

#endif  // VELMOR_TOOL_RUN_FAILURE_H_
