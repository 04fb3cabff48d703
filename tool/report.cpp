/*
 * Writes the result block on the console once the integration ends. It ends the open record,
 * closes the table unit and writes the header. It then picks micrometres or millimetres by the
 * thickness and writes the table name and two thickness lines, then the footer, and pauses only
 * when asked to. Each areal line is the shown length times 100 times the density, so micron pairs
 * with microgram / cm2 and mm with mg / cm2.
 */
#include "tool/report.h"

#include "recordio/record_io.h"
#include "tool/home_page.h"
#include "tool/unit_numbers.h"

namespace velmor {

namespace {

using recordio::FixedText;
using recordio::write_formatted;
using recordio::write_free;

constexpr int kOut = recordio::kConsoleOutput;
constexpr float kMicrometresPerMillimetre = 1000.0f;
constexpr float kArealFactor = 100.0f;

constexpr recordio::FieldFormat kResultHeader{
    "(' **************************** RESULT ******************************' )"};
// Each value field is F10.x: ten columns, right-aligned, with the number of decimals the format
// gives (3, 2, 4 or 2).
constexpr recordio::FieldFormat kMicrometres{"(13X,'Thickness   : ',F10.3,' micron' )"};
constexpr recordio::FieldFormat kMicrograms{"(13X,'Thickness   : ',F10.2,' microgram / cm2' )"};
constexpr recordio::FieldFormat kMillimetres{"(13X,'Thickness   : ',F10.4,' mm' )"};
constexpr recordio::FieldFormat kMilligrams{"(13X,'Thickness   : ',F10.2,' mg / cm2' )"};

void write_name_record(const FixedText<50>& table_name) {
  write_free(kOut, {"            Calculated for ==> ", table_name});
}

void micrometre_presentation(const FixedText<50>& table_name, float density, float thickness) {
  write_name_record(table_name);
  write_formatted(kOut, kMicrometres, {thickness});
  write_formatted(kOut, kMicrograms, {areal_density(thickness, density)});
}

void millimetre_presentation(const FixedText<50>& table_name, float density, float thickness) {
  const float millimetres = millimetres_of(thickness);
  write_name_record(table_name);
  write_formatted(kOut, kMillimetres, {millimetres});
  write_formatted(kOut, kMilligrams, {areal_density(millimetres, density)});
}

void write_footer() {
  write_free(kOut, {"  "});
  write_free(kOut, {"******************************************************************"});
  write_free(kOut, {"                       ", kHomePage});
}

}  // namespace

Presentation presentation_for(float thickness) {
  // Only strictly above 1000 does the report switch to mm: exactly 1000 shows as 1000.000 micron.
  // A NaN compares false and is shown in micrometres.
  return thickness > kMicrometresPerMillimetre ? Presentation::millimetres : Presentation::micrometres;
}

float millimetres_of(float micrometres) {
  // 2500 micrometres gives 2.5 mm, rounded to float once.
  return static_cast<float>(static_cast<long double>(micrometres) / kMicrometresPerMillimetre);
}

float areal_density(float length, float density) {
  // 2.5 mm at density 10 gives 2.5 * 100 * 10 = 2500.
  return static_cast<float>(static_cast<long double>(length) * kArealFactor * density);
}

void report(const FixedText<50>& table_name, float density, float thickness, FinalPause pause) {
  // Ends the console record of the prompts and the progress line.
  write_free(kOut, {" "});
  recordio::close(kTableUnit);
  write_formatted(kOut, kResultHeader, {});
  write_free(kOut, {"  "});
  switch (presentation_for(thickness)) {
    case Presentation::micrometres:
      micrometre_presentation(table_name, density, thickness);
      break;
    case Presentation::millimetres:
      millimetre_presentation(table_name, density, thickness);
      break;
  }
  write_footer();
  // Any other FinalPause value skips the pause, and report returns to its caller right after the
  // footer.
  if (pause == FinalPause::wait_for_go) recordio::pause("  ");
}

}  // namespace velmor
