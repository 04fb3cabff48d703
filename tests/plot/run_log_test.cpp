/*
 * Tests read_run_log, which turns a run log's text into LogRow values or into a refusal with a
 * message. Good cases give the same three 73-character records under each kind of record ending,
 * along with edge values, and compare every field exactly. Bad cases change one field of a valid
 * record with with_field, or break the lines or the numbering. Each one must give the exact
 * problem text, ok false and no rows.
 */
#include "plot/run_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor_plot {
namespace {

// Records as velmor writes them (73 characters each).
const std::string kRow1 = "       1    1             5000.             100.0000               0.0100";
const std::string kRow2 = "       2    2             4999.              99.5000               0.0200";
const std::string kRow3 = "       3    3             4998.              99.0000               0.0301";

struct GoodCase {
  const char* what;
  std::string text;
  std::vector<LogRow> rows;
};

TEST(ReadRunLog, ReadsEveryRecordWhateverTheRecordEnd) {
  // The expected values are exactly the decimals written in the records, so comparing doubles with
  // EXPECT_EQ is sound: the text and the literal parse to the same nearest double.
  const std::vector<LogRow> three = {{1, 5000, 100, 0.01}, {2, 4999, 99.5, 0.02}, {3, 4998, 99, 0.0301}};
  // The ending cases show that CR LF, LF and a final CR, or no final end at all, all give the same
  // rows. The last case fills each field from its first column with no leading blank, so fields
  // are cut by column, not split at blanks.
  const std::vector<GoodCase> cases = {
      {"CR LF, as velmor writes", kRow1 + "\r\n" + kRow2 + "\r\n" + kRow3 + "\r\n", three},
      {"LF alone", kRow1 + "\n" + kRow2 + "\n" + kRow3 + "\n", three},
      {"last record without its end", kRow1 + "\r\n" + kRow2 + "\r\n" + kRow3, three},
      {"last record ended by CR alone", kRow1 + "\r\n" + kRow2 + "\r\n" + kRow3 + "\r", three},
      {"one record", kRow1 + "\r\n", {{1, 5000, 100, 0.01}}},
      {"negative and zero values as they stand",
       "       1    1               -0.            -100.0000              -0.0100\r\n"
       "       2 1000                0.               0.0000               0.0000\r\n",
       {{1, -0.0, -100, -0.01}, {2, 0, 0, 0}}},
      {"fields filled to their left edge",
       "       1 100012345678901234567.   9999999999999.9999   9999999999999.9999\r\n",
       {{1, 12345678901234567.0, 9999999999999.9999, 9999999999999.9999}}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.what);
    const LogReading reading = read_run_log(c.text);
    // ASSERT returns from the whole test, so a failing case stops the later cases in this loop
    // from running.
    ASSERT_TRUE(reading.ok) << reading.problem;
    ASSERT_EQ(reading.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(reading.rows[i].row_number, c.rows[i].row_number);
      EXPECT_EQ(reading.rows[i].energy_kev, c.rows[i].energy_kev);
      EXPECT_EQ(reading.rows[i].stopping_kev_per_um, c.rows[i].stopping_kev_per_um);
      EXPECT_EQ(reading.rows[i].thickness_um, c.rows[i].thickness_um);
    }
  }
}

// A record of velmor's layout with one field replaced by `text`, right-justified.
std::string with_field(std::string record, std::size_t first_column, std::size_t width,
                       const std::string& text) {
  // Columns are 1-based, as in the messages. The text is padded with blanks on its left to
  // `width`, and must be no longer than `width`. For example, with_field(kRow1, 35, 18, "NaN")
  // puts 15 blanks and then NaN into columns 35-52.
  record.replace(first_column - 1, width, std::string(width - text.size(), ' ') + text);
  return record;
}

struct BadCase {
  const char* what;
  std::string text;
  std::string problem;  // exactly
};

TEST(ReadRunLog, RefusesALogItCannotDrawTruly) {
  const std::string ok = kRow1 + "\r\n";
  // Asterisks filling a field mean the value did not fit when it was written. "+Inf" is refused as
  // not finite, not as a non-number, and a tab is quoted as '?'. The numbering must run 1, 2, 3
  // across the whole file, so a gap or a second log appended after the first names the line where
  // the count breaks.
  const std::vector<BadCase> cases = {
      {"empty file", "", "the log holds no rows"},
      {"a blank record", "\r\n", "line 1: a run log record is 73 characters long, this one 0"},
      {"a blank record between rows", ok + "\r\n" + kRow2 + "\r\n",
       "line 2: a run log record is 73 characters long, this one 0"},
      {"a record one short", ok + kRow2.substr(1) + "\r\n",
       "line 2: a run log record is 73 characters long, this one 72"},
      {"a record with a trailing blank", kRow1 + " \r\n",
       "line 1: a run log record is 73 characters long, this one 74"},
      {"some other text file", "Percent Complete\r\n",
       "line 1: a run log record is 73 characters long, this one 16"},
      {"separator columns in use", with_field(kRow1, 32, 3, "1.5") + "\r\n",
       "line 1: columns 32-34 are not blank: \"1.5\""},
      {"energy too large for its field", with_field(kRow1, 14, 18, std::string(18, '*')) + "\r\n",
       "line 1: the energy (columns 14-31) is all asterisks: its value did not fit the field"},
      {"stopping too large for its field", with_field(kRow1, 35, 18, std::string(18, '*')) + "\r\n",
       "line 1: the stopping (columns 35-52) is all asterisks: its value did not fit the field"},
      {"thickness too large for its field", ok + with_field(kRow2, 56, 18, std::string(18, '*')) + "\r\n",
       "line 2: the thickness (columns 56-73) is all asterisks: its value did not fit the field"},
      {"row number beyond 99999999", with_field(kRow1, 1, 8, "********") + "\r\n",
       "line 1: the row number (columns 1-8) is all asterisks: its value did not fit the field"},
      {"thickness infinite after a row of zero stopping",
       ok + with_field(with_field(kRow2, 35, 18, "0.0000"), 56, 18, "+Infinity") + "\r\n",
       "line 2: the thickness (columns 56-73) is \"+Infinity\", not a finite number"},
      {"stopping not a number", with_field(kRow1, 35, 18, "NaN") + "\r\n",
       "line 1: the stopping (columns 35-52) is \"NaN\", not a finite number"},
      {"energy minus infinity", with_field(kRow1, 14, 18, "-Infinity") + "\r\n",
       "line 1: the energy (columns 14-31) is \"-Infinity\", not a finite number"},
      {"a short infinity", with_field(kRow1, 35, 18, "+Inf") + "\r\n",
       "line 1: the stopping (columns 35-52) is \"+Inf\", not a finite number"},
      {"words in a number field", with_field(kRow1, 35, 18, "fast") + "\r\n",
       "line 1: the stopping (columns 35-52) is not a number: \"              fast\""},
      {"two numbers in one field", with_field(kRow1, 56, 18, "0.01 0.02") + "\r\n",
       "line 1: the thickness (columns 56-73) is not a number: \"         0.01 0.02\""},
      {"a tab in a field, quoted as a console shows it", with_field(kRow1, 14, 18, "\t5000.") + "\r\n",
       "line 1: the energy (columns 14-31) is not a number: \"            ?5000.\""},
      {"a blank field", with_field(kRow1, 9, 5, "") + "\r\n",
       "line 1: the row number within its batch (columns 9-13) is blank"},
      {"a fraction in a whole-number field", with_field(kRow1, 1, 8, "1.") + "\r\n",
       "line 1: the row number (columns 1-8) is not a number: \"      1.\""},
      {"first row not numbered 1", kRow2 + "\r\n",
       "line 1: the row number is 2, expected 1: the log of one run numbers its rows 1, 2, 3, ..."},
      {"a row missing", ok + kRow3 + "\r\n",
       "line 2: the row number is 3, expected 2: the log of one run numbers its rows 1, 2, 3, ..."},
      {"two logs one after the other", ok + kRow2 + "\r\n" + ok,
       "line 3: the row number is 1, expected 3: the log of one run numbers its rows 1, 2, 3, ..."},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const LogReading reading = read_run_log(c.text);
    EXPECT_FALSE(reading.ok);
    EXPECT_EQ(reading.problem, c.problem);
    // Even when earlier lines read well, a refusal returns no rows, so no part of a bad log can be
    // drawn.
    EXPECT_TRUE(reading.rows.empty());
  }
}

}  // namespace
}  // namespace velmor_plot
