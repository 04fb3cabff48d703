#include "recordio/free_form_read.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "recordio/decimal_to_real.h"
#include "recordio/error_stop.h"

namespace recordio::detail {

namespace {

constexpr std::int64_t kLargestInteger = 2147483647;
constexpr std::int64_t kLargestRepeat = 200000000;
// The most of one value that a statement keeps: every text item is shorter,
// and no number written by a person or a program comes near it. A longer
// value is read through; a number that long is refused as bad.
constexpr std::size_t kLongestValue = kInputWindow;

bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lower(text[i]) != lower_word[i]) return false;
  }
  return true;
}

std::string numbered(std::string_view before, int item, std::string_view after) {
  std::string message(before);
  message += std::to_string(item);
  message += after;
  return message;
}

// The value text of the current item (its first kLongestValue bytes) and the
// text handed to the number conversion. One statement runs at a time, so
// they are shared and stay warm.
std::string& value_text() {
  static std::string text;
  return text;
}
std::string& number_text() {
  static std::string text;
  return text;
}

class FreeFormRead {
 public:
  FreeFormRead(Connection& c, bool has_end_branch, std::source_location where)
      : c_(c), has_end_branch_(has_end_branch), where_(where) {}

  ReadOutcome run(std::span<const ReadItem> items);

 private:
  enum class Place { value, null_value, slash, end_of_file };

  [[noreturn]] void fail(const std::string& message) { error_stop(c_.unit(), &c_, message, where_); }

  ReadOutcome end_of_file() {
    if (!has_end_branch_) fail("End of file");
    return ReadOutcome::end_of_file;
  }

  // The end of the data: true when it acts as one more record end (the first
  // meeting), false when the statement takes its end-of-file branch.
  bool meet_end() {
    if (c_.read_failed()) fail("Cannot read the file: the system refused the read");
    return c_.meet_end_in_free_form_read();
  }

  // LF, or CR LF; peek() returned `c`.
  bool is_record_end(int c) { return c == '\n' || (c == '\r' && c_.peek_second() == '\n'); }
  void skip_record_end(int c) {
    c_.skip();
    if (c == '\r') c_.skip();
  }
  bool is_separator(int c) {
    return c == kNoByte || is_blank(c) || c == ',' || c == ';' || c == '/' || is_record_end(c);
  }

  Place find_place(bool separator_taken);
  bool read_value(int item_number, const ReadItem& item);
  bool read_value_in_place(int item_number, const ReadItem& item);
  bool read_quoted(int quote, int item_number);
  void read_unquoted();
  void keep(char c) {
    std::string& text = value_text();
    if (text.size() < kLongestValue) {
      text.push_back(c);
    } else {
      overlong_ = true;
    }
  }
  void assign(const ReadItem& item, int item_number);
  void assign_text(const ReadItem& item, std::string_view text, int item_number);
  std::int32_t to_integer(std::string_view text, int item_number);
  float to_real(std::string_view text, int item_number);
  ReadOutcome finish();

  Connection& c_;
  bool has_end_branch_;
  std::source_location where_;

  bool quoted_ = false;            // the value text came in quotes
  bool overlong_ = false;          // the value was longer than kLongestValue
  std::int64_t repeats_left_ = 0;  // further items that take the same value
  bool repeat_is_null_ = false;
};

// Moves to the start of the next item's place: over blanks, TABs and record
// ends, and over the one comma or semicolon that separates the previous value
// from this item (`separator_taken` is true when there is none to take).
FreeFormRead::Place FreeFormRead::find_place(bool separator_taken) {
  for (;;) {
    const int c = c_.peek();
    if (is_blank(c)) {
      c_.skip();
    } else if (c == kNoByte) {
      if (!meet_end()) return Place::end_of_file;
    } else if (is_record_end(c)) {
      skip_record_end(c);
    } else if (c == ',' || c == ';') {
      c_.skip();
      if (separator_taken) return Place::null_value;
      separator_taken = true;
    } else if (c == '/') {
      c_.skip();
      return Place::slash;
    } else {
      return Place::value;
    }
  }
}

void FreeFormRead::read_unquoted() {
  for (int c = c_.peek(); !is_separator(c); c = c_.peek()) {
    keep(static_cast<char>(c));
    c_.skip();
  }
}

// Reads a quoted text after its opening quote. False when the end of the data
// ends the statement first.
bool FreeFormRead::read_quoted(int quote, int item_number) {
  c_.skip();
  for (;;) {
    const int c = c_.peek();
    if (c == kNoByte) {
      if (!meet_end()) return false;  // acts as a record end inside the text
    } else if (c == quote) {
      c_.skip();
      if (c_.peek() != quote) break;
      keep(static_cast<char>(quote));
      c_.skip();
    } else if (is_record_end(c)) {
      skip_record_end(c);  // dropped: the text goes on in the next record
    } else {
      keep(static_cast<char>(c));
      c_.skip();
    }
  }
  const int next = c_.peek();
  if (!is_separator(next) && next != '!') fail(numbered("Invalid string input in item ", item_number, ""));
  return true;
}

// The bytes that end an unquoted value, but for CR, which ends it only
// before LF.
constexpr std::array<bool, 256> kValueEnds = [] {
  std::array<bool, 256> ends{};
  for (const unsigned char c : {' ', '\t', ',', ';', '/', '\n'}) ends[c] = true;
  return ends;
}();

// Whether the unquoted value that starts at `start` in `bytes` ends at `at`:
// a separator follows there. False also where the bytes end, for the value
// may go on in bytes not yet read.
bool value_ends_at(std::string_view bytes, std::size_t at) {
  if (at >= bytes.size()) return false;
  const auto c = static_cast<unsigned char>(bytes[at]);
  if (kValueEnds[c]) return true;
  return c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
}

// The common case, taken where the value lies in the unit's buffer: an
// unquoted value without a repeat count, whose separator is buffered too. It
// is converted where it stands, without a copy; a number in its plain form
// goes straight to the conversion, which ends at the first byte that is not
// part of it. False, with nothing taken, for any other value; read_value
// then takes it byte by byte.
bool FreeFormRead::read_value_in_place(int item_number, const ReadItem& item) {
  const std::string_view buffered = c_.buffered();
  const char* const begin = buffered.data();
  const char* const end = begin + buffered.size();
  switch (item.kind()) {
    case ItemKind::real: {
      // A plain number starts with a digit or a point, after a minus sign.
      const std::size_t lead = !buffered.empty() && buffered[0] == '-' ? 1 : 0;
      if (lead >= buffered.size() || !(is_digit(buffered[lead]) || buffered[lead] == '.')) return false;
      float value = 0.0f;
      const auto [stop, error] = decimal_to_real(begin, end, value);
      const auto length = static_cast<std::size_t>(stop - begin);
      if (error != std::errc() || !value_ends_at(buffered, length)) return false;
      item.real() = value;
      c_.skip(length);
      return true;
    }
    case ItemKind::integer: {
      std::int32_t value = 0;
      const auto [stop, error] = std::from_chars(begin, end, value);
      const auto length = static_cast<std::size_t>(stop - begin);
      if (error != std::errc() || !value_ends_at(buffered, length)) return false;
      item.integer() = value;
      c_.skip(length);
      return true;
    }
    case ItemKind::text: {
      if (buffered.empty() || buffered[0] == '\'' || buffered[0] == '"') return false;
      std::size_t length = 0;
      while (length < buffered.size() && !kValueEnds[static_cast<unsigned char>(buffered[length])]) {
        if (buffered[length] == '*') return false;  // a repeat count, or a value with a star
        if (buffered[length] == '\r' && value_ends_at(buffered, length)) break;
        ++length;
      }
      if (length == buffered.size()) return false;  // the value may go on
      quoted_ = false;
      assign_text(item, buffered.substr(0, length), item_number);
      c_.skip(length);
      return true;
    }
  }
  return false;
}

// The commonest statement of all, a row of a table: numbers separated by
// blanks, all on the one record, which lies whole in the buffer. Read in one
// pass over the buffered bytes; the values are assigned only when the whole
// statement has been read so, and the cursor moves past its record end.
// False, with nothing taken or assigned, for anything else (a text item, a
// comma, slash or repeat, a value in another form, a statement that goes on
// in the next record, a record not yet whole in the buffer): the statement
// is then read the general way.
bool read_plain_numbers(Connection& c, std::span<const ReadItem> items) {
  constexpr std::size_t kMostItems = 8;
  if (items.size() > kMostItems) return false;
  const std::string_view buffered = c.buffered();
  const char* const begin = buffered.data();
  const char* const end = begin + buffered.size();
  const char* p = begin;
  float reals[kMostItems];
  std::int32_t integers[kMostItems];
  for (std::size_t k = 0; k < items.size(); ++k) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) return false;
    std::from_chars_result converted;
    if (items[k].kind() == ItemKind::real) {
      const char* lead = *p == '-' ? p + 1 : p;
      if (lead == end || !(is_digit(*lead) || *lead == '.')) return false;
      converted = decimal_to_real(p, end, reals[k]);
    } else if (items[k].kind() == ItemKind::integer) {
      converted = std::from_chars(p, end, integers[k]);
    } else {
      return false;
    }
    if (converted.ec != std::errc()) return false;
    p = converted.ptr;
    // A blank, a TAB or the record end after the value; a comma, semicolon
    // or slash is left to the general way.
    if (p == end) return false;
    if (*p == '\r') {
      if (p + 1 == end || p[1] != '\n') return false;
    } else if (*p != ' ' && *p != '\t' && *p != '\n') {
      return false;
    }
  }
  // The record end, most often right after the last value.
  const char* line_end = nullptr;
  if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') {
    line_end = p + 1;
  } else if (*p == '\n') {
    line_end = p;
  } else {
    line_end = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (line_end == nullptr) return false;
  }
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].kind() == ItemKind::real) {
      items[k].real() = reals[k];
    } else {
      items[k].integer() = integers[k];
    }
  }
  c.skip(static_cast<std::size_t>(line_end - begin) + 1);
  return true;
}

// Reads the value at the current place (a repeat count included) and assigns
// it to `item`. False when the end of the data ends the statement.
bool FreeFormRead::read_value(int item_number, const ReadItem& item) {
  if (read_value_in_place(item_number, item)) return true;
  std::string& text = value_text();
  text.clear();
  quoted_ = false;
  overlong_ = false;
  int c = c_.peek();
  if (is_digit(c)) {
    // Counted as they come: the count of a very long run of digits is known
    // without keeping them all.
    std::int64_t count = 0;
    do {
      keep(static_cast<char>(c));
      count = std::min<std::int64_t>(count * 10 + (c - '0'), kLargestRepeat + 1);
      c_.skip();
      c = c_.peek();
    } while (is_digit(c));
    if (c == '*') {
      c_.skip();
      if (count == 0) fail(numbered("Zero repeat count in item ", item_number, " of list input"));
      if (count > kLargestRepeat)
        fail(numbered("Repeat count overflow in item ", item_number, " of list input"));
      repeats_left_ = count - 1;
      text.clear();
      overlong_ = false;
      c = c_.peek();
      if (is_separator(c)) {
        repeat_is_null_ = true;  // r*: r null values
        return true;
      }
      repeat_is_null_ = false;
    }
  }
  if (text.empty() && (c == '\'' || c == '"')) {
    if (item.kind() == ItemKind::integer)
      fail(numbered("Bad integer for item ", item_number, " in list input"));
    if (item.kind() == ItemKind::real)
      fail(numbered("Bad real number in item ", item_number, " of list input"));
    quoted_ = true;
    if (!read_quoted(c, item_number)) return false;
  } else {
    read_unquoted();
  }
  assign(item, item_number);
  return true;
}

// The value of a repeat: the value text that read_value kept.
void FreeFormRead::assign(const ReadItem& item, int item_number) {
  assign_text(item, value_text(), item_number);
}

void FreeFormRead::assign_text(const ReadItem& item, std::string_view text, int item_number) {
  switch (item.kind()) {
    case ItemKind::text: {
      // A text item is shorter than the kept part of any value.
      const std::size_t n = std::min(text.size(), item.text_length());
      std::memcpy(item.text(), text.data(), n);
      std::memset(item.text() + n, ' ', item.text_length() - n);
      break;
    }
    case ItemKind::integer:
      if (quoted_ || overlong_) fail(numbered("Bad integer for item ", item_number, " in list input"));
      item.integer() = to_integer(text, item_number);
      break;
    case ItemKind::real:
      if (quoted_ || overlong_) fail(numbered("Bad real number in item ", item_number, " of list input"));
      item.real() = to_real(text, item_number);
      break;
  }
}

std::int32_t FreeFormRead::to_integer(std::string_view text, int item_number) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  if (i == text.size()) fail(numbered("Bad integer for item ", item_number, " in list input"));
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) fail(numbered("Bad integer for item ", item_number, " in list input"));
    magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i] - '0'), kLargestInteger + 1);
  }
  if (magnitude > kLargestInteger) fail(numbered("Integer overflow while reading item ", item_number, ""));
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

float FreeFormRead::to_real(std::string_view text, int item_number) {
  const auto bad = [&] { fail(numbered("Bad real number in item ", item_number, " of list input")); };
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  const std::string_view word = text.substr(i);
  if (equals_ignoring_case(word, "inf") || equals_ignoring_case(word, "infinity")) {
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  if (equals_ignoring_case(word, "nan")) return std::numeric_limits<float>::quiet_NaN();

  // Mantissa: digits with at most one point.
  const std::size_t mantissa_start = i;
  std::size_t digits = 0;
  std::size_t digits_before_point = 0;
  std::size_t first_nonzero = std::string_view::npos;  // among the digits
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      if (c != '0' && first_nonzero == std::string_view::npos) first_nonzero = digits;
      ++digits;
      if (!point) ++digits_before_point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) bad();
  const std::size_t mantissa_end = i;

  // Exponent: E, e, D or d, or a sign right after the digits.
  std::int64_t exponent = 0;
  if (i < text.size()) {
    const char letter = lower(text[i]);
    if (letter == 'e' || letter == 'd')
      ++i;
    else if (letter != '+' && letter != '-')
      bad();
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    if (i == text.size()) bad();
    for (; i < text.size(); ++i) {
      if (!is_digit(text[i])) bad();
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 999999999);
    }
    if (exponent_negative) exponent = -exponent;
  }

  std::string& number = number_text();
  number.assign(text.substr(mantissa_start, mantissa_end - mantissa_start));
  number.push_back('e');
  char exponent_digits[24];
  const auto written = std::to_chars(std::begin(exponent_digits), std::end(exponent_digits), exponent);
  number.append(exponent_digits, written.ptr);

  float value = 0.0f;
  const auto [end, error] = decimal_to_real(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Beyond the single-precision range: infinity above it, zero below. The
    // first significant digit tells which side.
    const std::int64_t magnitude =
        exponent + static_cast<std::int64_t>(digits_before_point) - static_cast<std::int64_t>(first_nonzero);
    value = magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (error != std::errc() || end != number.data() + number.size()) {
    bad();
  }
  return negative ? -value : value;
}

// Passes over the rest of the record after the statement's last item.
ReadOutcome FreeFormRead::finish() {
  int c = c_.peek();
  if (c == kNoByte) {
    meet_end();  // the last item ended the last record, which has no record end
    return ReadOutcome::done;
  }
  for (;;) {
    if (c == '\n') {
      c_.skip();
      return ReadOutcome::done;
    }
    if (c == kNoByte) {
      if (c_.read_failed()) meet_end();
      c_.go_past_end();
      return end_of_file();
    }
    c_.skip();
    c = c_.peek();
  }
}

ReadOutcome FreeFormRead::run(std::span<const ReadItem> items) {
  bool after_value = false;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const int item_number = static_cast<int>(k) + 1;
    if (repeats_left_ > 0) {
      --repeats_left_;
      if (!repeat_is_null_) assign(items[k], item_number);
      continue;
    }
    switch (find_place(!after_value)) {
      case Place::end_of_file:
        return end_of_file();
      case Place::slash:
        return finish();
      case Place::null_value:
        after_value = false;
        continue;
      case Place::value:
        if (!read_value(item_number, items[k])) return end_of_file();
        after_value = true;
        break;
    }
  }
  return finish();
}

}  // namespace

ReadOutcome read_free_form(Connection& connection, std::span<const ReadItem> items, bool has_end_branch,
                           std::source_location where) {
  if (read_plain_numbers(connection, items)) return ReadOutcome::done;
  return FreeFormRead(connection, has_end_branch, where).run(items);
}

}  // namespace recordio::detail
