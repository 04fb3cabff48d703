// The stopping input deck SR.IN in the "SR Module" folder: read once per run
// in three passes, rewritten once per batch.
//
// The deck as read (n = element count, records counted from 1; a header
// record is passed over and must hold at least one non-blank character):
//   1, 2 headers   3 table name   4 header   5 projectile Z, mass
//   6 header   7 target type, density, compound correction   8 header
//   9 element count   10 header   11..10+n element Z, name, stoichiometry,
//   mass   11+n header   12+n stopping unit   13+n header
//   14+n lowest and highest energy
// Records after 14 + n are read by no pass and never written back.
//
// The deck as rewritten for one batch: records 1..13+n copied without their
// trailing blanks, the zero record, then the batch's energies falling in
// steps of the energy step, never below the exit energy, at most 1000:
//   ...13+n copied records...
//   "    0       0   "
//   "   5000.0000    "
//   "   4999.0000    "
// Record 12 + n is written as " 2" (keV per micrometre, the unit the report
// prints) whenever the user's deck selects another stopping unit.
#ifndef VELMOR_TOOL_DECK_H_
#define VELMOR_TOOL_DECK_H_

#include <array>
#include <cstdint>

#include "recordio/fixed_text.h"
#include "recordio/result.h"
#include "tool/beam.h"
#include "tool/installation.h"

namespace velmor {

// Deck records the copy can hold: 14 + element count for element counts up
// to kMaxElements.
inline constexpr int kDeckRecords = 100;
inline constexpr int kMaxElements = kDeckRecords - 14;

// What the run keeps of the deck: the copy of its records that every
// rewrite writes back, and the fields the run uses.
struct Deck {
  // 0 until the deck gives a value; 0 to kMaxElements once it is read.
  std::int32_t element_count = 0;
  // records[k - 1] holds the first 255 characters of record k, for k from
  // 1 to 14 + element_count.
  std::array<FixedText<255>, kDeckRecords> records;
  FixedText<50> table_name;  // the stopping table's file name, record 3
  float density = 0.0f;      // g/cm3, record 7
  // SRIM's code of the stopping unit the user asked for, record 12 + n.
  std::int32_t stopping_unit = 0;
};

// The three passes over the deck of `installation`'s module folder. Failure
// cases:
//  - the first pass cannot open the deck: writes " SR.in Dosyas\x8Dn\x8D Okumada
//    Hata " and goes on (the second pass then fails too);
//  - the second or third pass cannot open it: a failure naming the deck;
//  - a pass reads an element count below 0 or above kMaxElements: the same
//    message, then a failure (no record of such a deck is kept or written);
//  - a record without the value its read expects, or a deck too short: the
//    record layer's error stop.
// No deck file is left open on return.
recordio::Result<Deck> read_deck(const Installation& installation);

// Rewrites the deck for one batch whose energies start at `first_energy`,
// and returns the energy one step below the last energy written
// (`first_energy` when none was). The deck is closed on return. A deck that
// cannot be replaced: a failure naming it.
//   first 5000.5, exit 4999: energies 5000.5 and 4999.5; returns 4998.5
recordio::Result<float> rewrite_deck(const Installation& installation, const Deck& deck, const Beam& beam,
                                     float first_energy);

}  // namespace velmor

#endif  // VELMOR_TOOL_DECK_H_
