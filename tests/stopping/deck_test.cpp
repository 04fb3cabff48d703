/*
 * Tests the parser of the tool's input deck. Each test builds deck text from replaceable records
 * with `deck()` and hands it to `parse_deck`. The result is either a `Deck` whose fields are
 * checked, or a `DeckError` whose message, and sometimes table name, is checked. `energy_grid` is
 * also called directly for the spacing of a range record. Error messages are compared byte for
 * byte, so any change to their wording or record numbering must be matched here.
 */
#include "stopping/deck.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace velmor::stopping {
namespace {

// The deck of SRIM's usual layout for He in Au; `unit` and `energy` replace
// records 13 and 15 (n = 1), `extra` follows.
std::string deck(const std::string& ion = "2   4.003", const std::string& target = "0    19.311    1",
                 const std::string& count = " 1 ", const std::string& elements = "79   \"Gold\"   1   196.967",
                 const std::string& unit = " 2", const std::string& energy = "   0       0   ",
                 const std::string& extra = "   5000.0000    \r\n   4999.0000    \r\n") {
  // Records are counted from 1 as laid out here: header 1, table name 3, ion 5, target 7, element
  // count 9, elements from 11, then the unit header, the unit code, the energy header and the
  // energy record. With two element records the unit code moves from 13 to 14, as the compound
  // case in the bad-deck table expects.
  return "---Stopping/Range Input Data (Number-format: Period = Decimal Point)\r\n"
         "---Output File Name\r\n\"Helium in Gold\"\r\n---Ion(Z), Ion Mass(u)\r\n" + ion +
         "\r\n---Target Data: (Solid=0,Gas=1), Density(g/cm3), Compound Corr.\r\n" + target +
         "\r\n---Number of Target Elements\r\n" + count +
         "\r\n---Target Elements: (Z), Target name, Stoich, Target Mass(u)\r\n" + elements +
         "\r\n---Output Stopping Units (1-8)\r\n" + unit + "\r\n---Ion Energy : E-Min(keV), E-Max(keV)\r\n" +
         energy + "\r\n" + extra;
}

TEST(Deck, ReadsTheToolsDeck) {
  // The default deck has an energy record of "0 0" followed by two listed energies.
  const auto parsed = parse_deck(deck());
  ASSERT_TRUE(std::holds_alternative<Deck>(parsed)) << std::get<DeckError>(parsed).message;
  const Deck& d = std::get<Deck>(parsed);
  EXPECT_EQ(d.table_name, "Helium in Gold");
  EXPECT_EQ(d.ion.z, 2);
  EXPECT_DOUBLE_EQ(d.ion.mass_u, 4.003);
  EXPECT_EQ(d.target_type, 0);
  EXPECT_DOUBLE_EQ(d.target.density_g_cm3, 19.311);
  ASSERT_EQ(d.target.elements.size(), 1u);
  EXPECT_EQ(d.target.elements[0].z, 79);
  EXPECT_EQ(d.element_names[0], "Gold");
  EXPECT_EQ(d.unit_code, 2);
  // Listed energies come back in the order written (5000 then 4999), not sorted.
  EXPECT_EQ(d.energies, (std::vector<double>{5000.0, 4999.0}));
}

TEST(Deck, ARefusedDeckNamesItsTableOnlyWhenRecordThreeWasGood) {
  // srmodule removes a table of that name, so the caller cannot take a table
  // of an earlier run for this deck's answer.
  const auto bad_ion = parse_deck(deck("93   235.0"));
  ASSERT_TRUE(std::holds_alternative<DeckError>(bad_ion));
  EXPECT_EQ(std::get<DeckError>(bad_ion).table_name, "Helium in Gold");

  std::string long_name = deck();
  // 14 is the length of "Helium in Gold"; the 51 x's stay inside the quotes, so record 3 itself is
  // refused and no table name is reported.
  long_name.replace(long_name.find("Helium in Gold"), 14, std::string(51, 'x'));
  const auto bad_name = parse_deck(long_name);
  ASSERT_TRUE(std::holds_alternative<DeckError>(bad_name));
  EXPECT_EQ(std::get<DeckError>(bad_name).table_name, "");
}

TEST(Deck, ToleratesLfEndsBlankRecordsCommasAndApostrophes) {
  std::string text = deck("2,4.003", "0 19.311 1", " 1 ", "79, 'Gold', 1, 196.967");
  // Removes every carriage return, so each record ends in a bare LF.
  std::erase(text, '\r');
  // Puts a blank and a whitespace-only record before record 2; the name must still be found.
  text.insert(text.find("---Output File Name"), "\n   \n");  // blank records are passed over
  const auto parsed = parse_deck(text);
  ASSERT_TRUE(std::holds_alternative<Deck>(parsed)) << std::get<DeckError>(parsed).message;
  EXPECT_EQ(std::get<Deck>(parsed).element_names[0], "Gold");
  EXPECT_EQ(std::get<Deck>(parsed).energies.size(), 2u);
}

TEST(Deck, RangeRecordGivesARisingGrid) {
  // The energy record "10 20" with nothing after it makes a grid. The expected grid steps by 1
  // from 10 to 18 and then ends on E-max, 20, with no 19.
  const auto parsed = parse_deck(deck("2 4.003", "0 19.311 1", "1", "79 Gold 1 196.967", "2", " 10    20", ""));
  ASSERT_TRUE(std::holds_alternative<Deck>(parsed)) << std::get<DeckError>(parsed).message;
  EXPECT_EQ(std::get<Deck>(parsed).energies,
            (std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 20}));
  // Equal ends give a single point, and a span of three decades still stays under 100 points.
  EXPECT_EQ(energy_grid(5, 5), std::vector<double>{5});
  EXPECT_LT(energy_grid(10, 10000).size(), 100u);
}

TEST(Deck, ZeroRecordWithoutEnergiesGivesNoRows) {
  // "0 0" with no list after it is accepted and yields an empty energy list, not an error.
  const auto parsed = parse_deck(deck("2 4.003", "0 19.311 1", "1", "79 Gold 1 196.967", "2", "0 0", ""));
  ASSERT_TRUE(std::holds_alternative<Deck>(parsed));
  EXPECT_TRUE(std::get<Deck>(parsed).energies.empty());
}

// Gives n distinct, falling energies (5000, 4999, ...), one per record, in the same layout as the
// default list.
std::string many_energies(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "   " + std::to_string(5000 - i) + ".0000    \r\n";
  return s;
}

struct BadDeck {
  const char* what;
  std::string text;
  const char* message;
};

TEST(Deck, RefusesBadDecksWithAClearMessage) {
  const std::string ok_elem = "79   \"Gold\"   1   196.967";
  // Each case sets the earlier records to valid values, so the message names only the record at
  // fault. The cut-short deck stops before the unit header, and the message names record 13, the
  // unit code, as the one not reached.
  const BadDeck cases[] = {
      {"ion Z 0", deck("0 4.003"), "SR.IN line 5 (ion): the ion's atomic number must be 1 to 92, found 0"},
      {"ion Z 93", deck("93 300"), "SR.IN line 5 (ion): the ion's atomic number must be 1 to 92, found 93"},
      {"ion mass zero", deck("2 0"), "SR.IN line 5 (ion): the ion's mass must be above zero, found 0"},
      {"ion mass text", deck("2 heavy"), "SR.IN line 5 (ion): the ion's mass must be a number, found \"heavy\""},
      {"ion mass missing", deck("2"), "SR.IN line 5 (ion): missing the ion's mass"},
      {"negative density", deck("2 4.003", "0 -19.3 1"),
       "SR.IN line 7 (target type, density, compound correction): the density must be above zero, found -19.3"},
      {"target type 2", deck("2 4.003", "2 19.3 1"),
       "SR.IN line 7 (target type, density, compound correction): the target type (0 solid, 1 gas) must be 0 to 1, found 2"},
      {"zero elements", deck("2 4.003", "0 19.3 1", "0"),
       "SR.IN line 9 (number of target elements): the number of target elements must be 1 to 92, found 0"},
      {"element Z 95", deck("2 4.003", "0 19.3 1", "1", "95 X 1 240"),
       "SR.IN line 11 (target element): the element's atomic number must be 1 to 92, found 95"},
      {"zero stoichiometry", deck("2 4.003", "0 19.3 1", "1", "79 Gold 0 196.967"),
       "SR.IN line 11 (target element): the stoichiometry must be above zero, found 0"},
      {"element mass negative", deck("2 4.003", "0 19.3 1", "1", "79 Gold 1 -1"),
       "SR.IN line 11 (target element): the element's mass must be above zero, found -1"},
      {"unit 9", deck("2 4.003", "0 19.3 1", "1", ok_elem, "9"),
       "SR.IN line 13 (stopping unit code): the stopping unit code must be 1 to 8, found 9"},
      {"reduced units for a compound",
       deck("1 1.008", "0 1.0 1", "2", "1 H 2 1.008\r\n8 O 1 15.999", "8"),
       "SR.IN line 14 (stopping unit code): reduced (LSS) units (code 8) need a target of one element"},
      {"negative listed energy", deck("2 4.003", "0 19.3 1", "1", ok_elem, "2", "0 0", "   -5.0    \r\n"),
       "SR.IN line 16 (energy list): the energy must not be negative, found -5.0"},
      {"1001 energies", deck("2 4.003", "0 19.3 1", "1", ok_elem, "2", "0 0", many_energies(1001)),
       "SR.IN lists 1001 energies; at most 1000 are allowed"},
      {"E-max below E-min", deck("2 4.003", "0 19.3 1", "1", ok_elem, "2", "100 10", ""),
       "SR.IN line 15 (energy record): E-min and E-max must satisfy 0 < E-min <= E-max (or be 0 0 before a list)"},
      {"deck cut short", deck().substr(0, deck().find("---Output Stopping")),
       "SR.IN ends before record 13 (stopping unit code); blank records are not counted"},
      {"empty file", "", "SR.IN ends before record 3 (table file name); blank records are not counted"},
  };
  // SCOPED_TRACE labels any failure with the case's `what`, since all cases run in one test.
  for (const BadDeck& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = parse_deck(c.text);
    // ASSERT so that `std::get` below is never reached on a `Deck`.
    ASSERT_TRUE(std::holds_alternative<DeckError>(parsed));
    EXPECT_EQ(std::get<DeckError>(parsed).message, c.message);
  }
}

// 1000 is the largest accepted list; the 1001 case in the bad-deck table is the other side of this
// bound.
TEST(Deck, ExactlyAThousandEnergiesAreAccepted) {
  const auto parsed = parse_deck(deck("2 4.003", "0 19.3 1", "1", "79 Gold 1 196.967", "2", "0 0", many_energies(1000)));
  ASSERT_TRUE(std::holds_alternative<Deck>(parsed));
  EXPECT_EQ(std::get<Deck>(parsed).energies.size(), 1000u);
}

TEST(Deck, TableNameLongerThanTheToolKeepsIsRefused) {
  std::string text = deck();
  const std::size_t at = text.find("\"Helium in Gold\"");
  // The +16 skips the name and both its quotes, so the 51 x's stand unquoted, unlike the quoted
  // replacement in the earlier test.
  text = text.substr(0, at) + std::string(51, 'x') + text.substr(at + 16);
  const auto parsed = parse_deck(text);
  ASSERT_TRUE(std::holds_alternative<DeckError>(parsed));
  EXPECT_NE(std::get<DeckError>(parsed).message.find("keeps only 50"), std::string::npos);
}

}  // namespace
}  // namespace velmor::stopping
