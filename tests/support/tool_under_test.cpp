/*
 * Reads which tool to run from environment variables, falling back to the build's own defaults,
 * and turns that into the command words a test starts.
 */
#include "support/tool_under_test.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace test_support {

std::string setting(const char* name, std::string_view fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string(fallback);
}

ToolUnderTest tool_under_test(std::string_view default_exe, std::string_view default_module) {
  // An empty launcher default means tool_command puts no words before the tool.
  return ToolUnderTest{setting("VELMOR_EXE", default_exe), setting("VELMOR_MODULE", default_module),
                       setting("VELMOR_LAUNCHER", ""), setting("VELMOR_PATH_STYLE", "posix")};
}

std::vector<std::string> tool_command(const ToolUnderTest& tool, const std::vector<std::string>& arguments) {
  std::vector<std::string> command;
  std::istringstream launcher(tool.launcher);
  // Splits on whitespace, so quoted words are not kept together.
  for (std::string word; launcher >> word;) command.push_back(word);
  // Made absolute against the test process's current folder at call time.
  command.push_back(std::filesystem::absolute(tool.exe).string());
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace test_support
