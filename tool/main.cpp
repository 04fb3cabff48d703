// velmor: the thickness of a target foil from the energies with which an ion
// beam enters and leaves it, by SRIM's stopping-power module.
//
//   velmor [ENTRY EXIT] | --help | --version   (tool/command_line.h)
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "tool/command_line.h"
#include "tool/driver.h"

int main(int argc, char** argv) {
  // Text for people, written before the record layer takes the streams
  // over: the system's own line ends.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const velmor::CommandLine line = velmor::read_command_line(arguments);
  switch (line.request) {
    case velmor::CommandLine::Request::help:
      std::cout << velmor::usage_text() << std::flush;
      return std::cout ? 0 : 1;
    case velmor::CommandLine::Request::version:
      std::cout << velmor::version_text() << std::flush;
      return std::cout ? 0 : 1;
    case velmor::CommandLine::Request::usage_error:
      std::cerr << "velmor: " << line.problem << "\n" << velmor::usage_text() << std::flush;
      return velmor::kUsageErrorStatus;
    case velmor::CommandLine::Request::run:
      break;
  }
  velmor::run(line.energies);
}
