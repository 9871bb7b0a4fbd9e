// Whole files through the real binary: the output file written whole or not
// at all, the summary line and status, and Ctrl+C.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/cli/run_binary.h"
#include "tests/cli/scratch_dir.h"

namespace vaporin::cli::testing_support {
namespace {

namespace fs = std::filesystem;

class BatchBinary : public ScratchDir {};

const std::string kOut =
    "DB,RH,DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
    "25,50,25.00,50.00,0.00987,12.01,17.88,0.8580,ok\n";

TEST_F(BatchBinary, StdinToStdoutWithoutProgressOffATerminal) {
  const BinaryRun run = RunCalc({"--batch", "-"}, "DB,RH\n25,50\n");
  EXPECT_EQ(run.out, kOut);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Blank lines stay blank and fail nothing; json for a batch is JSON Lines.
TEST_F(BatchBinary, BlankLinesAndJsonLines) {
  const BinaryRun blank = RunCalc({"--batch", "-"}, "DB,RH\n\n25,50\n\n");
  EXPECT_EQ(blank.out, "DB,RH,DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n\n"
                       "25,50,25.00,50.00,0.00987,12.01,17.88,0.8580,ok\n\n");
  EXPECT_EQ(blank.err, "");
  EXPECT_EQ(blank.status, 0);
  const BinaryRun json = RunCalc({"--batch", "-", "--format", "json"}, "DB,RH\n25,50\n");
  const BinaryRun jsonl = RunCalc({"--batch", "-", "--format", "jsonl"}, "DB,RH\n25,50\n");
  EXPECT_EQ(json.out, jsonl.out);
  EXPECT_TRUE(jsonl.out.starts_with("{\"line\":2,\"input\":{\"DB\":\"25\",\"RH\":\"50\"},\"DB\":25.00"))
      << jsonl.out;
  EXPECT_EQ(jsonl.status, 0);
}

TEST_F(BatchBinary, OutputFileReplacesTheTargetWhenComplete) {
  const std::string in = Write("in.csv", "DB,RH\n25,50\n");
  const std::string target = Write("out.csv", "old contents\n");
  const BinaryRun run = RunCalc({"--batch", in, "-o", target});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Read(target), kOut);
  EXPECT_EQ(Names(), (std::vector<std::string>{"in.csv", "out.csv"}));
}

TEST_F(BatchBinary, FailedRowsAreWrittenAndCounted) {
  const std::string in = Write("in.csv", "DB,RH\n25,50\nabc,50\n25,\n");
  const std::string target = (dir / "out.csv").string();
  const BinaryRun run = RunCalc({"--batch", in, "-o", target});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vaporin-calc: " + in + ": 2 of 3 rows failed; first at line 3: DB: not a number\n");
  EXPECT_EQ(Read(target), kOut + "abc,50,,,,,,,DB: not a number\n25,,,,,,,,RH: empty cell\n");
}

// The time column's dates: one the calendar lacks fails its row; dates that
// may be read two ways are said once and checked no further, unless
// --date-order names the order.
TEST_F(BatchBinary, TimeColumnDates) {
  const std::string head = "time,DB,RH,DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n";
  const std::string ok = ",25,50,25.00,50.00,0.00987,12.01,17.88,0.8580,ok\n";
  const struct {
    const char* in;
    std::vector<std::string> order;
    int status;
    std::string out, err;
  } cases[] = {
      {"time,DB,RH\n2024-02-31 10:00,25,50\n2024-03-01 10:00,25,50\n", {}, 1,
       head + "2024-02-31 10:00,25,50,,,,,,,time: 2024-02-31 10:00 is no date of the calendar\n" +
           "2024-03-01 10:00" + ok,
       "vaporin-calc: stdin: 1 of 2 rows failed; first at line 2: time: 2024-02-31 10:00 is no "
       "date of the calendar\n"},
      {"time,DB,RH\n01/02/2024,25,50\n", {}, 0, head + "01/02/2024" + ok,
       "vaporin-calc: stdin: column \"time\": dates such as \"01/02/2024\" may be day first or month "
       "first; give --date-order dmy or mdy\n"},
      {"time,DB,RH\n01/02/2024,25,50\n02/30/2024,25,50\n", {"--date-order", "mdy"}, 1,
       head + "01/02/2024" + ok +
           "02/30/2024,25,50,,,,,,,time: 02/30/2024 is no date of the calendar\n",
       "vaporin-calc: stdin: 1 of 2 rows failed; first at line 3: time: 02/30/2024 is no date of "
       "the calendar\n"},
      {"time,DB,RH\n01/02/2024,25,50\n", {"--date-order", "x"}, 2, "",
       "vaporin-calc: --date-order: \"x\" is none of dmy, mdy, ymd (see --help)\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--batch", "-"};
    args.insert(args.end(), c.order.begin(), c.order.end());
    const BinaryRun run = RunCalc(args, c.in);
    EXPECT_EQ(run.status, c.status) << c.in;
    EXPECT_EQ(run.out, c.out) << c.in;
    EXPECT_EQ(run.err, c.err) << c.in;
  }
}

TEST_F(BatchBinary, WarningsAndStrict) {
  const std::string in = Write("in.csv", "RH,X\n0,0.01\n");
  const std::string message = "vaporin-calc: warning: " + in +
                              ": 1 of 1 rows have no solution or are not real air; "
                              "first at line 2: no-solution\n";
  BinaryRun run = RunCalc({"--batch", in});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, message);
  run = RunCalc({"--batch", in, "--strict"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, message);
}

TEST_F(BatchBinary, UsageErrorLeavesTheTargetAlone) {
  const std::string in = Write("in.csv", "DB;note\n25;x\n");
  const std::string target = Write("out.csv", "old contents\n");
  const BinaryRun run = RunCalc({"--batch", in, "-o", target});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "vaporin-calc: " + in +
                         ": line 1: the header must name exactly two input columns of DB, RH, X, "
                         "H, WB, V; found DB\n");
  EXPECT_EQ(Read(target), "old contents\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"in.csv", "out.csv"}));

  EXPECT_EQ(RunCalc({"--batch", dir.string()}).err,
            "vaporin-calc: " + dir.string() + ": is a directory\n");
  const std::string semicolons = Write("semicolons.csv", "DB;RH\n25;50\n");
  EXPECT_EQ(RunCalc({"--batch", semicolons, "--delimiter", ","}).status, 2);
  EXPECT_EQ(RunCalc({"--batch", semicolons, "--delimiter", ";"}).status, 0);
}

// The results never go over the rows being read: by the same name, through
// another path or a link, or from stdin redirected from the target.
TEST_F(BatchBinary, TheInputIsNeverTheOutput) {
  const std::string rows = "DB,RH\n25,50\n";
  const std::string in = Write("in.csv", rows);
  const std::string other = (dir / "." / "in.csv").string();
  const std::string link = (dir / "link.csv").string();
  std::filesystem::create_symlink(in, link);
  for (const std::string& target : {in, other, link}) {
    const BinaryRun run = RunCalc({"--batch", in, "-o", target});
    EXPECT_EQ(run.status, 2) << target;
    EXPECT_EQ(run.err, "vaporin-calc: " + target +
                           ": is the input file; write the results to another file\n");
  }
  EXPECT_EQ(Read(in), rows);
  EXPECT_EQ(Names(), (std::vector<std::string>{"in.csv", "link.csv"}));
}

// On a terminal (here the one `script` makes) the progress goes to stderr and
// is wiped at the end; the file is the same.
TEST_F(BatchBinary, ProgressBarOnlyOnATerminal) {
  if (access("/usr/bin/script", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/script";
  const std::string in = Write("in.csv", "DB,RH\n25,50\n");
  const std::string target = (dir / "out.csv").string();
  const std::string command = "/usr/bin/script -qec \"" + std::string(CalcPath()) + " --batch " +
                              in + " -o " + target + "\" /dev/null";
  FILE* terminal = popen(command.c_str(), "r");
  ASSERT_NE(terminal, nullptr);
  std::string shown;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, terminal)) > 0;) shown.append(buffer, n);
  EXPECT_EQ(pclose(terminal), 0);
  EXPECT_NE(shown.find("\r1 rows  "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" rows/s  ["), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
  EXPECT_EQ(Read(target), kOut);
}

// Ends the child within a bound against hangs (the time to stop is measured
// apart) and gives its exit status, -1 when it had to be killed.
int Ended(pid_t pid) {
  int status = 0;
  for (int k = 0; k < 1000; ++k) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// Whether process `pid` holds a file of `dir` open for writing (its unnamed
// temporary file among them).
bool WritesInto(pid_t pid, const fs::path& dir) {
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fds, error)) {
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (!target.starts_with(dir.string() + "/") || target.ends_with("/in.csv")) continue;
    return true;
  }
  return false;
}

// Input that stops coming (a pipe left open) must not hold off the stop.
TEST_F(BatchBinary, InterruptWhileWaitingForInput) {
  const std::string target = (dir / "out.csv").string();
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0);
    close(input[0]);
    close(input[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    execl(CalcPath(), CalcPath(), "--batch", "-", "-o", target.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  const char rows[] = "DB,RH\n25,50\n";
  ASSERT_EQ(write(input[1], rows, sizeof rows - 1), static_cast<ssize_t>(sizeof rows - 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGINT);
  EXPECT_EQ(Ended(pid), 130);
  close(input[1]);
  EXPECT_TRUE(Names().empty());
}

// Rows of hot air just short of saturation (DB 99.9 with WB 99.95) scan for
// seconds each: the interrupt must stop them, leave no file and end with 130.
TEST_F(BatchBinary, InterruptStopsLongRowsAndLeavesNoFile) {
  std::string rows = "DB,WB\n";
  for (int n = 0; n < 64; ++n) rows += "99.9,99.95\n";
  const std::string in = Write("in.csv", rows);
  const std::string target = (dir / "out.csv").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    execl(CalcPath(), CalcPath(), "--batch", in.c_str(), "-o", target.c_str(), "--threads", "2",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait for the temporary file, which has no name: the run has started.
  for (int k = 0; k < 500 && !WritesInto(pid, dir); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(WritesInto(pid, dir)) << "the temporary output file";
  EXPECT_EQ(Names(), std::vector<std::string>{"in.csv"});
  kill(pid, SIGINT);
  EXPECT_EQ(Ended(pid), 130);
  EXPECT_EQ(Names(), std::vector<std::string>{"in.csv"});
}

}  // namespace
}  // namespace vaporin::cli::testing_support
