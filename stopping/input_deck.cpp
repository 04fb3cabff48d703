#include "stopping/input_deck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace velmor::stopping {
namespace {

struct Record {
  int line;  // 1-based line in the file
  std::string_view text;
};

// The most records a deck is read for: 14 header and data records, 92
// elements and 1000 listed energies. Later ones are only counted, so that a
// megabyte of short lines costs no more memory than a good deck.
constexpr std::size_t kMaxRecordsKept = 14 + 92 + kMaxListedEnergies;

struct NonBlankRecords {
  std::vector<Record> first;  // at most kMaxRecordsKept
  std::size_t count = 0;      // all of them
};

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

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

  void split(std::string_view text) {
    count_ = 0;
    std::size_t i = 0;
    while (i < text.size() && count_ < kMaxItemsUsed) {
      if (is_separator(text[i])) {
        ++i;
        continue;
      }
      if (text[i] == '"' || text[i] == '\'') {
        i = split_quoted(text, i);
      } else {
        const std::size_t start = i;
        while (i < text.size() && !is_separator(text[i])) ++i;
        items_[count_] = text.substr(start, i - start);
      }
      ++count_;
    }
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

std::optional<double> to_real(std::string_view item) {
  // D and d mark the exponent as E does; only such an item is copied.
  std::string with_e;
  if (std::any_of(item.begin(), item.end(), [](char c) { return c == 'D' || c == 'd'; })) {
    with_e.assign(item);
    for (char& c : with_e) {
      if (c == 'D' || c == 'd') c = 'E';
    }
    item = with_e;
  }
  std::string_view s = item;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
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
  explicit Reader(NonBlankRecords records) : records_(std::move(records.first)), count_(records.count) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // The number of non-blank records, also of those not kept.
  std::size_t size() const { return count_; }

  // Selects record k (0-based among the non-blank records).
  bool select(std::size_t k, std::string_view what) {
    what_ = what;
    if (failed()) return false;
    if (k >= records_.size()) {
      error_ = "SR.IN ends before record " + std::to_string(k + 1) + " (" + std::string(what) +
               "); blank records are not counted";
      return false;
    }
    line_ = records_[k].line;
    items_.split(records_[k].text);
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
    const std::optional<double> v = to_real(items_[i]);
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

  std::vector<Record> records_;
  std::size_t count_;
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

bool is_blank(std::string_view record) {
  return std::all_of(record.begin(), record.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The non-blank records of `text`: the first `wanted` of them kept (at most
// kMaxRecordsKept) and all of them counted, or, with kStopAtLastWanted, read
// no further than the last one wanted, for a caller that needs no count.
enum class Counting { kAll, kStopAtLastWanted };

NonBlankRecords non_blank_records(std::string_view text, std::size_t wanted, Counting counting) {
  NonBlankRecords records;
  wanted = std::min(wanted, kMaxRecordsKept);
  // Room for every record wanted, taken once: a deck of a thousand energies
  // would otherwise grow the list a dozen times.
  records.first.reserve(wanted);
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view rec = text.substr(start, end - start);
    if (end < text.size() && rec.ends_with('\r')) rec.remove_suffix(1);  // CR LF ends the record
    ++line;
    if (!is_blank(rec)) {
      if (records.first.size() < wanted) records.first.push_back({line, rec});
      ++records.count;
      if (counting == Counting::kStopAtLastWanted && records.count == wanted) break;
    }
    start = end + 1;
  }
  return records;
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
  Reader r(non_blank_records(complete_records(text), 3, Counting::kStopAtLastWanted));
  std::optional<std::string> name = read_table_name(r);
  if (!name) return recordio::Failure{r.error()};
  return std::move(*name);
}

recordio::Result<InputDeck> parse_input_deck(std::string_view text) {
  if (text.size() > kMaxDeckBytes) {
    return recordio::Failure{"SR.IN is larger than " + std::to_string(kMaxDeckBytes >> 20) +
                             " MB; a deck of 92 elements and 1000 energies needs far less"};
  }
  Reader r(non_blank_records(text, kMaxRecordsKept, Counting::kAll));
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
    const std::size_t first = 14 + n;
    const std::size_t count = r.size() > first ? r.size() - first : 0;
    if (count > kMaxListedEnergies) {
      return refuse("SR.IN lists " + std::to_string(count) + " energies; at most 1000 are allowed");
    }
    d.energies.reserve(count);
    for (std::size_t k = first; k < r.size(); ++k) {
      r.select(k, "energy list");
      if (auto e = r.real(0, "the energy", false)) d.energies.push_back(*e);
      if (r.failed()) return refuse(r.error());
    }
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

recordio::Result<std::string> read_deck_text(const std::string& path) {
  // C stdio, not a file stream: a stream sets up the locale machinery, a
  // good part of the cost of a module run that lasts a millisecond.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return recordio::Failure{"cannot open " + path + " in the current folder"};
  // Read in pieces up to one byte past the bound, so that a deck of a few
  // kilobytes (every deck the tool writes) costs a few kilobytes, not the
  // bound: the module runs once per batch.
  std::array<char, 16 * 1024> piece;
  std::string text;
  while (text.size() <= kMaxDeckBytes) {
    const std::size_t wanted = std::min(piece.size(), kMaxDeckBytes + 1 - text.size());
    const std::size_t got = std::fread(piece.data(), 1, wanted, in);
    text.append(piece.data(), got);
    if (got < wanted) break;
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return recordio::Failure{"cannot read " + path};
  return text;
}

}  // namespace velmor::stopping
