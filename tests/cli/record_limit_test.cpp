// A record without a line end cannot take the memory: past 16 MiB, or past
// 65536 cells, the run stops with a message that names the line.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/run_binary.h"

namespace vaporin::cli::testing_support {
namespace {

TEST(RecordLimit, ARecordPastTheLimitsStopsTheRunNamingItsLine) {
  const std::string hint = "; is the file CSV with line ends?\n";
  const struct {
    std::string input;
    std::string message;
  } cases[] = {
      {std::string((16 << 20) + 1, 'x'),
       "stdin: line 1: a record longer than 16 MiB" + hint},
      {"DB,RH\n25,50\n25,\"" + std::string(16 << 20, '\n'),
       "stdin: line 3: a record longer than 16 MiB" + hint},
      {"DB,RH\n" + std::string(65536, ','), "stdin: line 2: a record of more than 65536 cells" + hint},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc({"--batch", "-"}, c.input);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err, "vaporin-calc: " + c.message) << c.message;
  }
  // Just within the limits is an ordinary row.
  const std::string longest = "DB,RH,note\n25,50," + std::string((16 << 20) - 7, 'x') + "\n";
  const BinaryRun run = RunCalc({"--batch", "-"}, longest);
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace vaporin::cli::testing_support
