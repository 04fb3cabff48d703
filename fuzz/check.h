// A property a fuzz target checks beyond the sanitizers: when it does not
// hold, the reason goes to standard error and the target aborts, which
// libFuzzer reports as a crash with the input saved.
#ifndef VELMOR_FUZZ_CHECK_H_
#define VELMOR_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velmor::fuzz {

inline void check(bool holds, const char* property, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s%s%.*s\n", property, detail.empty() ? "" : ": ",
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

}  // namespace velmor::fuzz

#endif  // VELMOR_FUZZ_CHECK_H_
