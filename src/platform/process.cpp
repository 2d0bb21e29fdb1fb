// fork and execvp, with the working folder changed in the child and its output read from a pipe.
#include "platform/process.h"

#include <cerrno>

#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// Reads what the child writes until it closes its end.
std::string readAll(int from) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(from, buffer, sizeof buffer)) != 0;) {
    if (got > 0) text.append(buffer, static_cast<size_t>(got));
    if (got < 0 && errno != EINTR) break;
  }
  return text;
}

class MachinePrograms : public Programs {
 public:
  ProgramResult run(const std::vector<std::string>& arguments, const std::string& workingFolder) override {
    ProgramResult result;
    int pipeEnds[2];
    if (arguments.empty() || pipe(pipeEnds) != 0) return result;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
      // No program outlives the run: killed with it (and gone at once if the run ended already).
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      close(pipeEnds[0]);
      dup2(pipeEnds[1], STDOUT_FILENO);
      dup2(pipeEnds[1], STDERR_FILENO);
      close(pipeEnds[1]);
      if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(127);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    if (child > 0) result.printed = readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }
};

}  // namespace

Programs& machinePrograms() {
  static MachinePrograms programs;
  return programs;
}

}  // namespace platform
