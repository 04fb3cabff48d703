// Where the run's two energies come from: typed on the console as the run
// asks for them, or given beforehand as the program's two arguments.
//
// With arguments the run goes as if the user had typed them: each prompt is
// followed by its argument as given, byte for byte, and a record end, as a
// typed reply stands on a terminal; each argument is read by the same
// free-form read as a console reply. Such a run has nobody at the console:
// its final pause counts as answered with go and is not shown.
//   velmor 5486 4000  ->  "             Projectile Energy (keV): 5486" CR LF
//                         "             Exit Energy (keV)      : 4000" CR LF
#ifndef VELMOR_TOOL_ENERGY_SOURCE_H_
#define VELMOR_TOOL_ENERGY_SOURCE_H_

#include <string>

namespace velmor {

struct EnergySource {
  enum class Kind { console, arguments };
  Kind kind = Kind::console;
  // For Kind::arguments: the two arguments, as given.
  std::string projectile_energy;
  std::string exit_energy;
};

}  // namespace velmor

#endif  // VELMOR_TOOL_ENERGY_SOURCE_H_
