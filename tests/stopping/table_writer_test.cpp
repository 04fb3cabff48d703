#include "stopping/table_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmor::stopping {
namespace {

Deck gold_deck() {
  Deck d;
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
  std::string table, error;
  ASSERT_TRUE(format_table(gold_deck(), table, error)) << error;
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t p; (p = table.find("\r\n", start)) != std::string::npos; start = p + 2) {
    records.push_back(table.substr(start, p - start));
  }
  EXPECT_EQ(start, table.size());  // nothing after the last CR LF
  ASSERT_EQ(records.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_NE(records[i].find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(records[2], "Stopping units: keV / micron");
  EXPECT_EQ(records[4].substr(0, 15), "5.4860000E+03  ");
  std::istringstream row(records[4]);
  double e, se, sn;
  ASSERT_TRUE(row >> e >> se >> sn);
  EXPECT_NEAR(se, 434.5, 434.5 * 0.03);  // ASTAR, 5.5 MeV alpha in gold
  EXPECT_GT(sn, 0);
  EXPECT_EQ(table.find('\n'), table.find("\r\n") + 1);
}

TEST(TableWriter, WritesAtomicallyAndReplacesAnOldTable) {
  const auto dir = std::filesystem::temp_directory_path() / "velmor_table_writer_test";
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "table.txt").string();
  std::string error;
  ASSERT_TRUE(write_file_atomically(name, "old\r\n", error)) << error;
  ASSERT_TRUE(write_file_atomically(name, "new\r\n", error)) << error;
  {
    // Closed before the folder goes: Windows removes no open file.
    std::ifstream in(name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "new\r\n");
  }
  EXPECT_FALSE(std::filesystem::exists(name + ".srmodule-tmp"));
  EXPECT_FALSE(write_file_atomically((dir / "missing" / "t.txt").string(), "x", error));
  EXPECT_FALSE(error.empty());
  // A folder of the table's name stays, empty or not, and nothing is left.
  std::filesystem::create_directories(dir / "folder");
  EXPECT_FALSE(write_file_atomically((dir / "folder").string(), "x", error));
  EXPECT_NE(error.find("a folder has that name"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_FALSE(std::filesystem::exists(dir / "folder.srmodule-tmp"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmor::stopping
