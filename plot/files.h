// Whole files by the names given on the command line, with the system's
// reason when something fails. Names are passed to the C library as they
// are, so a name means what it means to any other program of the system.
#ifndef VELMOR_PLOT_FILES_H_
#define VELMOR_PLOT_FILES_H_

#include <string>
#include <string_view>

namespace velmor_plot {

struct FileContents {
  bool ok = false;
  std::string bytes;
  std::string problem;  // when not ok: the system's reason, e.g. "No such file or directory"
};

// Every byte of the file `name`. Fails when it cannot be opened or read (a
// folder, for example).
FileContents read_whole_file(const std::string& name);

// Puts `bytes` in the file `name`, replacing a file of that name. The bytes
// go to `name` + ".partial" first, which then takes the name: a write that
// fails half way leaves no half picture under `name` (the partial file is
// removed). Returns "" on success, else the system's reason.
std::string replace_file(const std::string& name, std::string_view bytes);

}  // namespace velmor_plot

#endif  // VELMOR_PLOT_FILES_H_
