// The stopping input deck SR.IN, in SRIM's usual layout, as the thickness
// tool writes it (n target elements, records counted from 1):
//
//   1, 2       header records (any non-blank text)
//   3          table file name, e.g. "Helium in Gold" (quoted when it holds blanks)
//   4          header
//   5          ion: Z, mass in u                       e.g. 2   4.003
//   6          header
//   7          target type (0 solid, 1 gas), density in g/cm3, compound correction
//   8          header
//   9          n, the number of target elements (1..92)
//   10         header
//   11..10+n   one element each: Z, name, stoichiometry, mass in u
//                                                      e.g. 79   "Gold"   1   196.967
//   11+n       header
//   12+n       stopping unit code 1..8 (stopping_units.h)
//   13+n       header
//   14+n       energy record: E-min and E-max in keV, or "0 0" followed by
//              one energy per record (at most 1000), as the tool writes them:
//                 "   0       0   " then "   5000.0000    ", "   4999.0000    ", ...
//
// Reading follows the tool's free-form rules: items are separated by blanks,
// tabs or commas; a text item may be quoted with double quotes or
// apostrophes (a doubled quote inside stands for one); numbers may carry an
// exponent with E, e, D or d. Records end with LF or CR LF. Blank records are
// passed over wherever they stand, as the tool's free-form reads pass over
// them: the layout above counts non-blank records only. Items after the ones
// a record is read for are ignored.
//
// Failures: every fault gives a message naming the record's line in the file
// and what was expected there, e.g.
//   SR.IN line 5 (ion): the ion's atomic number must be 1 to 92, found 0
// A deck is refused for: missing records or items, text where a number
// belongs, Z outside 1..92, a mass, density, stoichiometry or compound
// correction that is not positive, a target type other than 0 or 1, a unit
// code outside 1..8 or code 8 with more than one element, a table name that
// is empty, longer than the 50 characters the tool keeps or not the name of
// a file in the current folder (table_name_in), an energy that is negative
// or not finite, more than 1000 listed energies, an E-min/E-max pair that is
// not 0 < E-min <= E-max, a range too wide for 1000 energies, or a deck
// larger than kMaxDeckBytes.
#ifndef VELMOR_STOPPING_INPUT_DECK_H_
#define VELMOR_STOPPING_INPUT_DECK_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/result.h"
#include "stopping/target.h"

namespace velmor::stopping {

struct InputDeck {
  std::string table_name;
  Ion ion;
  int target_type = 0;  // 0 solid, 1 gas
  Target target;
  std::vector<std::string> element_names;
  int unit_code = 2;
  // The energies of the table in keV, in the order of its rows: the listed
  // energies as given, or the grid between E-min and E-max, rising.
  std::vector<double> energies;
};

inline constexpr std::size_t kMaxListedEnergies = 1000;
inline constexpr std::size_t kMaxTableNameLength = 50;

// The largest deck read. The biggest deck the tool writes, 92 elements and
// 1000 energies, has under 40 kB; the bound keeps the reader's memory small
// whatever the file holds (a line of hundreds of megabytes without a line
// end is refused after its first megabyte, never held whole).
inline constexpr std::size_t kMaxDeckBytes = 1 << 20;

// The file's content, at most kMaxDeckBytes + 1 bytes of it: one byte more
// than a deck may have tells parse_input_deck to refuse it. Fails, with a
// message, only when the file cannot be opened or read. The string has room
// for `room_at_least` bytes whatever the file's size, so that a caller can
// build what comes next in the same memory (srmodule builds its table there
// once the deck is parsed, touching no fresh memory for the deck).
recordio::Result<std::string> read_deck_text(const std::string& path, std::size_t room_at_least = 0);

// The deck in `text`, or the first fault found, as one line naming the
// record's line in the file (see above).
recordio::Result<InputDeck> parse_input_deck(std::string_view text);

// The table name that record 3 of `text` gives, checked as parse_input_deck
// checks it, and read even when a later record is bad: srmodule removes a
// table of that name left by an earlier run before it refuses such a deck,
// so that the caller cannot take the stale table for this deck's answer.
//
// The name must be a plain file name of the current folder, so that the
// module never writes or removes anything elsewhere: no / or \, no drive
// ("C:table"), not "." or "..", no control characters.
//   "Helium in Gold"  -> Helium in Gold
//   "../SR.IN"        -> failure: SR.IN line 3 (table file name): the
//                        table's file name must be a file of this folder
//                        (no / \ .. or drive), found "../SR.IN"
recordio::Result<std::string> table_name_in(std::string_view text);

// One number item of a deck, as parse_input_deck reads it: what
// std::from_chars reads of the whole item, after a leading '+' is dropped
// and with D or d taken for E; nothing when that is not a number.
//   "4999.0000" -> 4999     "+1.5D3" -> 1500     "-0" -> -0.0
//   "1.5e"      -> nothing  "0x10"   -> nothing  "inf" -> infinity
std::optional<double> deck_real(std::string_view item);

// The grid for an E-min/E-max record: E-min, the points 1, 1.1, ... 9 times a
// power of ten strictly between, and E-max, rising; it stops growing after
// kMaxListedEnergies + 1 points, which parse_input_deck refuses. Ends for
// every 0 < E-min <= E-max, the smallest subnormal numbers included. Example:
// energy_grid(10, 20) = {10, 11, 12, 13, 14, 15, 16, 17, 18, 20}.
std::vector<double> energy_grid(double e_min, double e_max);

}  // namespace velmor::stopping

#endif  // VELMOR_STOPPING_INPUT_DECK_H_
