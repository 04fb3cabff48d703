// When run_tool starts the tool again: only for a launcher that ended with
// status 1 having written nothing on two captured streams. Every other
// outcome, a crash or a message above all, reaches the test as it came.
#include "support/tool_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_folder.h"

namespace {

struct Case {
  const char* what;
  const char* launcher_body;  // shell text run before the tool; $n is this start's number
  test_support::ChildStreams streams;
  int starts;
  int status;
  const char* out;
  const char* err;
};

test_support::ChildStreams output_closed() {
  test_support::ChildStreams streams;
  streams.close_output = true;
  return streams;
}

const Case kCases[] = {
    {"wine ran nothing once", "[ $n = 1 ] && exit 1", {}, 2, 0, "tool ran\n", ""},
    {"wine ran nothing three times", "exit 1", {}, 3, 1, "", ""},
    {"a silent end with another status", "exit 2", {}, 1, 2, "", ""},
    {"status 1 with a message", "echo launcher failed >&2; exit 1", {}, 1, 1, "", "launcher failed\n"},
    {"status 1 with output", "echo partial; exit 1", {}, 1, 1, "partial\n", ""},
    {"output closed", "[ $n = 1 ] && exit 1", output_closed(), 1, 1, "", ""},
    // Under a launcher the two cannot be told apart: the tool is started
    // three times, and its failure still reaches the test.
    {"the tool itself ends silently with status 1", "", {}, 3, 1, "", ""},
};

void write_script(const std::filesystem::path& name, const std::string& text) {
  test_support::write_file(name, "#!/bin/sh\n" + text);
  ::chmod(name.c_str(), 0755);
}

TEST(RunTool, StartsAgainOnlyWhenTheLauncherRanNothing) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    test_support::TempFolder folder{"velmor-tool-run"};
    const std::string starts = folder.name("starts");
    const bool tool_fails = c.launcher_body[0] == '\0';
    write_script(folder / "launcher", "echo start >> '" + starts + "'\nn=$(wc -l < '" + starts + "')\n" +
                                          c.launcher_body + "\nexec \"$@\"\n");
    write_script(folder / "tool", tool_fails ? "exit 1\n" : "echo tool ran\n");
    const test_support::ToolUnderTest tool{folder.name("tool"), "", folder.name("launcher"), "posix"};

    const test_support::ChildRun run = test_support::run_tool(tool, {}, folder.path(), "", folder.path(),
                                                              std::chrono::seconds(30), c.streams);

    const std::string started = test_support::read_file(starts);
    EXPECT_EQ(std::count(started.begin(), started.end(), '\n'), c.starts);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(RunTool, ANativeRunIsNeverStartedAgain) {
  test_support::TempFolder folder{"velmor-tool-run"};
  const std::string starts = folder.name("starts");
  write_script(folder / "tool", "echo start >> '" + starts + "'\nexit 1\n");
  const test_support::ToolUnderTest tool{folder.name("tool"), "", "", "posix"};

  const test_support::ChildRun run =
      test_support::run_tool(tool, {}, folder.path(), "", folder.path(), std::chrono::seconds(30));

  EXPECT_EQ(test_support::read_file(starts), "start\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
