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
//
// Every value in the table is a finite number, and the stopping is never
// negative; above 0 keV it is above zero too. Where the model gives anything
// else (an ion or target far outside nature, an energy of 1E+300 keV, one so
// small that the stopping underflows to 0), the module cannot tabulate the
// deck and says so: a caller integrating 1/S must never meet a row it cannot
// use.
#ifndef VELMOR_STOPPING_TABLE_WRITER_H_
#define VELMOR_STOPPING_TABLE_WRITER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "recordio/result.h"
#include "stopping/input_deck.h"

namespace velmor::stopping {

// Room for the table of a deck of `rows` energies: every table of up to
// that many rows fits, except one whose header names many elements with
// long names, which grows once.
std::size_t table_room(std::size_t rows);

// The whole table for the deck, built in `out` (one allocation, grown to
// table_room up front unless `out` has that room already, and kept by a
// caller that formats many tables).
// Fails, with a message and `out` unspecified, for an unknown unit code or
// code 8 with a compound target (parse_input_deck refuses both already), and
// for the first row the module cannot tabulate, e.g.
//   the stopping at 1.0000000E+300 keV cannot be tabulated: the model gives
//   electronic inf, nuclear 4.5387400E-296 (keV / micron)
recordio::Status format_table(const InputDeck& deck, std::string& out);

// Writes text to a temporary file beside `name`, removes any old file of
// that name, then renames the temporary file to `name`, so that no
// half-written table ever carries the final name. Fails, leaving no
// temporary file, when the file cannot be written or a folder has the name.
recordio::Status write_file_atomically(const std::string& name, std::string_view text);

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_TABLE_WRITER_H_
