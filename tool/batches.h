// The stopping-table runs and the thickness integration: the run log, the
// loop of batches, the attempts at the table, the row step, the exit check
// and the continuation check.
//
// One batch: the deck rewrite, a change into the "SR Module" folder, the
// command "SRModule.exe", then up to ten attempts at the table `out_file`
// (unit 12; the table stays open through the attempts, and opening it again
// changes nothing, so every attempt goes on where the one before stopped).
// An attempt passes over four records and reads up to 1000 rows of energy,
// electronic and nuclear stopping, with a row step for each.
//
// The row step adds precision / (el + nuc) to `thickness`, writes the
// progress line to the console (non-advancing, 45 bytes:
//   CR "             Percent Complete       :" F6.0 of ss / nr * 100 "%")
// and one 73-byte record to the run log:
//   "       1    1             5000.             100.0000               0.0100"
#ifndef VELMOR_TOOL_BATCHES_H_
#define VELMOR_TOOL_BATCHES_H_

#include "tool/run_state.h"

namespace velmor {

// Opens prog_path + "\OUT_Velmor\Out_Velmor.txt" on unit 38, emptied or
// created. The folder OUT_Velmor is never created: when it is missing, or
// the file cannot be opened, the open-failure exit.
void open_run_log(RunState& s);

// Runs batches until the result is there, and returns for the report with
// the last table still open on unit 12. Failure cases:
//  - the deck cannot be replaced or the table cannot be opened: the
//    open-failure exit;
//  - a row item that is not a number: the record layer's error stop;
//  - the continuation check asks for a further batch although the batch just
//    run read no row, or although that batch would not start below the
//    first energy of the batch just run (it would repeat itself for ever):
//    the free-form write of "SRModule.exe tablosu bo\x9F" (code page 857),
//    then the finish exit with status 1. No thickness is reported.
void run_batches(RunState& s);

}  // namespace velmor

#endif  // VELMOR_TOOL_BATCHES_H_
