#include "recordio/native_path_posix.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace recordio::posix {
namespace {

struct Mapping {
  std::string_view tool_name;
  std::string_view native;
};

class NativePathTest : public testing::TestWithParam<Mapping> {};

TEST_P(NativePathTest, MapsAsWindowsReadsTheName) {
  EXPECT_EQ(native_path(GetParam().tool_name), GetParam().native) << "name: [" << GetParam().tool_name << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Names, NativePathTest,
    testing::Values(
        // Separators.
        Mapping{"", ""}, Mapping{"SR.IN", "SR.IN"}, Mapping{"a\\b\\c", "a/b/c"}, Mapping{"a/b\\c", "a/b/c"},
        Mapping{"/srim\\SR Module\\SR.IN", "/srim/SR Module/SR.IN"}, Mapping{"\\srim", "/srim"},
        Mapping{"D:\\SRIM\\SR Module\\SR.IN", "D:/SRIM/SR Module/SR.IN"},
        // The delete command's name: a blank before the closing quote.
        Mapping{"D:\\SRIM\\SR Module\\SR.IN ", "D:/SRIM/SR Module/SR.IN"},
        // The copy command's destination: a trailing backslash stays a separator.
        Mapping{"/srim\\SR Module\\", "/srim/SR Module/"}, Mapping{"a\\\\b", "a//b"},
        // Trailing blanks and dots of every part, in any mix; leading and inner ones stay.
        Mapping{"name.", "name"}, Mapping{"name...", "name"}, Mapping{"name. . ", "name"},
        Mapping{"dir \\file", "dir/file"}, Mapping{"dir.\\file", "dir/file"}, Mapping{" lead", " lead"},
        Mapping{"in ner.txt", "in ner.txt"}, Mapping{"a.b.c", "a.b.c"}, Mapping{".hidden", ".hidden"},
        Mapping{"tab\t", "tab\t"},
        // This folder and the parent folder keep their names, also with blanks after them.
        Mapping{".", "."}, Mapping{"..", ".."}, Mapping{"..\\up", "../up"}, Mapping{"a\\.\\b", "a/./b"},
        Mapping{".. \\up", "../up"}, Mapping{". ", "."},
        // Parts of nothing but dots and blanks name the folder they stand in.
        Mapping{"...", "."}, Mapping{"a\\...\\b", "a/./b"}, Mapping{"...\\b", "./b"}, Mapping{" \\b", "./b"},
        Mapping{"a\\ .", "a/."}, Mapping{"a\\. .", "a/."}));

TEST(LastNamePartTest, IsWhatFollowsTheLastSlash) {
  EXPECT_EQ(last_name_part("a/b/SR.IN"), "SR.IN");
  EXPECT_EQ(last_name_part("SR.IN"), "SR.IN");
  EXPECT_EQ(last_name_part("a/b/"), "");
  EXPECT_EQ(last_name_part("/x"), "x");
}

}  // namespace
}  // namespace recordio::posix
