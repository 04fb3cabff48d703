// The two lines of the error stop and the way out with status 2.
#include "recordio/error_stop.h"

#include <gtest/gtest.h>

#include <string>

#include "recordio/record_io.h"
#include "recordio/unit_table.h"
#include "tests/recordio/temp_folder.h"

namespace recordio::detail {
namespace {

// One row of the text check: where the statement stands (its line and source path), the unit and
// its file name, the message, and the exact two lines error_stop_text must return.
struct TextCase {
  int line;
  const char* source;
  int unit;
  const char* file;
  const char* message;
  const char* text;
};

// Only the part of the source path after its last slash or backslash reaches the first line,
// whichever separator the path uses. The file name, blanks and backslashes included, is quoted as
// given, and an empty name shows as ''.
const TextCase kTexts[] = {
    {42, "/work/main/tool/driver.cpp", 5, "stdin", "Bad real number in item 1 of list input",
     "At line 42 of file driver.cpp (unit = 5, file = 'stdin')\n"
     "Runtime error: Bad real number in item 1 of list input\n"},
    {7, "C:\\velmor\\tool\\batches.cpp", 12, "SRIM Outputs\\Hydrogen in Gold", "End of file",
     "At line 7 of file batches.cpp (unit = 12, file = 'SRIM Outputs\\Hydrogen in Gold')\n"
     "Runtime error: End of file\n"},
    {1, "deck.cpp", 38, "", "No space left on device",
     "At line 1 of file deck.cpp (unit = 38, file = '')\nRuntime error: No space left on device\n"},
};

TEST(ErrorStopText, PlaceAndMessage) {
  for (const TextCase& c : kTexts) {
    EXPECT_EQ(error_stop_text(c.line, c.source, c.unit, c.file, c.message), c.text) << c.source;
  }
}

TEST(ErrorStop, WritesBothLinesClosesUnitsAndEndsWithStatusTwo) {
  testing_support::TempFolder folder;
  const std::string log = folder.name("log.txt");
  constexpr FieldFormat kText{"(A)"};
  // Taken before the expected text is built, so both name this same line.
  const std::source_location here = std::source_location::current();
  const std::string expected = "At line " + std::to_string(here.line()) +
                               " of file error_stop_test.cpp (unit = 38, file = '" + log +
                               "')\n"
                               "Runtime error: No space left on device\n";
  // The unit is opened with trailing blanks that the expected file name lacks. Exit 9 keeps a
  // failed open from passing for the error stop's status.
  EXPECT_EXIT(
      {
        if (open(38, log + "  ", "replace") != OpenOutcome::connected) std::exit(9);
        write_formatted(38, kText, {"kept"});
        write_formatted(38, kText, {"open"}, Advance::no);
        error_stop(38, find_unit(38), "No space left on device", here);
      },
      ::testing::ExitedWithCode(kErrorStopStatus), testing_support::exactly(expected));
  // The parent finds both records ended with CR LF, including the one the non-advancing write left
  // open, so the stop ended the record and closed the unit before exiting.
  EXPECT_EQ(testing_support::read_file(log), "kept\r\nopen\r\n");
}

}  // namespace
}  // namespace recordio::detail
