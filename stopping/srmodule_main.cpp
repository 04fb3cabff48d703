// srmodule: the stand-in for SRIM's stopping-power module. Reads SR.IN in the
// current folder and writes the stopping table named by its third record
// there. A bad deck gives a message on standard error, exit status 1 and no
// table: a table of the same name left by an earlier run is removed, so that
// the caller's open of the table fails instead of reading stale rows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>

#include "stopping/deck.h"
#include "stopping/table_writer.h"

namespace {

int refuse(const std::string& why, const std::string& table_name) {
  std::error_code ignored;
  if (!table_name.empty() && std::filesystem::is_regular_file(table_name, ignored)) {
    std::filesystem::remove(table_name, ignored);
  }
  std::fprintf(stderr, "srmodule: %s\nsrmodule: no stopping table written\n", why.c_str());
  return 1;
}

}  // namespace

int main() {
  using namespace velmor::stopping;
  std::variant<Deck, DeckError> parsed = read_deck_file("SR.IN");
  if (const DeckError* e = std::get_if<DeckError>(&parsed)) {
    return refuse(e->message, e->table_name);
  }
  const Deck& deck = std::get<Deck>(parsed);
  std::string table, error;
  if (!format_table(deck, table, error) || !write_file_atomically(deck.table_name, table, error)) {
    return refuse(error, deck.table_name);
  }
  return 0;
}
