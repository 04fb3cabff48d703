#include "stopping/table_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "stopping/eight_digit_format.h"
#include "stopping/energy_list_stopping.h"
#include "stopping/stopping_units.h"

namespace velmor::stopping {
namespace {

// One row: energy, electronic and nuclear stopping, two blanks apart.
void append_row(std::string& out, double energy, double electronic, double nuclear) {
  char row[3 * kEightDigitMaxLength + 6];
  char* p = format_eight_digits(energy, row);
  *p++ = ' ';
  *p++ = ' ';
  p = format_eight_digits(electronic, p);
  *p++ = ' ';
  *p++ = ' ';
  p = format_eight_digits(nuclear, p);
  *p++ = '\r';
  *p++ = '\n';
  out.append(row, p);
}

std::string plain(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

// Names come from the deck; keep them printable so the header stays one record.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

std::string eight_digits(double v) {
  char text[kEightDigitMaxLength];
  return std::string(text, format_eight_digits(v, text));
}

// A row the caller can integrate: finite, not negative, and above zero in
// total wherever the energy is.
bool can_tabulate(double energy, double electronic, double nuclear) {
  if (!std::isfinite(electronic) || !std::isfinite(nuclear) || electronic < 0 || nuclear < 0) return false;
  return energy <= 0 || electronic + nuclear > 0;
}

}  // namespace

std::size_t table_room(std::size_t rows) { return 512 + rows * 48; }

recordio::Status format_table(const InputDeck& deck, std::string& out) {
  const recordio::Result<double> unit = unit_factor(deck.unit_code, deck.ion, deck.target);
  if (!unit.ok()) return recordio::Failure{unit.error()};
  const double factor = unit.value();
  out.clear();
  out.reserve(table_room(deck.energies.size()));
  out += "srmodule stand-in stopping table: ion Z=" + std::to_string(deck.ion.z) + " mass " +
         plain(deck.ion.mass_u) + " u\r\n";
  out += "Target:";
  for (std::size_t i = 0; i < deck.target.elements.size(); ++i) {
    const TargetElement& e = deck.target.elements[i];
    out += (i ? ", " : " ") + printable(deck.element_names[i]) + " (Z=" + std::to_string(e.z) + ", stoich " +
           plain(e.stoich) + ", " + plain(e.mass_u) + " u)";
  }
  out += deck.target_type == 1 ? "; gas" : "; solid";
  out += "; density " + plain(deck.target.density_g_cm3) + " g/cm3; compound correction " +
         plain(deck.target.compound_correction) + "\r\n";
  out += "Stopping units: ";
  out += unit_name(deck.unit_code);
  out += "\r\nEnergy(keV)  Electronic  Nuclear\r\n";

  const StoppingCalculator calc(deck.ion, deck.target);
  // Each row is formatted as its stopping comes, so the rows' stopping is
  // never held as a list of its own.
  recordio::Status status = recordio::kDone;
  for_each_stopping_row(calc, deck.energies, [&](std::size_t i, const Stopping& s) {
    const double energy = deck.energies[i];
    const double electronic = s.electronic * factor;
    const double nuclear = s.nuclear * factor;
    // A 0 keV row is tabulated as zero stopping; the models hold for no
    // other energy outside their range.
    if (energy > 0.0 && !calc.accepts(energy)) {
      status = recordio::Failure{"the energy " + eight_digits(energy) +
                                 " keV lies outside what the stopping models cover (above 0 and up to " +
                                 eight_digits(kHighestKevPerU * deck.ion.mass_u) + " keV for this ion)"};
      return false;
    }
    if (!can_tabulate(energy, electronic, nuclear)) {
      status = recordio::Failure{"the stopping at " + eight_digits(energy) +
                                 " keV cannot be tabulated: the model gives electronic " +
                                 eight_digits(electronic) + ", nuclear " + eight_digits(nuclear) + " (" +
                                 std::string(unit_name(deck.unit_code)) + ")"};
      return false;
    }
    append_row(out, energy, electronic, nuclear);
    return true;
  });
  return status;
}

recordio::Status write_file_atomically(const std::string& name, std::string_view text) {
  const std::string temp = name + ".srmodule-tmp";
  // C stdio, not a file stream: a stream sets up the locale machinery, a
  // good part of the cost of a module run that lasts a millisecond.
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return recordio::Failure{"cannot create " + temp};
  // Unbuffered: the table goes out in one write, not in buffer-sized steps.
  std::setvbuf(f, nullptr, _IONBF, 0);
  const bool all_written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (std::fclose(f) != 0 || !all_written) {
    std::remove(temp.c_str());
    return recordio::Failure{"cannot write " + temp};
  }
  // The old table goes first: renaming over it makes some file systems
  // (ext4) flush the new one to disk first, which costs ten times the whole
  // table's work. Between the two steps there is no table, never a half one.
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec)) {
    std::remove(temp.c_str());
    return recordio::Failure{"cannot write the table " + name + ": a folder has that name"};
  }
  std::filesystem::remove(name, ec);
  std::filesystem::rename(temp, name, ec);
  if (ec) {
    std::remove(temp.c_str());
    return recordio::Failure{"cannot rename " + temp + " to " + name + ": " + ec.message()};
  }
  return recordio::kDone;
}

}  // namespace velmor::stopping
