/*
 * The out-of-line checks of the integration. Those that subtract or divide first widen their float
 * operands to long double, so each comparison sees the unrounded result; only next_batch_energy
 * rounds back to float. The row functions stay inline in the header.
 */
#include "tool/integration.h"

#include "recordio/arithmetic.h"

namespace velmor {

namespace {

using LD = long double;

constexpr float kNextBatchStep = 1.0f;  // keV, whatever the step

}  // namespace

Integration start_of_integration(const Beam& beam) {
  Integration integration;
  integration.energy_after_row = beam.projectile_energy;
  return integration;
}

std::int32_t rows_expected(const Beam& beam) {
  // The quotient is taken in long double before truncation. At step 0.3, (5000 - 4000) /
  // 0.30000001 = 3333.33 gives 3333.
  return recordio::to_integer((static_cast<LD>(beam.projectile_energy) - beam.exit_energy) /
                              beam.energy_step);
}

bool exit_passed(const Beam& beam, float energy_after_row) { return beam.exit_energy > energy_after_row; }

bool needs_further_batch(const Beam& beam, float energy_after_row) {
  // Exactly one step left is not enough. At 4000, exit 3999 and step 1 the difference is 1, not
  // above 1, so no further batch runs.
  return static_cast<LD>(energy_after_row) - beam.exit_energy > beam.energy_step;
}

float next_batch_energy(float last_row_energy) {
  return static_cast<float>(static_cast<LD>(last_row_energy) - kNextBatchStep);
}

// The negated comparison makes a NaN first energy count as listing energies, since exit > NaN is
// false.
bool batch_lists_energies(const Beam& beam, float first_energy) { return !(beam.exit_energy > first_energy); }

bool batch_repeats_itself(std::int32_t rows_in_batch, float first_energy, float next_first_energy) {
  // Negated likewise: a NaN next energy fails the comparison, so the batch counts as repeating
  // itself.
  return rows_in_batch == 0 || !(next_first_energy < first_energy);
}

}  // namespace velmor
