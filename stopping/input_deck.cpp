#include "stopping/input_deck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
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

// Splits the start of a record into its first kMaxItemsUsed items, honouring
// quotes.
std::vector<std::string> items_of(std::string_view text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < text.size() && items.size() < kMaxItemsUsed) {
    if (is_separator(text[i])) {
      ++i;
      continue;
    }
    std::string item;
    if (text[i] == '"' || text[i] == '\'') {
      const char quote = text[i++];
      while (i < text.size()) {
        if (text[i] == quote) {
          if (i + 1 < text.size() && text[i + 1] == quote) {
            item += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < text.size() && !is_separator(text[i])) item += text[i++];
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::optional<double> to_real(std::string item) {
  for (char& c : item) {
    if (c == 'D' || c == 'd') c = 'E';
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
      std::ostringstream m;
      m << "SR.IN ends before record " << k + 1 << " (" << what << "); blank records are not counted";
      error_ = m.str();
      return false;
    }
    line_ = records_[k].line;
    items_ = items_of(records_[k].text);
    return true;
  }

  std::optional<std::string> text(std::size_t i, std::string_view name) {
    if (!has(i, name)) return std::nullopt;
    return items_[i];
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
      std::ostringstream m;
      m << "SR.IN line " << line_ << " (" << what_ << "): " << message;
      error_ = m.str();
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
  std::vector<std::string> items_;
};

// A deck cut at kMaxDeckBytes + 1 bytes is refused, but its complete
// records still name its table; the record the cut goes through is left out,
// as its items may run on past the cut.
std::string_view complete_records(std::string_view text) {
  if (text.size() <= kMaxDeckBytes) return text;
  const std::size_t last_end = text.rfind('\n');
  return last_end == std::string_view::npos ? std::string_view() : text.substr(0, last_end + 1);
}

NonBlankRecords non_blank_records(std::string_view text) {
  NonBlankRecords records;
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view rec = text.substr(start, end - start);
    if (end < text.size() && rec.ends_with('\r')) rec.remove_suffix(1);  // CR LF ends the record
    ++line;
    if (rec.find_first_not_of(" \t\r") != std::string_view::npos) {
      if (records.first.size() < kMaxRecordsKept) records.first.push_back({line, rec});
      ++records.count;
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
  Reader r(non_blank_records(complete_records(text)));
  std::optional<std::string> name = read_table_name(r);
  if (!name) return recordio::Failure{r.error()};
  return std::move(*name);
}

recordio::Result<InputDeck> parse_input_deck(std::string_view text) {
  if (text.size() > kMaxDeckBytes) {
    return recordio::Failure{"SR.IN is larger than " + std::to_string(kMaxDeckBytes >> 20) +
                             " MB; a deck of 92 elements and 1000 energies needs far less"};
  }
  Reader r(non_blank_records(text));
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return recordio::Failure{"cannot open " + path + " in the current folder"};
  // Read in pieces up to one byte past the bound, so that a deck of a few
  // kilobytes (every deck the tool writes) costs a few kilobytes, not the
  // bound: the module runs once per batch.
  constexpr std::size_t kPiece = 64 * 1024;
  std::string text;
  while (text.size() <= kMaxDeckBytes && in) {
    const std::size_t old_size = text.size();
    text.resize(std::min(old_size + kPiece, kMaxDeckBytes + 1));
    in.read(text.data() + old_size, static_cast<std::streamsize>(text.size() - old_size));
    text.resize(old_size + static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return recordio::Failure{"cannot read " + path};
  return text;
}

}  // namespace velmor::stopping
