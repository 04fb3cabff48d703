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
// The areal density is thickness * 100 * density, formed exactly and then
// stored in single precision (250.0 and density 8.9 give 222499.98).
#ifndef VELMOR_TOOL_REPORT_H_
#define VELMOR_TOOL_REPORT_H_

#include "tool/run_state.h"

namespace velmor {

// Writes the report and the footer and pauses. Returns when the pause is
// answered with "go"; any other answer ends the program there (status 0).
void report(RunState& s);

}  // namespace velmor

#endif  // VELMOR_TOOL_REPORT_H_
