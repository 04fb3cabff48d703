/*
 * Builds the English reasons for refused energies, table names and rows. The acceptance tests for
 * rows are inline in the header; the describe functions here only compose the text. Each number is
 * shown by to_chars in its shortest round-trip form, so the reason shows the value as it was read.
 */
#include "tool/refusals.h"

#include <charconv>
#include <cmath>

#include "recordio/fixed_text.h"
#include "tool/integration.h"

namespace velmor {

namespace {

using recordio::concat;

// The shortest text that reads back as `value`: "5000", "0.5", "-1e+30",
// "nan", "inf".
std::string shown(float value) {
  // 64 characters is far above the longest shortest form of a float, so to_chars never runs out of
  // room and end.ptr marks the text's end.
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

constexpr std::string_view kEnergiesAccepted = "; each energy is a finite number of keV, 0 or more";

std::optional<std::string> refused_energy(std::string_view which, float energy) {
  // NaN is tested first because it fails both the infinity test and the below-zero comparison.
  // Without this line a NaN energy would be accepted.
  if (std::isnan(energy)) return concat({which, " is not a number", kEnergiesAccepted});
  if (std::isinf(energy)) {
    return concat({which, " is infinite (", shown(energy), ")", kEnergiesAccepted});
  }
  if (energy < 0.0f) return concat({which, " ", shown(energy), " keV is below 0", kEnergiesAccepted});
  return std::nullopt;
}

}  // namespace

std::optional<std::string> refused_energies(const Beam& beam) {
  // The projectile energy is checked first: when both are refused, only its reason is given.
  if (auto reason = refused_energy("the projectile energy", beam.projectile_energy)) return reason;
  return refused_energy("the exit energy", beam.exit_energy);
}

std::optional<std::string> refused_table_name(std::string_view table_name) {
  // Backslash, slash and colon cover folder separators and a drive such as C:. An empty name holds
  // none of them and passes.
  if (table_name.find_first_of("\\/:") == std::string_view::npos) return std::nullopt;
  return concat({"the stopping table name \"", table_name,
                 "\" in SR.IN holds a folder or a drive; SRModule.exe writes its table in its "
                 "own folder, so give a plain file name there"});
}

// A row refused by refused_row: why.
std::optional<std::string> describe_refused_row(std::string_view table_name, std::int32_t run_row, float energy,
                                                float electronic, float nuclear, float stopping) {
  const std::string place = concat({"the stopping table \"", table_name, "\" gives "});
  const std::string row = std::to_string(run_row);
  // refused_row refuses a non-finite energy whatever its stopping, so this case comes first and
  // reports the energy alone.
  if (!std::isfinite(energy)) {
    return concat({place, "the energy ", shown(energy), " in row ", row,
                   " of the run; each row needs a finite energy in keV"});
  }
  // Electronic and nuclear are shown beside the sum, because the sum is the value as rounded to
  // float when stored.
  return concat({place, "a total stopping of ", shown(stopping), " (electronic ", shown(electronic),
                 " + nuclear ", shown(nuclear), ") at ", shown(energy), " keV, row ", row,
                 " of the run; a row above 0 keV needs a positive finite total stopping"});
}

// A row refused by refused_thickness: why.
std::optional<std::string> describe_refused_thickness(std::string_view table_name, std::int32_t run_row,
                                                      float energy, float stopping) {
  // The thickness is not shown: it is already beyond float range when this is called, so only the
  // stopping and the energy explain the row.
  return concat({"the stopping table \"", table_name, "\" gives a total stopping of ", shown(stopping),
                 " at ", shown(energy), " keV, row ", std::to_string(run_row),
                 " of the run, too small for a thickness: the sum leaves the numbers a thickness can hold"});
}

}  // namespace velmor
