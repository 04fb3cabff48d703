/*
 * Checks the SR.IN reader from the file's bytes to the parsed deck. read_deck_text gives the
 * file's bytes up to one past kMaxDeckBytes, table_name_in takes only record 3, and
 * parse_input_deck turns the whole text into an InputDeck or one error message. energy_grid builds
 * the energies from an E-min/E-max record, and deck_real reads a single number item. Most tests
 * start from deck(), a well-formed He-in-Au deck, change one record, and compare the result or the
 * exact message word for word. Messages give "line N" counting every line, blank ones included,
 * while "record N" counts only non-blank ones.
 */
#include "stopping/input_deck.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace velmor::stopping {
namespace {

// The deck of SRIM's usual layout for He in Au; `unit` and `energy` replace
// records 13 and 15 (n = 1), `extra` follows.
std::string deck(const std::string& ion = "2   4.003", const std::string& target = "0    19.311    1",
                 const std::string& count = " 1 ",
                 const std::string& elements = "79   \"Gold\"   1   196.967", const std::string& unit = " 2",
                 const std::string& energy = "   0       0   ",
                 const std::string& extra = "   5000.0000    \r\n   4999.0000    \r\n") {
  return "---Stopping/Range Input Data (Number-format: Period = Decimal Point)\r\n"
         "---Output File Name\r\n\"Helium in Gold\"\r\n---Ion(Z), Ion Mass(u)\r\n" +
         ion + "\r\n---Target Data: (Solid=0,Gas=1), Density(g/cm3), Compound Corr.\r\n" + target +
         "\r\n---Number of Target Elements\r\n" + count +
         "\r\n---Target Elements: (Z), Target name, Stoich, Target Mass(u)\r\n" + elements +
         "\r\n---Output Stopping Units (1-8)\r\n" + unit + "\r\n---Ion Energy : E-Min(keV), E-Max(keV)\r\n" +
         energy + "\r\n" + extra;
}

// The energy record is 0 0 by default, so the energies come from the two listed records of
// `extra`, kept in their own falling order.
TEST(InputDeck, ReadsTheToolsDeck) {
  const auto parsed = parse_input_deck(deck());
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const InputDeck& d = parsed.value();
  EXPECT_EQ(d.table_name, "Helium in Gold");
  EXPECT_EQ(d.ion.z, 2);
  EXPECT_DOUBLE_EQ(d.ion.mass_u, 4.003);
  EXPECT_EQ(d.target_type, 0);
  EXPECT_DOUBLE_EQ(d.target.density_g_cm3, 19.311);
  ASSERT_EQ(d.target.elements.size(), 1u);
  EXPECT_EQ(d.target.elements[0].z, 79);
  EXPECT_EQ(d.element_names[0], "Gold");
  EXPECT_EQ(d.unit_code, 2);
  EXPECT_EQ(d.energies, (std::vector<double>{5000.0, 4999.0}));
}

TEST(InputDeck, RecordThreeNamesTheTableEvenWhenALaterRecordIsBad) {
  // srmodule removes a table of that name, so the caller cannot take a table
  // of an earlier run for this deck's answer.
  const std::string bad_ion = deck("93   235.0");
  // Z 93 is out of range, so the full parse fails, yet table_name_in reads record 3 alone and
  // still yields the name.
  ASSERT_FALSE(parse_input_deck(bad_ion).ok());
  const auto named = table_name_in(bad_ion);
  ASSERT_TRUE(named.ok()) << named.error();
  EXPECT_EQ(named.value(), "Helium in Gold");

  std::string long_name = deck();
  // "Helium in Gold" is 14 characters; 51 x's inside the same quotes are one more than the 50 a
  // name may hold.
  long_name.replace(long_name.find("Helium in Gold"), 14, std::string(51, 'x'));
  EXPECT_FALSE(table_name_in(long_name).ok());
  // Two records and no record 3 give no name.
  EXPECT_FALSE(table_name_in("one\ntwo\n").ok());
}

TEST(InputDeck, ToleratesLfEndsBlankRecordsCommasAndApostrophes) {
  std::string text = deck("2,4.003", "0 19.311 1", " 1 ", "79, 'Gold', 1, 196.967");
  // Removing every CR leaves the records with LF-only ends.
  std::erase(text, '\r');
  // An empty record and a record of spaces go in before the second header, and record 3 is still
  // taken as the name.
  text.insert(text.find("---Output File Name"), "\n   \n");  // blank records are passed over
  const auto parsed = parse_input_deck(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed.value().element_names[0], "Gold");
  EXPECT_EQ(parsed.value().energies.size(), 2u);
}

TEST(InputDeck, RangeRecordGivesARisingGrid) {
  const auto parsed =
      parse_input_deck(deck("2 4.003", "0 19.311 1", "1", "79 Gold 1 196.967", "2", " 10    20", ""));
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // With an empty `extra` the grid takes the list's place; it starts at E-min and ends exactly on
  // E-max, so here the last step runs from 18 to 20 rather than by 1.
  EXPECT_EQ(parsed.value().energies, (std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 20}));
  // Equal ends give a single energy, and three decades stay under 100 points.
  EXPECT_EQ(energy_grid(5, 5), std::vector<double>{5});
  EXPECT_LT(energy_grid(10, 10000).size(), 100u);
}

// A "0 0" record with no list after it is accepted and leaves the energies empty.
TEST(InputDeck, ZeroRecordWithoutEnergiesGivesNoRows) {
  const auto parsed =
      parse_input_deck(deck("2 4.003", "0 19.311 1", "1", "79 Gold 1 196.967", "2", "0 0", ""));
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_TRUE(parsed.value().energies.empty());
}

// An element record split into its items: quotes (a doubled one stands for
// one, an open one runs to the record's end), separators, D exponents, and
// the items after the fourth left unread.
TEST(InputDeck, SplitsAnElementRecordIntoItsItems) {
  // Worked cases: in "79 'open 1 196.967" the open quote takes the rest of the record as the name,
  // leaving no stoichiometry. In "79 'a'' 1 196.967" the doubled quote is one quote inside the
  // name, so the quote stays open and the same message follows.
  const struct {
    const char* record;
    const char* name;  // nullptr: the deck is refused with `message`
    double stoich, mass;
    const char* message;
  } cases[] = {
      {"79   \"Gold\"   1   196.967", "Gold", 1, 196.967, nullptr},
      {"79\tGold\t1\t196.967", "Gold", 1, 196.967, nullptr},
      {"79,,Gold, ,1,,196.967", "Gold", 1, 196.967, nullptr},
      {"79 \"Au\"1 196.967", "Au", 1, 196.967, nullptr},
      {"79 Go\"ld 1 196.967", "Go\"ld", 1, 196.967, nullptr},
      {"79 '' 1 196.967", "", 1, 196.967, nullptr},
      {"79 'Ox''y' 2d0 +1.5D+2", "Ox'y", 2, 150, nullptr},
      {"79 \"say \"\"hi\"\"\" 1 2", "say \"hi\"", 1, 2, nullptr},
      {"79 'a''' '1' '196.967'", "a'", 1, 196.967, nullptr},
      {"79 'a name longer than sixteen, with ''two'' quotes' 3e0 4",
       "a name longer than sixteen, with 'two' quotes", 3, 4, nullptr},
      {"79 Gold 1 196.967 junk \"never closed", "Gold", 1, 196.967, nullptr},
      {"79 'open 1 196.967", nullptr, 0, 0, "SR.IN line 11 (target element): missing the stoichiometry"},
      {"79 'a'' 1 196.967", nullptr, 0, 0, "SR.IN line 11 (target element): missing the stoichiometry"},
      {"79 Gold 1 1.9e", nullptr, 0, 0,
       "SR.IN line 11 (target element): the element's mass must be a number, found \"1.9e\""},
      {"79 Gold 1 ++2", nullptr, 0, 0,
       "SR.IN line 11 (target element): the element's mass must be a number, found \"++2\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const auto parsed = parse_input_deck(deck("2 4.003", "0 19.311 1", "1", c.record));
    if (c.name == nullptr) {
      ASSERT_FALSE(parsed.ok());
      EXPECT_EQ(parsed.error(), c.message);
      continue;
    }
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // A closing quote ends the name even with no separator after it ("Au" before 1), and a quote
    // inside an unquoted item is kept as a character (Go"ld).
    EXPECT_EQ(parsed.value().element_names[0], c.name);
    EXPECT_EQ(parsed.value().target.elements[0].z, 79);
    EXPECT_DOUBLE_EQ(parsed.value().target.elements[0].stoich, c.stoich);
    EXPECT_DOUBLE_EQ(parsed.value().target.elements[0].mass_u, c.mass);
  }
}

// Gives n records in the tool's energy layout, counting down by 1 keV from 5000, so n = 2 gives
// 5000.0000 and 4999.0000.
std::string many_energies(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "   " + std::to_string(5000 - i) + ".0000    \r\n";
  return s;
}

// One refused deck: `what` labels the trace, and the error must equal `message` word for word.
struct BadDeck {
  const char* what;
  std::string text;
  const char* message;
};

TEST(InputDeck, RefusesBadDecksWithAClearMessage) {
  const std::string ok_elem = "79   \"Gold\"   1   196.967";
  const BadDeck cases[] = {
      {"ion Z 0", deck("0 4.003"), "SR.IN line 5 (ion): the ion's atomic number must be 1 to 92, found 0"},
      {"ion Z 93", deck("93 300"), "SR.IN line 5 (ion): the ion's atomic number must be 1 to 92, found 93"},
      {"ion mass zero", deck("2 0"), "SR.IN line 5 (ion): the ion's mass must be above zero, found 0"},
      {"ion mass text", deck("2 heavy"),
       "SR.IN line 5 (ion): the ion's mass must be a number, found \"heavy\""},
      {"ion mass missing", deck("2"), "SR.IN line 5 (ion): missing the ion's mass"},
      {"negative density", deck("2 4.003", "0 -19.3 1"),
       "SR.IN line 7 (target type, density, compound correction): the density must be above zero, found "
       "-19.3"},
      {"target type 2", deck("2 4.003", "2 19.3 1"),
       "SR.IN line 7 (target type, density, compound correction): the target type (0 solid, 1 gas) must be 0 "
       "to 1, found 2"},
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
      {"reduced units for a compound", deck("1 1.008", "0 1.0 1", "2", "1 H 2 1.008\r\n8 O 1 15.999", "8"),
       "SR.IN line 14 (stopping unit code): reduced (LSS) units (code 8) need a target of one element"},
      {"negative listed energy", deck("2 4.003", "0 19.3 1", "1", ok_elem, "2", "0 0", "   -5.0    \r\n"),
       "SR.IN line 16 (energy list): the energy must not be negative, found -5.0"},
      {"1001 energies", deck("2 4.003", "0 19.3 1", "1", ok_elem, "2", "0 0", many_energies(1001)),
       "SR.IN lists 1001 energies; at most 1000 are allowed"},
      // Too many energies is told before a bad one among them, and blank
      // records between them are not counted.
      {"1001 energies, the second bad",
       deck("2 4.003", "0 19.3 1", "1", ok_elem, "2", "0 0", "   1.0\r\n  x\r\n \r\n" + many_energies(999)),
       "SR.IN lists 1001 energies; at most 1000 are allowed"},
      {"1000 energies, the last bad",
       deck("2 4.003", "0 19.3 1", "1", ok_elem, "2", "0 0", many_energies(999) + "\r\n\r\n  1e999\r\n"),
       "SR.IN line 1017 (energy list): the energy must be a number, found \"1e999\""},
      {"E-max below E-min", deck("2 4.003", "0 19.3 1", "1", ok_elem, "2", "100 10", ""),
       "SR.IN line 15 (energy record): E-min and E-max must satisfy 0 < E-min <= E-max (or be 0 0 before a "
       "list)"},
      {"deck cut short", deck().substr(0, deck().find("---Output Stopping")),
       "SR.IN ends before record 13 (stopping unit code); blank records are not counted"},
      {"empty file", "", "SR.IN ends before record 3 (table file name); blank records are not counted"},
  };
  // Every case must be refused with its exact message.
  for (const BadDeck& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = parse_input_deck(c.text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(), c.message);
  }
}

// The bound is inclusive: 1000 listed energies pass, while 1001 are refused above.
TEST(InputDeck, ExactlyAThousandEnergiesAreAccepted) {
  const auto parsed = parse_input_deck(
      deck("2 4.003", "0 19.3 1", "1", "79 Gold 1 196.967", "2", "0 0", many_energies(1000)));
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed.value().energies.size(), 1000u);
}

TEST(InputDeck, TableNameLongerThanTheToolKeepsIsRefused) {
  std::string text = deck();
  const std::size_t at = text.find("\"Helium in Gold\"");
  // The quoted name with its two quotes is 16 characters; 51 bare x's take its place.
  text = text.substr(0, at) + std::string(51, 'x') + text.substr(at + 16);
  const auto parsed = parse_input_deck(text);
  ASSERT_FALSE(parsed.ok());
  EXPECT_NE(parsed.error().find("keeps only 50"), std::string::npos);
}

// The module writes and removes its table in its own folder only.
TEST(InputDeck, TheTableNameMustBeAFileOfTheModulesFolder) {
  const struct {
    const char* record;
    const char* shown;  // as the message shows it
  } refused[] = {
      {"\"../SR.IN\"", "\"../SR.IN\""},
      {"'..\\SR.IN'", "\"..\\SR.IN\""},
      {"\"SR Module/table\"", "\"SR Module/table\""},
      {"/tmp/table", "\"/tmp/table\""},
      {"C:table", "\"C:table\""},
      {"'d:\\table'", "\"d:\\table\""},
      {"..", "\"..\""},
      {".", "\".\""},
      {"\"SR.IN\x01x\"", "\"SR.IN?x\""},
  };
  // The message always shows the name in double quotes, whatever quote the record used, and shows
  // a control character as '?'.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.record);
    std::string text = deck();
    // 16 characters is the quoted name together with its quotes.
    text.replace(text.find("\"Helium in Gold\""), 16, c.record);
    const auto parsed = parse_input_deck(text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(),
              std::string("SR.IN line 3 (table file name): the table's file name must be a file of this "
                          "folder (no / \\ .. or drive), found ") +
                  c.shown);
    EXPECT_FALSE(table_name_in(text).ok());  // and no table of that name is removed
  }
  // A quote left open runs to the record's end, not into its CR LF.
  std::string open_quote = deck();
  open_quote.replace(open_quote.find("\"Helium in Gold\""), 16, "\"Helium in Gold");
  ASSERT_TRUE(table_name_in(open_quote).ok());
  EXPECT_EQ(table_name_in(open_quote).value(), "Helium in Gold");

  // Two dots inside a name, a colon between digits, a run of three dots and doubled quotes all
  // parse; of the dot forms, only the whole names ".." and "." are refused above.
  for (const char* accepted : {"a..b", "\"Helium in Gold\"", "1:2", "...x", "'name with ''quote'''"}) {
    SCOPED_TRACE(accepted);
    std::string text = deck();
    text.replace(text.find("\"Helium in Gold\""), 16, accepted);
    const auto parsed = parse_input_deck(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
  }
}

// Every grid ends, is rising and stays within its ends, from the smallest
// subnormal number to the largest double. The decade below 1E-323 is 0.
TEST(InputDeck, EnergyGridEndsForEveryRange) {
  // The largest finite double.
  constexpr double kLargest = 1.7976931348623157e308;
  const struct {
    double e_min, e_max;
  } ranges[] = {{5e-324, 5e-324}, {5e-324, 1e-323},  {9e-324, 2e-322},     {5e-324, kLargest},
                {1e-320, 1e-300}, {1e300, kLargest}, {kLargest, kLargest}, {1, 1e308}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(::testing::Message() << r.e_min << " to " << r.e_max);
    const std::vector<double> grid = energy_grid(r.e_min, r.e_max);
    ASSERT_FALSE(grid.empty());
    EXPECT_EQ(grid.front(), r.e_min);
    EXPECT_LE(grid.size(), kMaxListedEnergies + 30);  // one decade past the bound at most
    for (std::size_t i = 1; i < grid.size(); ++i) EXPECT_LT(grid[i - 1], grid[i]) << i;
    // A grid cut at the bound need not reach E-max, so only grids within the bound are held to end
    // on it.
    if (grid.size() <= kMaxListedEnergies) {
      EXPECT_EQ(grid.back(), r.e_max);
    }
  }
  // From the smallest subnormal to twice it there is no number in between, so the grid is just its
  // two ends.
  EXPECT_EQ(energy_grid(5e-324, 1e-323), (std::vector<double>{5e-324, 1e-323}));

  const auto subnormal =
      parse_input_deck(deck("2 4.003", "0 19.311 1", "1", "79 Gold 1 196.967", "2", "5e-324 1e-323", ""));
  ASSERT_TRUE(subnormal.ok()) << subnormal.error();
  EXPECT_EQ(subnormal.value().energies.size(), 2u);
  // 5e-324 to 1e308 spans about 631 decades, more than 1000 energies can cover, and this message
  // carries no line number.
  const auto too_wide =
      parse_input_deck(deck("2 4.003", "0 19.311 1", "1", "79 Gold 1 196.967", "2", "5e-324 1e308", ""));
  ASSERT_FALSE(too_wide.ok());
  EXPECT_EQ(too_wide.error(), "SR.IN: the range from E-min to E-max is too wide for 1000 energies");
}

// read_deck_text gives at most one byte more than a deck may have; that
// byte is the sign of a deck too large to read.
TEST(InputDeck, ADeckLargerThanTheBoundIsRefusedButItsCompleteRecordsNameTheTable) {
  // The deck followed by a megabyte of x's, cut to kMaxDeckBytes + 1 bytes as read_deck_text would
  // hand it over.
  const std::string oversize = deck() + std::string(kMaxDeckBytes, 'x');
  const auto parsed = parse_input_deck(oversize.substr(0, kMaxDeckBytes + 1));
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error(),
            "SR.IN is larger than 1 MB; a deck of 92 elements and 1000 energies needs far less");
  // Record 3 ends long before the cut, so its name is still given.
  const auto named = table_name_in(oversize.substr(0, kMaxDeckBytes + 1));
  ASSERT_TRUE(named.ok()) << named.error();
  EXPECT_EQ(named.value(), "Helium in Gold");

  // Record 3 runs on past the cut: its name is not known, so none is given.
  std::string cut_name = "head one\nhead two\n" + std::string(kMaxDeckBytes - 30, ' ') + "table";
  // Padding with x up to one past the bound leaves record 3 with no line end.
  cut_name.resize(kMaxDeckBytes + 1, 'x');
  EXPECT_FALSE(table_name_in(cut_name).ok());

  // A deck of exactly the bound is read as any other.
  std::string at_bound = deck();
  // Spaces and a CR LF after the last list record form a blank record that brings the text to
  // exactly the bound; blank records are passed over.
  at_bound += std::string(kMaxDeckBytes - at_bound.size() - 2, ' ') + "\r\n";
  ASSERT_EQ(at_bound.size(), kMaxDeckBytes);
  const auto read = parse_input_deck(at_bound);
  EXPECT_TRUE(read.ok()) << read.error();
}

// The file's bytes as they are, up to one byte past the bound, whatever
// the size against the pieces it is read in.
TEST(InputDeck, ReadsTheDeckFileByteForByteUpToOnePastTheBound) {
  const auto path = std::filesystem::temp_directory_path() / "velmor_read_deck_text_SR.IN";
  // The sizes include the empty file and lie on both sides of 16384 and of the bound.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16383}, std::size_t{16384},
                                 std::size_t{16385}, std::size_t{70000}, kMaxDeckBytes, kMaxDeckBytes + 1,
                                 kMaxDeckBytes + 2, 3 * kMaxDeckBytes}) {
    SCOPED_TRACE(size);
    std::string content(size, '\0');
    // Six bytes (a digit, a space, CR, LF, NUL and one above 127) in an uneven pattern, so any
    // line-end translation or stop at NUL would change what is read.
    for (std::size_t i = 0; i < size; ++i) content[i] = "1 \r\n\0\x8d"[(i * 7 + i / 13) % 6];
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(size));
    const auto text = read_deck_text(path.string());
    ASSERT_TRUE(text.ok()) << text.error();
    // A file over the bound gives only its first kMaxDeckBytes + 1 bytes.
    EXPECT_EQ(text.value(), content.substr(0, kMaxDeckBytes + 1));
    // Room asked for beyond the file changes nothing read.
    for (const std::size_t room : {std::size_t{1}, size, size + 1, std::size_t{48512}, 4 * kMaxDeckBytes}) {
      const auto roomy = read_deck_text(path.string(), room);
      ASSERT_TRUE(roomy.ok()) << roomy.error();
      EXPECT_EQ(roomy.value(), text.value()) << room;
      // The second argument is room to reserve: the string holds at least that much, capped at one
      // past the bound.
      EXPECT_GE(roomy.value().capacity(), std::min(room, kMaxDeckBytes + 1)) << room;
    }
  }
  std::filesystem::remove(path);
  // Once the file is removed, the read fails and the message carries the path.
  const auto missing = read_deck_text(path.string());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "cannot open " + path.string() + " in the current folder");
}

// Only the first items of a record are ever split off, and an item is shown
// in a message by its first 40 characters: a megabyte of digits gives a
// message of one short line.
TEST(InputDeck, HugeItemsGiveShortMessages) {
  // The mass item is 100000 zeros and then "-1", which is not a number; the message shows its
  // first 40 characters and "...".
  const auto parsed = parse_input_deck(deck("2 " + std::string(100000, '0') + "-1"));
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error(),
            "SR.IN line 5 (ion): the ion's mass must be a number, found \"" + std::string(40, '0') + "...\"");
  // Leading zeros leave the value 93, out of range; the item is shown as its first 40 characters,
  // the '+' and 39 zeros, then "...".
  const auto big_z = parse_input_deck(deck(std::string(1, '+').append(100000, '0') + "93 4"));
  ASSERT_FALSE(big_z.ok());
  EXPECT_EQ(big_z.error(), "SR.IN line 5 (ion): the ion's atomic number must be 1 to 92, found +" +
                               std::string(39, '0') + "...");
}


// A reference for the deck's number rule, by from_chars alone.
std::optional<double> reference_real(std::string item) {
  // One leading '+' is dropped, since from_chars takes none: "+-2.5" reads as -2.5, while "++2"
  // still fails on its second '+'.
  if (!item.empty() && item.front() == '+') item.erase(0, 1);
  for (char& c : item) {
    // D exponents, as Fortran writes them, become E.
    if (c == 'D' || c == 'd') c = 'E';
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
  // An empty item, an out-of-range value such as 1e999, or any unread tail such as the "x10" of
  // "0x10" or the "e" of "1.5e" gives no number.
  if (item.empty() || ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
  return v;
}

bool same_outcome(const std::optional<double>& a, const std::optional<double>& b) {
  // Two absent values match; one absent value against a number does not.
  if (!a || !b) return !a && !b;
  // Bits are compared, so -0 and +0 differ, as "-0" must give -0.0; two NaNs count as the same
  // outcome.
  return std::memcmp(&*a, &*b, sizeof(double)) == 0 || (std::isnan(*a) && std::isnan(*b));
}

TEST(InputDeck, NumberItemsReadAsFromCharsReadsThem) {
  const struct {
    const char* item;
    std::optional<double> value;
  } cases[] = {
      {"4999.0000", 4999.0},
      {"999.00000", 999.0},
      {"0.1", 0.1},
      {"-0", -0.0},
      {"+-2.5", -2.5},
      {"+1.5D3", 1500.0},
      {"2.5d-1", 0.25},
      {"1.", 1.0},
      {".5", 0.5},
      {"1.5e", std::nullopt},
      {"0x10", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12345678901234.5", 12345678901234.5},
      {"9007199254740993", 9007199254740992.0},  // 2^53 + 1: more digits than the quick reading takes
      {"0.30000000000000004", 0.30000000000000004},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const std::optional<double> read = deck_real(c.item);
    EXPECT_TRUE(same_outcome(read, c.value));
    // Each item must agree both with its listed value and with the from_chars reference.
    EXPECT_TRUE(same_outcome(read, reference_real(c.item)));
  }
  // Signs, digits and points in every arrangement of up to 20 characters,
  // and the tool's own layout of random energies, bit for bit.
  std::mt19937_64 random(12);
  // The digits 0, 1 and 9 appear twice so runs of them are common, and the space makes items with
  // inner or outer blanks, which the reference refuses.
  const std::string_view alphabet = "0123456789000111999.-+eEdD ";
  for (int n = 0; n < 1'000'000; ++n) {
    std::string item;
    // Lengths run from 0 to 20, so the empty item is included.
    const std::size_t length = random() % 21;
    const std::size_t letters = n % 2 == 0 ? 19 : alphabet.size();  // half of them digits, points and '-'
    for (std::size_t i = 0; i < length; ++i) item += alphabet[random() % letters];
    ASSERT_TRUE(same_outcome(deck_real(item), reference_real(item))) << '"' << item << '"';
  }
  for (int n = 0; n < 1'000'000; ++n) {
    char item[64];
    // A 53-bit integer, exact in a double, scaled down by a power of two from 0 to 63, so each
    // energy is held exactly before printing.
    const double energy = std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 64));
    // Printed in fixed notation with 0 to 15 decimals, as in "4999.0000", so the rounded decimal
    // text is what gets read back.
    std::snprintf(item, sizeof item, "%.*f", static_cast<int>(random() % 16), energy);
    ASSERT_TRUE(same_outcome(deck_real(item), reference_real(item))) << item;
  }
}

}  // namespace
}  // namespace velmor::stopping
