// Starts two programs in turn, the way the tool starts the stopping module
// (posix_spawn, then wait), in the current folder, and prints the median
// wall time of one run of each and the median of the pairs' ratios:
//   alternate_starts RUNS PROGRAM_A [ARG...] -- PROGRAM_B [ARG...]
// prints "A_ms B_ms ratio". POSIX only.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

double run_once(std::vector<char*>& argv) {
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> a, b;
  int i = 2;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) a.push_back(argv[i]);
  for (++i; i < argc; ++i) b.push_back(argv[i]);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
  if (runs < 1 || a.empty() || b.empty()) {
    std::fprintf(stderr, "usage: alternate_starts RUNS PROGRAM_A [ARG...] -- PROGRAM_B [ARG...]\n");
    return 1;
  }
  a.push_back(nullptr);
  b.push_back(nullptr);
  std::vector<double> ta, tb, ratio;
  for (int r = 0; r < runs; ++r) {
    ta.push_back(run_once(a));
    tb.push_back(run_once(b));
    ratio.push_back(ta.back() / tb.back());
  }
  std::printf("%.4f %.4f %.4f\n", median(ta), median(tb), median(ratio));
}
