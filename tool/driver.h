// The run: the SRIM folder from SRIM_Path.txt, the working folder, the
// delete, copy and "CLS" commands, the banner, the two energies from the
// console or the arguments (tool/energy_source.h), then the deck, the run
// log, the batches and the report in that order.
//
// Every step returns its outcome; this driver alone turns outcomes into the
// ways out of the run:
//  - the open-failure exit, for every file that fails to open and for a
//    deck or an installation folder the tool refuses: one line on standard
//    error that says in English what failed and why,
//      velmor: cannot open the run log "C:\w\OUT_Velmor\Out_Velmor.txt": the folder OUT_Velmor does not exist
//    then " SRIM.in okunamad\x8D" (code page 857) on the console, close of
//    the run log, and the finish exit with status 1;
//  - the refusal exit, for energies, a table name or a table row the tool
//    cannot compute with (tool/refusals.h): the reason as one line
//    "velmor: ..." on standard error, two blanks ending the open console
//    record, then the finish exit with status 1; no thickness is reported.
//    Energies are checked as soon as both are read, the table name once the
//    deck is read (before the run log is opened), rows as they are read;
//  - the endless-batches exit: an English line on standard error, then
//    " SRModule.exe tablosu bo\x9F", then the finish exit with status 1; no
//    thickness is reported. Taken as well when a batch's table holds no row
//    for the energies its deck listed;
//  - the finish exit: "  Bitti", close of the run log, end of the program
//    with status 0 after the report (1 after the other exits).
// On the console, after any open record, the open-failure exit shows
//   " SRIM.in okunamad\x8D" CR LF "  Bitti" CR LF
// and the refusal exit
//   "  " CR LF "  Bitti" CR LF
// A run also ends at the report's pause, or through the record layer's
// error stop.
#ifndef VELMOR_TOOL_DRIVER_H_
#define VELMOR_TOOL_DRIVER_H_

#include "tool/energy_source.h"

namespace velmor {

// Runs the whole tool with the energies from `energies`. Never returns:
// every road ends in an exit.
[[noreturn]] void run(const EnergySource& energies);

}  // namespace velmor

#endif  // VELMOR_TOOL_DRIVER_H_
