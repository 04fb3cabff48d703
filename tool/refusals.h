// What the tool refuses to compute with, and the reason it gives in plain
// English (one line, without the "velmor: " that the driver puts before
// it). Each check gives no reason for what it accepts.
//
// Energies: the projectile and the exit energy are numbers of keV, finite
// and 0 or more (-0 counts as 0). An exit energy above the projectile energy
// is accepted (nothing to integrate: thickness 0), so is an exit energy
// equal to it.
//   refused_energies({5000, -5, 1}) -> "the exit energy -5 keV is below 0; ..."
//
// The table name of the deck: a plain file name. SRModule.exe writes its
// table in its own folder, where the tool removes the table of an earlier
// run before every batch; a name with a folder or a drive in it would make
// that removal, and the table's reading, reach a file elsewhere (the name
// "..\SR.IN" is the user's own deck).
//
// A table row: one whose energy is not a finite number, and one above 0 keV
// whose total stopping (electronic + nuclear, as the row step stores it) is
// not a positive finite number, cannot give a thickness. A row at 0 keV or
// below adds no thickness, so its stopping is never refused.
#ifndef VELMOR_TOOL_REFUSALS_H_
#define VELMOR_TOOL_REFUSALS_H_

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tool/beam.h"
#include "tool/integration.h"

namespace velmor {

std::optional<std::string> refused_energies(const Beam& beam);

std::optional<std::string> refused_table_name(std::string_view table_name);

// The row that is number `run_row` of the run (counted from 1, as in the
// run log's first field), read from the table `table_name` with `energy`,
// `electronic` and `nuclear`, whose total stopping as stored is `stopping`.
//   refused_row("Hydrogen in Gold", 3, 4998, 0, 0, 0)
//   -> "the stopping table \"Hydrogen in Gold\" gives a total stopping of 0
//       (electronic 0 + nuclear 0) at 4998 keV, row 3 of the run; ..."
// Every row of every table passes here: the test is inline and nothing is
// built for a row that is accepted. describe_refused_row gives the reason
// for a row that refused_row refuses, and is called for nothing else.
std::optional<std::string> describe_refused_row(std::string_view table_name, std::int32_t run_row, float energy,
                                                float electronic, float nuclear, float stopping);
inline std::optional<std::string> refused_row(std::string_view table_name, std::int32_t run_row, float energy,
                                              float electronic, float nuclear, float stopping) {
  if (std::isfinite(energy) && (!row_adds_thickness(energy) || stopping_divides_a_step(stopping))) [[likely]] {
    return std::nullopt;
  }
  return describe_refused_row(table_name, run_row, energy, electronic, nuclear, stopping);
}

// The same row once its step is added: a total stopping so small that the
// thickness leaves the numbers single precision holds (above about 3.4E+38
// micrometres) cannot give a thickness either.
//   refused_thickness("Hydrogen in Gold", 3, 4998, 1e-40f, +inf)
//   -> "the stopping table \"Hydrogen in Gold\" gives a total stopping of 1E-40 at
//       4998 keV, row 3 of the run, too small for a thickness: ..."
// The reason for a row that refused_thickness refuses; called for nothing else.
std::optional<std::string> describe_refused_thickness(std::string_view table_name, std::int32_t run_row,
                                                      float energy, float stopping);
inline std::optional<std::string> refused_thickness(std::string_view table_name, std::int32_t run_row,
                                                    float energy, float stopping, float thickness) {
  if (std::isfinite(thickness)) [[likely]] return std::nullopt;
  return describe_refused_thickness(table_name, run_row, energy, stopping);
}

}  // namespace velmor

#endif  // VELMOR_TOOL_REFUSALS_H_
