// srmodule: the stand-in for SRIM's stopping-power module. Reads SR.IN in the
// current folder and writes the stopping table named by its third record
// there, and nowhere else: a name with a folder part or a drive is refused.
//
// A deck it refuses, or a table it cannot tabulate or write, gives a message
// on standard error, exit status 1 and no table: a table of the same name
// left by an earlier run is removed first, so that the caller's open of the
// table fails instead of reading stale rows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "recordio/result.h"
#include "stopping/input_deck.h"
#include "stopping/table_writer.h"

namespace {

using recordio::Result;
using recordio::Status;

int refuse(const std::string& why) {
  std::fprintf(stderr, "srmodule: %s\nsrmodule: no stopping table written\n", why.c_str());
  return 1;
}

// Only a plain file goes: a folder of that name is the user's, not a table.
void remove_earlier_table(const std::string& name) {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(name, ignored)) std::filesystem::remove(name, ignored);
}

}  // namespace

int main() {
  using namespace velmor::stopping;
  Result<std::string> text = read_deck_text("SR.IN", table_room(kMaxListedEnergies));
  if (!text.ok()) return refuse(text.error());

  const Result<std::string> table_name = table_name_in(text.value());
  if (table_name.ok()) remove_earlier_table(table_name.value());

  const Result<InputDeck> deck = parse_input_deck(text.value());
  if (!deck.ok()) return refuse(deck.error());
  // The deck is parsed: its text's memory takes the table, so that the deck
  // costs no memory of its own to a run.
  std::string table = std::move(text).value();
  if (const Status formatted = format_table(deck.value(), table); !formatted.ok()) {
    return refuse(formatted.error());
  }
  if (const Status written = write_file_atomically(deck.value().table_name, table); !written.ok()) {
    return refuse(written.error());
  }
  return 0;
}
