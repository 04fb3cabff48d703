// The run log as velmor-plot reads it: one 73-character record per
// integrated row, in the order of integration, written with the field format
// "(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )":
//
//   columns  1-8   the row number in the run, 1, 2, 3, ... without a gap
//   columns  9-13  the row number within its batch (read, not used)
//   columns 14-31  the row's energy in keV, e.g. "5000."
//   columns 32-34  blanks
//   columns 35-52  the total stopping at that energy, keV per micrometre
//   columns 53-55  blanks
//   columns 56-73  the thickness in micrometres after the row's 1 keV step
//
//   "       1    1             5000.             100.0000               0.0100"
//
// Records end with CR LF as velmor writes them; LF alone and a last record
// without its end are read too (a log copied through an editor). Nothing
// else is let through: a picture drawn from a misread log would look as
// trustworthy as a right one.
#ifndef VELMOR_PLOT_RUN_LOG_H_
#define VELMOR_PLOT_RUN_LOG_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmor_plot {

struct LogRow {
  std::int64_t row_number = 0;
  double energy_kev = 0;
  double stopping_kev_per_um = 0;
  double thickness_um = 0;  // after this row's step
};

struct LogReading {
  bool ok = false;
  std::vector<LogRow> rows;  // every record when ok; empty otherwise
  // When not ok: what is wrong, naming the line (counted from 1) where the
  // fault is in a record, e.g.
  //   line 7: the thickness (columns 56-73) is "+Infinity", not a finite number
  std::string problem;
};

// Reads the records of a whole run log held in `text`. Failure cases, each
// with its problem and no rows:
//  - no record at all (an empty file): "the log holds no rows";
//  - a record that is not 73 characters long (a blank line is one);
//  - a blank separator column that holds something else;
//  - a field that is blank, not a number, all asterisks (its value did not
//    fit the field: an energy of 10^16 keV, a stopping or thickness of
//    10^13), or a number that is not finite ("+Infinity" after a row with
//    zero stopping, "NaN");
//  - a row number other than the one expected: a log of one run counts its
//    rows 1, 2, 3, ... (two logs pasted together are refused, not drawn as
//    a foil whose depth jumps back to zero).
// Negative values are read as they stand: the picture shows what the log
// holds.
LogReading read_run_log(std::string_view text);

}  // namespace velmor_plot

#endif  // VELMOR_PLOT_RUN_LOG_H_
