#include "support/tool_under_test.h"

#include <cstdlib>

namespace test_support {

std::string setting(const char* name, std::string_view fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string(fallback);
}

ToolUnderTest tool_under_test(std::string_view default_exe, std::string_view default_module) {
  return ToolUnderTest{setting("VELMOR_EXE", default_exe), setting("VELMOR_MODULE", default_module),
                       setting("VELMOR_LAUNCHER", ""), setting("VELMOR_PATH_STYLE", "posix")};
}

}  // namespace test_support
