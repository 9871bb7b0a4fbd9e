// Ctrl+C and the end signals through the real binary: every wait of a run
// (for input, for room in a full pipe, for a FIFO's other end) gives way to
// a stop, which ends the run as "interrupted" with the signal's status.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/stop_signals.h"
#include "tests/cli/run_binary.h"
#include "tests/cli/scratch_dir.h"

namespace vaporin::cli::testing_support {
namespace {

using Stop = ScratchDir;

TEST_F(Stop, EveryWaitEndsWithTheSignalsStatus) {
  std::string many = "DB,RH\n";
  for (int n = 0; n < 20000; ++n) many += "25,50\n";
  const std::string rows = Write("rows.csv", many);
  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
  const struct {
    const char* what;
    std::vector<std::string> args;
    int signal;
    bool fullPipe;            // stdout a pipe nobody reads
    const char* typedHeader;  // stdin a pipe holding this, kept open
  } cases[] = {
      {"writing to a full pipe", {"--batch", rows}, SIGINT, true, nullptr},
      {"opening a FIFO without a writer", {"--batch", At("fifo")}, SIGTERM, false, nullptr},
      {"opening a FIFO without a reader", {"--batch", rows, "-o", At("fifo")}, SIGHUP, false,
       nullptr},
      {"reading the header", {"--batch", "-"}, SIGTERM, false, "DB"},
      {"reading a row", {"--batch", "-", "-o", At("out.csv")}, SIGINT, false, "DB,RH\n25,"},
  };
  for (const auto& c : cases) {
    int out[2], in[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    if (c.typedHeader) {
      ASSERT_GT(write(in[1], c.typedHeader, std::strlen(c.typedHeader)), 0);
    }
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int err = open(At("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int pid = StartCalc(c.args, in[0], c.fullPipe ? out[1] : null, err);
    for (const int fd : {in[0], out[1], null, err}) close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, c.signal);
    EXPECT_EQ(StatusWithin(pid), 128 + c.signal) << c.what;
    EXPECT_EQ(Read(At("err.txt")), "vaporin-calc: interrupted\n") << c.what;
    for (const int fd : {in[1], out[0]}) close(fd);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"err.txt", "fifo", "rows.csv"}));
}

// A closed stdin is /dev/null (empty input), not the first descriptor the
// program opens for itself.
TEST_F(Stop, AClosedStandardInputReadsAsEmpty) {
  struct stat null {};
  if (stat("/dev/null", &null) != 0 || !S_ISCHR(null.st_mode)) {
    GTEST_SKIP() << "this machine's /dev/null is not the null device";
  }
  const int err = open(At("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int pid = StartCalc({"--batch", "-"}, -1, err, err);
  close(err);
  EXPECT_EQ(StatusWithin(pid), 2);
  EXPECT_EQ(Read(At("err.txt")), "vaporin-calc: stdin: empty, no header row\n");
}

// A closed stdout is no place to drop results: the write fails as on the
// closed descriptor, with the reason, instead of vanishing with status 0.
TEST_F(Stop, AClosedStandardOutputIsAFailedWrite) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"DB=25", "RH=50"},
        std::vector<std::string>{"--batch", Write("rows.csv", "DB,RH\n25,50\n")}}) {
    const int err = open(At("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int pid = StartCalc(args, -1, -1, err);
    close(err);
    EXPECT_EQ(StatusWithin(pid), 2) << args[0];
    EXPECT_EQ(Read(At("err.txt")), "vaporin-calc: stdout: cannot write: Bad file descriptor\n")
        << args[0];
  }
}

// After the first stop a second signal takes its default action: it ends a
// run that is slow to stop at once.
TEST(StopSignals, ASecondSignalEndsTheProcess) {
  const pid_t pid = fork();
  if (pid == 0) {
    StopSignals signals;
    kill(getpid(), SIGINT);
    for (int k = 0; k < 1000 && !signals.token().stop_requested(); ++k) usleep(1000);
    if (!signals.token().stop_requested()) _exit(1);
    kill(getpid(), SIGINT);
    usleep(5'000'000);
    _exit(2);  // still running: the second signal was held back
  }
  EXPECT_EQ(StatusWithin(pid), 128 + SIGINT);
}

}  // namespace
}  // namespace vaporin::cli::testing_support
