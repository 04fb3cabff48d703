// The program's arguments:
//   velmor                 the energies are typed on the console
//   velmor ENTRY EXIT      the two energies in keV, read as console replies
//   velmor --help          the usage on standard output, status 0
//   velmor --version       "velmor <version>" on standard output, status 0
// Any other list is a usage error: the reason and the usage on standard
// error, status 64. No energy begins with two hyphens, so two arguments of
// which one does ("--help 5000", "-- 5000") are a usage error too; a single
// hyphen is a sign ("velmor -5 -10" reads two energies, which the run then
// treats as it treats the same typed replies).
#ifndef VELMOR_TOOL_COMMAND_LINE_H_
#define VELMOR_TOOL_COMMAND_LINE_H_

#include <span>
#include <string>
#include <string_view>

#include "tool/energy_source.h"

namespace velmor {

inline constexpr int kUsageErrorStatus = 64;

struct CommandLine {
  enum class Request { run, help, version, usage_error };
  Request request = Request::run;
  EnergySource energies;  // Request::run
  std::string problem;    // Request::usage_error: why, in one line
};

// The request of `arguments` (the program's name left out).
CommandLine read_command_line(std::span<const std::string_view> arguments);

// The usage text, lines ended by '\n'.
std::string usage_text();

// "velmor " and the version, then '\n'.
std::string version_text();

}  // namespace velmor

#endif  // VELMOR_TOOL_COMMAND_LINE_H_
