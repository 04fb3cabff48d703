// A stopping module for the end-to-end tests: installed as
// "SR Module/SRModule.exe", it reads SR.IN in its current directory, keeps a
// copy of every deck it is given (deck_seen_1.txt, deck_seen_2.txt, ...) and
// writes the table named by the deck's third record: four leading records,
// then one row per energy listed after the zero record, such as
//   "   5000.0000   9.950E+01  5.000E-01" CR LF
//
// The side file fixture.txt in the same folder picks the stopping values and
// a fault, one setting per line:
//   stopping EL NUC       electronic and nuclear stopping (default 99.5 0.5)
//   no_table              write no table (and remove one left from before)
//   headers_only          the four leading records and no row
//   text_in_row K         row K holds "abc" as its electronic stopping
//   zero_in_row K         row K holds 0 and 0
//   rising                the rows in rising order of energy
//   unterminated_last     the last row carries two extra items and no CR LF
//   extra_items           every row carries two extra items
//   extra_rows K          K further rows, 1 keV apart, below the last energy
//   zero_at_zero          a row at 0 keV holds 0 and 0
//   leave_table           write no table and leave one from before in place
//   crash                 end by abort() before writing anything
//   exit_status K         write nothing and end with status K
//   cut_table K           the table ends after its first K bytes
//   garbage_table         the leading records, then rows of binary bytes
//   sleep_ms K            wait K milliseconds before writing the table
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"

namespace {

using test_support::file_exists;
using test_support::read_file;

struct Settings {
  std::string el = "99.5";
  std::string nuc = "0.5";
  bool no_table = false;
  bool headers_only = false;
  int text_in_row = 0;
  int zero_in_row = 0;
  bool rising = false;
  bool unterminated_last = false;
  bool extra_items = false;
  int extra_rows = 0;
  bool zero_at_zero = false;
  bool leave_table = false;
  bool crash = false;
  int exit_status = -1;
  int cut_table = -1;
  bool garbage_table = false;
  int sleep_ms = 0;
};

std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string record = text.substr(start, end - start);
    if (!record.empty() && record.back() == '\r') record.pop_back();
    out.push_back(record);
    start = end + 1;
  }
  return out;
}

std::vector<std::string> words(const std::string& record) {
  std::istringstream in(record);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string table_name(const std::string& record) {
  std::size_t p = record.find_first_not_of(" \t");
  if (p == std::string::npos) return "";
  const char first = record[p];
  if (first == '"' || first == '\'') {
    const std::size_t close = record.find(first, p + 1);
    return record.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
  }
  const std::size_t end = record.find_first_of(" \t,;/", p);
  return record.substr(p, end == std::string::npos ? std::string::npos : end - p);
}

Settings read_settings() {
  Settings s;
  for (const std::string& record : records(read_file("fixture.txt"))) {
    const std::vector<std::string> w = words(record);
    if (w.empty()) continue;
    const int k = w.size() > 1 ? std::atoi(w[1].c_str()) : 0;
    if (w[0] == "stopping" && w.size() == 3) {
      s.el = w[1];
      s.nuc = w[2];
    } else if (w[0] == "no_table") {
      s.no_table = true;
    } else if (w[0] == "headers_only") {
      s.headers_only = true;
    } else if (w[0] == "text_in_row") {
      s.text_in_row = k;
    } else if (w[0] == "zero_in_row") {
      s.zero_in_row = k;
    } else if (w[0] == "rising") {
      s.rising = true;
    } else if (w[0] == "unterminated_last") {
      s.unterminated_last = true;
    } else if (w[0] == "extra_items") {
      s.extra_items = true;
    } else if (w[0] == "extra_rows") {
      s.extra_rows = k;
    } else if (w[0] == "zero_at_zero") {
      s.zero_at_zero = true;
    } else if (w[0] == "leave_table") {
      s.leave_table = true;
    } else if (w[0] == "crash") {
      s.crash = true;
    } else if (w[0] == "exit_status") {
      s.exit_status = k;
    } else if (w[0] == "cut_table") {
      s.cut_table = k;
    } else if (w[0] == "garbage_table") {
      s.garbage_table = true;
    } else if (w[0] == "sleep_ms") {
      s.sleep_ms = k;
    } else {
      std::fprintf(stderr, "fake_srmodule: unknown setting %s\n", w[0].c_str());
      std::exit(3);
    }
  }
  return s;
}

std::string row(double energy, const char* el, const char* nuc) {
  char text[128];
  const double e = std::strtod(el, nullptr);
  const double n = std::strtod(nuc, nullptr);
  std::snprintf(text, sizeof text, "%12.4f%12.3E%11.3E", energy, e, n);
  return text;
}

}  // namespace

int main() {
  const std::string deck = read_file("SR.IN");
  int k = 1;
  while (file_exists("deck_seen_" + std::to_string(k) + ".txt")) ++k;
  test_support::write_file("deck_seen_" + std::to_string(k) + ".txt", deck);

  const std::vector<std::string> deck_records = records(deck);
  if (deck_records.size() < 3) return 3;
  const std::string name = table_name(deck_records[2]);
  const Settings s = read_settings();
  if (s.crash) std::abort();
  if (s.exit_status >= 0) return s.exit_status;
  if (s.leave_table) return 0;
  std::remove(name.c_str());
  if (s.no_table) return 0;
  if (s.sleep_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(s.sleep_ms));

  std::vector<double> energies;
  bool listing = false;
  for (std::size_t r = 9; r < deck_records.size(); ++r) {
    const std::vector<std::string> w = words(deck_records[r]);
    if (listing && !w.empty()) energies.push_back(std::strtod(w[0].c_str(), nullptr));
    if (!listing && w.size() == 2 && w[0] == "0" && w[1] == "0") listing = true;
  }
  if (s.headers_only) energies.clear();
  if (!energies.empty()) {
    for (int extra = 1; extra <= s.extra_rows; ++extra) energies.push_back(energies.back() - 1.0);
  }
  if (s.rising) std::reverse(energies.begin(), energies.end());

  std::string table =
      " Ion = fixture\r\n Target = fixture\r\n Stopping Units = keV / micron\r\n"
      "   Energy      Elec.      Nuclear\r\n";
  for (std::size_t r = 1; r <= energies.size(); ++r) {
    const bool text = static_cast<int>(r) == s.text_in_row;
    const bool zero = static_cast<int>(r) == s.zero_in_row || (s.zero_at_zero && energies[r - 1] == 0.0);
    std::string line = row(energies[r - 1], zero ? "0" : s.el.c_str(), zero ? "0" : s.nuc.c_str());
    if (text) line.replace(12, 12, "         abc");
    const bool last = r == energies.size();
    if (s.extra_items || (last && s.unterminated_last)) line += "   1.000E+00  2.000E+00";
    table += line;
    if (!(last && s.unterminated_last)) table += "\r\n";
  }
  if (s.garbage_table) {
    table.resize(table.find("\r\n   Energy") + 2);
    static const char kGarbage[] =
        "   Energy\r\n\x01\x02\xff\xfe\x7f\x10\r\n\xc3\x28\xa0\xa1 \x00\x1b[2J\r\n";
    table.append(kGarbage, sizeof kGarbage - 1);
  }
  if (s.cut_table >= 0 && static_cast<std::size_t>(s.cut_table) < table.size()) {
    table.resize(static_cast<std::size_t>(s.cut_table));
  }
  test_support::write_file(name, table);
  return 0;
}
