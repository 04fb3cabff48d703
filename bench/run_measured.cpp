// Runs a program (its arguments follow) with this process's standard streams,
// waits for it and prints to standard error one line of seconds, and the peak
// memory:
//   total_user total_system own_user own_system wall peak_kb
// total: the program and every descendant it waited for (its module runs);
// own: the program's own process alone, children excluded (from /proc, in
// clock ticks, so good to 1/100 s); wall: from start to end; peak_kb: the
// largest resident set of the program and of each descendant it waited for
// (ru_maxrss, in kB).
//   run_measured build/velmor < answers.txt > out.txt 2> times.txt
// Linux only.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// utime and stime (fields 14 and 15) of /proc/PID/stat, in seconds.
bool own_cpu(pid_t pid, double& user, double& system) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');  // the name may hold blanks
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 13; ++i) fields >> field;
  long long utime = 0, stime = 0;
  if (!(fields >> utime >> stime)) return false;
  const double tick = double(sysconf(_SC_CLK_TCK));
  user = double(utime) / tick;
  system = double(stime) / tick;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: run_measured PROGRAM [ARGUMENT...]\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  // Wait without reaping: the ended child's own times stay readable.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) < 0) {
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double own_user = -1, own_system = -1;
  own_cpu(child, own_user, own_system);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
  }
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  std::fprintf(stderr, "%.6f %.6f %.2f %.2f %.6f %ld\n", seconds(usage.ru_utime), seconds(usage.ru_stime),
               own_user, own_system, wall, usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
