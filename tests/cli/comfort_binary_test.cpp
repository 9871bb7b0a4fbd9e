// vaporin-calc comfort through the real binary: the validation table of
// ISO 7730, the formats and refusals of one state, the PMV columns of a
// batch, and the adaptive verdicts of a file's days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_binary.h"
#include "tests/cli/scratch_dir.h"
#include "tests/comfort/iso7730_table.h"

namespace vaporin::cli::testing_support {
namespace {

class ComfortBinary : public ScratchDir {};

std::string Text(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// The validation table of ISO 7730 through the command line: the same
// digits as through the library.
TEST_F(ComfortBinary, TheIsoValidationTable) {
  for (const auto& c : comfort::testing_support::kIsoTable) {
    const std::vector<std::string> args = {
        "comfort", "DB=" + Text(c.ta), "RH=" + Text(c.rh), "--tr", Text(c.tr), "--speed",
        Text(c.var), "--met", Text(c.met), "--clo", Text(c.clo), "--format", "csv", "--digits",
        "full"};
    const BinaryRun run = RunCalc(args);
    SCOPED_TRACE(args[1] + " " + args[2] + " tr " + args[4] + " v " + args[6] + " met " + args[8] +
                 " clo " + args[10]);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string values = run.out.substr(run.out.find('\n') + 1);
    const std::size_t comma = values.find(',');
    EXPECT_NEAR(std::stod(values.substr(0, comma)), c.pmv, 0.01);
    EXPECT_NEAR(std::stod(values.substr(comma + 1)), c.ppd, 0.5);
    EXPECT_TRUE(values.ends_with(",ok\n")) << values;
  }
}

TEST_F(ComfortBinary, OneStateInEachFormatAndItsRefusals) {
  const std::vector<std::string> room = {"comfort", "DB=25", "RH=50", "--tr", "25", "--speed",
                                         "0.1",     "--met", "1.2",   "--clo", "0.5"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = room;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const struct {
    std::vector<std::string> args;
    std::string out, err;
    int status;
  } cases[] = {
      {room, "PMV      0.08\nPPD      5.1 %\nverdict  inside\nstatus   ok\n", "", 0},
      {with({"--format", "json"}),
       "{\"PMV\":0.08,\"PPD\":5.1,\"verdict\":\"inside\",\"status\":\"ok\",\"units\":{\"PPD\":\"%\"}}\n",
       "", 0},
      {with({"--format", "tsv", "--met", "2"}), "PMV\tPPD[%]\tverdict\tstatus\n1.06\t28.7\ttoo-warm\tok\n",
       "", 0},
      // The same humidity entered as its dew point; tr from DB when not given.
      {{"comfort", "DB=25", "DP=13.86", "--met", "1.2", "--clo", "0.5", "--format", "csv"},
       "PMV,PPD[%],verdict,status\n0.08,5.1,inside,ok\n", "", 0},
      {with({"--clo", "0", "--format", "csv"}), "PMV,PPD[%],verdict,status\n-1.38,44.7,too-cold,ok\n",
       "", 0},
      {with({"--speed", "1.5", "--format", "csv"}),
       "PMV,PPD[%],verdict,status\n-1.16,33.5,too-cold,outside-standard\n",
       "vaporin-calc: warning: outside the standard's ranges: speed (0 to 1 m/s)\n", 0},
      {with({"--speed", "1.5", "--strict", "--format", "csv"}),
       "PMV,PPD[%],verdict,status\n-1.16,33.5,too-cold,outside-standard\n",
       "vaporin-calc: warning: outside the standard's ranges: speed (0 to 1 m/s)\n", 3},
      {with({"--met", "0"}), "", "vaporin-calc: the metabolic rate must be above 0 met\n", 2},
      // The limit has the range of a comfort zone's on the chart.
      {with({"--limit", "3", "--format", "csv"}), "PMV,PPD[%],verdict,status\n0.08,5.1,inside,ok\n",
       "", 0},
      {with({"--limit", "0"}), "",
       "vaporin-calc: --limit: the PMV limit must be above 0 and at most 3.00 (see --help)\n", 2},
      {with({"--limit", "5"}), "",
       "vaporin-calc: --limit: the PMV limit must be above 0 and at most 3.00 (see --help)\n", 2},
      {{"comfort", "DB=25"}, "",
       "vaporin-calc: give exactly two states NAME=VALUE, for example DB=25 RH=50 (see --help)\n", 2},
      {{"comfort", "DB=25", "X=0.5"}, "",
       "vaporin-calc: no comfort figures: ", 1},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc(c.args);
    std::string where;
    for (const std::string& a : c.args) where += a + " ";
    EXPECT_EQ(run.out, c.out) << where;
    if (c.err.ends_with(": ")) {
      EXPECT_TRUE(run.err.starts_with(c.err)) << where << run.err;
    } else {
      EXPECT_EQ(run.err, c.err) << where;
    }
    EXPECT_EQ(run.status, c.status) << where;
  }
}

// A Japanese run names the ranges in Japanese too, each in its own words.
TEST_F(ComfortBinary, OutsideRangesInTheRunsLanguage) {
  const BinaryRun run = RunCalc({"comfort", "DB=60", "RH=50", "--speed", "1.5", "--met", "5",
                                 "--clo", "3", "--format", "csv"},
                                "", {"LANG=ja_JP.UTF-8"});
  EXPECT_EQ(run.err,
            "vaporin-calc: 警告: 規格の適用範囲外です: met（0.8〜4 met）, clo（0〜2 clo）, DB（10〜30 "
            "°C）, tr（10〜40 °C）, 気流速度（0〜1 m/s）, PV（0〜2,700 Pa）, PMV（-2〜+2）\n");
  EXPECT_EQ(run.status, 0);
}

// A row's own tr, speed, met and clo cells stand in for the options; a bad
// one is that row's comfort status; a row that is no state has no figures.
TEST_F(ComfortBinary, BatchAddsPmvColumns) {
  const BinaryRun run = RunCalc({"comfort", "--batch", "-", "--met", "1.2", "--clo", "0.5"},
                                "DB,RH,met,Clo\n25,50,,\n25,50,2,\n25,50,,0\n25,50,x,\n25,abc,,\n");
  EXPECT_EQ(run.out,
            "DB,RH,met,Clo,DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status,PMV,PPD[%],"
            "comfort,comfort status\n"
            "25,50,,,25.00,50.00,0.00987,12.01,17.88,0.8580,ok,0.08,5.1,inside,ok\n"
            "25,50,2,,25.00,50.00,0.00987,12.01,17.88,0.8580,ok,1.06,28.7,too-warm,ok\n"
            "25,50,,0,25.00,50.00,0.00987,12.01,17.88,0.8580,ok,-1.38,44.7,too-cold,ok\n"
            "25,50,x,,25.00,50.00,0.00987,12.01,17.88,0.8580,ok,,,,met: not a number\n"
            "25,abc,,,,,,,,,RH: not a number,,,,\n");
  EXPECT_EQ(run.status, 1);
  // A row at its own pressure has the vote of the same state entered alone
  // at that pressure, to the last digit.
  const BinaryRun full = RunCalc({"comfort", "--batch", "-", "--digits", "full"},
                                 "DB,X,P[kPa]\n27.3,0.015,84.5\n");
  const auto votes = [](const std::vector<std::string>& pressure) {
    std::vector<std::string> args = {"comfort", "DB=27.3", "X=0.015", "--digits", "full",
                                     "--format", "csv"};
    args.insert(args.end(), pressure.begin(), pressure.end());
    const std::string out = RunCalc(args).out;
    const std::string line = out.substr(out.find('\n') + 1);  // PMV,PPD,verdict,status
    return line.substr(0, line.rfind(','));
  };
  const std::string there = votes({"--pressure", "84.5kPa"});
  EXPECT_NE(there, votes({}));  // the same X is less vapour pressure up there
  EXPECT_NE(full.out.find(",ok," + there + ",ok\n"), std::string::npos) << full.out << there;
  const BinaryRun json =
      RunCalc({"comfort", "--batch", "-", "--format", "jsonl"}, "DB,RH\n25,50\n");
  EXPECT_TRUE(json.out.ends_with(
      ",\"status\":\"ok\",\"PMV\":0.08,\"PPD[%]\":5.1,\"comfort\":\"inside\",\"comfort "
      "status\":\"ok\"}\n"))
      << json.out;
}

// A row whose comfort figures fail or warn is counted as the row's own
// status would be: the summary line and the exit status say so, and a
// refused cell is named by its column.
TEST_F(ComfortBinary, BatchCountsItsComfortFailuresAndWarnings) {
  const struct {
    std::string csv;
    int status;
    std::string err;
  } cases[] = {
      {"DB,RH,met\n25,50,x\n", 1,
       "vaporin-calc: stdin: 1 of 1 rows failed; first at line 2: met: not a number\n"},
      {"DB,RH,tr\n25,50,25\n25,50,-300\n", 1,
       "vaporin-calc: stdin: 1 of 2 rows failed; first at line 3: tr: the mean radiant "
       "temperature must be a temperature above absolute zero\n"},
      {"DB,RH\n25,50\n60,50\n", 3,
       "vaporin-calc: warning: stdin: 1 of 2 rows have comfort figures with a warning; first at "
       "line 3: outside the standard's ranges: DB (10 to 30 °C), tr (10 to 40 °C), PV (0 to "
       "2,700 Pa), PMV (-2 to +2)\n"},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc({"comfort", "--batch", "-", "--strict"}, c.csv);
    EXPECT_EQ(run.status, c.status) << c.csv;
    EXPECT_EQ(run.err, c.err) << c.csv;
  }
  const BinaryRun lenient = RunCalc({"comfort", "--batch", "-"}, "DB,RH\n60,50\n");
  EXPECT_EQ(lenient.status, 0);
  const BinaryRun json =
      RunCalc({"comfort", "--batch", "-", "--format", "jsonl"}, "DB,RH,met\n25,50,x\n");
  EXPECT_EQ(json.status, 1) << json.err;
}

// Nine days at noon, 20 degC outdoors: the first seven have no prevailing
// mean; then ASHRAE 55 at 80 % accepts 20.5 to 27.5 degC around 24.0, EN
// 16798-1 category II 21.4 to 28.4 around 25.4. Each row stands for the day
// between the times.
TEST_F(ComfortBinary, AdaptiveVerdictsAndHours) {
  std::string csv = "time,DB,RH,to\n";
  for (int d = 1; d <= 9; ++d)
    csv += "2024-07-0" + std::to_string(d) + " 12:00,20,50," + (d == 9 ? "28" : "") + "\n";
  const std::string in = Write("days.csv", csv);
  const BinaryRun ashrae = RunCalc({"comfort", "--adaptive", "ashrae", "--batch", in, "--to", "25"});
  EXPECT_EQ(ashrae.status, 0) << ashrae.err;
  EXPECT_TRUE(ashrae.out.starts_with(
      "Time,outdoor[°C],operative[°C],outdoor mean[°C],comfort[°C],lower[°C],upper[°C],verdict\n"
      "2024-07-01 12:00,20.00,25.00,,,,,no-history\n"))
      << ashrae.out;
  EXPECT_TRUE(ashrae.out.ends_with("2024-07-08 12:00,20.00,25.00,20.00,24.00,20.50,27.50,inside\n"
                                   "2024-07-09 12:00,20.00,28.00,20.00,24.00,20.50,27.50,too-warm\n"))
      << ashrae.out;
  EXPECT_EQ(ashrae.err, "vaporin-calc: " + in +
                            ": 24.0 h inside, 24.0 h too warm, 0.0 h too cold; 168.0 h without "
                            "the days before them, 0.0 h outside the model's range, 0.0 h without "
                            "a temperature\n");
  const BinaryRun en = RunCalc({"comfort", "--adaptive", "en", "--class", "I", "--batch", in});
  EXPECT_TRUE(en.out.ends_with("2024-07-08 12:00,20.00,20.00,20.00,25.40,22.40,27.40,too-cold\n"
                               "2024-07-09 12:00,20.00,28.00,20.00,25.40,22.40,27.40,too-warm\n"))
      << en.out;
  const BinaryRun mixed = RunCalc({"comfort", "--adaptive", "en", "--class", "90", "--batch", in});
  EXPECT_EQ(mixed.status, 2);
  EXPECT_EQ(mixed.err,
            "vaporin-calc: --class: 80 or 90 for ashrae, I, II or III for en (see --help)\n");
}

// The adaptive model needs only the temperature: a row whose humidity is
// missing or no number keeps its dry bulb (in its column's unit); only a row
// without a dry bulb is "without a temperature".
TEST_F(ComfortBinary, AdaptiveRowsWithoutHumidityKeepTheirTemperature) {
  const BinaryRun run = RunCalc({"comfort", "--adaptive", "ashrae", "--batch", "-"},
                                "time,DB[°F],RH\n2024-07-01 12:00,68,\n2024-07-02 12:00,68,abc\n"
                                "2024-07-03 12:00,,50\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Time,outdoor[°C],operative[°C],outdoor mean[°C],comfort[°C],lower[°C],upper[°C],"
            "verdict\n"
            "2024-07-01 12:00,20.00,20.00,,,,,no-history\n"
            "2024-07-02 12:00,20.00,20.00,,,,,no-history\n"
            "2024-07-03 12:00,,,,,,,missing\n");
  EXPECT_EQ(run.err,
            "vaporin-calc: stdin: 0.0 h inside, 0.0 h too warm, 0.0 h too cold; 48.0 h without "
            "the days before them, 0.0 h outside the model's range, 24.0 h without a "
            "temperature\n");
}

}  // namespace
}  // namespace vaporin::cli::testing_support
