// A spreadsheet's semicolon file with decimal commas, read without any
// installed locale: detected from its cells, or named with --decimal.
#include <string>

#include <gtest/gtest.h>

#include "tests/cli/run_binary.h"
#include "tests/cli/scratch_dir.h"

namespace vaporin::cli::testing_support {
namespace {

class DecimalComma : public ScratchDir {};

constexpr const char* kFile = "Zeit;DB;RH\n2024-01-01 00:00;25,5;50,2\n2024-01-01 01:00;26;49,8\n";

TEST_F(DecimalComma, DetectedOnceAndKeptInTheOutput) {
  const std::string in = Write("logger.csv", kFile);
  const BinaryRun run = RunCalc({"--batch", in});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "Zeit;DB;RH;DB[°C];RH[%];X[kg/kg'];H[kcal/kg];WB[°C];V[m3/kg];status\n"
            "2024-01-01 00:00;25,5;50,2;25,50;50,20;0,01022;12,34;18,33;0,8599;ok\n"
            "2024-01-01 01:00;26;49,8;26,00;49,80;0,01044;12,60;18,67;0,8617;ok\n");
  EXPECT_EQ(run.err, "vaporin-calc: " + in +
                         ": decimal comma detected; the numbers are read and written with \",\" "
                         "(--decimal . reads them with \".\")\n");
  // In Japanese too, once.
  const BinaryRun ja = RunCalc({"--batch", in}, "", {"LANG=ja_JP.UTF-8"});
  EXPECT_EQ(ja.out, run.out);
  EXPECT_EQ(ja.err, "vaporin-calc: " + in +
                        ": 小数点のコンマを検出しました。数は \",\" で読み書きします（\".\" で読む"
                        "には --decimal .）\n");
}

TEST_F(DecimalComma, NamedOutrightWithDecimal) {
  const std::string in = Write("logger.csv", kFile);
  // "." named: the comma cells are no numbers, and nothing is detected.
  const BinaryRun point = RunCalc({"--batch", in, "--decimal", "."});
  EXPECT_EQ(point.status, 1);
  EXPECT_EQ(point.err, "vaporin-calc: " + in + ": 2 of 2 rows failed; first at line 2: DB: not a number\n");
  // "," named, written as CSV: the decimal commas are quoted.
  const BinaryRun comma = RunCalc({"--batch", in, "--decimal", ",", "--format", "csv"});
  EXPECT_EQ(comma.status, 0) << comma.err;
  EXPECT_EQ(comma.err, "");
  EXPECT_EQ(comma.out.substr(comma.out.find('\n') + 1),
            "2024-01-01 00:00,\"25,5\",\"50,2\",\"25,50\",\"50,20\",\"0,01022\",\"12,34\","
            "\"18,33\",\"0,8599\",ok\n"
            "2024-01-01 01:00,26,\"49,8\",\"26,00\",\"49,80\",\"0,01044\",\"12,60\",\"18,67\","
            "\"0,8617\",ok\n");
  // One state with a decimal comma.
  EXPECT_EQ(RunCalc({"--decimal", ",", "DB=25,5", "RH=50"}).out.substr(0, 13), "DB  25,50 °C");
  // --decimal and --locale name the same thing: one of them.
  const BinaryRun both = RunCalc({"--decimal", ",", "--locale", "DB=25", "RH=50"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "vaporin-calc: --locale excludes --decimal (see --help)\n");
  const BinaryRun bad = RunCalc({"--decimal", ";", "DB=25", "RH=50"});
  EXPECT_EQ(bad.status, 2);
}

TEST_F(DecimalComma, AChainBatchReadsTheSameWay) {
  const std::string chain = Write("chain.json", R"({"flow": {"mass": 1000},
    "steps": [{"type": "sensible", "DB": 20}]})");
  const std::string in = Write("hours.csv", "DB;RH\n25,5;50,2\n");
  const BinaryRun run = RunCalc({"process", chain, "--batch", in});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n25,5;50,2;20,00;"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("decimal comma detected"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vaporin::cli::testing_support
