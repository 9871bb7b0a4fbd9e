#include "cli/batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rows/row_solver.h"
#include "engine/moist_air.h"

namespace vaporin::cli {
namespace {

const std::string kResultsHeader = "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status";
const std::string kRoomAir = "25.00,50.00,0.00987,12.01,17.88,0.8580,ok";

std::string Solved(const std::string& input, BatchSettings settings = {},
                   BatchCounts* counts = nullptr) {
  StringSource in(input, 7);
  StringSink out;
  const BatchCounts got = RunBatch(in, out, settings, {});
  if (counts) *counts = got;
  return out.text;
}

TEST(Batch, KeepsEveryColumnInPlaceAndAddsTheResults) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"DB,RH\n25,50\n", "DB,RH," + kResultsHeader + "\n25,50," + kRoomAir + "\n"},
      // Inputs anywhere, in any order, with unit suffixes; others pass through.
      {"note,rh [%],site,db[°C]\n\"a,b\",50,x,25\n",
       "note,rh [%],site,db[°C]," + kResultsHeader + "\n\"a,b\",50,x,25," + kRoomAir + "\n"},
      // Semicolons and tabs are kept as the delimiter; CRLF and the BOM too.
      {"\xEF\xBB\xBF"
       "DB;RH\r\n25;50\r\n",
       "\xEF\xBB\xBF"
       "DB;RH;DB[°C];RH[%];X[kg/kg'];H[kcal/kg];WB[°C];V[m3/kg];status\r\n"
       "25;50;25.00;50.00;0.00987;12.01;17.88;0.8580;ok\r\n"},
      {"DB\tRH\n25\t50\n",
       "DB\tRH\tDB[°C]\tRH[%]\tX[kg/kg']\tH[kcal/kg]\tWB[°C]\tV[m3/kg]\tstatus\n"
       "25\t50\t25.00\t50.00\t0.00987\t12.01\t17.88\t0.8580\tok\n"},
      // Quoted numbers and white space around them read as in the window.
      {"DB,RH\n\" 25 \",\"50\t\"\n", "DB,RH," + kResultsHeader + "\n 25 ,50\t," + kRoomAir + "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Solved(c.in), c.out) << c.in;
}

// A pressure column overrides the option row by row (an empty cell keeps
// it); DP is an input column; the extras follow the six.
TEST(Batch, PressureColumnDewPointAndExtras) {
  BatchSettings settings;
  settings.pressure = 760.0 * 84.5 / 101.325;
  settings.extras = {0, 4};  // DP, XG
  const std::string in =
      "id,DB,DP,P[hPa]\n"
      "1,25,15,\n"
      "2,25,15,1013.25\n"
      "3,25,15,300\n"
      "4,25,15,abc\n";
  const std::string atOption = "25.00,53.82,0.01280,13.79,18.11,1.0336,15.00,12.80,ok";
  const std::string atSea = "25.00,53.82,0.01064,12.47,18.50,0.8591,15.00,10.64,ok";
  const std::string none = ",,,,,,,,";
  BatchCounts counts;
  EXPECT_EQ(Solved(in, settings, &counts),
            "id,DB,DP,P[hPa]," + kResultsHeader.substr(0, kResultsHeader.size() - 6) +
                "DP[°C],XG[g/kg'],status\n"
                "1,25,15,," + atOption + "\n"
                "2,25,15,1013.25," + atSea + "\n"
                "3,25,15,300," + none +
                "\"P[hPa]: the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)\"\n"
                "4,25,15,abc," + none + "\"P[hPa]: \"\"abc\"\" is not a number\"\n");
  EXPECT_EQ(counts.failed, 2u);
  // The units of the column: P alone is kPa.
  for (const char* header : {"P", "p (kPa)", "P[mmHg]", "P[atm]"}) {
    const std::string value = std::string(header) == "P[mmHg]" ? "760" : std::string(header) == "P[atm]" ? "1" : "101.325";
    EXPECT_EQ(Solved("DB,RH," + std::string(header) + "\n25,50," + value + "\n"),
              "DB,RH," + std::string(header) + "," + kResultsHeader + "\n25,50," + value + "," +
                  kRoomAir + "\n")
        << header;
  }
}

TEST(Batch, BadRowsKeepTheirPlaceWithTheirStatus) {
  const std::string in =
      "id,DB,RH\n"
      "1,25,50\n"
      "2,,50\n"
      "3,abc,50\n"
      "3a,1e400,50\n"
      "4,-273.15,50\n"
      "4a,99,1e10\n"
      "5,25\n"
      "6,25,50,extra\n"
      "\n"
      "8,25,150\n";
  const std::string none = ",,,,,,";
  // clang-format off
  const std::string expected =
      "id,DB,RH," + kResultsHeader + "\n"
      "1,25,50," + kRoomAir + "\n"
      "2,,50," + none + "DB: empty cell\n"
      "3,abc,50," + none + "DB: not a number\n"
      "3a,1e400,50," + none + "DB: too large\n"
      // A fault for a DB no state has is said as that; others as they are.
      "4,-273.15,50," + none + "乾球温度は −60～100 ℃ の範囲で入力してください\n"
      "4a,99,1e10," + none + "Invalid floating point operation.\n"
      "5,25,," + none + "RH: empty cell\n"
      "6,25,50," + none + "4 fields where the header has 3,extra\n"
      ",,," + none + "DB: empty cell\n"
      "8,25,150,25.00,150.00,0.03059,24.61,30.58,0.8862,not-physical\n";
  // clang-format on
  BatchCounts counts;
  EXPECT_EQ(Solved(in, {}, &counts), expected);
  EXPECT_EQ(counts.rows, 10u);
  EXPECT_EQ(counts.failed, 8u);
  EXPECT_EQ(counts.warned, 1u);
  EXPECT_EQ(counts.firstFailedLine, 3u);
  EXPECT_EQ(counts.firstFailure, "DB: empty cell");
  EXPECT_EQ(counts.firstWarnedLine, 11u);
  EXPECT_FALSE(counts.stopped);
}

TEST(Batch, SeparatorUnitsAndDigits) {
  BatchSettings settings;
  settings.separator = ",";
  settings.si = true;
  EXPECT_EQ(Solved("DB;H\n25;50,27\n", settings),
            "DB;H;DB[°C];RH[%];X[kg/kg'];H[kJ/kg];WB[°C];V[m3/kg];status\n"
            "25;50,27;25,00;50,02;0,00988;50,27;17,89;0,8580;ok\n");
  // With a comma delimiter the comma decimals are quoted.
  settings.si = false;
  EXPECT_EQ(Solved("DB,RH\n\"25,0\",50\n", settings),
            "DB,RH," + kResultsHeader +
                "\n\"25,0\",50,\"25,00\",\"50,00\",\"0,00987\",\"12,01\","
                "\"17,88\",\"0,8580\",ok\n");
  BatchSettings full;
  full.digits = Digits::kFull;
  full.outputDelimiter = '\t';
  EXPECT_EQ(Solved("DB,RH\n25,50\n", full),
            "DB\tRH\tDB[°C]\tRH[%]\tX[kg/kg']\tH[kcal/kg]\tWB[°C]\tV[m3/kg]\tstatus\n"
            "25\t50\t25\t50\t0.009871763628289622\t12.007214961904943\t17.8840213938373\t"
            "0.8580261114420871\tok\n");
}

TEST(Batch, HeaderProblemsAreUsageErrors) {
  const struct {
    std::string in;
    std::string message;
  } cases[] = {
      {"", "f.csv: empty, no header row"},
      {"DB,note\n25,x\n",
       "f.csv: line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; "
       "found DB"},
      {"a,b\n",
       "f.csv: line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; "
       "found none"},
      {"DB,RH,WB[°C]\n",
       "f.csv: line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; "
       "found DB, RH, WB[°C]"},
      {"DB,RH,db[°C]\n", "f.csv: line 1: columns 1 and 3 both name DB"},
      {"DP,RH,dp[°C]\n", "f.csv: line 1: columns 1 and 3 both name DP"},
      {"DB,RH,P[kPa],p\n", "f.csv: line 1: columns 3 and 4 both name the pressure P"},
      {"DB,RH,P[bar]\n",
       "f.csv: line 1: column 3 (P[bar]): unknown pressure unit; use kPa, hPa, Pa, mmHg, inHg, "
       "psi or atm"},
  };
  BatchSettings settings;
  settings.sourceName = "f.csv";
  for (const auto& c : cases) {
    StringSource in(c.in);
    StringSink out;
    try {
      RunBatch(in, out, settings, {});
      ADD_FAILURE() << "no error for " << c.in;
    } catch (const BatchUsageError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(out.text, "") << "nothing is written before the header is good";
  }
}

// Rows of very different cost (closed forms, scans, faults) solved on many
// threads come out once each, in input order, as the one-thread run has them.
TEST(Batch, ParallelRunKeepsOrderAndDigits) {
  std::string dbRh = "n,DB,RH\n", rhX = "n,RH,X\n";
  for (int n = 0; n < 600; ++n) {
    const std::string rh = std::to_string(5 + n % 89);
    if (n % 3 == 1) {
      rhX += std::to_string(n) + "," + rh + ",0.0" + std::to_string(n % 9 + 1) + "\n";
    } else {
      const double db = n % 3 == 0 ? -20 + (n % 97) * 0.7 : (n % 50 == 2 ? -273.15 : 20);
      dbRh += std::to_string(n) + "," + std::to_string(db) + "," + rh + "\n";
    }
  }
  for (const std::string& file : {dbRh, rhX}) {
    // Small chunks, so that many are in flight at once.
    BatchSettings one;
    one.threads = 1;
    one.chunkRows = 5;
    BatchSettings many = one;
    many.threads = 8;
    BatchSettings every = one;
    every.threads = 0;
    const std::string serial = Solved(file, one);
    EXPECT_EQ(Solved(file, many), serial);
    EXPECT_EQ(Solved(file, every), serial);
    std::vector<int> ids;
    for (std::size_t at = serial.find('\n') + 1; at < serial.size();
         at = serial.find('\n', at) + 1) {
      ids.push_back(std::stoi(serial.substr(at)));
    }
    std::vector<int> expected;
    for (int n = 0; n < 600; ++n) {
      if ((n % 3 == 1) == (file == rhX)) expected.push_back(n);
    }
    EXPECT_EQ(ids, expected);
  }
}

TEST(Batch, AStopEndsTheRunAndSaysSo) {
  std::string in = "DB,RH\n";
  for (int n = 0; n < 10000; ++n) in += "25,50\n";
  std::stop_source stop;
  stop.request_stop();
  StringSource source(in);
  StringSink out;
  const BatchCounts counts = RunBatch(source, out, {}, stop.get_token());
  EXPECT_TRUE(counts.stopped);
  EXPECT_LT(counts.rows, 10000u);
}

}  // namespace
}  // namespace vaporin::cli
