// srmodule: the stand-in for SRIM's stopping-power module. Reads SR.IN in the
// current folder and writes the stopping table named by its third record
// there. A bad deck gives a message on standard error, exit status 1 and no
// table.
#include <cstdio>
#include <string>
#include <variant>

#include "stopping/deck.h"
#include "stopping/table_writer.h"

int main() {
  using namespace velmor::stopping;
  std::variant<Deck, DeckError> parsed = read_deck_file("SR.IN");
  if (const DeckError* e = std::get_if<DeckError>(&parsed)) {
    std::fprintf(stderr, "srmodule: %s\nsrmodule: no stopping table written\n", e->message.c_str());
    return 1;
  }
  const Deck& deck = std::get<Deck>(parsed);
  std::string table, error;
  if (!format_table(deck, table, error) || !write_file_atomically(deck.table_name, table, error)) {
    std::fprintf(stderr, "srmodule: %s\nsrmodule: no stopping table written\n", error.c_str());
    return 1;
  }
  return 0;
}
