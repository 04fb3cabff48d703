// The line read "(A255)" on real files: one record per read, every byte as it
// is, and its own end-of-file rules.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "recordio/fixed_text.h"
#include "recordio/record_io.h"
#include "tests/recordio/temp_folder.h"

namespace recordio {
namespace {

using testing_support::exactly;
using testing_support::TempFolder;
using testing_support::write_file;

// Exercises read_line on real files written into a temporary folder, each connected as unit 21
// with status "old". A table of record contents drives one parameterized test: it reads once per
// expected entry, checks the trimmed text and the blank padding to 255 bytes, and checks that the
// end-of-file outcome leaves the item unchanged. Separate tests cover a line read following a
// free-form read, and reopening after end of file. A second table checks that a read past the end
// stops the process with exit code 2 and an exact message.
constexpr int kUnit = 21;

struct LineCase {
  const char* name;
  std::string records;
  std::vector<std::string> lines;  // each read's 255 bytes, trimmed; "<eof>" for the end-of-file branch
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// 300 bytes in one record: the read keeps the first 255 'a' bytes and drops the 45 'b' bytes, so
// the next read starts at "next".
const std::string k300 = std::string(255, 'a') + std::string(45, 'b');

// Each empty record gives an all-blank line, while an unterminated last record gives end of file
// instead of a line; "bytes as they are" has no "<eof>" entry, so only one read happens.
const LineCase kLines[] = {
    {"CR LF records", "abc\r\n  x y\r\n", {"abc", "  x y", "<eof>"}},
    {"LF records", "abc\nd\n", {"abc", "d", "<eof>"}},
    {"lone CR ends record", "a\rb\r\n", {"a", "b", "<eof>"}},
    {"lone CR last", "a\r", {"a", "<eof>"}},
    {"empty records not passed", "\r\n\r\nx\r\n", {"", "", "x", "<eof>"}},
    {"last record without record end", "abc\r\nlast", {"abc", "<eof>"}},
    {"empty file", "", {"<eof>"}},
    {"bytes as they are", "a\tb 'q' \"d\" \x8d\r\n", {"a\tb 'q' \"d\" \x8d"}},
    {"long record cut, rest passed", k300 + "\r\nnext\r\n", {std::string(255, 'a'), "next", "<eof>"}},
    {"exactly 255", std::string(255, 'z') + "\r\n", {std::string(255, 'z'), "<eof>"}},
};

class LineReadTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReadTable, Records) {
  const LineCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.name("deck.in");
  write_file(file, c.records);
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  for (const std::string& expected : c.lines) {
    // A fresh item per read, preset to "old value", so an end-of-file outcome can be told apart
    // from a record that overwrote it.
    FixedText<255> line("old value");
    if (read_line(kUnit, line) == ReadOutcome::end_of_file) {
      EXPECT_EQ("<eof>", expected);
      EXPECT_EQ(line.trimmed(), "old value");  // the item keeps its value
      break;
    }
    EXPECT_EQ(line.trimmed(), expected);
    // For "abc", bytes 3 to 254 must be 252 blanks, which trimmed() alone would not show.
    EXPECT_EQ(line.view().substr(expected.size()), std::string(255 - expected.size(), ' '));
  }
  close(kUnit);
}

INSTANTIATE_TEST_SUITE_P(Records, LineReadTable, ::testing::ValuesIn(kLines), [](const auto& info) {
  std::string name;
  // Blanks and commas become underscores, so "long record cut, rest passed" turns into
  // "long_record_cut__rest_passed".
  for (const char* p = info.param.name; *p != '\0'; ++p) name += (*p == ' ' || *p == ',') ? '_' : *p;
  return name;
});

TEST(LineRead, AfterFreeFormReadsOfTheSameFile) {
  TempFolder folder;
  const std::string file = folder.name("deck.in");
  write_file(file, "2 x y\r\nsecond record\r\n");
  std::int32_t n = 0;
  FixedText<255> line;
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  // The free-form read takes 2 from the first record and passes over " x y", so the line read gets
  // the second record.
  ASSERT_EQ(read_free(kUnit, {n}), ReadOutcome::done);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(read_line(kUnit, line), ReadOutcome::done);
  EXPECT_EQ(line.trimmed(), "second record");
  close(kUnit);
}

TEST(LineRead, CloseAndOpenStartOverAfterTheEnd) {
  TempFolder folder;
  const std::string file = folder.name("deck.in");
  write_file(file, "one\r\n");
  FixedText<255> line;
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  ASSERT_EQ(read_line(kUnit, line), ReadOutcome::done);
  ASSERT_EQ(read_line(kUnit, line), ReadOutcome::end_of_file);
  close(kUnit);
  // Closing and opening again starts at the first record, even after end of file.
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  ASSERT_EQ(read_line(kUnit, line), ReadOutcome::done);
  EXPECT_EQ(line.trimmed(), "one");
  close(kUnit);
}

// After the end-of-file branch a further line read without a close is not an
// end-of-file condition any more: it stops the run. So does a line read after
// a free-form read that met the end in the middle of its last record.
struct PastEndCase {
  const char* name;
  std::string records;
  bool free_form_first;
};

void PrintTo(const PastEndCase& c, std::ostream* os) { *os << c.name; }

class LineReadPastEnd : public ::testing::TestWithParam<PastEndCase> {};

TEST_P(LineReadPastEnd, ErrorStop) {
  const PastEndCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.name("deck.in");
  write_file(file, c.records);
  // The message must carry this line's number, since here is passed to the final read_line.
  const Where here = Where::current();
  const std::string expected = "At line " + std::to_string(here.line()) +
                               " of file line_read_test.cpp (unit = 21, file = '" + file +
                               "')\n"
                               "Runtime error: Read past ENDFILE record\n";
  // The block runs in a child process; exit codes 9, 7 and 8 mark the step that went wrong, and
  // only exit code 2 with exactly the expected message passes.
  EXPECT_EXIT(
      {
        if (open(kUnit, file, "old") != OpenOutcome::connected) std::exit(9);
        FixedText<255> line;
        float value = 0;
        if (c.free_form_first) {
          // For "5 keV" the case needs the free-form read to report end of file before the line
          // read.
          if (read_free(kUnit, {value}) != ReadOutcome::end_of_file) std::exit(7);
        } else {
          // Reads until the first outcome that is not done; for "a\r\nb" that happens after "a",
          // since "b" is never delivered.
          while (read_line(kUnit, line) == ReadOutcome::done) {
          }
        }
        (void)read_line(kUnit, line, here);
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), exactly(expected));
}

const PastEndCase kPastEnd[] = {
    {"after_end_of_file_branch", "a\r\nb\r\n", false},
    {"after_undelivered_last_line", "a\r\nb", false},
    {"after_free_form_met_end_mid_record", "5 keV", true},
};

INSTANTIATE_TEST_SUITE_P(Records, LineReadPastEnd, ::testing::ValuesIn(kPastEnd),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace recordio
