/*
 * Reads an SR.IN deck. The text is cut into its non-blank records, each keeping its file line;
 * Reader picks records by their position among those and parses their items. It keeps the first
 * failure, worded with that line and the record's role. parse_deck reads fixed positions (records
 * 2, 4, 6, 8, 10+k, 11+n, 13+n, 0-based, n the element count) and skips the records between. The
 * energies come either from a list in the records after 13+n or from energy_grid over E-min to
 * E-max.
 */
#include "stopping/deck.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>


namespace velmor::stopping {
namespace {

// The 1-based file line, with blank lines counted, so messages point at the file even though blank
// records are skipped.
struct Record {
  int line;  // 1-based line in the file
  std::string_view text;
};

// Counting '\r' as a separator lets CR LF files parse without stripping line ends.
bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

// Splits a record into its items, honouring quotes.
std::vector<std::string> items_of(std::string_view text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_separator(text[i])) {
      ++i;
      continue;
    }
    std::string item;
    // Inside quotes a doubled quote gives one quote, so 'it''s' yields it's. A missing closing
    // quote takes the rest of the record, and "" yields an empty item, which is how an empty table
    // name reaches parse_deck.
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

// D or d is taken as an exponent mark, so "1.5D3" gives 1500. A leading '+' is dropped before
// std::from_chars. An empty item, or one with characters left unparsed, gives nullopt.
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

// As to_real: out-of-range values make from_chars report an error, so "99999999999" gives nullopt
// rather than a wrapped value.
std::optional<int> to_int(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Quotes an item for a message and cuts it after 40 characters, adding "..." where it was longer.
std::string show(std::string_view s) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  out += s.substr(0, kShown);
  if (s.size() > kShown) out += "...";
  return out + "\"";
}

// Reads the fields of one record; the first failure is kept.
class Reader {
 public:
  explicit Reader(std::vector<Record> records) : records_(std::move(records)) {}

  // Failure is an error_ that is not empty; every message fail writes starts with "SR.IN line", so
  // it never leaves error_ empty.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t size() const { return records_.size(); }

  // Selects record k (0-based among the non-blank records).
  bool select(std::size_t k, std::string_view what) {
    // Past the last record the message counts 1-based: select(8, ...) on 7 records reports "ends
    // before record 9".
    what_ = what;
    if (failed()) return false;
    if (k >= records_.size()) {
      std::ostringstream m;
      m << "SR.IN ends before record " << k + 1 << " (" << what
        << "); blank records are not counted";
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

  // Both bounds are inclusive: an atomic number of 92 passes and 93 fails.
  std::optional<int> integer(std::size_t i, std::string_view name, int lo, int hi) {
    if (!has(i, name)) return std::nullopt;
    const std::optional<int> v = to_int(items_[i]);
    if (!v) return fail(std::string(name) + " must be a whole number, found " + show(items_[i]));
    if (*v < lo || *v > hi) {
      return fail(std::string(name) + " must be " + std::to_string(lo) + " to " +
                  std::to_string(hi) + ", found " + items_[i]);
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
    // With `positive`, !(*v > 0) refuses zero. Otherwise zero passes, which lets E-min and E-max
    // be 0 0.
    if (positive ? !(*v > 0) : *v < 0) {
      return fail(std::string(name) + (positive ? " must be above zero" : " must not be negative") +
                  ", found " + items_[i]);
    }
    return v;
  }

  // Only the first message is kept. Returning nullopt lets the parsers write `return fail(...)`
  // for any optional result.
  std::nullopt_t fail(const std::string& message) {
    if (!failed()) {
      std::ostringstream m;
      m << "SR.IN line " << line_ << " (" << what_ << "): " << message;
      error_ = m.str();
    }
    return std::nullopt;
  }

 private:
  // A missing item is itself a failure, so callers need no separate check.
  bool has(std::size_t i, std::string_view name) {
    if (failed()) return false;
    if (i < items_.size()) return true;
    fail("missing " + std::string(name));
    return false;
  }

  std::vector<Record> records_;
  std::string error_;
  std::string_view what_;
  int line_ = 0;
  std::vector<std::string> items_;
};

// Each Record views `text`, which must outlive the records. A final line without '\n' is still
// taken, and a trailing '\n' adds no empty record.
std::vector<Record> non_blank_records(std::string_view text) {
  std::vector<Record> records;
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view rec = text.substr(start, end - start);
    ++line;
    if (rec.find_first_not_of(" \t\r") != std::string_view::npos) records.push_back({line, rec});
    start = end + 1;
  }
  return records;
}

}  // namespace

// Starts at e_min's decade. With e_min 10 and e_max 100 the 10 is skipped (not above 10.01), 11 to
// 90 are added, 100 is skipped (not below 99.9), and e_max is appended last. If e_min equals e_max
// the grid is that one energy. The loop stops once the grid passes kMaxListedEnergies, so the
// caller can refuse it.
std::vector<double> energy_grid(double e_min, double e_max) {
  static constexpr double kSteps[] = {1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8,
                                      2.0, 2.25, 2.5, 2.75, 3.0, 3.25, 3.5, 3.75, 4.0,
                                      4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 8.0, 9.0};
  std::vector<double> grid{e_min};
  // log10 needs e_min > 0, which parse_deck checks before calling.
  double decade = std::pow(10.0, std::floor(std::log10(e_min)));
  while (decade <= e_max && grid.size() <= kMaxListedEnergies) {
    for (double step : kSteps) {
      const double e = step * decade;
      // Points within 0.1% of an end are left out, so that the end itself
      // is not doubled by rounding.
      if (e > e_min * 1.001 && e < e_max * 0.999) grid.push_back(e);
    }
    decade *= 10.0;
  }
  if (e_max > e_min) grid.push_back(e_max);
  return grid;
}

std::variant<Deck, DeckError> parse_deck(std::string_view text) {
  Reader r(non_blank_records(text));
  Deck d;
  // Refusals carry whatever table name was read so far, which may be empty.
  const auto refuse = [&d](std::string message) { return DeckError{std::move(message), d.table_name}; };

  if (r.select(2, "table file name")) {
    if (std::optional<std::string> name = r.text(0, "the table's file name")) {
      if (name->empty()) {
        r.fail("the table's file name is empty");
      } else if (name->size() > kMaxTableNameLength) {
        r.fail("the table's file name has " + std::to_string(name->size()) +
               " characters; the thickness tool keeps only 50");
      }
      // The name is kept only when it passed both checks.
      if (!r.failed()) d.table_name = *name;
    }
  }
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
      // Code 8 is refused when the target has more than one element.
      if (*u == 8 && n > 1) r.fail("reduced (LSS) units (code 8) need a target of one element");
    }
  }
  std::optional<double> e_min, e_max;
  if (r.select(13 + n, "energy record")) {
    e_min = r.real(0, "E-min", false);
    e_max = r.real(1, "E-max", false);
  }
  // Past this point e_min and e_max both hold values, because a missing or bad energy record has
  // already set a failure.
  if (r.failed()) return refuse(r.error());

  // "0 0" means a list: one energy per record from record 14+n to the last record, each the
  // record's first item.
  if (*e_min == 0 && *e_max == 0) {
    const std::size_t first = 14 + n;
    const std::size_t count = r.size() > first ? r.size() - first : 0;
    if (count > kMaxListedEnergies) {
      return refuse("SR.IN lists " + std::to_string(count) + " energies; at most 1000 are allowed");
    }
    d.energies.reserve(count);
    for (std::size_t k = first; k < r.size(); ++k) {
      // k is below r.size(), so select cannot fail here.
      r.select(k, "energy list");
      if (auto e = r.real(0, "the energy", false)) d.energies.push_back(*e);
      if (r.failed()) return refuse(r.error());
    }
  } else {
    // Negative values were refused by Reader::real. This catches E-min 0 with a nonzero E-max, or
    // E-max below E-min.
    if (!(*e_min > 0) || !(*e_max >= *e_min)) {
      // Selecting the record again sets the line and role that the message reports.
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

std::variant<Deck, DeckError> read_deck_file(const std::string& path) {
  // Binary mode keeps CR bytes, which items_of treats as separators.
  std::ifstream in(path, std::ios::binary);
  if (!in) return DeckError{"cannot open " + path + " in the current folder", {}};
  std::ostringstream content;
  content << in.rdbuf();
  // Only a hard read error is refused; an empty file reaches parse_deck and fails there at record
  // 3.
  if (in.bad()) return DeckError{"cannot read " + path, {}};
  return parse_deck(content.str());
}

}  // namespace velmor::stopping
