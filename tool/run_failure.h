// How a step tells the driver that the run cannot go on: a
// recordio::Failure whose message says, in one line of English, what failed:
// the file by its full name as the tool tried to open it, what the run
// needed it for, and why. The driver turns every such failure into the
// open-failure exit and writes the message beside it on standard error.
#ifndef VELMOR_TOOL_RUN_FAILURE_H_
#define VELMOR_TOOL_RUN_FAILURE_H_

#include <string>
#include <string_view>

#include "recordio/record_io.h"
#include "recordio/result.h"

namespace velmor {

// Why the last open on `unit` failed, in plain words: "the file does not
// exist", "the folder OUT_Velmor does not exist" (the outermost folder on
// the way that is missing, by its own name), "access is denied", "it is a
// folder, not a file", or the system's own text.
std::string open_failure_reason(const recordio::OpenFailure& failure);

// The failure of an open of `file`, which the run needs as `purpose`.
//   cannot_open("the run log", "C:\\w\\OUT_Velmor\\Out_Velmor.txt",
//               "the folder OUT_Velmor does not exist")
//   -> cannot open the run log "C:\w\OUT_Velmor\Out_Velmor.txt": the folder
//      OUT_Velmor does not exist
recordio::Failure cannot_open(std::string_view purpose, std::string_view file, std::string_view reason);

// The same, with the reason of the last open on `unit`.
recordio::Failure cannot_open(std::string_view purpose, std::string_view file, int unit);

// The last part of a folder or file name, after its last backslash or slash.
//   "C:\w\OUT_Velmor" -> "OUT_Velmor"     "/tmp/SRIM 2013" -> "SRIM 2013"
std::string_view last_name_part(std::string_view name);

}  // namespace velmor

#endif  // VELMOR_TOOL_RUN_FAILURE_H_
