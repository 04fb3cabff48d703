// The least a thickness run can cost: the work of velmor on its normal path,
// done with plain system calls and no record layer, so that scripts/bench-tool
// can set velmor's own cost beside it.
//
// Started like velmor (no arguments, in a working folder holding
// SRIM_Path.txt and OUT_Velmor/, the two energies and the answer to the pause
// on standard input), it leaves the same bytes: the console from the clear
// screen on, the run log and the rewritten deck in the "SR Module" folder.
// Per batch it writes the deck with one write, starts SRModule.exe with
// posix_spawn, reads the whole table with one read and its numbers with
// std::from_chars, and writes the batch's progress lines and log records with
// one write each. Numbers are laid out by the record layer's number layout
// (the rounding is the product; only the machinery around it is left out).
//
// Only the normal path is covered: a well-formed deck, a module that writes
// the table of the deck's energies. Anything else (a deck or table it cannot
// follow, a failed system call) ends it with a message on standard error and
// status 3, never with different bytes and status 0.
//
// MINIMAL_DECK_IN_PLACE=1 rewrites the deck over its old bytes and cuts it to
// the new length, instead of emptying it first: the same bytes on disk.
//
// Before each start of the module it removes the table the last batch left,
// as velmor does so that a module that writes no table is never followed by
// an old table read as new; freeing that file is part of a batch's work.
// MINIMAL_REMOVE_TABLE=0 leaves the old table to the module, which then
// frees it when it writes the new one.
//
// POSIX only.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/arithmetic.h"
#include "recordio/number_layout.h"

extern char** environ;

namespace {

using LD = long double;

constexpr int kEnergiesPerBatch = 1000;
constexpr int kRowsPerAttempt = 1000;
constexpr int kLeadingRecords = 4;
constexpr std::string_view kHomePage = "https://velmor.example/";
constexpr std::string_view kStars = "******************************************************************";

[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "minimal_velmor: %s\n", why.c_str());
  std::exit(3);
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      refuse(std::string("write: ") + std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string read_file(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) refuse("cannot open " + name);
  struct stat st {};
  ::fstat(fd, &st);
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) refuse("cannot read " + name);
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

void replace_file(const std::string& name, std::string_view bytes, bool in_place) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (in_place ? 0 : O_TRUNC);
  const int fd = ::open(name.c_str(), flags, 0666);
  if (fd < 0) refuse("cannot open " + name);
  write_all(fd, bytes);
  if (in_place && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) refuse("cannot cut " + name);
  ::close(fd);
}

// The records of a text, without their LF or CR LF ends.
std::vector<std::string_view> records(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view record = text.substr(0, lf);
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    out.push_back(record);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return out;
}

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The items of one record, split at blanks and commas; a quoted item keeps
// its blanks and loses its quotes.
std::vector<std::string_view> items(std::string_view record) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < record.size()) {
    while (i < record.size() && is_separator(record[i])) ++i;
    if (i == record.size()) break;
    if (record[i] == '"' || record[i] == '\'') {
      const std::size_t close = record.find(record[i], i + 1);
      if (close == std::string_view::npos) refuse("unclosed quote");
      out.push_back(record.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const std::size_t start = i;
      while (i < record.size() && !is_separator(record[i])) ++i;
      out.push_back(record.substr(start, i - start));
    }
  }
  return out;
}

float real_item(std::string_view item) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (error != std::errc() || end != item.data() + item.size()) refuse("not a number: " + std::string(item));
  return value;
}

std::int32_t integer_item(std::string_view item) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (error != std::errc() || end != item.data() + item.size())
    refuse("not an integer: " + std::string(item));
  return value;
}

std::string_view item_of(std::string_view record, std::size_t index) {
  const std::vector<std::string_view> all = items(record);
  if (all.size() <= index) refuse("missing item in " + std::string(record));
  return all[index];
}

float console_real() {
  char line[256];
  if (std::fgets(line, sizeof line, stdin) == nullptr) refuse("no energy on standard input");
  std::string_view text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return real_item(item_of(text, 0));
}

std::string text_field(std::string_view text, std::size_t length) {
  std::string field(text.substr(0, length));
  field.resize(length, ' ');
  return field;
}

struct Deck {
  std::vector<std::string> copied;  // records 1 .. 13 + n, trailing blanks dropped
  std::string out_file;             // trailing blanks dropped
  float density = 0.0f;
};

Deck read_deck(const std::string& name) {
  const std::string text = read_file(name);
  const std::vector<std::string_view> all = records(text);
  if (all.size() < 9) refuse("deck too short");
  const std::int32_t elements = integer_item(item_of(all[8], 0));
  if (elements < 0 || elements > 86 || all.size() < static_cast<std::size_t>(14 + elements)) {
    refuse("deck not followed");
  }
  Deck deck;
  for (int i = 0; i < 13 + elements; ++i) {
    deck.copied.emplace_back(trim_right(all[static_cast<std::size_t>(i)].substr(0, 255)));
  }
  if (integer_item(item_of(all[static_cast<std::size_t>(11 + elements)], 0)) != 2) {
    deck.copied[static_cast<std::size_t>(11 + elements)] = " 2";
  }
  deck.out_file = std::string(trim_right(item_of(all[2], 0).substr(0, 50)));
  deck.density = real_item(item_of(all[6], 1));
  return deck;
}

void run_module() {
  char name[] = "./SRModule.exe";
  char* argv[] = {name, nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, name, nullptr, nullptr, argv, environ) != 0) refuse("cannot start SRModule.exe");
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
}

struct Run {
  float beam_energy_incident = 0, exitenergy = 0, precision = 1.0f;
  float beamenergy = 0, beamenergy_say = 0, thickness = 0;
  std::int32_t say = 1, ss = 0;
};

struct Row {
  float energy, electronic, nuclear;
};

// The rows of a table after its four leading records, at most 1000 of them.
// Returns where the bytes after the last row read begin.
std::size_t parse_rows(std::string_view table, std::vector<Row>& rows) {
  rows.clear();
  std::size_t i = 0;
  const auto end_of_record = [&] {
    const std::size_t lf = table.find('\n', i);
    i = lf == std::string_view::npos ? table.size() : lf + 1;
  };
  for (int k = 0; k < kLeadingRecords;) {
    while (i < table.size() && (table[i] == ' ' || table[i] == '\r' || table[i] == '\n')) ++i;
    if (i == table.size()) return i;
    end_of_record();
    ++k;
  }
  const char* p = table.data() + i;
  const char* const end = table.data() + table.size();
  while (rows.size() < static_cast<std::size_t>(kRowsPerAttempt)) {
    while (p < end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
    if (p == end) break;
    Row row{};
    float* values[3] = {&row.energy, &row.electronic, &row.nuclear};
    for (float* v : values) {
      while (p < end && *p == ' ') ++p;
      const auto [next, error] = std::from_chars(p, end, *v);
      if (error != std::errc()) refuse("table row not followed");
      p = next;
    }
    while (p < end && *p == ' ') ++p;
    if (p + 1 < end && p[0] == '\r' && p[1] == '\n') {
      p += 2;
    } else if (p < end && p[0] == '\n') {
      p += 1;
    } else {
      refuse("table row not followed");
    }
    rows.push_back(row);
  }
  return static_cast<std::size_t>(p - table.data());
}

}  // namespace

int main() {
  const bool in_place = [] {
    const char* v = std::getenv("MINIMAL_DECK_IN_PLACE");
    return v != nullptr && std::string_view(v) == "1";
  }();
  const bool remove_table = [] {
    const char* v = std::getenv("MINIMAL_REMOVE_TABLE");
    return v == nullptr || std::string_view(v) != "0";
  }();
  std::string console;

  // The SRIM folder, and its deck copied into the module folder.
  const std::string srim(trim_right(item_of(records(read_file("SRIM_Path.txt")).at(0), 0)));
  if (srim.find('\\') != std::string::npos) refuse("a Windows folder name");
  const std::string module_folder = srim + "/SR Module";
  const std::string deck_name = module_folder + "/SR.IN";
  if (::unlink(deck_name.c_str()) != 0) {
    if (errno != ENOENT) refuse("cannot delete the deck in the module folder");
    write_all(2, "Could Not Find " + srim + "\\SR Module\\SR.IN\r\n");
  }
  replace_file(deck_name, read_file(srim + "/SR.IN"), false);
  console += "        1 file(s) copied.\r\n";
  console += ::isatty(1) ? "\x1b[H\x1b[2J" : "\f";

  console += "   \r\n";
  console += " " + std::string(12, ' ') + "Velmor for SRIM    \r\n";
  console += " " + std::string(23, ' ') + "(Velmor v1.0)\r\n";
  console += "    \r\n";
  console += std::string(24, ' ') + "(01.09.2014) \r\n";
  console += " " + std::string(11, ' ') + "\r\n";
  console += std::string(23, ' ') + std::string(kHomePage) + " \r\n";
  console += "   \r\n";
  console += " " + std::string(kStars) + "\r\n";
  console += "   \r\n";
  console += std::string(13, ' ') + "Projectile Energy (keV): ";
  write_all(1, console);
  console.clear();

  Run s;
  s.beamenergy = console_real();
  s.beam_energy_incident = s.beamenergy;
  s.beamenergy_say = s.beam_energy_incident;
  write_all(1, std::string(13, ' ') + "Exit Energy (keV)      : ");
  s.exitenergy = console_real();

  const Deck deck = read_deck(deck_name);
  const int log = ::open("OUT_Velmor/Out_Velmor.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (log < 0) refuse("cannot open the run log");
  if (::chdir(module_folder.c_str()) != 0) refuse("cannot enter the module folder");

  std::string deck_bytes, progress, log_bytes;
  std::vector<Row> rows;
  const std::string progress_text = "\r             Percent Complete       :";
  for (;;) {
    // The deck: the user's records, the zero record, the energy list.
    const float first_energy = s.beamenergy;
    deck_bytes.clear();
    for (const std::string& record : deck.copied) (deck_bytes += record) += "\r\n";
    deck_bytes += "    0       0   \r\n";
    for (int in = 1; in <= kEnergiesPerBatch; ++in) {
      if (s.exitenergy > s.beamenergy) break;
      deck_bytes += ' ';
      recordio::append_real_free(deck_bytes, s.beamenergy);
      deck_bytes += "\r\n";
      s.beamenergy = static_cast<float>(static_cast<LD>(s.beamenergy) - s.precision);
    }
    replace_file("SR.IN", deck_bytes, in_place);
    if (remove_table && ::unlink(deck.out_file.c_str()) != 0 && errno != ENOENT) {
      refuse("cannot remove the last table");
    }
    run_module();

    const std::string table = read_file(deck.out_file);
    const std::size_t used = parse_rows(table, rows);
    progress.clear();
    log_bytes.clear();
    std::int32_t j = 0;
    for (const Row& row : rows) {
      ++j;
      s.beamenergy = row.energy;
      s.beamenergy_say =
          static_cast<float>(static_cast<LD>(s.beam_energy_incident) - static_cast<LD>(s.say) * s.precision);
      const float stoppower = static_cast<float>(static_cast<LD>(row.electronic) + row.nuclear);
      const float deltathickness = static_cast<float>(static_cast<LD>(s.precision) / stoppower);
      s.thickness = static_cast<float>(static_cast<LD>(s.thickness) + deltathickness);
      s.say = s.say + 1;
      const std::int32_t nr =
          recordio::to_integer((static_cast<LD>(s.beam_energy_incident) - s.exitenergy) / s.precision);
      const float percent =
          static_cast<float>(static_cast<LD>(static_cast<float>(s.ss)) / static_cast<float>(nr) * 100.0L);
      progress += progress_text;
      recordio::append_real_fixed(progress, percent, 6, 0);
      progress += '%';
      s.ss = s.ss + 1;
      recordio::append_integer(log_bytes, s.say - 1, 8);
      recordio::append_integer(log_bytes, j, 5);
      recordio::append_real_fixed(log_bytes, s.beamenergy, 18, 0);
      log_bytes += "   ";
      recordio::append_real_fixed(log_bytes, stoppower, 18, 4);
      log_bytes += "   ";
      recordio::append_real_fixed(log_bytes, s.thickness, 18, 4);
      log_bytes += "\r\n";
    }
    if (trim_right(std::string_view(table).substr(used)).find_first_not_of(" \r\n") !=
        std::string_view::npos) {
      refuse("the table holds more than its rows");
    }
    write_all(1, progress);
    write_all(log, log_bytes);
    if (rows.size() == static_cast<std::size_t>(kRowsPerAttempt) && s.exitenergy > s.beamenergy_say) break;
    if (!(static_cast<LD>(s.beamenergy_say) - s.exitenergy > s.precision)) break;
    s.beamenergy = static_cast<float>(static_cast<LD>(s.beamenergy) - 1.0f);
    if (rows.empty() || !(s.beamenergy < first_energy)) {
      write_all(1, " SRModule.exe tablosu bo\x9F\r\n  Bitti\r\n");
      ::close(log);
      return 1;
    }
  }
  ::close(log);

  // The report.
  console = "  \r\n";
  console += " **************************** RESULT ******************************\r\n";
  console += "   \r\n";
  console += " " + std::string(12, ' ') + "Calculated for ==> " + text_field(deck.out_file, 50) + "\r\n";
  const auto thickness_line = [&](float value, int decimals, std::string_view unit) {
    console += std::string(13, ' ') + "Thickness   : ";
    recordio::append_real_fixed(console, value, 10, decimals);
    (console += unit) += "\r\n";
  };
  if (s.thickness > 1000.0f) {
    const float millimetres = static_cast<float>(static_cast<LD>(s.thickness) / 1000.0f);
    thickness_line(millimetres, 4, " mm");
    thickness_line(static_cast<float>(static_cast<LD>(millimetres) * 100.0f * deck.density), 2, " mg / cm2");
  } else {
    thickness_line(s.thickness, 3, " micron");
    thickness_line(static_cast<float>(static_cast<LD>(s.thickness) * 100.0f * deck.density), 2,
                   " microgram / cm2");
  }
  console += "   \r\n";
  console += " " + std::string(kStars) + "\r\n";
  console += " " + std::string(23, ' ') + std::string(kHomePage) + "\r\n";
  write_all(1, console);
  write_all(2, "PAUSE   \nTo resume execution, type go.  Other input will terminate the job.\n");
  char answer[8] = {};
  if (std::fgets(answer, sizeof answer, stdin) != nullptr &&
      (std::string_view(answer) == "go\n" || std::string_view(answer) == "go\r\n")) {
    write_all(2, "RESUMED\n");
    write_all(1, "  Bitti\r\n");
  }
  return 0;
}
