// The energies of one run: what the user gave on the console and the step
// of the integration. They stay the same for the whole run.
#ifndef VELMOR_TOOL_BEAM_H_
#define VELMOR_TOOL_BEAM_H_

namespace velmor {

// Energies in keV, single precision, as the console replies were read.
struct Beam {
  float projectile_energy = 0.0f;  // with which the beam enters the foil
  float exit_energy = 0.0f;        // with which it leaves it
  // Between two energies of the deck's list and two rows of the integration.
  float energy_step = 0.0f;
};

// The step every run uses.
inline constexpr float kEnergyStep = 1.0f;

}  // namespace velmor

#endif  // VELMOR_TOOL_BEAM_H_
