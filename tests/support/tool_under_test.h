// Which built program an end-to-end test runs, and how. The native suite
// runs the programs of its own build; the Windows suite runs the same test
// programs with the environment pointing at the Windows build under wine:
//   VELMOR_EXE         the tool (velmor, or velmor.exe)
//   VELMOR_MODULE      the fake stopping module the fake installation holds
//   VELMOR_LAUNCHER    words put in front of the tool ("wine"), or nothing
//   VELMOR_PATH_STYLE  "posix", or "windows" for the names the tool is given
#ifndef VELMOR_TESTS_SUPPORT_TOOL_UNDER_TEST_H_
#define VELMOR_TESTS_SUPPORT_TOOL_UNDER_TEST_H_

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// The environment variable `name`, or `fallback` when it is not set.
std::string setting(const char* name, std::string_view fallback);

struct ToolUnderTest {
  std::string exe;
  std::string module;
  std::string launcher;
  std::string path_style;
};

// The settings above, with the build's own programs as the defaults.
ToolUnderTest tool_under_test(std::string_view default_exe, std::string_view default_module);

// The words that start the tool: the launcher's words, the tool's absolute
// name, then `arguments`.
//   launcher "wine", exe "build/velmor.exe", arguments {"5000", "4000"}
//   -> {"wine", "/abs/build/velmor.exe", "5000", "4000"}
std::vector<std::string> tool_command(const ToolUnderTest& tool,
                                      const std::vector<std::string>& arguments = {});

}  // namespace test_support

#endif  // VELMOR_TESTS_SUPPORT_TOOL_UNDER_TEST_H_
