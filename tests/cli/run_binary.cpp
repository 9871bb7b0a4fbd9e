#include "tests/cli/run_binary.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vaporin::cli::testing_support {

const char* CalcPath() { return VAPORIN_CALC_PATH; }

BinaryRun RunCalc(const std::vector<std::string>& args, const std::string& input,
                  const std::vector<std::string>& env) {
  signal(SIGPIPE, SIG_IGN);  // the program may end before it read all input
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    // The messages' language is the test's to choose: English unless `env` says.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    for (const std::string& entry : env) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv = {const_cast<char*>(CalcPath())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(CalcPath(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  BinaryRun run;
  std::size_t written = 0;
  int inFd = in[1];
  if (input.empty()) close(inFd), inFd = -1;
  if (inFd >= 0) fcntl(inFd, F_SETFL, O_NONBLOCK);
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[3] = {
        {outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}, {inFd, POLLOUT, 0}};
    poll(fds, 3, -1);
    char buffer[65536];
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        (k == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
      } else {
        (k == 0 ? outOpen : errOpen) = false;
      }
    }
    if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(inFd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == input.size()) close(inFd), inFd = -1;
    }
  }
  if (inFd >= 0) close(inFd);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

int StartCalc(const std::vector<std::string>& args, int in, int out, int err,
              unsigned long fileSizeLimit) {
  std::vector<char*> argv = {const_cast<char*>(CalcPath())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int fds[3] = {in, out, err};
  // Out of the way of the targets first, so that no dup2 overwrites another.
  int moved[3];
  for (int k = 0; k < 3; ++k) moved[k] = fds[k] >= 0 ? fcntl(fds[k], F_DUPFD, 10) : -1;
  for (int k = 0; k < 3; ++k) {
    if (moved[k] >= 0) {
      dup2(moved[k], k);
      close(moved[k]);
    } else {
      close(k);
    }
  }
  if (fileSizeLimit > 0) {
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);
  }
  execv(CalcPath(), argv.data());
  _exit(127);
}

int StatusWithin(int pid) {
  int status = 0;
  for (int k = 0; k < 1000; ++k) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace vaporin::cli::testing_support
