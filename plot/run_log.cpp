/*
 * Splits a run log into lines and checks each one as a fixed-column record, stopping at the first
 * problem. read_run_log cuts the text at each LF and drops one trailing CR. read_record then
 * checks the length, the blank separator columns, the five numeric fields from left to right
 * through read_field, and last the row number against the line count. The first problem found is
 * reported with its line number, and the rows read so far are dropped.
 */
#include "plot/run_log.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <type_traits>

namespace velmor_plot {
namespace {

// The fields and separators tile columns 1 to 73 with no gap (8+5+18+3+18+3+18), so once a record
// has this length every text_of below lies inside it.
constexpr std::size_t kRecordLength = 73;

struct Field {
  const char* name;
  std::size_t first_column;  // counted from 1, as in the layout
  std::size_t width;
};

constexpr Field kRowNumber{"row number", 1, 8};
constexpr Field kBatchRow{"row number within its batch", 9, 5};
constexpr Field kEnergy{"energy", 14, 18};
constexpr Field kStopping{"stopping", 35, 18};
constexpr Field kThickness{"thickness", 56, 18};
constexpr Field kSeparators[] = {{"blank columns", 32, 3}, {"blank columns", 53, 3}};

std::string columns(const Field& f) {
  return "(columns " + std::to_string(f.first_column) + "-" + std::to_string(f.first_column + f.width - 1) +
         ")";
}

// The field's text as a message can quote it: bytes that a console would
// show as something else become '?'.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out += (c >= ' ' && c <= '~') ? c : '?';
  return out + "\"";
}

std::string_view text_of(std::string_view record, const Field& f) {
  // The layout counts columns from 1 and substr from 0, hence the minus one: the thickness, column
  // 56 and width 18, is record[55..72].
  return record.substr(f.first_column - 1, f.width);
}

std::string_view without_leading_blanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

bool all_asterisks(std::string_view text) { return text.find_first_not_of('*') == std::string_view::npos; }

// Empty when the field holds a number (stored in `value`), else what is
// wrong with it. The message is made only for a field in fault: a log of a
// million rows has five million good fields.
template <typename Number>
std::string read_field(std::string_view record, const Field& f, Number& value) {
  const std::string_view field = text_of(record, f);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first; the
  // plus sign is removed only for the floating-point fields.
  const std::string_view text = without_leading_blanks(field);
  std::string_view digits = text;
  if constexpr (std::is_floating_point_v<Number>) {
    // The field layout writes "+Infinity" and "+Inf" with their sign.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  }
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be used. "12x" parses 12 but leaves a byte over, and an out-of-range value
  // sets an error; both lead to the "not a number" message. "+Infinity" and "NaN" parse whole, so
  // they reach the finiteness test.
  const bool whole = error == std::errc() && end == digits.data() + digits.size();
  if (whole && std::isfinite(static_cast<double>(value))) return {};

  // The checks run from the most specific message to the least: a blank field, an overflow shown
  // as asterisks, a value that parses but is not finite, and otherwise the whole field quoted as
  // it stands.
  const std::string prefix = std::string("the ") + f.name + " " + columns(f);
  if (text.empty()) return prefix + " is blank";
  if (all_asterisks(text)) return prefix + " is all asterisks: its value did not fit the field";
  if (whole) return prefix + " is " + quoted(text) + ", not a finite number";
  return prefix + " is not a number: " + quoted(field);
}

// Empty when the record is good (stored in `row`), else what is wrong.
std::string read_record(std::string_view record, std::int64_t expected_row, LogRow& row) {
  if (record.size() != kRecordLength) {
    return "a run log record is " + std::to_string(kRecordLength) + " characters long, this one " +
           std::to_string(record.size());
  }
  for (const Field& f : kSeparators) {
    if (text_of(record, f).find_first_not_of(' ') != std::string_view::npos) {
      return "columns " + std::to_string(f.first_column) + "-" +
             std::to_string(f.first_column + f.width - 1) + " are not blank: " + quoted(text_of(record, f));
    }
  }
  std::int64_t batch_row = 0;
  // Each field is read only while every earlier one succeeded, so the message names the leftmost
  // bad field.
  std::string problem = read_field(record, kRowNumber, row.row_number);
  if (problem.empty()) problem = read_field(record, kBatchRow, batch_row);
  if (problem.empty()) problem = read_field(record, kEnergy, row.energy_kev);
  if (problem.empty()) problem = read_field(record, kStopping, row.stopping_kev_per_um);
  if (problem.empty()) problem = read_field(record, kThickness, row.thickness_um);
  if (!problem.empty()) return problem;
  if (row.row_number != expected_row) {
    return "the row number is " + std::to_string(row.row_number) + ", expected " +
           std::to_string(expected_row) + ": the log of one run numbers its rows 1, 2, 3, ...";
  }
  return {};
}

}  // namespace

LogReading read_run_log(std::string_view text) {
  LogReading reading;
  std::size_t start = 0;
  std::int64_t line = 0;
  while (start < text.size()) {
    ++line;
    // Because a trailing LF leaves start at the end, the loop stops without reading an empty last
    // record. A blank line in the middle, or two LFs at the end, gives an empty record that fails
    // its length check.
    std::size_t end = text.find('\n', start);
    std::string_view record = text.substr(start, end == std::string_view::npos ? end : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    LogRow row;
    const std::string problem = read_record(record, line, row);
    if (!problem.empty()) {
      // Rows read before the problem are dropped, so a failed reading never holds part of a log.
      reading.rows.clear();
      reading.problem = "line " + std::to_string(line) + ": " + problem;
      return reading;
    }
    reading.rows.push_back(row);
  }
  if (reading.rows.empty()) {
    reading.problem = "the log holds no rows";
    return reading;
  }
  reading.ok = true;
  return reading;
}

}  // namespace velmor_plot
