// The stopping-table runs and the thickness integration: the run log, the
// loop of batches, the attempts at the table and the row step.
//
// One batch: the deck rewrite, a change into the "SR Module" folder, the
// removal of the table an earlier batch or run left there (nothing is
// printed; no such table is no fault), the command "SRModule.exe", then up
// to ten attempts at the table named in the deck (unit 12; the table stays
// open through the attempts, and opening it again changes nothing, so every
// attempt goes on where the one before stopped). An attempt passes over four records and reads up to 1000
// rows of energy, electronic and nuclear stopping, with a row step for each. A row that cannot give a
// thickness (tool/refusals.h) ends the batches at once.
//
// The row step adds energy_step / (electronic + nuclear) to the thickness
// for a row above 0 keV, nothing for a row at 0 keV or below
// (tool/integration.h), writes the progress line to the console
// (non-advancing, 45 bytes:
//   CR "             Percent Complete       :" F6.0 of the percentage "%")
// and one 73-byte record to the run log (row of the run, row of the
// attempt, the row's energy, its stopping, the thickness after it):
//   "       1    1             5000.             100.0000               0.0100"
#ifndef VELMOR_TOOL_BATCHES_H_
#define VELMOR_TOOL_BATCHES_H_

#include <string>

#include "recordio/result.h"
#include "tool/beam.h"
#include "tool/deck.h"
#include "tool/installation.h"
#include "tool/integration.h"

namespace velmor {

// Opens the run log (run_log_name) on unit 38, emptied or created. The
// folder OUT_Velmor is never created: when it is missing, or the file
// cannot be opened, a failure naming the file.
recordio::Status open_run_log(const Installation& installation);

// How the batches ended.
enum class BatchesEnd {
  // The exit check or the continuation check found the exit energy reached:
  // the integration is the result.
  result_ready,
  // A further batch was due although the batch just run read no row, or
  // although it would not start below the batch just run: it would repeat
  // itself for ever, and there is no result.
  endless,
  // The batch just run read no row although its deck listed energies: the
  // module gave an empty table, and there is no result. (A deck that lists
  // none, for an exit energy above the projectile energy, reads no row and
  // gives the result 0.)
  empty_table,
  // A table row cannot give a thickness (tool/refusals.h): there is no
  // result. The row is neither shown nor logged; the rows before it are.
  row_refused,
};

struct Batches {
  BatchesEnd end;
  Integration integration;
  std::string refusal = {};  // for row_refused: the reason, in English
};

// Runs batches until the result is there, until they would never end, or
// until a row is refused, with the run log open. Before every run of the
// module the table named by the deck is removed from the module folder, so
// that the table read is always the one the module has just written.
// Returns with the last table still open on unit 12.
// Failure cases:
//  - the deck cannot be replaced, the earlier table cannot be removed, or
//    the table cannot be opened: a failure naming the file;
//  - a row item that is not a number: the record layer's error stop.
recordio::Result<Batches> run_batches(const Installation& installation, const Deck& deck, const Beam& beam);

}  // namespace velmor

#endif  // VELMOR_TOOL_BATCHES_H_
