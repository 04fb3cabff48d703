// Running a program as a child process with given console input, and
// capturing what it wrote and how it ended. Built on POSIX hosts only (the
// Windows suite runs its programs from the native harness).
#ifndef VELMOR_TESTS_SUPPORT_CHILD_PROCESS_H_
#define VELMOR_TESTS_SUPPORT_CHILD_PROCESS_H_

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct ChildRun {
  std::string out;  // everything on standard output
  std::string err;  // everything on standard error
  int status = -1;  // the exit status, or minus the signal that ended it
  bool timed_out = false;
};

// Runs `command` (the program, found on PATH when it has no slash, then its
// arguments) in `working_folder` with `input` on standard input, and waits
// for its end. The three standard streams pass through the files "stdin",
// "stdout" and "stderr" in `capture_folder`: a child never blocks on a full
// pipe, and what it wrote survives its kill. A child still running after
// `time_limit` is killed, and `timed_out` tells so. A program that cannot
// be started ends with status 127 (126 when its streams or folder fail).
ChildRun run_child(const std::vector<std::string>& command, const std::filesystem::path& working_folder,
                   std::string_view input, const std::filesystem::path& capture_folder,
                   std::chrono::milliseconds time_limit);

// The child's standard streams where they differ from the capture files:
// closed (as "velmor <&- >&- 2>&-" leaves them), or standard output on
// another file (such as "/dev/full").
struct ChildStreams {
  bool close_input = false;
  bool close_output = false;
  bool close_error = false;
  std::string output_file;  // empty: the capture file "stdout"
};

// As above, with the streams set up by `streams`; a closed stream's capture
// text is empty.
ChildRun run_child(const std::vector<std::string>& command, const std::filesystem::path& working_folder,
                   std::string_view input, const std::filesystem::path& capture_folder,
                   std::chrono::milliseconds time_limit, const ChildStreams& streams);

}  // namespace test_support

#endif  // VELMOR_TESTS_SUPPORT_CHILD_PROCESS_H_
