// Where -o writes, through the real binary: a file replaced whole (through
// symbolic links, its mode and owner kept), a FIFO or device written
// straight through, a directory refused; and no temporary file left,
// however the run ends.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "tests/cli/run_binary.h"
#include "tests/cli/scratch_dir.h"

namespace vaporin::cli::testing_support {
namespace {

namespace fs = std::filesystem;

const std::string kRows = "DB,RH\n25,50\n";
const std::string kOut =
    "DB,RH,DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
    "25,50,25.00,50.00,0.00987,12.01,17.88,0.8580,ok\n";

struct stat Lstat(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

using OutputTarget = ScratchDir;

// -o - is stdout for the program and for `process`, as without -o; no file
// named "-" is made. ./- is still a file of that name.
TEST_F(OutputTarget, DashIsStandardOutput) {
  const std::string in = Write("in.csv", kRows);
  const std::string chain =
      Write("chain.json", R"({"flow": {"volume": 3000}, "steps": [{"type": "sensible", "DB": 30}]})");
  const struct {
    std::vector<std::string> withDash, without;
  } cases[] = {
      {{"--batch", in, "-o", "-"}, {"--batch", in}},
      {{"process", chain, "--batch", in, "--output", "-"}, {"process", chain, "--batch", in}},
  };
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.withDash[0]);
    const BinaryRun dash = RunCalc(c.withDash);
    const BinaryRun plain = RunCalc(c.without);
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, plain.out);
    EXPECT_FALSE(plain.out.empty());
    EXPECT_FALSE(fs::exists(dir / "-"));
  }
  EXPECT_EQ(RunCalc({"--batch", in, "-o", "./-"}).status, 0);
  fs::current_path(here);
  EXPECT_EQ(Read(At("-")), kOut);
}

TEST_F(OutputTarget, FilesAreReplacedThroughLinksWithModeAndOwnerKept) {
  const std::string in = Write("in.csv", kRows);
  fs::create_directories(dir / "data");
  const std::string target = Write("data/out.csv", "old\n");
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(target.c_str(), 4321, 4322), 0);
  }
  fs::create_symlink("data/out.csv", dir / "link.csv");
  const BinaryRun run = RunCalc({"--batch", in, "-o", At("link.csv")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read(target), kOut);
  EXPECT_TRUE(S_ISLNK(Lstat(At("link.csv")).st_mode));
  EXPECT_EQ(Lstat(target).st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(Lstat(target).st_uid, 4321u);
    EXPECT_EQ(Lstat(target).st_gid, 4322u);
  }
  EXPECT_EQ(Names(dir / "data"), std::vector<std::string>{"out.csv"});
}

TEST_F(OutputTarget, PipesAndDevicesAreWrittenStraightThrough) {
  const std::string in = Write("in.csv", kRows);
  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
  // The reader is there before the run, and the output fits the pipe.
  const int reader = open(At("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  BinaryRun run = RunCalc({"--batch", in, "-o", At("fifo")});
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
  close(reader);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(received, kOut);
  EXPECT_TRUE(S_ISFIFO(Lstat(At("fifo")).st_mode));

  // A null device of this directory's own (only root may make one); a
  // regression would replace it, never the system's.
  if (mknod(At("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    run = RunCalc({"--batch", in, "-o", At("null")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(S_ISCHR(Lstat(At("null")).st_mode));
  }
  EXPECT_EQ(Names().size(), fs::exists(dir / "null") ? 3u : 2u);
}

TEST_F(OutputTarget, ADirectoryOrALinkToNothingIsAUsageError) {
  const std::string in = Write("in.csv", kRows);
  fs::create_directories(dir / "directory");
  fs::create_symlink("missing.csv", dir / "dangling");
  const struct {
    std::string target;
    std::string message;
  } cases[] = {
      {At("directory"), At("directory") + ": is a directory"},
      {At("dangling"), At("dangling") + ": is a symbolic link to nothing"},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc({"--batch", in, "-o", c.target});
    EXPECT_EQ(run.status, 2) << c.target;
    EXPECT_EQ(run.err, "vaporin-calc: " + c.message + "\n");
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "directory", "in.csv"}));
  EXPECT_TRUE(fs::is_empty(dir / "directory"));
}

// However the run ends, no temporary file is left and the old output stays
// as it was: killed (-9), past the file size limit (ulimit -f), or with its
// directory renamed on the way (then the output follows the directory).
TEST_F(OutputTarget, NoTemporaryFileSurvivesAnyEnding) {
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  const std::string target = Write("out.csv", "old\n");
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int pid = StartCalc({"--batch", "-", "-o", target}, input[0], null, null);
  close(input[0]);
  ASSERT_EQ(write(input[1], kRows.data(), kRows.size()), static_cast<ssize_t>(kRows.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(pid, SIGKILL);
  EXPECT_EQ(StatusWithin(pid), 128 + SIGKILL);
  close(input[1]);
  EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
  EXPECT_EQ(Read(target), "old\n");

  std::string rows = "DB,RH\n";
  for (int n = 0; n < 2000; ++n) rows += "25,50\n";
  const std::string in = Write("in.csv", rows);
  const int err = open(At("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid = StartCalc({"--batch", in, "-o", target}, -1, null, err, 4096);
  EXPECT_EQ(StatusWithin(pid), 2);
  close(err);
  EXPECT_EQ(Read(At("err.txt")),
            "vaporin-calc: " + target + ": cannot write: " + std::strerror(EFBIG) + "\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"err.txt", "in.csv", "out.csv"}));
  EXPECT_EQ(Read(target), "old\n");

  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  fs::create_directories(dir / "before");
  pid = StartCalc({"--batch", "-", "-o", At("before/out.csv")}, input[0], null, null);
  close(input[0]);
  ASSERT_EQ(write(input[1], kRows.data(), kRows.size()), static_cast<ssize_t>(kRows.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  fs::rename(dir / "before", dir / "after");
  close(input[1]);
  EXPECT_EQ(StatusWithin(pid), 0);
  EXPECT_EQ(Names(dir / "after"), std::vector<std::string>{"out.csv"});
  EXPECT_FALSE(fs::exists(dir / "before"));
  EXPECT_EQ(Read(dir / "after" / "out.csv"), kOut);
  close(null);
}

}  // namespace
}  // namespace vaporin::cli::testing_support
