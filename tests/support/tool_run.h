// Running the tool under test as a child process (POSIX hosts), through its
// launcher when it has one.
#ifndef VELMOR_TESTS_SUPPORT_TOOL_RUN_H_
#define VELMOR_TESTS_SUPPORT_TOOL_RUN_H_

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/tool_under_test.h"

namespace test_support {

// Runs tool_command(tool, arguments) as run_child does, with the same
// folders, input, time limit and streams.
//
// Under a launcher (wine) a start can fail before the tool runs at all:
// rarely and not on demand, wine ends with status 1 within a few
// milliseconds and writes nothing. The tool never ends so: every run writes
// its banner or a message before anything can fail. So a run under a launcher
// that ends with status 1 and not one byte on standard output or standard
// error, both captured, is started again (at most twice more). Each restart
// is reported on the test's standard error and, when VELMOR_RESTART_LOG
// names a file, appended to it, so that a suite whose tests all passed can
// still tell how often it happened. A native run, a run with a stream
// closed or sent elsewhere, and any other outcome are taken as they came.
ChildRun run_tool(const ToolUnderTest& tool, const std::vector<std::string>& arguments,
                  const std::filesystem::path& working_folder, std::string_view input,
                  const std::filesystem::path& capture_folder, std::chrono::milliseconds time_limit,
                  const ChildStreams& streams = ChildStreams{});

}  // namespace test_support

#endif  // VELMOR_TESTS_SUPPORT_TOOL_RUN_H_
