// The stand-in module's deck reader over any SR.IN: the input is the deck's
// text.
//
// Beyond the sanitizers' checks, what srmodule relies on: a deck it accepts
// names a plain file of its own folder (the name record 3 gives, also by
// itself) and holds at most 1000 energies, each finite and not negative; a
// refusal is one line of bounded length; and the energy grid of any two
// numbers (the input's first 16 bytes, when they make 0 < E-min <= E-max)
// ends, rises and keeps its ends.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "check.h"
#include "stopping/input_deck.h"

namespace {

using velmor::fuzz::check;
using velmor::stopping::InputDeck;

void check_message(const std::string& message) {
  check(!message.empty() && message.size() <= 400 && message.find_first_of("\r\n") == std::string::npos,
        "a refusal is one line of at most 400 characters", message);
}

void check_grid(const std::uint8_t* data, std::size_t size) {
  if (size < 2 * sizeof(double)) return;
  double e_min, e_max;
  std::memcpy(&e_min, data, sizeof e_min);
  std::memcpy(&e_max, data + sizeof e_min, sizeof e_max);
  if (!(e_min > 0) || !(e_max >= e_min) || !std::isfinite(e_max)) return;
  const std::vector<double> grid = velmor::stopping::energy_grid(e_min, e_max);
  check(!grid.empty() && grid.front() == e_min, "the grid starts at E-min");
  check(grid.size() <= velmor::stopping::kMaxListedEnergies + 30, "the grid stops growing past 1000 points");
  for (std::size_t i = 1; i < grid.size(); ++i) {
    check(grid[i - 1] < grid[i] && grid[i] <= e_max, "the grid rises within its ends");
  }
  check(grid.size() > velmor::stopping::kMaxListedEnergies || grid.back() == e_max, "the grid ends at E-max");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto deck = velmor::stopping::parse_input_deck(text);
  const auto named = velmor::stopping::table_name_in(text);
  if (!named.ok()) check_message(named.error());
  if (!deck.ok()) {
    check_message(deck.error());
  } else {
    const InputDeck& d = deck.value();
    // The deck's table is the one record 3 names.
    check(named.ok() && named.value() == d.table_name, "record 3 alone names the deck's table", d.table_name);
    const std::string& name = d.table_name;
    check(!name.empty() && name.size() <= velmor::stopping::kMaxTableNameLength,
          "the name has 1 to 50 characters", name);
    const bool drive =
        name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
    check(name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos && !drive,
          "the table is a file of the module's folder", name);
    for (unsigned char c : name) check(c >= 0x20 && c != 0x7f, "the name has no control character", name);
    check(d.energies.size() <= velmor::stopping::kMaxListedEnergies, "at most 1000 energies");
    for (double e : d.energies) check(std::isfinite(e) && e >= 0, "energies are finite and not negative");
    check(!d.target.elements.empty() && d.target.elements.size() == d.element_names.size(),
          "every element has its name");
  }
  check_grid(data, size);
  return 0;
}
