#include "tool/deck.h"

#include <string>

#include "recordio/record_io.h"
#include "tool/driver.h"
#include "tool/units.h"

namespace velmor {

namespace {

using recordio::OpenOutcome;
using recordio::read_free;
using recordio::read_free_or_stop;

constexpr recordio::FieldFormat kCopiedRecord{"(T1,A)"};
constexpr int kHeaderRecordsBeforeCount = 8;
constexpr int kEnergiesPerBatch = 1000;
// SRIM's stopping unit code for keV per micrometre.
constexpr std::int32_t kKevPerMicron = 2;

std::string deck_name(const RunState& s) {
  return recordio::concat({s.srim_path.trimmed(), "\\SR Module", "\\SR.IN"});
}

void write_unreadable_deck_message() {
  recordio::write_free(recordio::kConsoleOutput, {"SR.in Dosyas\x8Dn\x8D Okumada Hata "});
}

// A deck whose element count the tool cannot hold is refused before any of
// its records is kept.
void refuse_element_count_outside_limits(const RunState& s) {
  if (s.nofelement < 0 || s.nofelement > kMaxElements) {
    write_unreadable_deck_message();
    open_failure_exit();
  }
}

void first_pass(RunState& s, const std::string& deck) {
  if (recordio::open(kDeckReadUnit, deck, "OLD") == OpenOutcome::error) {
    write_unreadable_deck_message();
    recordio::close(kDeckReadUnit);
    return;
  }
  for (s.i = 1; s.i <= kHeaderRecordsBeforeCount; ++s.i) {
    // The end of the file leads on to the next count, as a record does.
    (void)read_free(kDeckReadUnit, {s.null});
  }
  read_free_or_stop(kDeckReadUnit, {s.nofelement});
  refuse_element_count_outside_limits(s);
  recordio::close(kDeckReadUnit);
}

void second_pass(RunState& s, const std::string& deck) {
  if (recordio::open(kDeckReadUnit, deck, "OLD") == OpenOutcome::error) open_failure_exit();
  const std::int32_t count = 14 + s.nofelement;
  for (s.i = 1; s.i <= count; ++s.i) {
    // At the end of the file the entry keeps what it held.
    (void)recordio::read_line(kDeckReadUnit, s.line[s.i]);
  }
  recordio::close(kDeckReadUnit);
}

void third_pass(RunState& s, const std::string& deck) {
  constexpr int unit = kDeckReadUnit;
  if (recordio::open(unit, deck, "OLD") == OpenOutcome::error) open_failure_exit();
  read_free_or_stop(unit, {s.null});
  read_free_or_stop(unit, {s.null});
  read_free_or_stop(unit, {s.out_file});
  read_free_or_stop(unit, {s.null});
  read_free_or_stop(unit, {s.projectile, s.projectilemass});
  read_free_or_stop(unit, {s.null});
  read_free_or_stop(unit, {s.targettype, s.density, s.compcorr});
  read_free_or_stop(unit, {s.null});
  read_free_or_stop(unit, {s.nofelement});
  refuse_element_count_outside_limits(s);
  read_free_or_stop(unit, {s.null});
  const std::int32_t elements = s.nofelement;
  for (s.it = 1; s.it <= elements; ++s.it) {
    read_free_or_stop(unit, {s.target_z, s.target_name, s.stoich, s.target_mass});
  }
  read_free_or_stop(unit, {s.null});
  read_free_or_stop(unit, {s.stoppower_unit});
  read_free_or_stop(unit, {s.null});
  read_free_or_stop(unit, {s.energy_min, s.energy_max});
  recordio::close(unit);
}

void write_energy_list(RunState& s) {
  constexpr int unit = kDeckWriteUnit;
  recordio::write_free(unit, {"   0   ", "    0   "});
  for (s.in = 1; s.in <= kEnergiesPerBatch; ++s.in) {
    if (s.exitenergy > s.beamenergy) break;
    recordio::write_free(unit, {s.beamenergy});
    s.beamenergy = static_cast<float>(static_cast<long double>(s.beamenergy) - s.precision);
  }
}

}  // namespace

void read_deck(RunState& s) {
  const std::string deck = deck_name(s);
  first_pass(s, deck);
  second_pass(s, deck);
  third_pass(s, deck);
}

void rewrite_deck(RunState& s) {
  constexpr int unit = kDeckWriteUnit;
  if (recordio::open(unit, deck_name(s), "Replace") == OpenOutcome::error) open_failure_exit();
  const std::int32_t zero_record = 14 + s.nofelement;
  const std::int32_t unit_record = 12 + s.nofelement;
  for (s.i = 1; s.i <= zero_record; ++s.i) {
    if (s.i == zero_record) {
      write_energy_list(s);
      break;
    }
    if (s.i == unit_record && s.stoppower_unit != kKevPerMicron) {
      // The thickness sums keV over the table's stopping unit: only keV per
      // micrometre gives the micrometres that the report prints.
      recordio::write_formatted(unit, kCopiedRecord, {" 2"});
    } else {
      recordio::write_formatted(unit, kCopiedRecord, {s.line[s.i].trimmed()});
    }
  }
  recordio::close(unit);
}

}  // namespace velmor
