// The arithmetic of the integration, without any input or output: the step
// of one table row, the progress value, and the checks that end the batches.
//
// The functions of a row are defined here, inline: they run for every row
// of every table, where a call costs as much as their arithmetic.
//
// Reals are computed the one way throughout the tool: every right-hand side
// is evaluated in long double from the stored single-precision operands, and
// the result is rounded to float once, when it is stored. Comparisons use the
// unrounded long double values. A division by zero gives an infinity, zero
// by zero a NaN, and a comparison with a NaN is false.
#ifndef VELMOR_TOOL_INTEGRATION_H_
#define VELMOR_TOOL_INTEGRATION_H_

#include <cmath>
#include <cstdint>

#include "tool/beam.h"

namespace velmor {

// What the rows integrated so far add up to. Runs on across batches.
struct Integration {
  // The beam's energy after the last row's step. Before the first row the
  // beam has lost nothing: the projectile energy, which a first batch
  // without a row compares in the continuation check.
  float energy_after_row = 0.0f;
  float thickness = 0.0f;  // micrometres when the table gives keV per micrometre
  std::int32_t rows_integrated = 0;
};

// The integration at the start of a run.
Integration start_of_integration(const Beam& beam);

// One row's step, for the row that is number `row_number` of the run
// (counted from 1) and the stopping values it gives:
//   energy_after_row = projectile_energy - row_number * energy_step
//   stopping         = electronic + nuclear
//   thickness        = thickness_before + energy_step / stopping
// The step energy_step / stopping is stored in single precision before it
// is added. A stopping of zero gives an infinite thickness from then on.
//   projectile 5000, step 1, row 1, thickness 0, 99.5 + 0.5
//     -> energy_after_row 4999, stopping 100, thickness 0.0099999998
struct RowStep {
  float energy_after_row;
  float stopping;
  float thickness;
};
inline RowStep row_step(const Beam& beam, std::int32_t row_number, float thickness_before, float electronic,
                        float nuclear) {
  using LD = long double;
  RowStep step;
  step.energy_after_row = static_cast<float>(static_cast<LD>(beam.projectile_energy) -
                                             static_cast<LD>(row_number) * beam.energy_step);
  step.stopping = static_cast<float>(static_cast<LD>(electronic) + nuclear);
  const float thickness_step = static_cast<float>(static_cast<LD>(beam.energy_step) / step.stopping);
  step.thickness = static_cast<float>(static_cast<LD>(thickness_before) + thickness_step);
  return step;
}

// Whether a table row read at `row_energy` keV adds its step to the
// thickness: only a row above 0 keV does. A row at 0 keV or below stands for
// a step below zero energy, which the beam never takes; its stopping there
// is often 0, whose step would be an infinite thickness. So an exit energy
// of 0 gives the range of the ion in the target. False for a NaN.
//   0.5 -> true     0 -> false     -1 -> false
inline bool row_adds_thickness(float row_energy) { return row_energy > 0.0f; }

// Whether a total stopping divides a step into a thickness that means
// anything: positive and finite.
//   100 -> true     0 -> false     -0.5 -> false     NaN, +Inf -> false
inline bool stopping_divides_a_step(float stopping) { return stopping > 0.0f && std::isfinite(stopping); }

// The step of a table row read at `row_energy` keV: row_step's for a row
// that adds thickness (bit for bit), and for any other the same energy and
// stopping with the thickness left at `thickness_before`.
//   projectile 500, exit 0, row 500, thickness 3.5, energy 0, 0 + 0
//     -> energy_after_row 0, stopping 0, thickness 3.5
inline RowStep table_row_step(const Beam& beam, std::int32_t row_number, float thickness_before,
                              float row_energy, float electronic, float nuclear) {
  RowStep step = row_step(beam, row_number, thickness_before, electronic, nuclear);
  if (!row_adds_thickness(row_energy)) step.thickness = thickness_before;
  return step;
}

// The number of whole steps between the projectile and the exit energy,
// truncated toward zero: what the progress value counts against.
//   5000, 4000 -> 1000     5000, 4999.5 -> 0     4000, 5000 -> -1000
std::int32_t rows_expected(const Beam& beam);

// The progress value in percent before a row: rows_shown / rows_expected *
// 100 as a division of the two counts converted to reals. 0 / 0 gives NaN,
// x / 0 an infinity, and the percentage is not bounded by 100.
//   0 of 1000 -> 0     499 of 1000 -> 49.9     0 of 0 -> NaN
inline float percent_complete(std::int32_t rows_shown, std::int32_t rows_expected) {
  using LD = long double;
  return static_cast<float>(static_cast<LD>(static_cast<float>(rows_shown)) /
                            static_cast<float>(rows_expected) * 100.0L);
}

// The exit check after the 1000th row of an attempt: whether the beam has
// passed the exit energy, strictly.
//   exit 4000.5, energy after the row 4000 -> true; exit 4000 -> false
bool exit_passed(const Beam& beam, float energy_after_row);

// The continuation check after a batch's last attempt: whether more than
// one step lies between the energy after the last row and the exit energy,
// on the unrounded difference.
//   4000 and exit 3998.5 -> true     4000 and exit 3999 -> false
bool needs_further_batch(const Beam& beam, float energy_after_row);

// The first energy of a further batch: 1 keV below the energy of the last
// row read (a fixed 1 keV, whatever the step).
float next_batch_energy(float last_row_energy);

// Whether the deck of a batch starting at `first_energy` lists any energy:
// the list runs down from there and never below the exit energy.
//   first 5000, exit 4999 -> true     first 4000, exit 5000 -> false
bool batch_lists_energies(const Beam& beam, float first_energy);

// Whether a further batch would repeat itself for ever: the batch just run
// read no row (nothing would change the continuation check's answer), or
// the further batch would not start below the batch just run.
bool batch_repeats_itself(std::int32_t rows_in_batch, float first_energy, float next_first_energy);

}  // namespace velmor

#endif  // VELMOR_TOOL_INTEGRATION_H_
