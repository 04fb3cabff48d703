/*
 * Starts a program with fork and execvp, its three standard streams pointed at files in the
 * capture folder, then polls for its end until a deadline. The parent writes the input file and
 * empties both output files before forking, so the child only opens them. After the wait, the
 * parent reads the capture files back whatever the child's streams pointed at. With output sent
 * elsewhere, `out` is therefore the emptied capture file.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "support/files.h"

namespace test_support {

ChildRun run_child(const std::vector<std::string>& command, const std::filesystem::path& working_folder,
                   std::string_view input, const std::filesystem::path& capture_folder,
                   std::chrono::milliseconds time_limit) {
  return run_child(command, working_folder, input, capture_folder, time_limit, ChildStreams{});
}

ChildRun run_child(const std::vector<std::string>& command, const std::filesystem::path& working_folder,
                   std::string_view input, const std::filesystem::path& capture_folder,
                   std::chrono::milliseconds time_limit, const ChildStreams& streams) {
  const std::string in_name = (capture_folder / "stdin").string();
  const std::string out_name = (capture_folder / "stdout").string();
  const std::string err_name = (capture_folder / "stderr").string();
  write_file(in_name, input);
  write_file(out_name, "");
  write_file(err_name, "");
  const std::string out_target = streams.output_file.empty() ? out_name : streams.output_file;
  // execvp needs non-const char pointers, so `words` is a mutable copy whose buffers live until
  // exec. The final nullptr ends the list.
  std::vector<std::string> words = command;
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::string folder = working_folder.string();

  ChildRun run;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(in_name.c_str(), O_RDONLY);
    const int out = open(out_target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed open or chdir ends the child with 126 before exec; 127 below means execvp itself
    // returned.
    if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Only the three standard streams reach the program.
    for (const int fd : {in, out, err}) {
      // A descriptor already numbered 0 to 2 is its own dup2 target, and closing it would close
      // the standard stream. For example, if the parent had no stdin, open returns 0 and dup2(0,
      // 0) changes nothing.
      if (fd > 2) close(fd);
    }
    // The closes come after the dup2 calls, so a closed stream's capture file stays as emptied
    // before the fork.
    if (streams.close_input) close(0);
    if (streams.close_output) close(1);
    if (streams.close_error) close(2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // A failed fork returns status -1, timed_out false and empty texts.
  if (child < 0) return run;
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  int wait_status = 0;
  for (;;) {
    // Polls every 5 ms without blocking; waitpid returns the child's id only once it has ended.
    if (waitpid(child, &wait_status, WNOHANG) == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // The blocking wait reaps the killed child, so its status reads as -9.
      waitpid(child, &wait_status, 0);
      run.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // exit(3) gives 3; SIGKILL gives -9.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
  run.out = read_file(out_name);
  run.err = read_file(err_name);
  return run;
}

}  // namespace test_support
