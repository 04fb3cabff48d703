// Runs a program (its arguments follow) with this process's standard streams,
// waits for it and prints to standard error the CPU seconds, user and system,
// that it and every descendant it waited for have used:
//   run_measured build/velmor < answers.txt > out.txt 2> times.txt
// Linux only.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: run_measured PROGRAM [ARGUMENT...]\n");
    return 1;
  }
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
  }
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  std::fprintf(stderr, "%.6f %.6f\n", seconds(usage.ru_utime), seconds(usage.ru_stime));
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
