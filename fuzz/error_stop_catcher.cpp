#include "error_stop_catcher.h"

namespace {
bool catching = false;
}  // namespace

namespace velmor::fuzz::detail {
void enter_catching() { catching = true; }
void leave_catching() { catching = false; }
}  // namespace velmor::fuzz::detail

// The linker's --wrap=exit names: every call of exit() in the program comes
// to __wrap_exit, and __real_exit is the C library's exit().
extern "C" [[noreturn]] void __real_exit(int status);

extern "C" [[noreturn]] void __wrap_exit(int status) {
  if (catching) {
    catching = false;
    throw velmor::fuzz::ErrorStop{status};
  }
  __real_exit(status);
}
