// `vaporin-calc mix` and `vaporin-calc process` through the real binary: the
// shown states and loads, the chain file's and the steps' errors, and a year
// of hours written the same on one thread and on all.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/cli/run_binary.h"
#include "tests/cli/scratch_dir.h"
#include "tests/support/year_of_hours.h"

namespace vaporin::cli::testing_support {
namespace {

namespace fs = std::filesystem;
using vaporin::testing_support::kYearChain;
using vaporin::testing_support::YearOfHours;

constexpr const char* kChain = R"({
  "entering": {"DB": 35, "RH": 60},
  "flow": {"volume": 3000},
  "steps": [
    {"type": "mix", "with": {"DB": 26, "RH": 50}, "volume_fraction": 0.3},
    {"type": "coil", "ADP": 12, "bypass_factor": 0.1},
    {"type": "sensible", "DB": 18}
  ]
})";

class ProcessCommand : public ScratchDir {};

TEST_F(ProcessCommand, MixPrintsTheMixedStateLikeASingleState) {
  // 30 % of the dry-air mass at 35 degC / 60 %, 70 % at 26 degC / 50 %.
  const BinaryRun run = RunCalc({"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50",
                                 "--fraction", "0.3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "DB  28.74 °C\nRH  55.63 %\nX   0.01377 kg/kg'\nH   15.30 kcal/kg\n"
            "WB  21.96 °C\nV   0.8741 m3/kg\n");
  // The same mix typed as its X and H gives the same digits, at the
  // standard pressure and at another.
  for (const std::vector<std::string>& pressure :
       {std::vector<std::string>{}, std::vector<std::string>{"--pressure", "84.5kPa"}}) {
    std::vector<std::string> mix = {"mix",      "DB=35", "RH=60",  "--with", "DB=26", "RH=50",
                                    "--fraction", "0.3", "--format", "json", "--digits", "full"};
    mix.insert(mix.end(), pressure.begin(), pressure.end());
    const nlohmann::json full = nlohmann::json::parse(RunCalc(mix).out);
    std::vector<std::string> single = {"--format", "json", "--digits", "full",
                                       "X=" + nlohmann::json(full["X"]).dump(),
                                       "H=" + nlohmann::json(full["H"]).dump()};
    single.insert(single.end(), pressure.begin(), pressure.end());
    EXPECT_EQ(nlohmann::json::parse(RunCalc(single).out), full);
  }
  // 30 % of the volume flow is 29.03 % of the mass: the mixed air of the chain.
  const BinaryRun byVolume = RunCalc({"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50",
                                      "--volume-fraction", "0.3", "--si", "--format", "csv"});
  EXPECT_EQ(byVolume.out,
            "DB[°C],RH[%],X[kg/kg'],H[kJ/kg],WB[°C],V[m3/kg],status\n"
            "28.65,55.49,0.01366,63.68,21.86,0.8737,ok\n");
}

TEST_F(ProcessCommand, MixErrors) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50"},
       2,
       "vaporin-calc mix: give --fraction or --volume-fraction (see --help)\n"},
      // Either share out of its range is the same usage error, 0 included.
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50", "--fraction", "1.3"},
       2,
       "vaporin-calc mix: --fraction 1.300 lies outside 0 < f ≤ 1\n"},
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50", "--fraction", "0"},
       2,
       "vaporin-calc mix: --fraction 0.000 lies outside 0 < f ≤ 1\n"},
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50", "--volume-fraction", "2"},
       2,
       "vaporin-calc mix: --volume-fraction 2.000 lies outside 0 < f ≤ 1\n"},
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50", "--volume-fraction", "0"},
       2,
       "vaporin-calc mix: --volume-fraction 0.000 lies outside 0 < f ≤ 1\n"},
      // A stream's DB outside the range is its only fault worth saying, in
      // the run's language.
      {{"mix", "DB=35", "RH=60", "--with", "DB=300", "RH=50", "--fraction", "0.5"},
       1,
       "vaporin-calc mix: the second stream: the dry-bulb temperature must lie within "
       "−60…100 °C\n"},
      {{"mix", "DB=-300", "RH=60", "--with", "DB=30", "RH=50", "--fraction", "0.5"},
       1,
       "vaporin-calc mix: the first stream: the dry-bulb temperature must lie within "
       "−60…100 °C\n"},
      {{"mix", "DB=35", "Q=60", "--with", "DB=26", "RH=50", "--fraction", "0.5"},
       2,
       "vaporin-calc mix: unknown quantity \"Q\"; use DB, RH, X, H, WB or V\n"},
      {{"mix", "DB=0", "RH=100", "--with", "DB=40", "RH=100", "--fraction", "0.5"},
       1,
       "vaporin-calc mix: the mixed air is past saturation: "},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.args[k.args.size() - 1]);
    const BinaryRun run = RunCalc(k.args);
    EXPECT_EQ(run.status, k.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, std::string(k.err).size()), k.err);
    if (std::string_view(k.err).ends_with("\n")) {
      EXPECT_EQ(run.err, k.err);
    }
  }
}

TEST_F(ProcessCommand, OneEnteringStateInEveryFormat) {
  const std::string chain = Write("chain.json", kChain);
  const BinaryRun text = RunCalc({"process", chain});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\n2 coil       13.68  94.59    0.00922        8.84   13.16    0.8246     "
                          "11445.3       -49.025     -35.696    -84.722       -72847.5  0.579      "
                          "-50.856    12.00  0.100         yes\n"),
            std::string::npos)
      << text.out;
  const nlohmann::json json = nlohmann::json::parse(RunCalc({"process", chain, "--format", "json"}).out);
  EXPECT_EQ(json["steps"].size(), 3u);
  EXPECT_EQ(json["steps"][1]["figures"]["total_kW"], -84.722);
  EXPECT_EQ(json["totals"]["water_kg_h"], -50.856);
  EXPECT_EQ(json["steps"][0]["figures"]["SHR"], nullptr);
  const BinaryRun csv = RunCalc({"process", chain, "--format", "csv", "--si"});
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "point,DB[°C],RH[%],X[kg/kg'],H[kJ/kg],WB[°C],V[m3/kg],flow[kg/h],sensible[kW],"
            "latent[kW],total[kW],SHR,water[kg/h],ADP[°C],BF,condensing");
  // States on the command line replace the file's entering air.
  const nlohmann::json other =
      nlohmann::json::parse(RunCalc({"process", chain, "DB=30", "RH=40", "--format", "json"}).out);
  EXPECT_EQ(other["entering"]["DB"], 30.0);
}

TEST_F(ProcessCommand, ChainAndStepErrors) {
  const std::string good = Write("chain.json", kChain);
  const std::string wet = Write("wet.json", std::string(kChain).replace(
                                                std::string(kChain).find("\"ADP\": 12"), 9,
                                                "\"ADP\": 20"));
  const std::string bad = Write("bad.json", R"({"flow": {"mass": 1}, "steps": [{"type": "fan"}]})");
  const std::string broken = Write("broken.json", "{\"flow\": ");
  const std::string twice = Write(
      "twice.json", R"({"entering": {"DB": 35, "DB": 20, "RH": 60}, "flow": {"mass": 1000},)"
                    R"( "steps": []})");
  const std::string huge = Write(
      "huge.json", R"({"entering": {"DB": 35, "RH": 60}, "flow": {"mass": 1000},)"
                   R"( "steps": [{"type": "sensible", "power_kW": 1e300}]})");
  const std::string utf16 = Write("utf16.json", std::string("\xFF\xFE{\0}\0", 6));
  const std::string utf16Rows = Write("utf16.csv", std::string("\xFF\xFE" "D\0B\0,\0R\0H\0\n\0", 14));
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"process", (dir / "none.json").string()},
       2,
       "vaporin-calc process: " + (dir / "none.json").string() +
           ": cannot open: No such file or directory\n"},
      {{"process", dir.string()}, 2, "vaporin-calc process: " + dir.string() + ": is not a regular file\n"},
      {{"process", bad},
       2,
       "vaporin-calc process: " + bad +
           ": steps[0]: unknown type \"fan\"; use mix, sensible, coil, steam, evaporative or "
           "recovery\n"},
      {{"process", broken}, 2, "vaporin-calc process: " + broken + ": not valid JSON: "},
      {{"process", wet},
       1,
       "vaporin-calc process: step 2 (coil): cooling coil: the apparatus dew point 20.00 °C lies "
       "above the entering dew point 18.87 °C: the coil cannot dry this air; cool it sensibly "
       "instead\n"},
      {{"process", good, "--format", "jsonl"},
       2,
       "vaporin-calc process: --format: \"jsonl\" is none of text, csv, tsv, json\n"},
      {{"process", good, "--batch", "-", "--format", "text"},
       2,
       "vaporin-calc process: --batch writes csv, tsv or jsonl\n"},
      {{"process", good, "--pressure", "20kPa"},
       2,
       "vaporin-calc process: --pressure: the total pressure must lie between 400 and 1,100 hPa"},
      {{"process", good, "--batch", Write("p.csv", "DB,RH,P[kPa]\n30,50,90\n")},
       2,
       "vaporin-calc process: " + (dir / "p.csv").string() +
           ": the column \"P[kPa]\" holds pressures, and a chain runs at one pressure: give it "
           "with --pressure or --altitude\n"},
      // Hostile files: a doubled key, a value past its range, another
      // encoding than UTF-8; each a bad file, named.
      {{"process", twice},
       2,
       "vaporin-calc process: " + twice + ": the key \"DB\" is given twice in entering\n"},
      {{"process", huge},
       2,
       "vaporin-calc process: " + huge +
           ": steps[0] (sensible): \"power_kW\" 1E300 kW lies outside −100,000 … 100,000 kW\n"},
      {{"process", utf16},
       2,
       "vaporin-calc process: " + utf16 + ": the file is UTF-16: save it as UTF-8\n"},
      {{"process", good, "--batch", utf16Rows},
       2,
       "vaporin-calc process: " + utf16Rows + ": the file is UTF-16: save it as UTF-8\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.args[1]);
    const BinaryRun run = RunCalc(k.args);
    EXPECT_EQ(run.status, k.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, k.err.size()), k.err);
  }
  // Given the pressure, the column of pressures is not read: every row runs
  // at the pressure given, as a table without the column does, said once.
  const std::string withColumn = Write("given.csv", "DB,RH,P[kPa]\n30,50,90\n");
  const BinaryRun given = RunCalc({"process", good, "--batch", withColumn, "--pressure", "94kPa"});
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(given.err.substr(0, given.err.find('\n') + 1), "vaporin-calc process: " + withColumn +
                           ": the column \"P[kPa]\" is not read: every row runs at 94.000 kPa, the "
                           "pressure given\n");
  const BinaryRun plain = RunCalc(
      {"process", good, "--batch", Write("plain.csv", "DB,RH\n30,50\n"), "--pressure", "94kPa"});
  const auto row = [](const std::string& out) { return out.substr(out.find('\n') + 1); };
  EXPECT_EQ(row(given.out), "30,50,90" + row(plain.out).substr(5)) << given.out;
}

// A chain whose second stream, or a row whose step's air, is no real air,
// or a chain file that cannot be used: every word of the refusal in the
// run's language, the verdict's too.
TEST_F(ProcessCommand, RefusalsAreInTheRunsLanguage) {
  const std::string fog = Write(
      "fog.json", R"({"flow": {"mass": 1000},)"
                  R"( "steps": [{"type": "mix", "with": {"DB": 35, "RH": 150}, "fraction": 0.5}]})");
  const std::string wet = Write(
      "wet.json", R"({"flow": {"mass": 1000},)"
                  R"( "steps": [{"type": "steam", "X": 0.05}]})");
  const std::string hours = Write("hours.csv", "DB,RH\n30,50\n");
  // Kana and kanji begin with the UTF-8 lead bytes E3 to E9; "…", "−" and
  // "°" do not.
  const auto japanese = [](const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
      return static_cast<unsigned char>(c) >= 0xE3 && static_cast<unsigned char>(c) <= 0xE9;
    });
  };
  const BinaryRun other = RunCalc({"process", fog, "--batch", hours});
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(other.err,
            "vaporin-calc process: step 1 (mix): the second stream is past saturation: not a "
            "physically possible state: relative humidity above 100 %, wet-bulb temperature "
            "above the dry-bulb temperature\n");
  const BinaryRun row = RunCalc({"process", wet, "--batch", hours});
  EXPECT_EQ(row.status, 1);
  EXPECT_NE(row.out.find(",\"step 1 (steam): the humidified air is past saturation: not a "
                         "physically possible state: relative humidity above 100 %"),
            std::string::npos)
      << row.out;
  EXPECT_FALSE(japanese(row.out + row.err)) << row.out << row.err;
  // A Japanese run says all of it in Japanese; the step's kind is the chain
  // file's word.
  const BinaryRun ja = RunCalc({"process", wet, "--batch", hours}, "", {"LANG=ja_JP.UTF-8"});
  EXPECT_EQ(ja.status, 1);
  EXPECT_NE(ja.out.find(",1 番目の処理（steam）: 加湿後の空気は飽和を超えています: "
                        "物理的にあり得ない状態です：相対湿度が 100 % を超えています"),
            std::string::npos)
      << ja.out;
  EXPECT_NE(ja.err.find(": 1 行中 1 行が失敗しました。最初は 2 行目: 1 番目の処理（steam）"),
            std::string::npos)
      << ja.err;
  const std::string twice = Write(
      "twice.json", R"({"entering": {"DB": 35, "DB": 20, "RH": 60}, "flow": {"mass": 1000},)"
                    R"( "steps": [{"type": "coil", "ADP": 12, "bypass_factor": 1.5}]})");
  const BinaryRun file = RunCalc({"process", twice}, "", {"LANG=ja_JP.UTF-8"});
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.err, "vaporin-calc process: " + twice + ": entering にキー \"DB\" が二つあります\n");
  const std::string wide = Write(
      "wide.json", R"({"flow": {"mass": 1000}, "steps": [{"type": "coil", "ADP": 12,)"
                   R"( "bypass_factor": 1.5}]})");
  EXPECT_EQ(RunCalc({"process", wide}, "", {"LANG=ja_JP.UTF-8"}).err,
            "vaporin-calc process: " + wide +
                ": steps[0] (coil): \"bypass_factor\" 1.500 は 0 … 1 の範囲外です\n");
}

// The commands' usage messages, the size of a chain file and the batch's
// summary line, in each language; a step's refusal in the run's units.
TEST_F(ProcessCommand, UsageAndSummaryInEachLanguage) {
  const std::string chain = Write("chain.json", kChain);
  const std::string bare = Write("bare.json", R"({"flow": {"mass": 1000}, "steps": []})");
  const std::string big = Write("big.json", std::string(1024 * 1024 + 1, ' '));
  const std::string hours = Write("hours.csv", "DB,RH\n30,50\n30,60\n");
  const struct {
    std::vector<std::string> args;
    const char* english;
    const char* japanese;
  } cases[] = {
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50"},
       "vaporin-calc mix: give --fraction or --volume-fraction (see --help)\n",
       "vaporin-calc mix: --fraction か --volume-fraction を指定してください（--help を参照）\n"},
      {{"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50", "--fraction", "0.3", "--format", "xml"},
       "vaporin-calc mix: --format: \"xml\" is none of text, csv, tsv, json\n",
       "vaporin-calc mix: --format: \"xml\" は text, csv, tsv, json のいずれでもありません\n"},
      {{"process", chain, "--batch", hours, "--format", "json"},
       "vaporin-calc process: --batch writes csv, tsv or jsonl\n",
       "vaporin-calc process: --batch の出力は csv, tsv, jsonl のいずれかです\n"},
      {{"process", chain, "DB=30"},
       "vaporin-calc process: give two states NAME=VALUE, or none\n",
       "vaporin-calc process: 状態は NAME=VALUE で二つ指定するか、一つも指定しないでください\n"},
      {{"process", chain, "--batch", hours, "DB=30", "RH=50"},
       "vaporin-calc process: --batch takes no NAME=VALUE states\n",
       "vaporin-calc process: --batch には NAME=VALUE の状態を指定できません\n"},
      {{"process", bare},
       "no \"entering\" air; give it in the file or as NAME=VALUE states\n",
       "入口の空気 \"entering\" がありません。ファイルに書くか、NAME=VALUE の状態で指定してください\n"},
      {{"process", big}, "larger than 1 MB, not a chain file\n",
       "1 MB を超えています。処理のファイルではありません\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.english);
    const BinaryRun en = RunCalc(k.args);
    EXPECT_EQ(en.status, 2);
    EXPECT_TRUE(en.err.ends_with(k.english)) << en.err;
    const BinaryRun ja = RunCalc(k.args, "", {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(ja.status, 2);
    EXPECT_TRUE(ja.err.ends_with(k.japanese)) << ja.err;
  }
  const BinaryRun en = RunCalc({"process", chain, "--batch", hours});
  ASSERT_EQ(en.status, 0) << en.err;
  EXPECT_EQ(en.err.substr(en.err.find(": 2.0") + 2),
            "2.0 hours, 1 h a row (no time column read); step 1 (mix) 0.0 kWh (sensible 0.0, "
            "latent 0.0); step 2 (coil) -133.6 kWh (sensible -89.9, latent -43.7), condensing "
            "2.0 h; step 3 (sensible) 29.3 kWh (sensible 29.3, latent 0.0); 2.0 hours of "
            "condensation\n");
  // The same rows in degF.
  const std::string fahrenheit = Write("hours-ip.csv", "DB,RH\n86,50\n86,60\n");
  const BinaryRun ja = RunCalc({"process", chain, "--batch", fahrenheit, "--units", "ip"}, "",
                               {"LANG=ja_JP.UTF-8"});
  ASSERT_EQ(ja.status, 0) << ja.err;
  EXPECT_EQ(ja.err.substr(ja.err.find(": 2.0") + 2),
            "2.0 時間、1 行あたり 1 時間（時刻の列がありません）; 1 番目の処理（mix）0.0 kBtu（顕熱 "
            "0.0、潜熱 0.0）; 2 番目の処理（coil）-455.8 kBtu（顕熱 -306.7、潜熱 -149.1）、結露 "
            "2.0 時間; 3 番目の処理（sensible）99.9 kBtu（顕熱 99.9、潜熱 0.0）; 結露のある時間 "
            "2.0 時間\n");
  // A refused step in an IP run names its temperatures in degF.
  const BinaryRun ip = RunCalc({"process", chain, "DB=86", "RH=10", "--units", "ip"});
  EXPECT_EQ(ip.status, 1);
  EXPECT_EQ(ip.err,
            "vaporin-calc process: step 2 (coil): cooling coil: the apparatus dew point 53.60 °F "
            "lies above the entering dew point 51.70 °F: the coil cannot dry this air; cool it "
            "sensibly instead\n");
}

TEST_F(ProcessCommand, YearOfHoursIsTheSameOnOneThreadAndOnAll) {
  const std::string chain = Write("year.json", kYearChain);
  const std::string hours = Write("hours.csv", YearOfHours());
  for (const char* format : {"csv", "jsonl"}) {
    SCOPED_TRACE(format);
    const BinaryRun one =
        RunCalc({"process", chain, "--batch", hours, "--format", format, "--threads", "1"});
    const BinaryRun all = RunCalc({"process", chain, "--batch", hours, "--format", format});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, all.out);
    EXPECT_EQ(one.err, all.err);
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'),
              std::string(format) == "csv" ? 8761 : 8760);
    // The summary: 8760 hours, energy per step, hours of condensation.
    EXPECT_EQ(one.err.rfind("vaporin-calc process: " + hours +
                                ": 8760.0 hours, 1 h a row (no time column read); step 1 (mix) 0.0 kWh",
                            0),
              0u)
        << one.err;
    EXPECT_NE(one.err.find("hours of condensation\n"), std::string::npos);
  }
  // A row that cannot be done is named, and the others still written.
  const std::string some = Write("some.csv", "DB,RH\n30,50\n30,abc\n");
  const BinaryRun run = RunCalc({"process", chain, "--batch", some});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("1 of 2 rows failed; first at line 3: RH: not a number\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("\n30,50,"), std::string::npos);
}

// Blank lines pass through as blank lines, as in a plain batch: no status,
// no failed row, no hour of the summary; JSON Lines leaves them out.
TEST_F(ProcessCommand, BlankLinesStayBlankAndFailNothing) {
  const std::string chain = Write("year.json", kYearChain);
  const std::string hours = Write("hours.csv", "DB,RH\n30,50\n\n  \n30,60\n");
  const BinaryRun csv = RunCalc({"process", chain, "--batch", hours});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::size_t blank = csv.out.find("\n30,50,");
  ASSERT_NE(blank, std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("\n\n\n30,60,", blank + 1), std::string::npos) << csv.out;
  EXPECT_EQ(csv.err.rfind("vaporin-calc process: " + hours + ": 2.0 hours, 1 h a row", 0), 0u) << csv.err;
  const BinaryRun jsonl = RunCalc({"process", chain, "--batch", hours, "--format", "jsonl"});
  ASSERT_EQ(jsonl.status, 0) << jsonl.err;
  EXPECT_EQ(std::count(jsonl.out.begin(), jsonl.out.end(), '\n'), 2) << jsonl.out;
}

// A logger every 30 minutes: 48 rows are 24 hours and each row's power
// counts for half an hour, so the kWh are half those of the same rows taken
// an hour each. The order of slashed dates comes from the cells, or from
// --date-order where they leave it open; a date the calendar lacks fails
// its row.
TEST_F(ProcessCommand, TheLoggingIntervalCountsTheHoursAndTheKilowattHours) {
  const std::string chain = Write("coil.json", kChain);
  std::string timed = "Date/Time,DB,RH\n", untimed = "DB,RH\n";
  char line[64];
  for (int k = 0; k < 48; ++k) {
    // From the 12th of July at 12:00, day first.
    const int minutes = 12 * 60 + 30 * k;
    std::snprintf(line, sizeof line, "%02d/07/2024 %02d:%02d,%d,60\n", 12 + minutes / 1440,
                  minutes % 1440 / 60, minutes % 60, 30 + k % 5);
    timed += line;
    untimed += line + std::string(line).find(',') + 1;
  }
  const auto kwh = [](const std::string& err) {
    const std::size_t at = err.find("step 2 (coil) ");
    return at == std::string::npos ? NAN : std::stod(err.substr(at + 14));
  };
  const BinaryRun half = RunCalc({"process", chain, "--batch", Write("timed.csv", timed)});
  const BinaryRun hour = RunCalc({"process", chain, "--batch", Write("untimed.csv", untimed)});
  ASSERT_EQ(half.status, 0) << half.err;
  ASSERT_EQ(hour.status, 0) << hour.err;
  EXPECT_NE(half.err.find(": 24.0 hours, 30 min a row (the time column); step 1"),
            std::string::npos)
      << half.err;
  EXPECT_NE(hour.err.find(": 48.0 hours, 1 h a row (no time column read); step 1"),
            std::string::npos)
      << hour.err;
  EXPECT_NEAR(kwh(half.err), kwh(hour.err) / 2, 0.1) << half.err << hour.err;
  EXPECT_GT(std::fabs(kwh(hour.err)), 100);

  const struct {
    const char* csv;
    std::vector<std::string> order;
    int status;
    const char* err;
  } dates[] = {
      {"time,DB,RH\n01/07/2024 10:00,30,60\n01/07/2024 11:00,30,60\n", {}, 2,
       ": column \"time\": dates such as \"01/07/2024 10:00\" may be day first or month "
       "first; give --date-order dmy or mdy"},
      {"time,DB,RH\n01/07/2024 10:00,30,60\n01/07/2024 10:30,30,60\n", {"--date-order", "mdy"},
       0, ": 1.0 hours, 30 min a row (the time column)"},
      {"time,DB,RH\n2024-02-31 10:00,30,60\n2024-03-01 10:00,30,60\n", {}, 1,
       "1 of 2 rows failed; first at line 2: time: 2024-02-31 10:00 is no date of the "
       "calendar"},
      {"time,DB,RH\n2024-07-01 10:00,30,60\n", {}, 0,
       ": 1.0 hours, 1 h a row (too few times for an interval)"},
      {"time,DB,RH\nnoon,30,60\n", {}, 0,
       ": column \"time\" is not read as times: \"noon\" is not a date and time\n"},
      {"time,DB,RH\n2024-07-01,30,60\n", {"--date-order", "dym"}, 2,
       "--date-order: \"dym\" is none of dmy, mdy, ymd"},
  };
  for (const auto& d : dates) {
    std::vector<std::string> args = {"process", chain, "--batch", Write("dates.csv", d.csv)};
    args.insert(args.end(), d.order.begin(), d.order.end());
    const BinaryRun run = RunCalc(args);
    EXPECT_EQ(run.status, d.status) << d.csv << run.err;
    EXPECT_NE(run.err.find(d.err), std::string::npos) << d.csv << run.err;
  }
}

}  // namespace
}  // namespace vaporin::cli::testing_support
