// Whole files through the real binary: the output file written whole or not
// at all, the summary line and status, and Ctrl+C.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/rows/two_day_weather.h"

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
                         "H, WB, V; found DB; name the two inputs with --columns "
                         "NAME=COLUMN,NAME=COLUMN\n");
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

// Rows of hot air with a WB above TempMax (DB 99.9 with WB 100.5) scan for
// seconds each: the interrupt must stop them, leave no file and end with 130.
TEST_F(BatchBinary, InterruptStopsLongRowsAndLeavesNoFile) {
  std::string rows = "DB,WB\n";
  for (int n = 0; n < 64; ++n) rows += "99.9,100.5\n";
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

// A weather file: known by its first line, written as the time, its inputs,
// the fields kept and the results; every row at its station pressure, the
// one without at that of the elevation, said once; missing values empty.
TEST_F(BatchBinary, AWeatherFileReadsLikeATable) {
  const std::string in = Write("w.epw", rows::testing_support::TwoDayWeatherFile());
  const BinaryRun run = RunCalc({"--batch", in, "--keep", "Wind Speed"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vaporin-calc: " + in +
                         ": rows without a station pressure (1) are solved at 94.322 kPa, the "
                         "pressure of the station's elevation, 600 m\n"
                         "vaporin-calc: " + in +
                         ": 2 of 48 rows failed; first at line 12: Relative Humidity and Dew "
                         "Point Temperature: missing\n");
  std::vector<std::string> lines;
  std::istringstream text(run.out);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 49u) << run.out;
  EXPECT_EQ(lines[0],
            "Time,Dry Bulb Temperature,Dew Point Temperature,Relative Humidity,Atmospheric "
            "Station Pressure,Wind Speed,DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status");
  // Each row as the single state at its pressure solves it.
  const auto results = [](const std::string& line, std::size_t skip) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < skip; ++k) at = line.find(',', at) + 1;
    return line.substr(at);
  };
  const auto state = [](const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    all.insert(all.begin(), {"--format", "csv"});
    const std::string out = RunCalc(all).out;
    return out.substr(out.find('\n') + 1, out.size() - out.find('\n') - 2);
  };
  const struct {
    std::size_t row;
    std::string inputs;
    std::vector<std::string> single;  // the same state from the command line
  } cases[] = {
      {1, "2023-01-01 01:00,10.5,5.0,60,94010,0.1", {"--pressure", "94010Pa", "DB=10.5", "RH=60"}},
      {3, "2023-01-01 03:00,11.5,5.0,,94030,0.3", {"--pressure", "94030Pa", "DB=11.5", "DP=5"}},
      {29, "2023-01-02 05:00,12.5,5.0,60,,0.5", {"--altitude", "600", "DB=12.5", "RH=60"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lines[c.row].substr(0, c.inputs.size()), c.inputs) << c.row;
    EXPECT_EQ(results(lines[c.row], 6), state(c.single)) << c.row;
  }
  EXPECT_EQ(lines[4], "2023-01-01 04:00,12.0,,,94040,0.4,,,,,,,Relative Humidity and Dew Point "
                      "Temperature: missing");
  EXPECT_EQ(lines[30], "2023-01-02 06:00,,5.0,60,94060,0.6,,,,,,,Dry Bulb Temperature: missing");
  EXPECT_EQ(lines[48].substr(0, 17), "2023-01-03 00:00,");

  // --pressure or --altitude is the pressure of the rows without their own,
  // in place of the elevation's, and said so once.
  const struct {
    std::vector<std::string> option;
    std::string kPa;
  } given[] = {{{"--pressure", "101.325"}, "101.325"}, {{"--altitude", "0"}, "101.325"},
               {{"--pressure", "90kPa"}, "90.000"}};
  for (const auto& g : given) {
    std::vector<std::string> args = {"--batch", in};
    args.insert(args.end(), g.option.begin(), g.option.end());
    const BinaryRun at = RunCalc(args);
    EXPECT_EQ(at.err.substr(0, at.err.find('\n')),
              "vaporin-calc: " + in + ": rows without a station pressure (1) are solved at " +
                  g.kPa + " kPa, the pressure given")
        << g.option[0];
    const std::string row = at.out.substr(at.out.find("2023-01-02 05:00"));
    EXPECT_EQ(results(row.substr(0, row.find('\n')), 5),
              state({g.option[0], g.option[1], "DB=12.5", "RH=60"}))
        << g.option[0];
    // Rows with a station pressure keep it.
    const BinaryRun plain = RunCalc({"--batch", in});
    EXPECT_EQ(at.out.substr(0, at.out.find("2023-01-02 05:00")),
              plain.out.substr(0, plain.out.find("2023-01-02 05:00")));
  }

  // Named as a weather file, it need not say so in its first line; a table
  // is refused as one.
  const BinaryRun asTable = RunCalc({"--batch", "-", "--format-in", "epw"}, "DB,RH\n25,50\n");
  EXPECT_EQ(asTable.status, 2);
  EXPECT_EQ(asTable.err,
            "vaporin-calc: stdin: line 1: a weather file's header needs LOCATION here\n");
}

// Several files as one table with a file column; one whose columns differ
// stops the run and leaves the target as it was.
TEST_F(BatchBinary, SeveralFilesInOneRun) {
  const std::string a = Write("a.epw", rows::testing_support::TwoDayWeatherFile());
  const std::string b = Write("b.epw", rows::testing_support::TwoDayWeatherFile());
  const std::string table = Write("t.csv", "DB,RH\n25,50\n");
  const std::string target = Write("out.csv", "old contents\n");
  const BinaryRun run = RunCalc({"--batch", a, b, "-o", target, "--format", "tsv"});
  EXPECT_EQ(run.status, 1);  // each file's failed rows are said
  const std::string out = Read(target);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 2 * 48);
  EXPECT_TRUE(out.starts_with("file\tTime\tDry Bulb Temperature\t")) << out.substr(0, 80);
  EXPECT_NE(out.find("\n" + a + "\t2023-01-01 01:00\t10.5\t"), std::string::npos);
  EXPECT_NE(out.find("\n" + b + "\t2023-01-03 00:00\t22.0\t"), std::string::npos);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 4) << run.err;

  const BinaryRun mixed = RunCalc({"--batch", a, table, "-o", target});
  EXPECT_EQ(mixed.status, 2);
  EXPECT_TRUE(mixed.err.ends_with("vaporin-calc: " + table +
                                  ": its columns differ from those of the files before it; run "
                                  "it on its own\n"))
      << mixed.err;
  EXPECT_EQ(Read(target), out);
}

}  // namespace
}  // namespace vaporin::cli::testing_support
