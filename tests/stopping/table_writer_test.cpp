/*
 * Checks format_table and write_file_atomically. format_table turns an InputDeck into four header
 * records followed by one row per listed energy, each ending in CR LF. It fails, with a message
 * naming the energy, for any row the model cannot give as finite stopping. write_file_atomically
 * replaces an existing file whole and leaves no ".srmodule-tmp" file behind. It refuses a missing
 * parent folder and a name taken by a folder.
 */
#include "stopping/table_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmor::stopping {
namespace {

// The deck is alpha particles of 4.003 u in gold of 19.311 g/cm3, with unit code 2 (keV / micron)
// and two energies, 5486 and 5485 keV.
InputDeck gold_deck() {
  InputDeck d;
  d.table_name = "Helium in Gold";
  d.ion = {2, 4.003};
  d.target.elements = {{79, 1, 196.967}};
  d.target.density_g_cm3 = 19.311;
  d.element_names = {"Gold"};
  d.unit_code = 2;
  d.energies = {5486, 5485};
  return d;
}

TEST(TableWriter, FourHeaderRecordsThenOneRowPerEnergyWithCrLf) {
  std::string table;
  const auto formatted = format_table(gold_deck(), table);
  ASSERT_TRUE(formatted.ok()) << formatted.error();
  std::vector<std::string> records;
  std::size_t start = 0;
  // Splits on CR LF only; start reaches the table's size only if the table ends in CR LF.
  for (std::size_t p; (p = table.find("\r\n", start)) != std::string::npos; start = p + 2) {
    records.push_back(table.substr(start, p - start));
  }
  EXPECT_EQ(start, table.size());  // nothing after the last CR LF
  // Four header records plus the two energies give six records.
  ASSERT_EQ(records.size(), 6u);
  // Each header record must hold something other than spaces.
  for (int i = 0; i < 4; ++i) EXPECT_NE(records[i].find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(records[2], "Stopping units: keV / micron");
  // The energy is printed with seven decimals in exponent form, followed by two spaces before the
  // electronic stopping.
  EXPECT_EQ(records[4].substr(0, 15), "5.4860000E+03  ");
  std::istringstream row(records[4]);
  double e, se, sn;
  ASSERT_TRUE(row >> e >> se >> sn);
  // The electronic stopping must lie within 3% of a reference value for a 5.5 MeV alpha in gold.
  EXPECT_NEAR(se, 434.5, 434.5 * 0.03);  // ASTAR, 5.5 MeV alpha in gold
  EXPECT_GT(sn, 0);
  // The first LF is the one of the first CR LF, so no bare LF comes before it.
  EXPECT_EQ(table.find('\n'), table.find("\r\n") + 1);
}

TEST(TableWriter, WritesAtomicallyAndReplacesAnOldTable) {
  const auto dir = std::filesystem::temp_directory_path() / "velmor_table_writer_test";
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "table.txt").string();
  // The second write must replace the first, as the read below shows.
  ASSERT_TRUE(write_file_atomically(name, "old\r\n").ok());
  ASSERT_TRUE(write_file_atomically(name, "new\r\n").ok());
  {
    // Closed before the folder goes: Windows removes no open file.
    std::ifstream in(name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "new\r\n");
  }
  // The temporary file is named after the table with ".srmodule-tmp" appended.
  EXPECT_FALSE(std::filesystem::exists(name + ".srmodule-tmp"));
  // A table in a folder that does not exist yields a "cannot create" error.
  const auto into_missing_folder = write_file_atomically((dir / "missing" / "t.txt").string(), "x");
  ASSERT_FALSE(into_missing_folder.ok());
  EXPECT_NE(into_missing_folder.error().find("cannot create"), std::string::npos)
      << into_missing_folder.error();
  // A folder of the table's name stays, empty or not, and nothing is left.
  std::filesystem::create_directories(dir / "folder");
  const auto over_folder = write_file_atomically((dir / "folder").string(), "x");
  ASSERT_FALSE(over_folder.ok());
  EXPECT_NE(over_folder.error().find("a folder has that name"), std::string::npos) << over_folder.error();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_FALSE(std::filesystem::exists(dir / "folder.srmodule-tmp"));
  // Removes the test folder, which the test created in the system's temporary folder.
  std::filesystem::remove_all(dir);
}

// A caller integrates 1/S row by row: a row it cannot use is never written.
// At 0 keV the stopping is 0, a row the caller passes over.
TEST(TableWriter, RowsTheModelCannotGiveAreRefusedWithTheirEnergy) {
  // In each case the error must begin with the given message; an empty message means the table
  // must be written.
  const struct {
    const char* what;
    InputDeck deck;
    const char* message;  // empty: the table is written
  } cases[] = {
      {"0 keV",
       [] {
         auto d = gold_deck();
         // Both energies are accepted: 1 keV gives an ordinary row, and 0 keV gives the row of
         // three zeros looked for below.
         d.energies = {1, 0};
         return d;
       }(),
       ""},
      {"1E+300 keV",
       [] {
         auto d = gold_deck();
         // 1e300 keV lies above the covered range, and the message quotes the energy in the
         // table's own number format.
         d.energies = {5486, 1e300};
         return d;
       }(),
       "the energy 1.0000000E+300 keV lies outside what the stopping models cover (above 0 and up to "},
      {"subnormal energy, stopping underflows to 0",
       [] {
         auto d = gold_deck();
         // The smallest subnormal double is inside the range, yet the model's stopping underflows
         // to 0, so the row is refused.
         d.energies = {5e-324};
         return d;
       }(),
       "the stopping at 4.9406565E-324 keV cannot be tabulated: the model gives electronic 0.0000000E+00, "
       "nuclear 0.0000000E+00 (keV / micron)"},
      {"an ion of 1E-300 u",
       [] {
         auto d = gold_deck();
         // The energy per mass unit, 5486 / 1e-300 keV/u, lies far past the range, so even the
         // ordinary energy is refused.
         d.ion.mass_u = 1e-300;
         return d;
       }(),
       "the energy 5.4860000E+03 keV lies outside what the stopping models cover (above 0 and up to "},
      {"a density of 1E+308 g/cm3",
       [] {
         auto d = gold_deck();
         // Converting to keV / micron at this density overflows the electronic stopping to
         // infinity.
         d.target.density_g_cm3 = 1e308;
         return d;
       }(),
       "the stopping at 5.4860000E+03 keV cannot be tabulated: the model gives electronic inf"},
      {"unit code 8 for a compound",
       [] {
         auto d = gold_deck();
         d.unit_code = 8;
         // Adding hydrogen makes the target a compound, so code 8 is refused with the same text
         // unit_factor gives.
         d.target.elements.push_back({1, 1, 1.008});
         d.element_names.push_back("H");
         return d;
       }(),
       "stopping unit code 8 (reduced units) needs a target of one element"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string table;
    const auto formatted = format_table(c.deck, table);
    if (*c.message == '\0') {
      EXPECT_TRUE(formatted.ok()) << formatted.error();
      EXPECT_NE(table.find("0.0000000E+00  0.0000000E+00  0.0000000E+00\r\n"), std::string::npos) << table;
    } else {
      ASSERT_FALSE(formatted.ok());
      // Compares only the prefix, since some messages go on with the range's upper end.
      EXPECT_EQ(formatted.error().substr(0, std::string(c.message).size()), c.message) << formatted.error();
    }
  }
}

}  // namespace
}  // namespace velmor::stopping
