// The result report: the thickness the batches have accumulated, the
// footer and the pause. Entered with the last table open on unit 12 and the
// console record of the prompts and the progress line still open.
//
// A thickness up to and including 1000 micrometres, and one that is not a
// number, is shown in micrometres and micrograms per square centimetre;
// above 1000 micrometres, however large, in millimetres and milligrams per
// square centimetre:
//                Calculated for ==> Hydrogen in Gold<34 blanks>
//                Thickness   :     10.000 micron
//                Thickness   :    1000.01 microgram / cm2
#ifndef VELMOR_TOOL_REPORT_H_
#define VELMOR_TOOL_REPORT_H_

#include "recordio/fixed_text.h"

namespace velmor {

enum class Presentation { micrometres, millimetres };

// The presentation of a thickness in micrometres. Exactly 1000.0 and a NaN
// stay in micrometres: only a thickness strictly above 1000 reads better in
// millimetres.
//   999.9 -> micrometres   1000.0 -> micrometres   1000.0001 -> millimetres
Presentation presentation_for(float thickness);

// A thickness in micrometres as millimetres, divided in single precision.
float millimetres_of(float micrometres);

// The areal density of a foil `length` thick (micrometres or millimetres)
// of `density` g/cm3: length * 100 * density, in micrograms or milligrams
// per square centimetre. The product is formed exactly (24 + 7 + 24
// significant bits) and stored in single precision once:
//   250.0 and density 8.9 (8.89999962) -> 222499.990463 -> 222499.984375
float areal_density(float length, float density);

// The pause after the footer: waited at, or answered with "go" before the
// run began (a run without anybody at the console), and then not shown.
enum class FinalPause { wait_for_go, answered_with_go };

// Writes the report of `thickness` for the table `table_name` and the
// footer, and pauses. Returns when the pause is answered with "go"; any
// other answer ends the program there (status 0). A pause answered
// beforehand writes nothing and returns.
void report(const recordio::FixedText<50>& table_name, float density, float thickness, FinalPause pause);

}  // namespace velmor

#endif  // VELMOR_TOOL_REPORT_H_
