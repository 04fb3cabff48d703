/*
 * Turns the program's arguments into a request and builds the help and version texts.
 * read_command_line decides by the argument count alone: none gives the default run request, one
 * must be --help or --version, two are kept as the two energy texts unless either begins with two
 * hyphens, and three or more are a usage error. Every usage error carries a one-line problem. The
 * energies are not checked as numbers here.
 */
#include "tool/command_line.h"

#include <filesystem>
#include <initializer_list>
#include <utility>

namespace velmor {

namespace {

bool is_option_like(std::string_view argument) { return argument.starts_with("--"); }

// "-h", "-v": a hyphen that no digit or point follows is no sign.
bool is_short_option_like(std::string_view argument) {
  // A lone "-" fails the size test and so counts as no option: "velmor -" gets the missing exit
  // energy message. "-5" and "-.5" also pass as no option, while "-h" or "-x" given alone is an
  // unknown option.
  return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9') &&
         argument[1] != '.';
}

// Texts joined by appending (GCC 12 reports a false -Wrestrict inside
// libstdc++ for "literal" + std::string).
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

// Only the request and the problem are set; the energies keep their defaults.
CommandLine usage_error(std::string problem) {
  CommandLine line;
  line.request = CommandLine::Request::usage_error;
  line.problem = std::move(problem);
  return line;
}

}  // namespace

CommandLine read_command_line(std::span<const std::string_view> arguments) {
  CommandLine line;
  switch (arguments.size()) {
    case 0:
      // No arguments leave the default-constructed request, which asks for a run.
      return line;
    case 1:
      if (arguments[0] == "--help") {
        line.request = CommandLine::Request::help;
        return line;
      }
      if (arguments[0] == "--version") {
        line.request = CommandLine::Request::version;
        return line;
      }
      if (is_option_like(arguments[0]) || is_short_option_like(arguments[0])) {
        return usage_error(joined({"unknown option ", arguments[0]}));
      }
      // A single argument that looks like no option, such as "5000", is an energy without its
      // partner.
      return usage_error("the exit energy is missing: give both energies, or none");
    case 2:
      // Only double hyphens are refused here: "velmor -h 5" takes "-h" as the entry energy's text.
      for (const std::string_view argument : arguments) {
        if (is_option_like(argument)) {
          return usage_error(joined({"\"", argument, "\" is no energy: two energies in keV, or one option"}));
        }
      }
      line.energies.kind = EnergySource::Kind::arguments;
      line.energies.projectile_energy = arguments[0];
      line.energies.exit_energy = arguments[1];
      return line;
    default:
      return usage_error("too many arguments: two energies in keV at most");
  }
}

std::string usage_text() {
  // The system's own separator: the names read as a user of the system
  // writes them (OUT_Velmor\Out_Velmor.txt on Windows).
  const std::string_view separator =
      std::filesystem::path::preferred_separator == '\\' ? std::string_view("\\") : std::string_view("/");
  return joined(
      {"Usage: velmor [ENTRY EXIT]\n"
       "The thickness of a target foil from the energy with which an ion beam\n"
       "enters it and the energy with which it leaves it, by the stopping module of\n"
       "an installed SRIM.\n"
       "\n"
       "Start it in a working folder that holds:\n"
       "  SRIM_Path.txt  one line naming the SRIM folder in double quotes; that\n"
       "                 folder holds the deck SR.IN and SR Module",
       separator, "SRModule.exe\n  OUT_Velmor", separator, "    a folder for the run log OUT_Velmor",
       separator,
       "Out_Velmor.txt\n"
       "\n"
       "Without arguments velmor asks for the two energies on the console and\n"
       "waits at a pause at the end (type go). With them it runs unattended:\n"
       "  ENTRY      the energy with which the beam enters the foil, in keV\n"
       "  EXIT       the energy with which it leaves the foil, in keV\n"
       "  --help     shows this text\n"
       "  --version  shows the version\n"
       "\n"
       "Exit status: 0 success; 1 a file could not be opened, an energy was\n"
       "refused, or the batches were stopped; 2 an input could not be read (the\n"
       "run stops with two lines on standard error); 64 the arguments are not\n"
       "understood.\n"});
}

// VELMOR_VERSION must expand to a value that converts to std::string_view, such as a string
// literal.
std::string version_text() { return joined({"velmor ", VELMOR_VERSION, "\n"}); }

}  // namespace velmor
