// velmor-plot: draws a Velmor run log as an SVG picture.
//
//   velmor-plot [RUN_LOG [PICTURE]]
//
// Exit status: 0 the picture is written; 1 the log cannot be read or drawn,
// or the picture cannot be written (no picture is left then); 64 the
// arguments are not understood (the usage goes to standard error).
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "plot/files.h"
#include "plot/run_log.h"
#include "plot/svg_picture.h"

namespace {

constexpr int kDrawn = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 64;

// The system's own separator: the default names read as a user of the
// system writes them (OUT_Velmor\Out_Velmor.txt on Windows).
const std::string kSeparator(1, static_cast<char>(std::filesystem::path::preferred_separator));
const std::string kDefaultLog = "OUT_Velmor" + kSeparator + "Out_Velmor.txt";

std::string usage() {
  return "Usage: velmor-plot [RUN_LOG [PICTURE]]\n"
         "Draws a Velmor run log as an SVG picture: the beam energy (keV) and the\n"
         "total stopping (keV/micrometre) against the depth in the foil\n"
         "(micrometres), with the final thickness marked.\n"
         "\n"
         "  RUN_LOG   the run log to draw; by default " +
         kDefaultLog +
         "\n"
         "            under the current folder\n"
         "  PICTURE   the SVG file to write; by default the run log's name with\n"
         "            .svg for its extension, beside it (Out_Velmor.svg)\n"
         "  --help    shows this text\n"
         "  --version shows the version\n"
         "\n"
         "Exit status: 0 the picture is written; 1 the log cannot be read or drawn,\n"
         "or the picture cannot be written (no picture is written then); 64 the\n"
         "arguments are not understood.\n";
}

// The log's name with its extension replaced by ".svg":
//   OUT_Velmor/Out_Velmor.txt -> OUT_Velmor/Out_Velmor.svg, foil3 -> foil3.svg
std::string default_picture_name(const std::string& log) {
  const std::size_t folder_end = log.find_last_of("/\\");
  const std::size_t name_start = folder_end == std::string::npos ? 0 : folder_end + 1;
  const std::size_t dot = log.rfind('.');
  // A leading dot starts a name (".log"), not an extension.
  if (dot != std::string::npos && dot > name_start) return log.substr(0, dot) + ".svg";
  return log + ".svg";
}

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  try {
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(a), std::filesystem::path(b), error);
  } catch (const std::exception&) {
    return false;  // a name the library cannot convert is checked by its bytes only
  }
}

int fail(const std::string& message) {
  std::cerr << "velmor-plot: " << message << std::endl;
  return kFailed;
}

int draw(const std::string& log_name, const std::string& picture_name) {
  // The picture is written under its name + ".partial" first (files.h).
  if (same_file(log_name, picture_name) || same_file(log_name, picture_name + ".partial")) {
    return fail("the picture \"" + picture_name + "\" would overwrite the run log; name another picture");
  }
  const velmor_plot::FileContents log = velmor_plot::read_whole_file(log_name);
  if (!log.ok) return fail("cannot read the run log \"" + log_name + "\": " + log.problem);
  const velmor_plot::LogReading reading = velmor_plot::read_run_log(log.bytes);
  if (!reading.ok) {
    return fail("the run log \"" + log_name + "\" cannot be drawn: " + reading.problem +
                "; no picture written");
  }
  const std::string picture = velmor_plot::draw_run_picture(reading.rows);
  const std::string problem = velmor_plot::replace_file(picture_name, picture);
  if (!problem.empty()) return fail("cannot write the picture \"" + picture_name + "\": " + problem);
  std::cout << "velmor-plot: " << reading.rows.size() << (reading.rows.size() == 1 ? " row" : " rows")
            << " of \"" << log_name << "\" drawn in \"" << picture_name << "\"" << std::endl;
  return kDrawn;
}

int run(std::span<char*> arguments) {
  std::vector<std::string> names;
  bool options_end = false;
  for (const char* argument : arguments) {
    const std::string_view word(argument);
    if (!options_end && word == "--help") {
      std::cout << usage();
      return kDrawn;
    }
    if (!options_end && word == "--version") {
      std::cout << "velmor-plot " << VELMOR_VERSION << "\n";
      return kDrawn;
    }
    if (!options_end && word == "--") {
      options_end = true;
    } else if (!options_end && word.size() > 1 && word.front() == '-') {
      std::cerr << "velmor-plot: unknown option " << word << "\n" << usage();
      return kUsageError;
    } else {
      names.emplace_back(word);
    }
  }
  if (names.size() > 2) {
    std::cerr << "velmor-plot: too many names: a run log and a picture at most\n" << usage();
    return kUsageError;
  }
  const std::string log_name = names.empty() ? kDefaultLog : names[0];
  const std::string picture_name = names.size() == 2 ? names[1] : default_picture_name(log_name);
  return draw(log_name, picture_name);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(std::span<char*>(argv + 1, argc > 0 ? argc - 1 : 0));
  } catch (const std::bad_alloc&) {
    return fail("not enough memory for the run log; no picture written");
  } catch (const std::exception& e) {
    return fail(std::string(e.what()) + "; no picture written");
  }
}
