// Stands in the place of SRModule.exe while the whole tool is measured: runs
// the real module (VELMOR_REAL_MODULE), waits for it, and appends one line to
// VELMOR_TIMER_LOG: the module's user and system CPU seconds, its wall seconds,
// and the peak resident memory of the calling tool (its VmHWM, in kB), so that
// the tool's own CPU time and its memory over the batches can be told apart
// from the module's; last, this timer's own CPU seconds. Linux only: it
// reads /proc.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long peak_memory_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

}  // namespace

int main() {
  const char* module = std::getenv("VELMOR_REAL_MODULE");
  const char* log = std::getenv("VELMOR_TIMER_LOG");
  if (module == nullptr || log == nullptr) {
    std::fprintf(stderr, "module_timer: set VELMOR_REAL_MODULE and VELMOR_TIMER_LOG\n");
    return 1;
  }
  const long tool_peak_kb = peak_memory_kb(getppid());
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(module, module, static_cast<char*>(nullptr));
    std::perror(module);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (std::FILE* out = std::fopen(log, "a")) {
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    std::fprintf(out, "%.6f %.6f %.6f %ld %.6f\n", seconds(usage.ru_utime), seconds(usage.ru_stime), wall,
                 tool_peak_kb, seconds(own.ru_utime) + seconds(own.ru_stime));
    std::fclose(out);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
