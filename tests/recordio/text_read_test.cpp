// The free-form read of a text in place of a unit: a text reads as the same
// text typed as a console reply (one record and its end), item for item, and
// fails the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

#include "recordio/fixed_text.h"
#include "recordio/record_io.h"
#include "tests/recordio/temp_folder.h"

namespace recordio {
namespace {

using testing_support::exactly;
using testing_support::TempFolder;
using testing_support::write_file;

// The unit the file-side read is opened on; the text reads name no unit.
constexpr int kUnit = 21;
// Every field starts at a sentinel, so an item a read leaves alone (slash, null comma, early end)
// compares as the sentinel rather than as zero.
constexpr float kUnchanged = -99.0f;

struct Values {
  float first = kUnchanged;
  float second = kUnchanged;
  std::int32_t count = -99;
  friend bool operator==(const Values&, const Values&) = default;
};

// Lets GoogleTest print both sides of a failed Values comparison, as first|second|count.
std::ostream& operator<<(std::ostream& os, const Values& v) {
  return os << v.first << "|" << v.second << "|" << v.count;
}

// One real, or two reals and an integer.
ReadOutcome read_text(std::string_view text, bool three_items, Values& v) {
  // The same item lists as `read_record`, so both reads fill the same fields. "argument" is the
  // name the text takes in place of a file.
  if (three_items) return read_free_from_text(text, "argument", {v.first, v.second, v.count});
  return read_free_from_text(text, "argument", {v.first});
}

ReadOutcome read_record(bool three_items, Values& v) {
  if (three_items) return read_free(kUnit, {v.first, v.second, v.count});
  return read_free(kUnit, {v.first});
}

struct TextCase {
  const char* name;
  std::string_view text;
  bool three_items;
  ReadOutcome outcome;
  Values values;
};

// Cases are shown by their name instead of their bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Fields a case omits keep the sentinels. For example, "too few values" reads 1 and 2, reaches end
// of file, and count stays -99.
const TextCase kTexts[] = {
    {"plain", "5000", false, ReadOutcome::done, {5000.0f}},
    {"leading blanks", " 5e3", false, ReadOutcome::done, {5000.0f}},
    {"trailing comma", "5000,", false, ReadOutcome::done, {5000.0f}},
    {"unit after a blank", "5000 keV", false, ReadOutcome::done, {5000.0f}},
    {"second value dropped", "5000 3000", false, ReadOutcome::done, {5000.0f}},
    {"d exponent", "4.0d3", false, ReadOutcome::done, {4000.0f}},
    {"sign exponent", "1.5-3", false, ReadOutcome::done, {0.0015f}},
    {"tab before", "\t4000", false, ReadOutcome::done, {4000.0f}},
    {"slash leaves the item", "/", false, ReadOutcome::done, {}},
    {"comma is a null value", ",", false, ReadOutcome::done, {}},
    {"empty", "", false, ReadOutcome::end_of_file, {}},
    {"blanks only", "   ", false, ReadOutcome::end_of_file, {}},
    {"three items", "1, 2 3", true, ReadOutcome::done, {1.0f, 2.0f, 3}},
    {"repeat count", "2*7 1", true, ReadOutcome::done, {7.0f, 7.0f, 1}},
    {"too few values", "1 2", true, ReadOutcome::end_of_file, {1.0f, 2.0f}},
    // A record end inside the text ends its first record; the statement goes
    // on in the next.
    {"two records", "1\n2 3", true, ReadOutcome::done, {1.0f, 2.0f, 3}},
};

class TextReads : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextReads, AsTheConsoleReadsTheSameReply) {
  const TextCase& c = GetParam();
  Values from_text;
  EXPECT_EQ(read_text(c.text, c.three_items, from_text), c.outcome);
  EXPECT_EQ(from_text, c.values);

  // The same text as a record of a file, ended as a typed reply is.
  const TempFolder folder;
  // The folder is named from this test's name and parameter, so no two cases share a reply.txt.
  const std::string file = folder.name("reply.txt");
  // For the "empty" case the file holds one empty record, and the record read must still report
  // end of file, as the text read did.
  write_file(file, std::string(c.text) + "\n");
  // ASSERT, so nothing is read from a unit that failed to connect.
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  Values from_record;
  EXPECT_EQ(read_record(c.three_items, from_record), c.outcome);
  // Frees kUnit so the next case can open it again.
  close(kUnit);
  // Compared with `from_text`, not `c.values`, so the two reads must agree field by field,
  // including fields left at the sentinel.
  EXPECT_EQ(from_record, from_text);
}

// Spaces become underscores because GoogleTest parameter names allow only letters, digits and
// underscores; "leading blanks" becomes leading_blanks.
INSTANTIATE_TEST_SUITE_P(Replies, TextReads, ::testing::ValuesIn(kTexts), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
});

// A second read of a different text must not carry on from where the first one stopped.
TEST(TextReads, EveryReadStartsAtTheTextsStart) {
  float value = 0.0f;
  read_free_from_text_or_stop("1", "first", {value});
  EXPECT_EQ(value, 1.0f);
  read_free_from_text_or_stop("2", "second", {value});
  EXPECT_EQ(value, 2.0f);
}

struct TextFailureCase {
  const char* name;
  std::string_view text;
  std::string_view message;
};

void PrintTo(const TextFailureCase& c, std::ostream* os) { *os << c.name; }

// The empty and blank texts, which give an `end_of_file` outcome from `read_free_from_text`, stop
// the program here with "End of file".
const TextFailureCase kFailures[] = {
    {"unit without blank", "5000keV", "Bad real number in item 1 of list input"},
    {"word", "abc", "Bad real number in item 1 of list input"},
    {"quoted number", "\"5000\"", "Bad real number in item 1 of list input"},
    {"two points", "5.0.0", "Bad real number in item 1 of list input"},
    {"empty", "", "End of file"},
    {"blanks only", "  ", "End of file"},
};

class TextReadFailures : public ::testing::TestWithParam<TextFailureCase> {};

// The place names no unit and the name the caller gave the text.
TEST_P(TextReadFailures, ErrorStop) {
  const TextFailureCase& c = GetParam();
  // Taken on this line and passed to the read, so the expected message quotes this line's number.
  const Where here = Where::current();
  const std::string expected = "At line " + std::to_string(here.line()) +
                               " of file text_read_test.cpp (unit = -1, file = 'argument 1')\n"
                               "Runtime error: " +
                               std::string(c.message) + "\n";
  // If the read returns instead of stopping, exit code 8 fails the ExitedWithCode(2) check.
  // `exactly` anchors the whole of stderr and escapes the parentheses and dots in the message.
  EXPECT_EXIT(
      {
        float value = 0.0f;
        read_free_from_text_or_stop(c.text, "argument 1", {value}, here);
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), exactly(expected));
}

// Same naming rule as the TextReads suite.
INSTANTIATE_TEST_SUITE_P(Replies, TextReadFailures, ::testing::ValuesIn(kFailures), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
});

}  // namespace
}  // namespace recordio
