// The free-form read, through the record layer's own calls on real files:
// records in, items and the position of the next statement out.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "recordio/fixed_text.h"
#include "recordio/record_io.h"
#include "tests/recordio/temp_folder.h"

namespace recordio {
namespace {

using testing_support::append_file;
using testing_support::exactly;
using testing_support::TempFolder;
using testing_support::write_file;

// Every case reads on unit 20, which is why each expected error-stop line names unit 20.
constexpr int kUnit = 20;

// The variables of one statement. Items that a statement leaves unchanged
// show their start values: -99 for numbers, ~ for texts.
struct Variables {
  std::int32_t integers[4] = {-99, -99, -99, -99};
  float reals[4] = {-99.0f, -99.0f, -99.0f, -99.0f};
  // Sizes 1, 50 and 255 match the c, t and l kinds of items_for. The one-byte items show how a
  // longer value is cut to the item's length.
  FixedText<1> chars[4] = {FixedText<1>("~"), FixedText<1>("~"), FixedText<1>("~"), FixedText<1>("~")};
  FixedText<50> texts[4] = {FixedText<50>("~"), FixedText<50>("~"), FixedText<50>("~"), FixedText<50>("~")};
  FixedText<255> line{"~"};
};

// Builds the statement's item list from `kinds`: i integer, r real, c text of
// length 1, t text of length 50, l text of length 255.
std::vector<ReadItem> items_for(std::string_view kinds, Variables& v) {
  std::vector<ReadItem> items;
  // Each kind has its own counter, so "itrr" binds integers[0], texts[0], reals[0] and reals[1].
  // Reading through the items fills v, which shown then prints.
  int i = 0, r = 0, c = 0, t = 0;
  for (char kind : kinds) {
    switch (kind) {
      case 'i':
        items.emplace_back(v.integers[i++]);
        break;
      case 'r':
        items.emplace_back(v.reals[r++]);
        break;
      case 'c':
        items.emplace_back(v.chars[c++]);
        break;
      case 't':
        items.emplace_back(v.texts[t++]);
        break;
      case 'l':
        items.emplace_back(v.line);
        break;
      default:
        // An unknown letter marks the test failed, and the statement still runs with the remaining
        // items.
        ADD_FAILURE() << "unknown item kind " << kind;
    }
  }
  return items;
}

// The read calls take a brace list, so the vector's size picks a call with that many items; the
// kinds strings here have one to four letters. where defaults to the caller's place, and the
// failure tests pass their own so the expected line matches.
ReadOutcome read_items(int unit, const std::vector<ReadItem>& it, bool with_end_branch = true,
                       Where where = Where::current()) {
  // Without an end branch, read_free_or_stop returns nothing to report. On end of file it takes
  // the error stop instead of coming back.
  if (!with_end_branch) {
    switch (it.size()) {
      case 1:
        read_free_or_stop(unit, {it[0]}, where);
        break;
      case 2:
        read_free_or_stop(unit, {it[0], it[1]}, where);
        break;
      case 3:
        read_free_or_stop(unit, {it[0], it[1], it[2]}, where);
        break;
      default:
        read_free_or_stop(unit, {it[0], it[1], it[2], it[3]}, where);
        break;
    }
    // Reached only when the statement came back, so done is the only outcome to report.
    return ReadOutcome::done;
  }
  switch (it.size()) {
    case 1:
      return read_free(unit, {it[0]}, where);
    case 2:
      return read_free(unit, {it[0], it[1]}, where);
    case 3:
      return read_free(unit, {it[0], it[1], it[2]}, where);
    default:
      return read_free(unit, {it[0], it[1], it[2], it[3]}, where);
  }
}

std::string shown(float value) {
  char digits[32];
  // Without a precision, to_chars writes the shortest text that reads back to the same float. So
  // 0.1f shows as "0.1", and 16777217, stored as a float, shows as "16777216".
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  return std::string(digits, end);
}

// The items as "79|"Gold"|1|196.967": texts trimmed and quoted, reals in
// their shortest exact form.
std::string shown(std::string_view kinds, const Variables& v) {
  std::string out;
  int i = 0, r = 0, c = 0, t = 0;
  for (char kind : kinds) {
    if (!out.empty()) out += '|';
    switch (kind) {
      case 'i':
        out += std::to_string(v.integers[i++]);
        break;
      case 'r':
        out += shown(v.reals[r++]);
        break;
      case 'c':
        // trimmed drops the blanks that pad a fixed text, so "Gold" in a 50-byte item prints as
        // "Gold".
        out += '"' + std::string(v.chars[c++].trimmed()) + '"';
        break;
      case 't':
        out += '"' + std::string(v.texts[t++].trimmed()) + '"';
        break;
      case 'l':
        out += '"' + std::string(v.line.trimmed()) + '"';
        break;
    }
  }
  return out;
}

// What the next statement on the unit sees: the next record, or <eof>.
std::string next_record() {
  // read_line takes the whole next record as text, so its trimmed content shows where the
  // statement left the unit.
  FixedText<255> line;
  if (read_line(kUnit, line) == ReadOutcome::end_of_file) return "<eof>";
  return std::string(line.trimmed());
}

struct ReadCase {
  const char* name;
  std::string_view records;
  std::string_view kinds;
  std::string_view items;
  // Every case is expected to end with done, so "next" names the record that follows the one where
  // the statement stopped.
  std::string_view next;  // the record after the statement; "-" after an end-of-file branch
};

// GoogleTest prints a failing parameter through this, showing the case name instead of its raw
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A statement that ends normally ends its record: "next" is what follows.
const ReadCase kReads[] = {
    // The worked examples.
    {"header to one char", "---Header one/header two\r\nnext\r\n", "c", R"("-")", "next"},
    {"blank record passed", "\r\n1   1.008\r\nnext\r\n", "c", R"("1")", "next"},
    {"quoted title", "\"Hydrogen in Gold\"\r\nnext\r\n", "t", R"("Hydrogen in Gold")", "next"},
    {"unquoted path stops at blank", "D:\\Program Files\\SRIM\r\nnext\r\n", "l", R"("D:\Program")", "next"},
    {"quoted path whole", "\"D:\\Program Files\\SRIM\"\r\n", "l", R"("D:\Program Files\SRIM")", "<eof>"},
    {"element record", "79   \"Gold\"               1             196.967\r\nnext\r\n", "itrr",
     R"(79|"Gold"|1|196.967)", "next"},
    {"two energies", " 10    10000\r\nnext\r\n", "rr", "10|10000", "next"},
    {"units after the number", "5000 keV\r\nnext\r\n", "r", "5000", "next"},

    // Separators.
    {"comma semicolon tab", "1,2;3\t4\r\n", "iiii", "1|2|3|4", "<eof>"},
    {"blanks around comma", "1 ,  2 ; 3\r\n", "iii", "1|2|3", "<eof>"},
    {"comma at record end", "5,\r\n7\r\nnext\r\n", "ii", "5|7", "next"},
    {"record end counts as blank", "5\r\n,7\r\n", "ii", "5|7", "<eof>"},
    {"LF records", "5\n6\n", "i", "5", "6"},
    {"statement spans records", "1 2\r\n\r\n   \r\n3\r\nnext\r\n", "iii", "1|2|3", "next"},
    {"blank and TAB records first", "\r\n \t \r\n\r\n5 6\r\n", "ii", "5|6", "<eof>"},
    {"rest of record passed", "1 2 3 4\r\nnext\r\n", "ii", "1|2", "next"},
    {"lone CR is no record end", "ab\rcd\r\n", "t", "\"ab\rcd\"", "<eof>"},

    // Null values and the slash.
    {"leading comma is null", ",5\r\n", "ii", "-99|5", "<eof>"},
    {"two commas null between", "5,,7\r\n", "iii", "5|-99|7", "<eof>"},
    {"leading commas", ",,7\r\n", "iii", "-99|-99|7", "<eof>"},
    {"slash ends statement", "1 / 2\r\nnext\r\n", "iii", "1|-99|-99", "next"},
    {"slash right after value", "1/2\r\n", "ii", "1|-99", "<eof>"},
    {"slash first", "/\r\n5\r\n", "i", "-99", "5"},

    // Repeat counts.
    {"repeat value", "3*7\r\n", "iii", "7|7|7", "<eof>"},
    {"repeat nulls", "2* 5\r\n", "iii", "-99|-99|5", "<eof>"},
    {"repeat nulls then comma", "2*,5\r\n", "iii", "-99|-99|5", "<eof>"},
    {"repeat across kinds", "2*1.5 3\r\n", "rrr", "1.5|1.5|3", "<eof>"},
    {"repeat longer than statement", "4*7\r\nnext\r\n", "ii", "7|7", "next"},
    {"repeat of quoted text", "2*'a b'\r\n", "tt", R"("a b"|"a b")", "<eof>"},
    {"repeat of unquoted text", "3*abc\r\n", "ttt", R"("abc"|"abc"|"abc")", "<eof>"},
    {"repeat then slash", "2*7 /\r\n", "iii", "7|7|-99", "<eof>"},
    {"largest repeat", "200000000*5\r\n", "ii", "5|5", "<eof>"},
    {"digits then text is text", "12ab\r\n", "t", R"("12ab")", "<eof>"},

    // Text items.
    {"doubled apostrophe", "'it''s'\r\n", "t", R"("it's")", "<eof>"},
    {"doubled double quote", "\"say \"\"hi\"\"\"\r\n", "t", R"("say "hi"")", "<eof>"},
    {"quote of the other kind kept", "'a\"b'\r\n", "t", R"("a"b")", "<eof>"},
    {"quoted text over record end", "'ab\r\ncd'\r\nnext\r\n", "t", R"("abcd")", "next"},
    {"separators inside quotes", "'a,b/c;d' 5\r\n", "ti", R"("a,b/c;d"|5)", "<eof>"},
    {"unquoted text stops at comma", "abc,def\r\n", "tt", R"("abc"|"def")", "<eof>"},
    {"unquoted text stops at slash", "abc/def\r\n", "tt", R"("abc"|"~")", "<eof>"},
    {"one char item takes first char", "Hydrogen Gold\r\n", "cc", R"("H"|"G")", "<eof>"},
    {"exclamation after quote", "'ab'!c\r\n", "t", R"("ab")", "<eof>"},
    {"empty quoted text", "'' 5\r\n", "ti", R"(""|5)", "<eof>"},
    {"text longer than item is cut", "'123456789012345678901234567890123456789012345678901234567890'\r\n",
     "t", R"("12345678901234567890123456789012345678901234567890")", "<eof>"},

    // Integers.
    {"signs", "-12 +7 0 -0\r\n", "iiii", "-12|7|0|0", "<eof>"},
    {"integer limits", "2147483647 -2147483647\r\n", "ii", "2147483647|-2147483647", "<eof>"},

    // Reals.
    {"point anywhere", "5000 5000. .5 -.5\r\n", "rrrr", "5000|5000|0.5|-0.5", "<eof>"},
    {"exponent letters", "1.5E2 1.5e-2 1.5D2 1.5d+2\r\n", "rrrr", "150|0.015|150|150", "<eof>"},
    {"sign starts exponent", "1.5-3 2+2 +5\r\n", "rrr", "0.0015|200|5", "<eof>"},
    {"words any case", "inf -INFINITY NaN Infinity\r\n", "rrrr", "inf|-inf|nan|inf", "<eof>"},
    {"nearest single", "0.1 16777217 1.00000006\r\n", "rrr", "0.1|16777216|1.0000001", "<eof>"},
    {"beyond the range", "1e39 -1e39 1e-50 -1e-50\r\n", "rrrr", "inf|-inf|0|-0", "<eof>"},
    {"huge exponents", "1e99999999999 0e99999999999\r\n", "rr", "inf|0", "<eof>"},
    {"integer into real", "79\r\n", "r", "79", "<eof>"},

    // Table rows, the commonest statement.
    {"table row", "  5.0000000E+03  4.4838171E+01  3.5847089E-02\r\nnext\r\n", "rrr",
     "5000|44.83817|0.03584709", "next"},
    {"table row with LF and TABs", "4999\t99.5\t0.5\nnext\n", "rrr", "4999|99.5|0.5", "next"},
    {"row with more items than read", "1 2 3 4 5\r\nnext\r\n", "rrr", "1|2|3", "next"},
    {"row over two records", "1 2\r\n3\r\nnext\r\n", "rrr", "1|2|3", "next"},
    {"row with commas", "1,2, 3\r\nnext\r\n", "rrr", "1|2|3", "next"},
    {"row with a null value", "1,,3\r\nnext\r\n", "rrr", "1|-99|3", "next"},
    {"integers of a deck record", "79   \"Gold\"   1  196.967\r\nnext\r\n", "itrr", R"(79|"Gold"|1|196.967)",
     "next"},
    {"lone CR inside a text", "ab\rcd ef\r\nnext\r\n", "tt", "\"ab\rcd\"|\"ef\"", "next"},
};

class FreeFormReadTable : public ::testing::TestWithParam<ReadCase> {};

// Each case gets its own file and opens it with status "old". The unit is closed at the end so the
// next case's open starts from the first record.
TEST_P(FreeFormReadTable, ItemsAndNextRecord) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.name("records.txt");
  write_file(file, c.records);
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  Variables v;
  const ReadOutcome outcome = read_items(kUnit, items_for(c.kinds, v));
  EXPECT_EQ(outcome, ReadOutcome::done);
  EXPECT_EQ(shown(c.kinds, v), c.items);
  // "rest of record passed" and "repeat longer than statement" both expect "next", showing that a
  // finished statement drops whatever its record still held.
  EXPECT_EQ(next_record(), c.next);
  close(kUnit);
}

// The same statements where their records reach past the bytes that the
// unit holds at once (the input window, 64 KiB): values and records that
// cross it are read the general way, byte by byte, and must give what the
// quick roads give to the same records lying whole in the window.
TEST_P(FreeFormReadTable, SameAcrossTheInputWindow) {
  const ReadCase& c = GetParam();
  constexpr std::size_t kWindow = 65536;
  TempFolder folder;
  const std::string file = folder.name("records.txt");
  for (std::size_t inside = 1; inside <= 24; ++inside) {
    // A first record that fills the window but for the case's first bytes.
    std::string bytes(kWindow - inside - 2, 'p');
    bytes += "\r\n";
    bytes += c.records;
    write_file(file, bytes);
    ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
    FixedText<255> first;
    // Consumes the long first record so the statement starts at the case's first byte.
    ASSERT_EQ(read_line(kUnit, first), ReadOutcome::done);
    Variables v;
    const ReadOutcome outcome = read_items(kUnit, items_for(c.kinds, v));
    EXPECT_EQ(outcome, ReadOutcome::done) << inside;
    EXPECT_EQ(shown(c.kinds, v), c.items) << inside << " bytes inside the window";
    EXPECT_EQ(next_record(), c.next) << inside << " bytes inside the window";
    close(kUnit);
  }
}

// GoogleTest parameter names may hold only letters, digits and underscores, so each blank in a
// case name becomes an underscore.
INSTANTIATE_TEST_SUITE_P(Records, FreeFormReadTable, ::testing::ValuesIn(kReads), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p) {
    name += (*p == ' ') ? '_' : *p;
  }
  return name;
});

// The end of the file: the first meeting is one more record end; a statement
// that needs input after it, or whose items were satisfied in the middle of a
// last record without a record end, takes its end-of-file branch.
struct EndCase {
  const char* name;
  std::string_view records;
  std::string_view kinds;
  ReadOutcome outcome;
  std::string_view items;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// "last record without CR LF" ends done because the end of file serves as that record's end.
// "extra item on last record" and "text after last item" have their items set but still end with
// end_of_file, because the statement was satisfied before the record's end. "slash as last thing"
// ends done because the slash ends the statement.
const EndCase kEnds[] = {
    {"last record without CR LF", "5000", "r", ReadOutcome::done, "5000"},
    {"row without CR LF", "1 2 3", "rrr", ReadOutcome::done, "1|2|3"},
    {"extra item on last record", "1 2 3 4", "rrr", ReadOutcome::end_of_file, "1|2|3"},
    {"text after last item", "5000 keV", "r", ReadOutcome::end_of_file, "5000"},
    {"blank after last item", "5000 ", "r", ReadOutcome::end_of_file, "5000"},
    {"comma after last item", "5,", "i", ReadOutcome::end_of_file, "5"},
    {"slash as last thing", "5 /", "ii", ReadOutcome::done, "5|-99"},
    {"items missing", "1\r\n", "ii", ReadOutcome::end_of_file, "1|-99"},
    {"items missing without CR LF", "1", "ii", ReadOutcome::end_of_file, "1|-99"},
    {"only blank records", "\r\n  \r\n", "i", ReadOutcome::end_of_file, "-99"},
    {"empty file", "", "i", ReadOutcome::end_of_file, "-99"},
    {"open quote at end", "'abc", "t", ReadOutcome::end_of_file, R"("~")"},
    {"quote over last record end", "'ab\r\ncd'", "t", ReadOutcome::done, R"("abcd")"},
};

class FreeFormEndTable : public ::testing::TestWithParam<EndCase> {};

TEST_P(FreeFormEndTable, OutcomeAndItems) {
  const EndCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.name("records.txt");
  write_file(file, c.records);
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  Variables v;
  EXPECT_EQ(read_items(kUnit, items_for(c.kinds, v)), c.outcome);
  EXPECT_EQ(shown(c.kinds, v), c.items);
  // Whatever happened, the unit is at its end now.
  float again = -1.0f;
  // Whatever the first outcome, a further read reports end of file and leaves `again` at its start
  // value of -1.
  EXPECT_EQ(read_free(kUnit, {again}), ReadOutcome::end_of_file);
  EXPECT_EQ(again, -1.0f);
  close(kUnit);
}

INSTANTIATE_TEST_SUITE_P(Records, FreeFormEndTable, ::testing::ValuesIn(kEnds), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p) name += (*p == ' ') ? '_' : *p;
  return name;
});

// Once the unit has reported end of file, reopening the same file while it is connected keeps that
// position. Only a close followed by an open starts again at the first record, where `a` becomes
// 1.
TEST(FreeFormEnd, UnitStaysAtItsEndUntilClosed) {
  TempFolder folder;
  const std::string file = folder.name("table.txt");
  write_file(file, "1\r\n2\r\n");
  std::int32_t a = 0;
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::done);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::done);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::end_of_file);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::end_of_file);

  // Opening the same file again on the unit changes nothing.
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::end_of_file);
  EXPECT_EQ(a, 2);

  // A close and an open start over.
  close(kUnit);
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::done);
  EXPECT_EQ(a, 1);
  close(kUnit);
}

TEST(FreeFormEnd, ReopenWithoutCloseContinuesWhereReadingStopped) {
  TempFolder folder;
  const std::string file = folder.name("table.txt");
  write_file(file, "h1\r\nh2\r\n1\r\n2\r\n");
  FixedText<1> null;
  std::int32_t a = 0;
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  // A one-byte item takes 'h' and drops the rest of its record, so two reads pass both header
  // records.
  ASSERT_EQ(read_free(kUnit, {null}), ReadOutcome::done);
  ASSERT_EQ(read_free(kUnit, {null}), ReadOutcome::done);
  // Trailing blanks in the name and "OLD" in capitals still reopen the connected file without
  // moving, so the next read gets the third record, 1.
  ASSERT_EQ(open(kUnit, file + "   ", "OLD"), OpenOutcome::connected);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::done);
  EXPECT_EQ(a, 1);
  close(kUnit);
}

// After end of file is reported, bytes appended later are read by the next statement. Here, unlike
// the unchanged file above, the unit resumes at the new records.
TEST(FreeFormEnd, GrownFileReadsOn) {
  TempFolder folder;
  const std::string file = folder.name("table.txt");
  write_file(file, "1\r\n");
  std::int32_t a = 0, b = 0;
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::done);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::end_of_file);

  append_file(file, "2 3\r\n");
  EXPECT_EQ(read_free(kUnit, {a, b}), ReadOutcome::done);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);

  // A grown last record without CR LF is read like any last record.
  append_file(file, "4");
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::done);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(read_free(kUnit, {a}), ReadOutcome::end_of_file);
  close(kUnit);
}

TEST(FreeFormEnd, ManyRecordsAcrossInputBlocks) {
  TempFolder folder;
  const std::string file = folder.name("table.txt");
  std::string records;
  // Each record is 28 bytes plus the digits of i, 94,893 bytes in all, so records cross more than
  // one 64 KiB input window.
  for (int i = 1; i <= 3000; ++i) records += "   " + std::to_string(i) + "   9.950E+01  5.000E-01\r\n";
  write_file(file, records);
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  float energy = 0, electronic = 0, nuclear = 0;
  int rows = 0;
  // The loop stops at the first end-of-file outcome. Exactly 3000 passes show that no record was
  // lost or read twice across a window edge.
  while (read_free(kUnit, {energy, electronic, nuclear}) == ReadOutcome::done) {
    ++rows;
    ASSERT_EQ(energy, static_cast<float>(rows));
    ASSERT_EQ(electronic, 99.5f);
    ASSERT_EQ(nuclear, 0.5f);
  }
  EXPECT_EQ(rows, 3000);
  close(kUnit);
}

// A bad item stops the run: both lines of the error stop, status 2.
struct FailureCase {
  const char* name;
  std::string_view records;
  std::string_view kinds;
  std::string_view message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Item numbers count across records: the x on the third record is item 3. A repeat count of
// 200000000 is accepted, while 200000001 and longer counts overflow. A value glued to a closing
// quote is refused, and a quoted value is not taken as a number.
const FailureCase kFailures[] = {
    {"text glued to number", "5000keV\r\n", "r", "Bad real number in item 1 of list input"},
    {"point in integer", "1.5\r\n", "i", "Bad integer for item 1 in list input"},
    {"third item of row", "1 2 x\r\n", "rrr", "Bad real number in item 3 of list input"},
    {"item number counts records", "1\r\n2\r\nx\r\n", "iii", "Bad integer for item 3 in list input"},
    {"exponent in integer", "1e5\r\n", "i", "Bad integer for item 1 in list input"},
    {"sign alone integer", "+\r\n", "i", "Bad integer for item 1 in list input"},
    {"quoted integer", "'5'\r\n", "i", "Bad integer for item 1 in list input"},
    {"quoted real", "\"5\"\r\n", "r", "Bad real number in item 1 of list input"},
    {"exponent without digits", "1e\r\n", "r", "Bad real number in item 1 of list input"},
    {"point alone", ".\r\n", "r", "Bad real number in item 1 of list input"},
    {"two points", "1.2.3\r\n", "r", "Bad real number in item 1 of list input"},
    {"exponent only", "e5\r\n", "r", "Bad real number in item 1 of list input"},
    {"trailing sign", "5-\r\n", "r", "Bad real number in item 1 of list input"},
    {"word with tail", "infx\r\n", "r", "Bad real number in item 1 of list input"},
    {"repeat value bad", "1 2*x\r\n", "iii", "Bad integer for item 2 in list input"},
    {"glued after quote", "'abc'x\r\n", "t", "Invalid string input in item 1"},
    {"integer overflow", "2147483648\r\n", "i", "Integer overflow while reading item 1"},
    {"negative overflow", "-99999999999\r\n", "ii", "Integer overflow while reading item 1"},
    {"zero repeat", "0*5\r\n", "i", "Zero repeat count in item 1 of list input"},
    {"repeat overflow", "200000001*5\r\n", "i", "Repeat count overflow in item 1 of list input"},
    {"long repeat overflow", "99999999999999999999*5\r\n", "i",
     "Repeat count overflow in item 1 of list input"},
};

class FreeFormFailureTable : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FreeFormFailureTable, ErrorStop) {
  const FailureCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.name("bad.txt");
  write_file(file, c.records);
  // Taken here and passed to read_items, so the expected first line names this line of this file.
  const Where here = Where::current();
  const std::string expected = "At line " + std::to_string(here.line()) +
                               " of file free_form_read_test.cpp (unit = 20, file = '" + file +
                               "')\nRuntime error: " + std::string(c.message) + "\n";
  // The child exits with 9 if the open fails and with 8 if the read returns, so only the error
  // stop gives status 2. The trailing blanks in the opened name do not appear in the quoted file
  // name.
  EXPECT_EXIT(
      {
        if (open(kUnit, file + "  ", "old") != OpenOutcome::connected) std::exit(9);
        Variables v;
        read_items(kUnit, items_for(c.kinds, v), true, here);
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), exactly(expected));
}

INSTANTIATE_TEST_SUITE_P(Records, FreeFormFailureTable, ::testing::ValuesIn(kFailures), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p) name += (*p == ' ') ? '_' : *p;
  return name;
});

// One record holds one integer for a two-integer statement. With no end branch, the read runs out
// of records and stops with the "End of file" message and status 2.
TEST(FreeFormFailure, EndOfFileWithoutBranch) {
  TempFolder folder;
  const std::string file = folder.name("short.txt");
  write_file(file, "1\r\n");
  const Where here = Where::current();
  const std::string expected = "At line " + std::to_string(here.line()) +
                               " of file free_form_read_test.cpp (unit = 20, file = '" + file +
                               "')\n"
                               "Runtime error: End of file\n";
  EXPECT_EXIT(
      {
        if (open(kUnit, file, "old") != OpenOutcome::connected) std::exit(9);
        Variables v;
        read_items(kUnit, items_for("ii", v), false, here);
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), exactly(expected));
}

}  // namespace
}  // namespace recordio
