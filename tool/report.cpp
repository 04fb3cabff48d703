#include "tool/report.h"

#include "recordio/record_io.h"
#include "tool/home_page.h"
#include "tool/units.h"

namespace velmor {

namespace {

using recordio::write_formatted;
using recordio::write_free;

constexpr int kOut = recordio::kConsoleOutput;
constexpr float kMicrometresPerMillimetre = 1000.0f;
constexpr float kArealFactor = 100.0f;

constexpr recordio::FieldFormat kResultHeader{
    "(' **************************** RESULT ******************************' )"};
constexpr recordio::FieldFormat kMicrometres{"(13X,'Thickness   : ',F10.3,' micron' )"};
constexpr recordio::FieldFormat kMicrograms{"(13X,'Thickness   : ',F10.2,' microgram / cm2' )"};
constexpr recordio::FieldFormat kMillimetres{"(13X,'Thickness   : ',F10.4,' mm' )"};
constexpr recordio::FieldFormat kMilligrams{"(13X,'Thickness   : ',F10.2,' mg / cm2' )"};

float areal_density(float length, float density) {
  // 24 + 7 + 24 significant bits: exact in long double, rounded once.
  return static_cast<float>(static_cast<long double>(length) * kArealFactor * density);
}

void write_name_record(const RunState& s) {
  write_free(kOut, {"            Calculated for ==> ", s.out_file});
}

void micrometre_presentation(const RunState& s) {
  write_name_record(s);
  write_formatted(kOut, kMicrometres, {s.thickness});
  write_formatted(kOut, kMicrograms, {areal_density(s.thickness, s.density)});
}

void millimetre_presentation(const RunState& s) {
  const float millimetres =
      static_cast<float>(static_cast<long double>(s.thickness) / kMicrometresPerMillimetre);
  write_name_record(s);
  write_formatted(kOut, kMillimetres, {millimetres});
  write_formatted(kOut, kMilligrams, {areal_density(millimetres, s.density)});
}

void write_footer() {
  write_free(kOut, {"  "});
  write_free(kOut, {"******************************************************************"});
  write_free(kOut, {"                       ", kHomePage});
}

}  // namespace

void report(RunState& s) {
  // Ends the console record of the prompts and the progress line.
  write_free(kOut, {" "});
  recordio::close(kTableUnit);
  write_formatted(kOut, kResultHeader, {});
  write_free(kOut, {"  "});
  if (s.thickness > kMicrometresPerMillimetre) {
    millimetre_presentation(s);
  } else {
    micrometre_presentation(s);  // also exactly 1000.0 and not-a-number
  }
  write_footer();
  recordio::pause("  ");
}

}  // namespace velmor
