#include "stopping/input_deck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace velmor::stopping {
namespace {

struct Record {
  int line = 0;  // 1-based line in the file
  std::string_view text;
};

// Looked up, not compared four times: every byte of a deck's thousand
// energy records passes through it.
constexpr std::array<bool, 256> kSeparators = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {' ', '\t', ',', '\r'}) table[c] = true;
  return table;
}();

bool is_separator(char c) { return kSeparators[static_cast<unsigned char>(c)]; }

bool is_blank(std::string_view record) {
  return std::all_of(record.begin(), record.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The non-blank records of a text, one after another, each read once.
class NonBlankRecords {
 public:
  explicit NonBlankRecords(std::string_view text) : text_(text) {}

  // The next non-blank record, or false at the text's end.
  bool next(Record& record) {
    while (start_ < text_.size()) {
      std::size_t end = text_.find('\n', start_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view text = text_.substr(start_, end - start_);
      if (end < text_.size() && text.ends_with('\r')) text.remove_suffix(1);  // CR LF ends the record
      ++line_;
      start_ = end + 1;
      if (!is_blank(text)) {
        record = {line_, text};
        return true;
      }
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t start_ = 0;
  int line_ = 0;
};

// No record is read for more items than this; the rest of a record is
// ignored, so it is never split (a megabyte of "1 1 1 ..." stays one view).
constexpr std::size_t kMaxItemsUsed = 4;

// The first kMaxItemsUsed items of one record, honouring quotes. An item is
// a view into the record, except one holding a doubled quote, which is kept
// here with the pair made one; a deck of a thousand energies is split
// without a single allocation.
class RecordItems {
 public:
  RecordItems() = default;
  // An item may view a string of this object: a copy would view the original's.
  RecordItems(const RecordItems&) = delete;
  RecordItems& operator=(const RecordItems&) = delete;

  // The first `wanted` items (at most kMaxItemsUsed) of the record.
  void split(std::string_view text, std::size_t wanted = kMaxItemsUsed) {
    wanted = std::min(wanted, kMaxItemsUsed);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    std::size_t count = 0;
    while (count < wanted) {
      while (p != end && is_separator(*p)) ++p;
      if (p == end) break;
      if (*p == '"' || *p == '\'') {
        count_ = count;
        p = begin + split_quoted(text, static_cast<std::size_t>(p - begin));
      } else {
        const char* const start = p;
        while (p != end && !is_separator(*p)) ++p;
        items_[count] = std::string_view(start, static_cast<std::size_t>(p - start));
      }
      ++count;
    }
    count_ = count;
  }

  std::size_t size() const { return count_; }
  std::string_view operator[](std::size_t i) const { return items_[i]; }

 private:
  // The quoted item opening at text[open] becomes item count_; returns where
  // the record goes on. A quote left open runs to the record's end.
  std::size_t split_quoted(std::string_view text, std::size_t open) {
    const char quote = text[open];
    std::size_t i = open + 1;
    std::size_t close = text.find(quote, i);
    const bool doubled = close != std::string_view::npos && close + 1 < text.size() && text[close + 1] == quote;
    if (!doubled) {
      const std::size_t stop = close == std::string_view::npos ? text.size() : close;
      items_[count_] = text.substr(i, stop - i);
      return close == std::string_view::npos ? text.size() : close + 1;
    }
    std::string& unquoted = unquoted_[count_];
    unquoted.clear();
    for (;;) {
      close = text.find(quote, i);
      if (close == std::string_view::npos) {
        unquoted.append(text.substr(i));
        i = text.size();
        break;
      }
      unquoted.append(text.substr(i, close - i));
      if (close + 1 < text.size() && text[close + 1] == quote) {
        unquoted += quote;
        i = close + 2;
        continue;
      }
      i = close + 1;
      break;
    }
    items_[count_] = unquoted;
    return i;
  }

  std::array<std::string_view, kMaxItemsUsed> items_;
  std::array<std::string, kMaxItemsUsed> unquoted_;
  std::size_t count_ = 0;
};

// Any number item from_chars reads, with D or d marking the exponent as E
// does; only an item holding D or d is copied.
std::optional<double> general_real(std::string_view item) {
  std::string with_e;
  if (std::any_of(item.begin(), item.end(), [](char c) { return c == 'D' || c == 'd'; })) {
    with_e.assign(item);
    for (char& c : with_e) {
      if (c == 'D' || c == 'd') c = 'E';
    }
    item = with_e;
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
  if (ec != std::errc() || end != item.data() + item.size() || item.empty()) return std::nullopt;
  return v;
}

// 10^0 .. 10^22: every one of them is a double exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The items the tool writes ("   4999.0000    ": digits, a point, digits),
// read without from_chars: with at most 15 digits, the digits without the
// point make a whole number m below 2^53 and f of them follow the point, so
// m and 10^f are both doubles exactly and m / 10^f is one correctly rounded
// division: the value from_chars gives. Anything else (an exponent, no digit
// on one side of the point, more digits) is left to general_real: false.
bool plain_decimal(std::string_view s, double& value) {
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  constexpr std::size_t kMostDigits = 15;
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t point = 0;
  while (point < s.size() && is_digit(s[point])) ++point;
  std::size_t fraction_digits = 0;
  if (point < s.size()) {
    if (s[point] != '.') return false;
    fraction_digits = s.size() - point - 1;
    if (fraction_digits == 0) return false;
  }
  if (point == 0 || point + fraction_digits > kMostDigits) return false;
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < point; ++i) m = m * 10 + static_cast<unsigned>(s[i] - '0');
  for (std::size_t i = point + 1; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    m = m * 10 + static_cast<unsigned>(s[i] - '0');
  }
  const double v = static_cast<double>(m) / kExactPowersOfTen[fraction_digits];
  value = negative ? -v : v;
  return true;
}

std::optional<int> to_int(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// An item as a message shows it: its first 40 characters, control characters
// as '?', so that a line of a megabyte or of binary bytes gives a message of
// one short line.
std::string clipped(std::string_view s) {
  constexpr std::size_t kShown = 40;
  std::string out;
  for (unsigned char c : s.substr(0, kShown)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  if (s.size() > kShown) out += "...";
  return out;
}

std::string show(std::string_view s) {
  std::string out = "\"";
  out += clipped(s);
  out += '"';
  return out;
}

// A name that opens a file of the current folder on every system: no folder
// part, no drive, no control character (a NUL would cut the name short).
bool is_plain_file_name(std::string_view name) {
  if (name == "." || name == "..") return false;
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    return false;
  }
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Reads the fields of one record; the first failure is kept.
class Reader {
 public:
  explicit Reader(std::string_view text) : records_(text) {
    // Room for the header records of a deck of a few elements, taken once.
    kept_.reserve(16);
  }

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // Selects record k (0-based among the non-blank records). The records up
  // to k are kept; only a deck's header is read this way, so at most
  // 14 + 92 records are ever kept, however long the deck.
  bool select(std::size_t k, std::string_view what) {
    what_ = what;
    if (failed()) return false;
    while (kept_.size() <= k) {
      Record record;
      if (!records_.next(record)) {
        error_ = "SR.IN ends before record " + std::to_string(k + 1) + " (" + std::string(what) +
                 "); blank records are not counted";
        return false;
      }
      kept_.push_back(record);
    }
    use(kept_[k]);
    return true;
  }

  // Selects the record after the last one read, without keeping it, for
  // its first `items` items; false at the deck's end. A failure is kept, but
  // the records go on: a caller that counts them can count to the end.
  bool select_next(std::string_view what, std::size_t items) {
    what_ = what;
    Record record;
    if (!records_.next(record)) return false;
    if (!failed()) use(record, items);
    return true;
  }

  std::optional<std::string> text(std::size_t i, std::string_view name) {
    if (!has(i, name)) return std::nullopt;
    return std::string(items_[i]);
  }

  std::optional<int> integer(std::size_t i, std::string_view name, int lo, int hi) {
    if (!has(i, name)) return std::nullopt;
    const std::optional<int> v = to_int(items_[i]);
    if (!v) return fail(std::string(name) + " must be a whole number, found " + show(items_[i]));
    if (*v < lo || *v > hi) {
      return fail(std::string(name) + " must be " + std::to_string(lo) + " to " + std::to_string(hi) +
                  ", found " + clipped(items_[i]));
    }
    return v;
  }

  // A finite real; positive when `positive`, else not negative.
  std::optional<double> real(std::size_t i, std::string_view name, bool positive) {
    if (!has(i, name)) return std::nullopt;
    const std::optional<double> v = deck_real(items_[i]);
    if (!v || !std::isfinite(*v)) {
      return fail(std::string(name) + " must be a number, found " + show(items_[i]));
    }
    if (positive ? !(*v > 0) : *v < 0) {
      return fail(std::string(name) + (positive ? " must be above zero" : " must not be negative") +
                  ", found " + clipped(items_[i]));
    }
    return v;
  }

  std::nullopt_t fail(const std::string& message) {
    if (!failed()) {
      error_ = "SR.IN line " + std::to_string(line_) + " (" + std::string(what_) + "): " + message;
    }
    return std::nullopt;
  }

 private:
  bool has(std::size_t i, std::string_view name) {
    if (failed()) return false;
    if (i < items_.size()) return true;
    fail("missing " + std::string(name));
    return false;
  }

  void use(const Record& record, std::size_t items = kMaxItemsUsed) {
    line_ = record.line;
    items_.split(record.text, items);
  }

  NonBlankRecords records_;
  std::vector<Record> kept_;
  std::string error_;
  std::string_view what_;
  int line_ = 0;
  RecordItems items_;
};

// A deck cut at kMaxDeckBytes + 1 bytes is refused, but its complete
// records still name its table; the record the cut goes through is left out,
// as its items may run on past the cut.
std::string_view complete_records(std::string_view text) {
  if (text.size() <= kMaxDeckBytes) return text;
  const std::size_t last_end = text.rfind('\n');
  return last_end == std::string_view::npos ? std::string_view() : text.substr(0, last_end + 1);
}

// Record 3's name, checked; the failure is left in the reader.
std::optional<std::string> read_table_name(Reader& r) {
  if (!r.select(2, "table file name")) return std::nullopt;
  std::optional<std::string> name = r.text(0, "the table's file name");
  if (!name) return std::nullopt;
  if (name->empty()) return r.fail("the table's file name is empty");
  if (name->size() > kMaxTableNameLength) {
    return r.fail("the table's file name has " + std::to_string(name->size()) +
                  " characters; the thickness tool keeps only 50");
  }
  if (!is_plain_file_name(*name)) {
    return r.fail("the table's file name must be a file of this folder (no / \\ .. or drive), found " +
                  show(*name));
  }
  return name;
}

}  // namespace

std::optional<double> deck_real(std::string_view item) {
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  double v = 0;
  if (plain_decimal(item, v)) return v;
  return general_real(item);
}

std::vector<double> energy_grid(double e_min, double e_max) {
  static constexpr double kSteps[] = {1.0, 1.1,  1.2, 1.3,  1.4, 1.5, 1.6, 1.7, 1.8, 2.0, 2.25, 2.5, 2.75,
                                      3.0, 3.25, 3.5, 3.75, 4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0,  8.0, 9.0};
  std::vector<double> grid{e_min};
  // The decade is counted by its exponent, not by multiplying a power of
  // ten: below 1E-323 the power itself is 0 and would never grow. From the
  // smallest double to the largest there are about 632 decades.
  const int first = static_cast<int>(std::floor(std::log10(e_min)));
  const int last = static_cast<int>(std::floor(std::log10(e_max)));
  for (int exponent = first; exponent <= last && grid.size() <= kMaxListedEnergies; ++exponent) {
    const double decade = std::pow(10.0, exponent);
    for (double step : kSteps) {
      const double e = step * decade;
      // Points within 0.1% of an end are left out, so that the end itself
      // is not doubled by rounding; among subnormal numbers two steps may
      // round to one value, kept once.
      if (e > e_min * 1.001 && e < e_max * 0.999 && e > grid.back()) grid.push_back(e);
    }
  }
  if (e_max > grid.back()) grid.push_back(e_max);
  return grid;
}

recordio::Result<std::string> table_name_in(std::string_view text) {
  // Only records 1 to 3 are read: a deck of a thousand energies is not
  // split twice, once here and once by parse_input_deck.
  Reader r(complete_records(text));
  std::optional<std::string> name = read_table_name(r);
  if (!name) return recordio::Failure{r.error()};
  return std::move(*name);
}

recordio::Result<InputDeck> parse_input_deck(std::string_view text) {
  if (text.size() > kMaxDeckBytes) {
    return recordio::Failure{"SR.IN is larger than " + std::to_string(kMaxDeckBytes >> 20) +
                             " MB; a deck of 92 elements and 1000 energies needs far less"};
  }
  Reader r(text);
  InputDeck d;
  const auto refuse = [](std::string message) { return recordio::Failure{std::move(message)}; };

  if (std::optional<std::string> name = read_table_name(r)) d.table_name = std::move(*name);
  if (r.select(4, "ion")) {
    if (auto z = r.integer(0, "the ion's atomic number", 1, 92)) d.ion.z = *z;
    if (auto m = r.real(1, "the ion's mass", true)) d.ion.mass_u = *m;
  }
  if (r.select(6, "target type, density, compound correction")) {
    if (auto t = r.integer(0, "the target type (0 solid, 1 gas)", 0, 1)) d.target_type = *t;
    if (auto rho = r.real(1, "the density", true)) d.target.density_g_cm3 = *rho;
    if (auto c = r.real(2, "the compound correction", true)) d.target.compound_correction = *c;
  }
  int n = 0;
  if (r.select(8, "number of target elements")) {
    if (auto v = r.integer(0, "the number of target elements", 1, 92)) n = *v;
  }
  for (int k = 0; k < n && !r.failed(); ++k) {
    if (!r.select(10 + k, "target element")) break;
    TargetElement e;
    std::string name;
    if (auto z = r.integer(0, "the element's atomic number", 1, 92)) e.z = *z;
    if (auto s = r.text(1, "the element's name")) name = *s;
    if (auto st = r.real(2, "the stoichiometry", true)) e.stoich = *st;
    if (auto m = r.real(3, "the element's mass", true)) e.mass_u = *m;
    d.target.elements.push_back(e);
    d.element_names.push_back(name);
  }
  if (r.select(11 + n, "stopping unit code")) {
    if (auto u = r.integer(0, "the stopping unit code", 1, 8)) {
      d.unit_code = *u;
      if (*u == 8 && n > 1) r.fail("reduced (LSS) units (code 8) need a target of one element");
    }
  }
  std::optional<double> e_min, e_max;
  if (r.select(13 + n, "energy record")) {
    e_min = r.real(0, "E-min", false);
    e_max = r.real(1, "E-max", false);
  }
  if (r.failed()) return refuse(r.error());

  if (*e_min == 0 && *e_max == 0) {
    // The energies are read as they come; past the 1000th they are only
    // counted, so that a refusal can say how many the deck lists. A fault
    // in one of the first 1000 is told only when the count is within bounds.
    d.energies.reserve(kMaxListedEnergies);
    std::size_t count = 0;
    while (r.select_next("energy list", 1)) {
      if (++count > kMaxListedEnergies) continue;
      if (auto e = r.real(0, "the energy", false)) d.energies.push_back(*e);
    }
    if (count > kMaxListedEnergies) {
      return refuse("SR.IN lists " + std::to_string(count) + " energies; at most 1000 are allowed");
    }
    if (r.failed()) return refuse(r.error());
  } else {
    if (!(*e_min > 0) || !(*e_max >= *e_min)) {
      r.select(13 + n, "energy record");
      r.fail("E-min and E-max must satisfy 0 < E-min <= E-max (or be 0 0 before a list)");
      return refuse(r.error());
    }
    d.energies = energy_grid(*e_min, *e_max);
    if (d.energies.size() > kMaxListedEnergies) {
      return refuse("SR.IN: the range from E-min to E-max is too wide for 1000 energies");
    }
  }
  return d;
}

recordio::Result<std::string> read_deck_text(const std::string& path, std::size_t room_at_least) {
  // C stdio, not a file stream: a stream sets up the locale machinery, a
  // good part of the cost of a module run that lasts a millisecond.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return recordio::Failure{"cannot open " + path + " in the current folder"};
  // Unbuffered: the bytes go straight into the text, with no stdio buffer
  // in between to take fresh memory.
  std::setvbuf(in, nullptr, _IONBF, 0);
  // The file's size, where it can be told, sizes the text once (one byte
  // more, to see the end), so that the text is neither grown nor copied.
  // Where it cannot (a pipe), the text grows in pieces.
  constexpr std::size_t kLimit = kMaxDeckBytes + 1;
  constexpr std::size_t kPiece = 16 * 1024;
  std::size_t room = kPiece;
  if (std::fseek(in, 0, SEEK_END) == 0) {
    const long end = std::ftell(in);
    if (end >= 0) room = static_cast<std::size_t>(end) + 1;
  }
  std::rewind(in);
  std::string text;
  text.reserve(std::min(room_at_least, kLimit));
  std::size_t size = 0;
  for (;;) {
    room = std::min(room, kLimit);
    text.resize(room);
    size += std::fread(text.data() + size, 1, room - size, in);
    if (size < room || room == kLimit) break;
    room = size + kPiece;  // the file grew since its size was told, or has none
  }
  text.resize(size);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return recordio::Failure{"cannot read " + path};
  return text;
}

}  // namespace velmor::stopping
