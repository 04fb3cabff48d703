// Field formats: the layout of a field-format write statement.
//
// A format is a parenthesised list of descriptors separated by commas; blanks
// outside quoted text are ignored and letters may be in either case. The
// descriptors:
//   nX      move n columns to the right
//   Tn      move to column n of this statement's output (counted from 1)
//   A       the text item with its full length
//   Aw      the text item right-justified in w columns, or its first w bytes
//   Iw      an integer right-justified in w columns
//   Fw.d    a real in w columns with d decimals
//   'text'  the text as it stands ('' stands for one apostrophe)
//
// A format is parsed when the program is compiled: a FieldFormat is made from
// a literal in a constant expression, and a malformed format does not compile.
//   constexpr recordio::FieldFormat kLogRecord{"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )"};
// A CheckedFormat also counts its item descriptors then, so that a write
// statement with another number of items does not compile either:
//   constexpr recordio::CheckedFormat<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )"> kLogRecord;
#ifndef VELMOR_RECORDIO_FIELD_FORMAT_H_
#define VELMOR_RECORDIO_FIELD_FORMAT_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "recordio/items.h"

namespace recordio {

struct Descriptor {
  enum class Kind : std::uint8_t { skip, tab, text_item, integer_item, real_item, literal };
  Kind kind = Kind::skip;
  int width = 0;             // nX: n; Tn: n; Aw/Iw/Fw.d: w; A: 0 (the item's own length)
  int decimals = 0;          // Fw.d: d
  std::string_view literal;  // quoted text as written, doubled apostrophes included
};

class FieldFormat {
 public:
  static constexpr std::size_t kMaxDescriptors = 16;

  consteval FieldFormat(const char* text) {  // NOLINT: formats are written as literals
    std::string_view s(text);
    std::size_t i = skip_blanks(s, 0);
    if (i >= s.size() || s[i] != '(') fail();
    i = skip_blanks(s, i + 1);
    if (i < s.size() && s[i] == ')') return;  // "()" writes nothing
    for (;;) {
      i = parse_descriptor(s, skip_blanks(s, i));
      i = skip_blanks(s, i);
      if (i >= s.size()) fail();
      if (s[i] == ')') break;
      if (s[i] != ',') fail();
      ++i;
    }
    if (skip_blanks(s, i + 1) != s.size()) fail();
  }

  constexpr std::span<const Descriptor> descriptors() const { return {list_.data(), count_}; }

  // The descriptors that take an item (A, Aw, Iw, Fw.d): a write statement
  // gives exactly this many items.
  constexpr std::size_t item_count() const {
    std::size_t items = 0;
    for (const Descriptor& d : descriptors()) {
      if (d.kind == Descriptor::Kind::text_item || d.kind == Descriptor::Kind::integer_item ||
          d.kind == Descriptor::Kind::real_item) {
        ++items;
      }
    }
    return items;
  }

 private:
  // Reached only while a malformed format is parsed, which happens at compile
  // time: a throw there is not a constant expression, so the build fails.
  static constexpr void fail(const char* why = "malformed field format") {
    if (why != nullptr) throw why;
  }

  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
  static constexpr std::size_t skip_blanks(std::string_view s, std::size_t i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
  }
  // Reads an unsigned number (blanks between digits are ignored, as in every
  // format). Returns -1 when there is no digit.
  static constexpr int parse_number(std::string_view s, std::size_t& i) {
    int value = -1;
    for (i = skip_blanks(s, i); i < s.size() && is_digit(s[i]); i = skip_blanks(s, i + 1)) {
      value = (value < 0 ? 0 : value * 10) + (s[i] - '0');
    }
    return value;
  }

  constexpr void add(Descriptor d) {
    if (count_ == kMaxDescriptors) fail();
    list_[count_++] = d;
  }

  constexpr std::size_t parse_descriptor(std::string_view s, std::size_t i) {
    if (i >= s.size()) fail();
    if (s[i] == '\'') {
      const std::size_t start = i + 1;
      std::size_t j = start;
      for (;;) {
        if (j >= s.size()) fail();
        if (s[j] == '\'') {
          if (j + 1 < s.size() && s[j + 1] == '\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      add({Descriptor::Kind::literal, 0, 0, s.substr(start, j - start)});
      return j + 1;
    }
    std::size_t j = i;
    const int count = parse_number(s, j);  // nX has its number first
    if (j >= s.size()) fail();
    const char letter = upper(s[j]);
    ++j;
    if (count >= 0) {
      if (letter != 'X' || count == 0) fail();
      add({Descriptor::Kind::skip, count, 0, {}});
      return j;
    }
    switch (letter) {
      case 'T': {
        const int column = parse_number(s, j);
        if (column < 1) fail();
        add({Descriptor::Kind::tab, column, 0, {}});
        return j;
      }
      case 'A': {
        const int width = parse_number(s, j);
        if (width == 0) fail();
        add({Descriptor::Kind::text_item, width < 0 ? 0 : width, 0, {}});
        return j;
      }
      case 'I': {
        const int width = parse_number(s, j);
        if (width < 1) fail();
        add({Descriptor::Kind::integer_item, width, 0, {}});
        return j;
      }
      case 'F': {
        const int width = parse_number(s, j);
        if (width < 1) fail();
        j = skip_blanks(s, j);
        if (j >= s.size() || s[j] != '.') fail();
        ++j;
        const int decimals = parse_number(s, j);
        if (decimals < 0) fail();
        add({Descriptor::Kind::real_item, width, decimals, {}});
        return j;
      }
      default:
        fail();
    }
    return j;
  }

  std::array<Descriptor, kMaxDescriptors> list_{};
  std::size_t count_ = 0;
};

// The text of a format as a template argument (see CheckedFormat).
template <std::size_t Length>
struct FormatText {
  consteval FormatText(const char (&text)[Length]) {  // NOLINT: formats are written as literals
    std::copy_n(text, Length, chars);
  }
  char chars[Length]{};
};

// A field format whose item descriptors are counted when the program is
// compiled: write_formatted with a CheckedFormat and another number of items
// does not compile. Whether each item suits its descriptor (a text for A, an
// integer for Iw, a real for Fw.d) is checked when the statement runs.
//   constexpr recordio::CheckedFormat<"(13X,'Thickness   : ',F10.3,' micron' )"> kMicrometres;
//   recordio::write_formatted(6, kMicrometres, {thickness});            // compiles
//   recordio::write_formatted(6, kMicrometres, {thickness, density});   // does not
template <FormatText Text>
struct CheckedFormat {
  static constexpr FieldFormat kFormat{Text.chars};
  static constexpr std::size_t kItemCount = kFormat.item_count();
};

}  // namespace recordio

#endif  // VELMOR_RECORDIO_FIELD_FORMAT_H_
