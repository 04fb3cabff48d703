// The stopping table that the thickness tool reads back.
//
// Four leading records, each beginning with a plain word (the tool passes
// over them by reading their first item), then one row per energy:
//
//   srmodule stand-in stopping table: ion Z=2 mass 4.003 u
//   Target: Gold (Z=79, stoich 1, 196.967 u); solid; density 19.311 g/cm3; compound correction 1
//   Stopping units: keV / micron
//   Energy(keV)  Electronic  Nuclear
//   5.0000000E+03  1.0829497E+02  1.5377069E-01
//
// Values carry 8 significant digits, more than the tool's single-precision
// read keeps. Every record ends with CR LF; nothing follows the last row.
#ifndef VELMOR_STOPPING_TABLE_WRITER_H_
#define VELMOR_STOPPING_TABLE_WRITER_H_

#include <string>

#include "stopping/deck.h"

namespace velmor::stopping {

// The whole table for the deck, built in memory (one allocation, grown to
// its final size up front). Fails, with a message, only for an unknown unit
// code or code 8 with a compound target; parse_deck refuses both already.
bool format_table(const Deck& deck, std::string& out, std::string& error);

// Writes text to a temporary file beside `name`, removes any old file of
// that name, then renames the temporary file to `name`, so that no
// half-written table ever carries the final name.
bool write_file_atomically(const std::string& name, const std::string& text, std::string& error);

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_TABLE_WRITER_H_
