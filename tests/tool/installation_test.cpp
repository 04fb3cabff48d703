/*
 * Tests the path names built from an installation's folders, the check that refuses folder names
 * that would break a quoted Windows command line, and the delete and copy commands for the SR
 * Module folder. These commands are held in 255-character texts. A command cut to that length is
 * reported as whole only when the cut removes no more than trailing characters the command
 * interpreter can do without.
 */
#include "tool/installation.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

// The module folder and its SR.IN deck come from srim_folder, and the run log comes from
// working_folder. Each part is joined with a single backslash.
TEST(InstallationNames, BuiltFromTheTrimmedFolders) {
  Installation installation;
  installation.srim_folder = "D:\\SRIM 2013";
  installation.working_folder = "C:\\work";
  EXPECT_EQ(module_folder(installation), "D:\\SRIM 2013\\SR Module");
  EXPECT_EQ(module_deck_name(installation), "D:\\SRIM 2013\\SR Module\\SR.IN");
  EXPECT_EQ(run_log_name(installation), "C:\\work\\OUT_Velmor\\Out_Velmor.txt");
}

TEST(InstallationNames, DoubleQuoteMakesAFolderNameUnsafe) {
  // Spaces and apostrophes do not end a double-quoted name, so both folders are accepted.
  EXPECT_TRUE(is_safe_folder_name("D:\\SRIM 2013"));
  EXPECT_TRUE(is_safe_folder_name("D:\\it's"));
  // A double quote would close the quoted folder early and let the rest run as further commands,
  // so the name is refused.
  EXPECT_FALSE(is_safe_folder_name("D:\\SRIM\" & Del \"x"));
  // The Windows command interpreter would put the variable's value there.
  EXPECT_FALSE(is_safe_folder_name("D:\\SRIM %OS%"));
  // A lone percent sign is refused as well, not only a %NAME% pair.
  EXPECT_FALSE(is_safe_folder_name("D:\\100%"));
}

// One folder length, with the expected lengths of both commands before the cut and whether each
// still runs once cut.
struct CommandCase {
  const char* name;
  std::size_t folder_length;
  std::size_t delete_length;  // before the cut to 255
  bool delete_whole;
  std::size_t copy_length;
  bool copy_whole;
};

class ModuleFolderCommands_ : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ModuleFolderCommands_, HeldIn255CharactersAndRunOnlyWhole) {
  const CommandCase& c = GetParam();
  // The folder is n repeated characters. This keeps the command lengths simple: the delete is 23 +
  // n and the copy is 28 + 2n, so n = 7 gives 30 and 42.
  const std::string srim(c.folder_length, 'S');
  const std::string del = "Del \"" + srim + "\\SR Module\\SR.IN \"";
  const std::string copy = "Copy \"" + srim + "\\SR.IN\"  \"" + srim + "\\SR Module\\\"";
  // These asserts keep the table honest: a wrong expected length stops the case before the
  // module's commands are compared.
  ASSERT_EQ(del.size(), c.delete_length);
  ASSERT_EQ(copy.size(), c.copy_length);

  const ModuleFolderCommands commands = module_folder_commands(srim);
  // The expected text is the built command cut by FixedText<255>, so only its first 255 characters
  // are compared.
  EXPECT_EQ(commands.delete_command.text.view(), FixedText<255>(del).view());
  EXPECT_EQ(commands.delete_command.whole, c.delete_whole);
  EXPECT_EQ(commands.copy_command.text.view(), FixedText<255>(copy).view());
  EXPECT_EQ(commands.copy_command.whole, c.copy_whole);
}

// Worked cases: a folder of 113 gives a copy of 28 + 226 = 254. At 114 the copy is 256 and still
// counts as whole. At 115 it is 258, the cut reaches "SR Modul", and the copy no longer counts as
// whole.
INSTANTIATE_TEST_SUITE_P(
    Installation, ModuleFolderCommands_,
    ::testing::Values(CommandCase{"Short", 7, 30, true, 42, true},
                      // 254 characters and a blank.
                      CommandCase{"Copy254", 113, 136, true, 254, true},
                      // 256 characters: cut to 255, only the closing quote is lost.
                      CommandCase{"CopyLosesItsClosingQuote", 114, 137, true, 256, true},
                      // "...\SR Modul" at the cut.
                      CommandCase{"CopyCutIntoSrModule", 115, 138, true, 258, false},
                      CommandCase{"DeleteFits", 232, 255, true, 492, false},
                      // The delete loses its closing quote and still runs.
                      CommandCase{"DeleteLosesItsClosingQuote", 233, 256, true, 494, false},
                      CommandCase{"DeleteLosesBlankAndQuote", 234, 257, true, 496, false},
                      CommandCase{"DeleteCutIntoSrIn", 235, 258, false, 498, false}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmor
