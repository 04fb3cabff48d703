// The stopping input deck SR.IN in the "SR Module" folder: read once per run
// in three passes, rewritten once per batch.
//
// The deck as read (n = nofelement, records counted from 1; a header record
// is passed over and must hold at least one non-blank character):
//   1, 2 headers   3 out_file   4 header   5 projectile, projectilemass
//   6 header   7 targettype, density, compcorr   8 header   9 nofelement
//   10 header   11..10+n target_z, target_name, stoich, target_mass
//   11+n header   12+n stoppower_unit   13+n header   14+n energy_min, energy_max
// Records after 14 + n are read by no pass and never written back.
//
// The deck as rewritten for one batch: records 1..13+n copied without their
// trailing blanks, the zero record, then the batch's energies falling in
// steps of `precision`, never below `exitenergy`, at most 1000:
//   ...13+n copied records...
//   "    0       0   "
//   "   5000.0000    "
//   "   4999.0000    "
// Record 12 + n is written as " 2" (keV per micrometre, the unit the report
// prints) whenever the user's deck selects another stopping unit.
#ifndef VELMOR_TOOL_DECK_H_
#define VELMOR_TOOL_DECK_H_

#include "tool/run_state.h"

namespace velmor {

// The three passes. Sets nofelement, line[1..14+n] and the deck's fields.
// Failure cases:
//  - the first pass cannot open the deck: writes " SR.in Dosyas\x8Dn\x8D Okumada
//    Hata " and goes on (the second pass then fails too);
//  - the second or third pass cannot open it: the open-failure exit;
//  - a pass reads a nofelement below 0 or above 86: the same message, then
//    the open-failure exit (no record of such a deck is kept or written);
//  - a record without the value its read expects, or a deck too short: the
//    record layer's error stop.
void read_deck(RunState& s);

// Rewrites the deck for one batch starting at `beamenergy`. On return the
// deck is closed and `beamenergy` is one `precision` below the last energy
// written (unchanged when none was). A deck that cannot be replaced: the
// open-failure exit.
//   beamenergy 5000.5, exitenergy 4999: energies 5000.5 and 4999.5; 4998.5 after
void rewrite_deck(RunState& s);

}  // namespace velmor

#endif  // VELMOR_TOOL_DECK_H_
