// The values of one run, shared by the driver, the deck, the batches and the
// report. Every value keeps the name the run's description gives it. Texts are
// fixed-length and blank-padded; counts are 32-bit; energies (keV), stopping
// powers and the thickness (micrometres) are single precision.
//
// Reals are computed the one way throughout the tool: the right-hand side is
// evaluated in long double from the stored single-precision operands and the
// result is stored as float, e.g.
//   s.thickness = static_cast<float>(static_cast<long double>(s.thickness) + s.deltathickness);
#ifndef VELMOR_TOOL_RUN_STATE_H_
#define VELMOR_TOOL_RUN_STATE_H_

#include <array>
#include <cstdint>

#include "recordio/fixed_text.h"

namespace velmor {

using recordio::FixedText;

// Deck records the second pass can hold: 14 + nofelement for nofelement up
// to kMaxElements.
inline constexpr int kDeckRecords = 100;
inline constexpr int kMaxElements = kDeckRecords - 14;

struct RunState {
  // Driver.
  FixedText<255> srim_path;
  FixedText<255> path;
  FixedText<255> prog_path;
  FixedText<255> command_2;  // the delete command
  FixedText<255> command_1;  // the copy command
  float beamenergy = 0.0f;   // working energy: first energy of the next batch
  float beam_energy_incident = 0.0f;
  float exitenergy = 0.0f;
  float precision = 0.0f;
  std::int32_t say = 0;
  std::int32_t ss = 0;
  float thickness = 0.0f;

  // Deck.
  FixedText<50> out_file;
  std::int32_t projectile = 0;
  float projectilemass = 0.0f;
  std::int32_t targettype = 0;
  float density = 0.0f;
  float compcorr = 0.0f;
  std::int32_t nofelement = 0;  // 0 until the deck gives a value
  std::int32_t target_z = 0;
  FixedText<50> target_name;
  float stoich = 0.0f;
  float target_mass = 0.0f;
  std::int32_t stoppower_unit = 0;
  float energy_min = 0.0f;
  float energy_max = 0.0f;
  std::array<FixedText<255>, kDeckRecords + 1> line;  // entries 1..100; [0] unused
  FixedText<1> null;
  std::int32_t i = 0;
  std::int32_t it = 0;
  std::int32_t in = 0;

  // Batches.
  float beamenergy_say = 0.0f;  // beam_energy_incident until the first row
  float stoppower_el = 0.0f;
  float stoppower_nuc = 0.0f;
  float stoppower = 0.0f;
  float deltathickness = 0.0f;
  std::int32_t nr = 0;
  std::int32_t ii = 0;
  std::int32_t j = 0;
};

}  // namespace velmor

#endif  // VELMOR_TOOL_RUN_STATE_H_
