/*
 * Runs the tool once through run_child and, only when it has a launcher, repeats the same command
 * while the last outcome looks like a launcher that started nothing. Each repeat rewrites the
 * capture files, so only the final run's texts and status are returned.
 */
#include "support/tool_run.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace test_support {
namespace {

// The launcher ended before the tool ran (see the header).
bool launcher_started_nothing(const ChildRun& run, const ChildStreams& streams) {
  // With a stream closed or sent elsewhere, its empty capture proves nothing about silence, so no
  // restart is allowed.
  const bool both_captured = !streams.close_output && !streams.close_error && streams.output_file.empty();
  return both_captured && !run.timed_out && run.status == 1 && run.out.empty() && run.err.empty();
}

}  // namespace

ChildRun run_tool(const ToolUnderTest& tool, const std::vector<std::string>& arguments,
                  const std::filesystem::path& working_folder, std::string_view input,
                  const std::filesystem::path& capture_folder, std::chrono::milliseconds time_limit,
                  const ChildStreams& streams) {
  constexpr int kRestarts = 2;
  const std::vector<std::string> command = tool_command(tool, arguments);
  ChildRun run = run_child(command, working_folder, input, capture_folder, time_limit, streams);
  if (tool.launcher.empty()) return run;
  // At most kRestarts more starts, three runs in all. The loop stops at the first run that wrote
  // anything, ended otherwise, or timed out.
  for (int restart = 1; restart <= kRestarts && launcher_started_nothing(run, streams); ++restart) {
    const std::string note =
        "[ note ] " + tool.launcher + " ended with status 1 and wrote nothing: the tool never ran;" +
        " starting it again (" + std::to_string(restart) + " of " + std::to_string(kRestarts) + ")\n";
    std::cerr << note;
    // An empty variable counts as unset; a log file that cannot be opened is skipped silently.
    if (const char* log = std::getenv("VELMOR_RESTART_LOG"); log != nullptr && *log != '\0') {
      std::ofstream(log, std::ios::app) << note;
    }
    run = run_child(command, working_folder, input, capture_folder, time_limit, streams);
  }
  return run;
}

}  // namespace test_support
