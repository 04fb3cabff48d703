// The run driver `extprogcall`: start values, the SRIM folder from
// SRIM_Path.txt, the working directory, the delete, copy and "CLS" commands,
// the banner, the two energies from the console, then the deck, the batches
// and the report in that order. A run leaves through one of the two exits
// below, at the report's pause, or through the record layer's error stop.
#ifndef VELMOR_TOOL_DRIVER_H_
#define VELMOR_TOOL_DRIVER_H_

#include "tool/run_state.h"

namespace velmor {

// Runs the whole tool over `s`. Never returns: every road ends in an exit.
[[noreturn]] void extprogcall(RunState& s);

// The open-failure exit, taken whenever a file fails to open (and for a
// deck or an installation folder the tool refuses): the free-form write of
// "SRIM.in okunamad\x8D" (code page 857), close of the run log, then the
// finish exit with status 0. On the console, after any open record:
//   " SRIM.in okunamad\x8D" CR LF "  Bitti" CR LF
[[noreturn]] void open_failure_exit();

// The finish exit: the free-form write of " Bitti" (the record: two blanks
// and Bitti), close of the run log, end of the program with `status` (0 for
// every finished run; 1 when the batches were stopped without a result).
[[noreturn]] void finish_exit(int status = 0);

}  // namespace velmor

#endif  // VELMOR_TOOL_DRIVER_H_
