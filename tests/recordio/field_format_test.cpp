/*
 * Tests how write statements are laid out as text. render_field_format replaces a string's
 * contents with a format and its items laid out. append_field_format_sized appends the same bytes
 * after what the string already holds. render_free_form lays out a free-form write. Table cases
 * run through check, which sends every case down both field-format roads and compares them with
 * one expected text. The other tests pin record lengths, column moves, text and literal fields,
 * free-form spacing, the messages for items that do not suit their format, reuse of a reserved
 * buffer, and the compile-time item count of a CheckedFormat.
 */
#include "recordio/field_format.h"
#include "recordio/write_statement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recordio/fixed_text.h"
#include "recordio/items.h"

namespace recordio {
namespace {

// Spells out n blanks of padding for the expected texts.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Its 38 bytes end in a blank. Written after the one-byte A1 field, the text takes columns 2 to
// 39, so the T39 in the progress format steps back onto that last blank and F6.0 overwrites it.
const FixedText<38> kProgressText{"             Percent Complete       : "};
// A write item is a view of its text: the text outlives every item list here.
const FixedText<50> kHydrogenInGold{"Hydrogen in Gold"};

// One table row: a statement's format and items, whether the statement ends its record, and the
// exact bytes expected.
struct FormatCase {
  const char* name;
  FieldFormat format;
  std::vector<WriteItem> items;
  Advance advance;
  std::string expected;
};

void check(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    // The leftover text shows that render_field_format replaces the string's contents rather than
    // appending to them.
    std::string out = "left over from the last statement";
    const Status rendered = render_field_format(c.format, c.items, c.advance, out);
    ASSERT_TRUE(rendered.ok()) << c.name << ": " << rendered.error();
    EXPECT_EQ(out, c.expected) << c.name;
    // The road of long statements lays out the same bytes.
    std::string sized = "kept ";
    // This road appends, so its result must keep the untouched prefix in front of exactly the
    // bytes the first road produced.
    ASSERT_TRUE(append_field_format_sized(c.format, c.items, c.advance, sized).ok()) << c.name;
    EXPECT_EQ(sized, "kept " + c.expected) << c.name << " (sized road)";
  }
}

// Worked examples. A26 right-justifies the 25-byte prompt, adding one blank to the 12X blanks: 13
// in front. F6.0 of 50 gives "   50." with a point and no fraction. In the log record, I8 of 1 is
// seven blanks and "1", and F18.4 of 123.4567 is ten blanks and eight characters. A value too wide
// for F10.3 fills all ten columns with asterisks.
TEST(FieldFormatTest, TheToolsFormats) {
  check({
      {"first prompt",
       "(12X,A26)",
       {"Projectile Energy (keV): "},
       Advance::no,
       blanks(13) + "Projectile Energy (keV): "},
      {"banner date, trailing 5X dropped",
       "(23X, ' (01.09.2014) ',5X)",
       {},
       Advance::yes,
       blanks(24) + "(01.09.2014) "},
      {"copied deck record", "(T1,A)", {"  79  \"Gold\"   1"}, Advance::yes, "  79  \"Gold\"   1"},
      {"empty deck record", "(T1,A)", {""}, Advance::yes, ""},
      {"progress line: T39 steps back over the final blank",
       "(A1,A,t39,F6.0,A)",
       {"\r", kProgressText, 50.0f, "%"},
       Advance::no,
       std::string("\r") + blanks(13) + "Percent Complete" + blanks(7) + ":" + "   50." + "%"},
      {"progress line, 100 percent",
       "(A1,A,t39,F6.0,A)",
       {"\r", kProgressText, 100.0f, "%"},
       Advance::no,
       std::string("\r") + blanks(13) + "Percent Complete" + blanks(7) + ":" + "  100." + "%"},
      {"log record",
       "(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )",
       {1, 1, 5000.0f, 123.4567f, 0.0081f},
       Advance::yes,
       blanks(7) + "1" + blanks(4) + "1" + blanks(13) + "5000." + blanks(3) + blanks(10) + "123.4567" +
           blanks(3) + blanks(12) + "0.0081"},
      {"log record 2",
       "(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )",
       {999, 1000, 4001.0f, 87.654321f, 11.42857f},
       Advance::yes,
       blanks(5) + "999" + blanks(1) + "1000" + blanks(13) + "4001." + blanks(3) + blanks(11) + "87.6543" +
           blanks(3) + blanks(11) + "11.4286"},
      {"result line",
       "(' **************************** RESULT ******************************' )",
       {},
       Advance::yes,
       std::string(" ") + std::string(28, '*') + " RESULT " + std::string(30, '*')},
      {"micron",
       "(13X,'Thickness   : ',F10.3,' micron' )",
       {12.345678f},
       Advance::yes,
       blanks(13) + "Thickness   : " + blanks(4) + "12.346" + " micron"},
      {"microgram",
       "(13X,'Thickness   : ',F10.2,' microgram / cm2' )",
       {2384.56f},
       Advance::yes,
       blanks(13) + "Thickness   : " + blanks(3) + "2384.56" + " microgram / cm2"},
      {"mm",
       "(13X,'Thickness   : ',F10.4,' mm' )",
       {1.2345678f},
       Advance::yes,
       blanks(13) + "Thickness   : " + blanks(4) + "1.2346" + " mm"},
      {"mg",
       "(13X,'Thickness   : ',F10.2,' mg / cm2' )",
       {238456.0f},
       Advance::yes,
       blanks(13) + "Thickness   : " + blanks(1) + "238456.00" + " mg / cm2"},
      {"cm",
       "(13X,'Thickness   : ',F10.4,' cm' )",
       {2.5f},
       Advance::yes,
       blanks(13) + "Thickness   : " + blanks(4) + "2.5000" + " cm"},
      {"g",
       "(13X,'Thickness   : ',F10.2,' g / cm2' )",
       {19.32f},
       Advance::yes,
       blanks(13) + "Thickness   : " + blanks(5) + "19.32" + " g / cm2"},
      {"thickness too large for its field",
       "(13X,'Thickness   : ',F10.3,' micron' )",
       {1234567.8f},
       Advance::yes,
       blanks(13) + "Thickness   : " + std::string(10, '*') + " micron"},
  });
}

TEST(FieldFormatTest, TheToolsFormatsHaveTheirLengths) {
  // Renders into an empty string and returns its length. A failed render is reported but still
  // yields a size, so one bad format does not end the test.
  const auto length = [](const FieldFormat& format, std::vector<WriteItem> items, Advance advance) {
    std::string out;
    const Status rendered = render_field_format(format, items, advance, out);
    EXPECT_TRUE(rendered.ok()) << rendered.error();
    return out.size();
  };
  // A1 fills column 1, the text columns 2 to 39, T39 steps back to 39, F6.0 fills 39 to 44, and
  // "%" lands in column 45.
  EXPECT_EQ(length("(A1,A,t39,F6.0,A)", {"\r", kProgressText, 50.0f, "%"}, Advance::no), 45u);
  // 8 + 5 + 18 + 3 + 18 + 3 + 18 columns make 73.
  EXPECT_EQ(
      length("(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )", {1, 1, 5000.0f, 123.4567f, 0.0081f}, Advance::yes),
      73u);
  // 13 blanks, the 14-byte label, a 10-column field and the 7-byte unit make 44.
  EXPECT_EQ(length("(13X,'Thickness   : ',F10.3,' micron' )", {12.345678f}, Advance::yes), 44u);
  // 23X and the 14-byte literal make 37; the trailing 5X adds nothing because the statement
  // advances.
  EXPECT_EQ(length("(23X, ' (01.09.2014) ',5X)", {}, Advance::yes), 37u);
}

// 255 bytes: "ab", then the letters c to z over and over.
const std::string kLongText = [] {
  // Starts with "ab" and then cycles through the 24 letters c to z until the text has 255 bytes,
  // so the first 'c' sits at index 2.
  std::string text = "ab";
  while (text.size() < 255) text.push_back(static_cast<char>('c' + (text.size() - 2) % 24));
  return text;
}();
const std::string_view kLong = kLongText;
// Five times kLong, with "xy" over its third and fourth bytes.
const std::string kLongOverwritten = [] {
  std::string text;
  for (int i = 0; i < 5; ++i) text.append(kLongText);
  // Five copies make 1275 bytes, longer than the quick road's buffer. T3 puts the literal at index
  // 2, so only those two bytes change.
  text.replace(2, 2, "xy");
  return text;
}();

// Tn moves to column n and nX moves n columns on. Moves only take effect when something is written
// after them. Moving left lets later fields overwrite what is there and keeps the bytes beyond.
// Trailing moves are dropped when the statement advances and become blanks when it does not. For
// example, "(A,T2,4X,T3,A)" without advance writes "a", blanks columns 2 to 5 for the 4X, then
// writes Z back in column 3: "a Z  ". A trailing T1500 after one byte blanks columns 2 to 1499,
// which is 1498 blanks.
TEST(FieldFormatTest, MovesAndColumns) {
  check({
      {"left move overwrites, bytes beyond remain", "(A,T2,A)", {"abcdef", "XY"}, Advance::yes, "aXYdef"},
      {"left move then nX counts from the new column",
       "(A,T1,2X,A)",
       {"abcdef", "Z"},
       Advance::yes,
       "abZdef"},
      {"right move over written columns keeps them", "(A,T1,T4,A)", {"abcdef", "X"}, Advance::yes, "abcXef"},
      {"right move past the written columns fills blanks",
       "(A,T2,A,T8,A)",
       {"abcdef", "X", "Z"},
       Advance::yes,
       "aXcdef Z"},
      {"moves add up until output", "(2X,3X,A)", {"a"}, Advance::yes, blanks(5) + "a"},
      {"T1 after moves resets them", "(5X,T1,A)", {"a"}, Advance::yes, "a"},
      {"nX not advancing writes its blanks at once", "(5X,T1,A)", {"ab"}, Advance::no, "ab   "},
      {"nX not advancing, then overwritten from the left",
       "(A,T2,4X,T3,A)",
       {"a", "Z"},
       Advance::no,
       "a Z  "},
      {"overwrite running past the end extends", "(A,T3,A)", {"abcd", "XYZ"}, Advance::yes, "abXYZ"},
      {"number fields overwrite only their own columns",
       "(A,T2,I1,T4,F4.1)",
       {"abcdefghij", 7, 1.5f},
       Advance::yes,
       "a7c 1.5hij"},
      {"trailing nX dropped when advancing", "(A,3X)", {"ab"}, Advance::yes, "ab"},
      {"trailing nX written when not advancing", "(A,3X)", {"ab"}, Advance::no, "ab   "},
      {"trailing Tn to the right written when not advancing",
       "(A,T10)",
       {"ab"},
       Advance::no,
       "ab" + blanks(7)},
      {"trailing Tn to the left writes nothing", "(A,T2)", {"abc"}, Advance::no, "abc"},
      {"moves alone, advancing", "(5X)", {}, Advance::yes, ""},
      {"empty format", "()", {}, Advance::yes, ""},
      // Longer than the quick road's buffer: laid out whole all the same.
      {"long statement, left move into it",
       "(A,A,A,A,A,T3,'xy')",
       {kLong, kLong, kLong, kLong, kLong},
       Advance::yes,
       kLongOverwritten},
      {"long move, then a field", "(T1200,A)", {"z"}, Advance::yes, blanks(1199) + "z"},
      {"long trailing move written when not advancing",
       "(A,2000X)",
       {"a"},
       Advance::no,
       std::string("a").append(2000, ' ')},
      {"long trailing Tn written when not advancing",
       "(A,T1500)",
       {"a"},
       Advance::no,
       std::string("a").append(1498, ' ')},
  });
}

TEST(FieldFormatTest, TextAndLiteralFields) {
  check({
      {"A: whole text with its blanks", "(A)", {FixedText<6>("ab")}, Advance::yes, "ab    "},
      {"Aw wider: right-justified", "(A5)", {"abc"}, Advance::yes, "  abc"},
      {"Aw equal", "(A3)", {"abc"}, Advance::yes, "abc"},
      {"Aw narrower: first w bytes", "(A2)", {"abc"}, Advance::yes, "ab"},
      {"Aw of an empty text", "(A2)", {""}, Advance::yes, "  "},
      {"bytes moved unchanged", "(A)", {"\x8D\t\"'"}, Advance::yes, "\x8D\t\"'"},
      {"doubled apostrophe", "('it''s')", {}, Advance::yes, "it's"},
      {"only an apostrophe", "('''')", {}, Advance::yes, "'"},
      {"blanks inside quotes kept", "(  '  a  b  '  )", {}, Advance::yes, "  a  b  "},
      {"letters in either case", "(a,2x,a3)", {"x", "y"}, Advance::yes, "x    y"},
      {"integers", "(I3,I1,I4)", {-12, 7, 123456}, Advance::yes, "-127****"},
  });
}

// Each case starts from leftover text, so the result also shows that render_free_form replaces. A
// text item is copied as it is, with no blank between two texts, and the record starts with one
// blank when its first item is a text or when there are no items. Every real shown here takes 16
// columns, in fixed or exponent form, and a text after a real begins one blank later. For example,
// 1.0 then "keV" gives three blanks, "1.0000000", five blanks and "keV".
TEST(FieldFormatTest, FreeForm) {
  struct Case {
    const char* name;
    std::vector<WriteItem> items;
    std::string expected;
  };
  const Case cases[] = {
      {"two texts touch", {"   0   ", "    0   "}, "    0       0   "},
      {"text and a 50-character text",
       {"            Calculated for ==> ", kHydrogenInGold},
       std::string(" ") + std::string("            Calculated for ==> ") + "Hydrogen in Gold" + blanks(34)},
      {"one text", {"abc"}, " abc"},
      {"one real", {5000.0f}, blanks(3) + "5000.0000" + blanks(4)},
      {"half", {0.5f}, blanks(2) + "0.50000000" + blanks(4)},
      {"exponent form", {1.0e8f}, blanks(2) + "1.00000000E+08"},
      {"zero", {0.0f}, blanks(3) + "0.0000000" + blanks(4)},
      {"text then real", {"E =", 1.0f}, " E =   1.0000000    "},
      {"real then text", {1.0f, "keV"}, "   1.0000000     keV"},
      {"two reals", {1.0f, -2.0f}, "   1.0000000      -2.0000000    "},
      {"negative exponent form", {-0.01f}, " -9.99999978E-03"},
      {"empty text", {""}, " "},
      {"no items", {}, " "},
  };
  for (const Case& c : cases) {
    std::string out = "left over";
    const Status rendered = render_free_form(c.items, out);
    ASSERT_TRUE(rendered.ok()) << c.name << ": " << rendered.error();
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

// A buffer of 256 bytes is reserved, and the longest record here, the 73-byte log record, fits in
// it. The unchanged data pointer after 300 renders shows that all three renderers rewrite in place
// when the string has room.
TEST(FieldFormatTest, NoReallocationWhenTheBufferHasRoom) {
  std::string out;
  out.reserve(256);
  const char* buffer = out.data();
  for (int row = 0; row < 100; ++row) {
    ASSERT_TRUE(render_field_format("(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )",
                                    std::vector<WriteItem>{row, 1, 5000.0f - row, 123.4567f, 0.0081f},
                                    Advance::yes, out)
                    .ok());
    ASSERT_TRUE(render_field_format("(A1,A,t39,F6.0,A)",
                                    std::vector<WriteItem>{"\r", kProgressText, 50.0f, "%"}, Advance::no, out)
                    .ok());
    ASSERT_TRUE(
        render_free_form(std::vector<WriteItem>{"            Calculated for ==> ", 1.0e8f}, out).ok());
  }
  EXPECT_EQ(out.data(), buffer);
}

// Items are numbered from 1 in the order given. A kind mismatch names the item, what it is and
// what the format wants. A count mismatch has its own message, checked whichever way the counts
// differ. A literal-only format takes no items at all.
TEST(FieldFormatTest, ItemsThatDoNotSuitTheFormatAreRefusedByName) {
  struct Case {
    FieldFormat format;
    std::vector<WriteItem> items;
    const char* message;
  };
  const Case cases[] = {
      {"(I8)", {1.0f}, "Item 1 of the write statement is a real where its format wants an integer"},
      {"(A,F6.0)", {"x", "y"}, "Item 2 of the write statement is a text where its format wants a real"},
      {"(I8,A)", {1, 2}, "Item 2 of the write statement is an integer where its format wants a text"},
      {"(I8,I8)", {1}, "Write statement has fewer items than its format has item descriptors"},
      {"('x')", {1}, "Write statement has more items than its format has item descriptors"},
      {"(I8)", {1, 2}, "Write statement has more items than its format has item descriptors"},
  };
  for (const Case& c : cases) {
    std::string out;
    const Status rendered = render_field_format(c.format, c.items, Advance::yes, out);
    ASSERT_FALSE(rendered.ok()) << c.message;
    EXPECT_EQ(rendered.error(), c.message);
  }
  std::string out;
  // A free-form write accepts texts and reals only, so the integer in second place is refused by
  // its number.
  const Status rendered = render_free_form(std::vector<WriteItem>{"n =", 1}, out);
  ASSERT_FALSE(rendered.ok());
  EXPECT_EQ(rendered.error(),
            "Item 2 of a free-form write is an integer: a free-form write takes texts and reals only");
}

TEST(FieldFormatTest, ACheckedFormatCountsItsItemDescriptors) {
  static_assert(CheckedFormat<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )">::kItemCount == 5);
  static_assert(CheckedFormat<"(23X, ' (01.09.2014) ',5X)">::kItemCount == 0);
  static_assert(CheckedFormat<"(A1,A,t39,F6.0,A)">::kItemCount == 4);
  std::string out;
  // kFormat is the same format as a plain FieldFormat, so it can go down the general road
  // unchanged.
  ASSERT_TRUE(render_field_format(CheckedFormat<"(A1,A,t39,F6.0,A)">::kFormat,
                                  std::vector<WriteItem>{"\r", kProgressText, 50.0f, "%"}, Advance::no, out)
                  .ok());
  EXPECT_EQ(out, std::string("\r") + blanks(13) + "Percent Complete" + blanks(7) + ":" + "   50." + "%");
}

}  // namespace
}  // namespace recordio
