#include "tool/deck.h"

#include <string>
#include <utility>

#include "recordio/record_io.h"
#include "tool/messages.h"
#include "tool/run_failure.h"
#include "tool/unit_numbers.h"

namespace velmor {

namespace {

using recordio::Failure;
using recordio::OpenOutcome;
using recordio::read_free;
using recordio::read_free_or_stop;
using recordio::Result;

constexpr std::string_view kPurpose = "the deck copy in the SR Module folder";
constexpr recordio::FieldFormat kCopiedRecord{"(T1,A)"};
constexpr int kHeaderRecordsBeforeCount = 8;
constexpr int kEnergiesPerBatch = 1000;
// SRIM's stopping unit code for keV per micrometre.
constexpr std::int32_t kKevPerMicron = 2;

void write_unreadable_deck_message() {
  recordio::write_free(recordio::kConsoleOutput, {kDeckUnreadableMessage});
}

bool element_count_within_limits(std::int32_t element_count) {
  return element_count >= 0 && element_count <= kMaxElements;
}

// A deck whose element count the tool cannot hold is refused before any of
// its records is kept; the deck is closed so that nothing stays open.
Failure refuse_element_count(std::int32_t element_count, const std::string& name) {
  write_unreadable_deck_message();
  recordio::close(kDeckReadUnit);
  return Failure{std::string(kPurpose) + " \"" + name + "\" lists " + std::to_string(element_count) +
                 " target elements; the tool accepts 0 to " + std::to_string(kMaxElements)};
}

// Why the deck copy could not be opened for reading, with what the run
// knows about how it should have come there: the SRIM folder itself is
// missing, the copy command was too long to run, or the deck in the SRIM
// folder could not be copied.
Failure deck_open_failure(const Installation& installation, const std::string& name) {
  const recordio::OpenFailure failure = recordio::last_open_failure(kDeckReadUnit);
  const std::string_view srim = installation.srim_folder.trimmed();
  std::string reason = open_failure_reason(failure);
  // An unquoted name ends at its first blank, comma, slash or semicolon.
  constexpr std::string_view kQuotesHint =
      " (a folder name that holds a blank or a slash needs double quotes there)";
  if (srim.empty()) {
    reason = "the SRIM folder named in SRIM_Path.txt is empty";
    reason += kQuotesHint;
  } else if (failure.kind == recordio::OpenFailureKind::folder_missing &&
             srim.substr(0, failure.missing_folder.size()) == failure.missing_folder) {
    reason = "the SRIM folder \"" + std::string(srim) + "\" named in SRIM_Path.txt does not exist";
    reason += kQuotesHint;
  } else if (failure.kind == recordio::OpenFailureKind::file_missing) {
    if (!module_folder_commands(srim).copy_command.whole) {
      reason += "; the deck of the SRIM folder was not copied there: a SRIM folder name of " +
                std::to_string(srim.size()) +
                " characters cuts the 255-character copy command inside the name of its target";
    } else {
      const std::string user_deck = user_deck_name(installation);
      if (recordio::open(kDeckReadUnit, user_deck, "OLD") == OpenOutcome::error) {
        reason += "; the deck in the SRIM folder \"" + user_deck + "\" could not be copied there: " +
                  open_failure_reason(recordio::last_open_failure(kDeckReadUnit));
      } else {
        recordio::close(kDeckReadUnit);
        reason += "; the copy of the deck in the SRIM folder \"" + user_deck + "\" did not arrive";
      }
    }
  }
  return cannot_open(kPurpose, name, reason);
}

// The element count of record 9, or 0 when the deck cannot be opened: the
// second pass then tells the run.
Result<std::int32_t> count_elements(const std::string& name) {
  if (recordio::open(kDeckReadUnit, name, "OLD") == OpenOutcome::error) {
    write_unreadable_deck_message();
    recordio::close(kDeckReadUnit);
    return 0;
  }
  FixedText<1> header;
  for (int record = 1; record <= kHeaderRecordsBeforeCount; ++record) {
    // The end of the file leads on to the next record, as a record does.
    (void)read_free(kDeckReadUnit, {header});
  }
  std::int32_t element_count = 0;
  read_free_or_stop(kDeckReadUnit, {element_count});
  if (!element_count_within_limits(element_count)) return refuse_element_count(element_count, name);
  recordio::close(kDeckReadUnit);
  return element_count;
}

Result<Deck> copy_records(const Installation& installation, const std::string& name,
                          std::int32_t element_count) {
  if (recordio::open(kDeckReadUnit, name, "OLD") == OpenOutcome::error) {
    return deck_open_failure(installation, name);
  }
  Deck deck;
  deck.element_count = element_count;
  const std::int32_t count = 14 + element_count;
  for (std::int32_t record = 1; record <= count; ++record) {
    // At the end of the file the entry keeps what it held.
    (void)recordio::read_line(kDeckReadUnit, deck.records[record - 1]);
  }
  recordio::close(kDeckReadUnit);
  return deck;
}

// Reads the fields into `deck`. A null value in the deck leaves a field as
// it was, so the element count read here starts from the first pass's.
Result<Deck> read_fields(const Installation& installation, const std::string& name, Deck deck) {
  constexpr int unit = kDeckReadUnit;
  if (recordio::open(unit, name, "OLD") == OpenOutcome::error) return deck_open_failure(installation, name);
  // The fields the run has no use for are read all the same: their reads
  // require the records to hold values of these kinds.
  FixedText<1> header;
  std::int32_t projectile_z = 0;
  float projectile_mass = 0.0f;
  std::int32_t target_type = 0;
  float compound_correction = 0.0f;
  std::int32_t element_z = 0;
  FixedText<50> element_name;
  float stoichiometry = 0.0f;
  float element_mass = 0.0f;
  float lowest_energy = 0.0f;
  float highest_energy = 0.0f;
  read_free_or_stop(unit, {header});
  read_free_or_stop(unit, {header});
  read_free_or_stop(unit, {deck.table_name});
  read_free_or_stop(unit, {header});
  read_free_or_stop(unit, {projectile_z, projectile_mass});
  read_free_or_stop(unit, {header});
  read_free_or_stop(unit, {target_type, deck.density, compound_correction});
  read_free_or_stop(unit, {header});
  read_free_or_stop(unit, {deck.element_count});
  if (!element_count_within_limits(deck.element_count)) {
    return refuse_element_count(deck.element_count, name);
  }
  read_free_or_stop(unit, {header});
  const std::int32_t elements = deck.element_count;
  for (std::int32_t element = 1; element <= elements; ++element) {
    read_free_or_stop(unit, {element_z, element_name, stoichiometry, element_mass});
  }
  read_free_or_stop(unit, {header});
  read_free_or_stop(unit, {deck.stopping_unit});
  read_free_or_stop(unit, {header});
  read_free_or_stop(unit, {lowest_energy, highest_energy});
  recordio::close(unit);
  return deck;
}

// The zero record and the energies from `energy` down; returns the energy
// one step below the last one written.
float write_energy_list(const Beam& beam, float energy) {
  constexpr int unit = kDeckWriteUnit;
  recordio::write_free(unit, {"   0   ", "    0   "});
  for (int written = 0; written < kEnergiesPerBatch; ++written) {
    if (beam.exit_energy > energy) break;
    recordio::write_free(unit, {energy});
    energy = static_cast<float>(static_cast<long double>(energy) - beam.energy_step);
  }
  return energy;
}

}  // namespace

Result<Deck> read_deck(const Installation& installation) {
  const std::string name = module_deck_name(installation);
  const Result<std::int32_t> element_count = count_elements(name);
  if (!element_count.ok()) return Failure{element_count.error()};
  Result<Deck> copied = copy_records(installation, name, element_count.value());
  if (!copied.ok()) return copied;
  return read_fields(installation, name, std::move(copied).value());
}

Result<float> rewrite_deck(const Installation& installation, const Deck& deck, const Beam& beam,
                           float first_energy) {
  constexpr int unit = kDeckWriteUnit;
  const std::string name = module_deck_name(installation);
  // Rewritten in place and cut at the close: the module reads the same bytes
  // as after a replace, and the disk is spared emptying the file each batch.
  if (recordio::open_to_rewrite(unit, name) == OpenOutcome::error) return cannot_open(kPurpose, name, unit);
  float next_energy = first_energy;
  const std::int32_t zero_record = 14 + deck.element_count;
  const std::int32_t unit_record = 12 + deck.element_count;
  for (std::int32_t record = 1; record <= zero_record; ++record) {
    if (record == zero_record) {
      next_energy = write_energy_list(beam, first_energy);
      break;
    }
    if (record == unit_record && deck.stopping_unit != kKevPerMicron) {
      // The thickness sums keV over the table's stopping unit: only keV per
      // micrometre gives the micrometres that the report prints.
      recordio::write_formatted(unit, kCopiedRecord, {" 2"});
    } else {
      recordio::write_formatted(unit, kCopiedRecord, {deck.records[record - 1].trimmed()});
    }
  }
  recordio::close(unit);
  return next_energy;
}

}  // namespace velmor
