#include "tool/integration.h"

#include <cmath>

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

RowStep row_step(const Beam& beam, std::int32_t row_number, float thickness_before, float electronic,
                 float nuclear) {
  RowStep step;
  step.energy_after_row = static_cast<float>(static_cast<LD>(beam.projectile_energy) -
                                             static_cast<LD>(row_number) * beam.energy_step);
  step.stopping = static_cast<float>(static_cast<LD>(electronic) + nuclear);
  const float thickness_step = static_cast<float>(static_cast<LD>(beam.energy_step) / step.stopping);
  step.thickness = static_cast<float>(static_cast<LD>(thickness_before) + thickness_step);
  return step;
}

bool row_adds_thickness(float row_energy) { return row_energy > 0.0f; }

bool stopping_divides_a_step(float stopping) { return stopping > 0.0f && std::isfinite(stopping); }

RowStep table_row_step(const Beam& beam, std::int32_t row_number, float thickness_before, float row_energy,
                       float electronic, float nuclear) {
  RowStep step = row_step(beam, row_number, thickness_before, electronic, nuclear);
  if (!row_adds_thickness(row_energy)) step.thickness = thickness_before;
  return step;
}

std::int32_t rows_expected(const Beam& beam) {
  return recordio::to_integer((static_cast<LD>(beam.projectile_energy) - beam.exit_energy) /
                              beam.energy_step);
}

float percent_complete(std::int32_t rows_shown, std::int32_t rows_expected) {
  return static_cast<float>(static_cast<LD>(static_cast<float>(rows_shown)) /
                            static_cast<float>(rows_expected) * 100.0L);
}

bool exit_passed(const Beam& beam, float energy_after_row) { return beam.exit_energy > energy_after_row; }

bool needs_further_batch(const Beam& beam, float energy_after_row) {
  return static_cast<LD>(energy_after_row) - beam.exit_energy > beam.energy_step;
}

float next_batch_energy(float last_row_energy) {
  return static_cast<float>(static_cast<LD>(last_row_energy) - kNextBatchStep);
}

bool batch_lists_energies(const Beam& beam, float first_energy) { return !(beam.exit_energy > first_energy); }

bool batch_repeats_itself(std::int32_t rows_in_batch, float first_energy, float next_first_energy) {
  return rows_in_batch == 0 || !(next_first_energy < first_energy);
}

}  // namespace velmor
