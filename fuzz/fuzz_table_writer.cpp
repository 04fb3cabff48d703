// The stand-in module's table writer over any deck it may be given: the
// input chooses an ion, a target of up to five elements, a unit code and the
// energies (a few arbitrary ones, or a falling list of equal steps as the
// tool writes, which takes the interpolating path), every value within what
// the deck reader accepts, however extreme (a mass of 1E-300 u, 1E+300 keV).
//
// Beyond the sanitizers' checks, what the caller relies on: a table has four
// leading records and one row per energy, every record ending in CR LF,
// every row three finite numbers, the energy as listed and the stopping not
// negative; or, when the model cannot give a row, a one-line refusal.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check.h"
#include "stopping/table_writer.h"

namespace {

using velmor::fuzz::check;
using velmor::stopping::InputDeck;

// A finite value above zero, or nothing.
bool positive(FuzzedDataProvider& in, double& value) {
  value = std::fabs(in.ConsumeFloatingPoint<double>());
  return std::isfinite(value) && value > 0;
}

bool make_deck(FuzzedDataProvider& in, InputDeck& d) {
  d.table_name = "fuzzed table";
  d.ion.z = in.ConsumeIntegralInRange(1, 92);
  if (!positive(in, d.ion.mass_u)) return false;
  d.target_type = in.ConsumeIntegralInRange(0, 1);
  if (!positive(in, d.target.density_g_cm3) || !positive(in, d.target.compound_correction)) return false;
  const int elements = in.ConsumeIntegralInRange(1, 5);
  for (int i = 0; i < elements; ++i) {
    velmor::stopping::TargetElement e;
    e.z = in.ConsumeIntegralInRange(1, 92);
    if (!positive(in, e.stoich) || !positive(in, e.mass_u)) return false;
    d.target.elements.push_back(e);
    d.element_names.push_back(in.ConsumeRandomLengthString(60));
  }
  d.unit_code = in.ConsumeIntegralInRange(1, 8);
  if (in.ConsumeBool()) {
    // The tool's list: from the beam energy down in equal steps.
    double top = 0, step = 0;
    if (!positive(in, top) || !positive(in, step)) return false;
    const int count = in.ConsumeIntegralInRange(1, 1000);
    for (int i = 0; i < count; ++i) {
      const double e = top - step * i;
      d.energies.push_back(e > 0 ? e : 0);
    }
  } else {
    const int count = in.ConsumeIntegralInRange(0, 16);
    for (int i = 0; i < count; ++i) {
      const double e = std::fabs(in.ConsumeFloatingPoint<double>());
      d.energies.push_back(std::isfinite(e) ? e : 0);
    }
  }
  return true;
}

void check_table(const InputDeck& d, const std::string& table) {
  std::size_t start = 0;
  std::size_t record = 0;
  while (start < table.size()) {
    const std::size_t end = table.find("\r\n", start);
    check(end != std::string::npos, "every record ends with CR LF");
    const std::string line = table.substr(start, end - start);
    check(line.find_first_of("\r\n") == std::string::npos, "no CR or LF inside a record", line);
    if (record < 4) {
      check(line.find_first_not_of(' ') != std::string::npos, "a leading record holds an item");
    } else {
      const std::size_t row = record - 4;
      check(row < d.energies.size(), "one row per energy");
      char* after = nullptr;
      const double energy = std::strtod(line.c_str(), &after);
      const double electronic = std::strtod(after, &after);
      const double nuclear = std::strtod(after, &after);
      check(*after == '\0' && std::isfinite(energy) && std::isfinite(electronic) && std::isfinite(nuclear),
            "a row is three finite numbers", line);
      check(electronic >= 0 && nuclear >= 0, "the stopping is not negative", line);
      check(energy <= 0 || electronic + nuclear > 0, "above 0 keV the stopping is above zero", line);
      const double listed = d.energies[row];
      check(energy == listed || std::fabs(energy - listed) <= 6e-8 * listed,
            "the row's energy is the listed one to eight digits", line);
    }
    ++record;
    start = end + 2;
  }
  check(record == 4 + d.energies.size(), "four leading records and one row per energy");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  InputDeck deck;
  if (!make_deck(in, deck)) return 0;
  std::string table;
  const recordio::Status formatted = velmor::stopping::format_table(deck, table);
  if (formatted.ok()) {
    check_table(deck, table);
  } else {
    check(!formatted.error().empty() && formatted.error().find_first_of("\r\n") == std::string::npos,
          "a refusal is one line", formatted.error());
  }
  return 0;
}
