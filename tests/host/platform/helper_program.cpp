/*
 * Starts a helper program in a forked child with a pipe as its report descriptor, reads the first
 * line the child writes there, and later ends it with SIGTERM and reaps it. start_helper returns a
 * pid of 0 and an empty line for an empty argv or a failed pipe; stop_helper does nothing for a
 * pid of 0 or below.
 */
#include "helper_program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::testing {

HelperProgram start_helper(const std::vector<std::string>& argv, int report_fd) {
  HelperProgram program;
  int out[2];
  if (argv.empty() || pipe(out) != 0) return program;
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  program.pid = fork();
  if (program.pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the tests
    close(out[0]);
    // When the pipe's write end already has the wanted number, dup2 would change nothing and
    // closing it would lose the descriptor.
    if (out[1] != report_fd) {
      dup2(out[1], report_fd);
      close(out[1]);
    }
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent's copy of the write end is closed so that the read ends at end of file if the child
  // exits before writing a line end.
  close(out[1]);
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') program.first_line += c;
  close(out[0]);
  return program;
}

void stop_helper(HelperProgram& program) {
  if (program.pid <= 0) return;
  kill(program.pid, SIGTERM);
  waitpid(program.pid, nullptr, 0);
  program.pid = 0;
}

}  // namespace kv::testing
