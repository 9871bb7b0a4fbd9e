// The real vaporin-calc binary: the window's figures through it, and a table
// of command lines with their exact output and exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/run_binary.h"

namespace vaporin::cli::testing_support {
namespace {

std::string SixLines(const std::vector<std::string>& v, const char* h = "kcal/kg") {
  return "DB  " + v[0] + " °C\nRH  " + v[1] + " %\nX   " + v[2] + " kg/kg'\nH   " + v[3] + " " + h +
         "\nWB  " + v[4] + " °C\nV   " + v[5] + " m3/kg\n";
}

// The window's calculation table, and the figures this calculator has always
// shown for the edge cases of the solver, fixed as regression values: the
// same texts must come out of the command line.
TEST(CalcBinary, ShowsTheWindowsDigits) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> shown;  // DB RH X H WB V; "" where no figure is fixed
    int status;
  } cases[] = {
      {{"DB=25", "RH=50"}, {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"}, 0},
      {{"rh=50", "db=25"}, {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"}, 0},
      {{"RH=50", "WB=17.88"}, {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"}, 0},
      {{"RH=50", "X=0.00987"}, {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"}, 0},
      {{"DB=25", "H=12.01"}, {"25.00", "50.04", "0.00988", "12.01", "17.89", "0.8580"}, 0},
      {{"X=0.00987", "H=12.01"}, {"25.02", "49.94", "0.00987", "12.01", "17.89", "0.8581"}, 0},
      {{"WB=17.88", "V=0.858"}, {"24.99", "50.05", "", "12.01", "17.88", "0.8580"}, 0},
      {{"X=0.003", "WB=5"}, {"10.92", "37.28", "0.00300", "4.43", "5.00", "0.8086"}, 0},
      {{"RH=50", "H=12.0045"}, {"25.00", "50.00", "", "12.01", "", ""}, 0},
      {{"RH=50", "H=12.008"}, {"25.01", "50.00", "", "", "", ""}, 0},
      {{"DB=25", "H=5"}, {"25.00", "0.00", "0.00000", "5.00", "8.26", "0.8446"}, 0},
      {{"RH=100", "X=0.000001"}, {"-60.00", "100.00", "0.00000", "", "", ""}, 0},
      {{"RH=0", "X=0.01"}, {"100.00", "0.00", "0.01000", "30.42", "", "1.0741"}, 0},
      {{"RH=50", "H=1000000"}, {"100.00", "50.00", "0.62138", "422.68", "", ""}, 0},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc(c.args);
    const std::string where = c.args[0] + " " + c.args[1];
    EXPECT_EQ(run.status, c.status) << where;
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; (next = run.out.find('\n', at)) != std::string::npos;
         at = next + 1) {
      lines.push_back(run.out.substr(at, next - at));
    }
    ASSERT_EQ(lines.size(), 6u) << where << "\n" << run.out;
    for (int q = 0; q < 6; ++q) {
      if (c.shown[q].empty()) continue;
      const std::string value = lines[q].substr(4, lines[q].find(' ', 4) - 4);
      EXPECT_EQ(value, c.shown[q]) << where << ", line " << q;
    }
  }
}

struct CommandCase {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

void ExpectRuns(const CommandCase& c, const std::vector<std::string>& env = {}) {
  const BinaryRun run = RunCalc(c.args, "", env);
  std::string where;
  for (const std::string& a : c.args) where += a + " ";
  EXPECT_EQ(run.out, c.out) << where;
  EXPECT_EQ(run.err, c.err) << where;
  EXPECT_EQ(run.status, c.status) << where;
}

const std::vector<std::string> kRoomAir = {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"};
const std::string kNotPhysical =
    "not a physically possible state: relative humidity above 100 %, wet-bulb temperature above "
    "the dry-bulb temperature";

// The engine's verdict on each result: a result that does not hold its
// entries is "not-held" with the numbers on stderr, an entry outside the
// range ends with status 1 and says so.
TEST(CalcBinary, TheVerdictDecidesTheStatus) {
  const std::string header = "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n";
  const std::string warn = "vaporin-calc: 警告: ";
  const std::string notHeld = warn + "二つの入力を満たす状態がありません：";
  const std::string range = "vaporin-calc: 乾球温度は −60～100 ℃ の範囲で入力してください\n";
  // clang-format off
  const CommandCase cases[] = {
      {{"DB=30", "WB=5"}, header + "30.00,0.00,0.00000,7.20,5.00,0.8588,not-held\n",
       notHeld + "乾球温度 30.00 ℃ で湿球温度は 10.52 ℃ 以上です（入力 5.00 ℃）\n", 0},
      {{"--strict", "DB=30", "WB=5"}, header + "30.00,0.00,0.00000,7.20,5.00,0.8588,not-held\n",
       notHeld + "乾球温度 30.00 ℃ で湿球温度は 10.52 ℃ 以上です（入力 5.00 ℃）\n", 3},
      {{"DB=30", "H=5"}, header + "30.00,0.00,0.00000,5.00,10.52,0.8588,not-held\n",
       notHeld + "乾球温度 30.00 ℃ で比エンタルピーは 7.20 kcal/kg 以上です（入力 5.00 kcal/kg）\n", 0},
      {{"--si", "DB=30", "H=5"}, header.substr(0, 26) + "kJ/kg" + header.substr(33) +
       "30.00,0.00,0.00000,5.00,10.52,0.8588,not-held\n",
       notHeld + "乾球温度 30.00 ℃ で比エンタルピーは 30.14 kJ/kg 以上です（入力 5.00 kJ/kg）\n", 0},
      {{"DB=30", "V=0.80"}, header + "30.00,0.00,0.00000,7.20,10.52,0.8000,not-held\n",
       notHeld + "乾球温度 30.00 ℃ で比容積は 0.8588 m³/kg 以上です（入力 0.8000 m³/kg）\n", 0},
      {{"RH=50", "V=0.5"}, header + "-60.00,50.00,0.00001,-14.40,-60.02,0.5000,not-held\n",
       notHeld + "相対湿度 50.00 % で比容積は 0.6038 m³/kg 以上です（入力 0.5000 m³/kg）\n", 0},
      {{"RH=50", "H=-20"}, header + "-60.00,50.00,0.00001,-14.40,-60.02,0.6038,not-held\n",
       notHeld + "相対湿度 50.00 % で比エンタルピーは −14.40 kcal/kg 以上です（入力 −20.00 kcal/kg）\n", 0},
      // The wet-bulb balance's gap at 0 degC.
      {{"DB=10", "WB=0"}, header + "10.00,3.12,0.00024,2.54,0.00,0.8024,not-held\n",
       notHeld + "この状態の湿球温度は 0.70 ℃ です（入力 0.00 ℃）\n", 0},
      {{"RH=50", "WB=0"}, header + "3.64,50.00,0.00244,2.33,0.00,0.7872,not-held\n",
       notHeld + "この状態の湿球温度は 0.19 ℃ です（入力 0.00 ℃）\n", 0},
      // Just above 0 degC the state found has WB 0.06, not the entered 0.00.
      {{"RH=76", "WB=0"}, header + "1.53,76.00,0.00320,2.28,0.00,0.7821,not-held\n",
       notHeld + "この状態の湿球温度は 0.06 ℃ です（入力 0.00 ℃）\n", 0},
      // Pinned at -60 degC, where H is at least -14.39.
      {{"RH=100", "H=-14.40"}, header + "-60.00,100.00,0.00001,-14.39,-60.00,0.6038,not-held\n",
       notHeld + "相対湿度 100.00 % で比エンタルピーは −14.39 kcal/kg 以上です（入力 −14.40 kcal/kg）\n", 0},
      // A closed form one ulp below -60 degC: the state on the range's end.
      {{"--digits", "full", "X=0", "H=-14.40"},
       header + "-60,0,0,-14.4,-60.03302818814988,0.6038264848091645,ok\n", "", 0},
      // A dew point is judged as the pair of the X it fixes: pinned at -60
      // degC, the state's own values are said, never taken as held.
      {{"--strict", "RH=63", "DP=-67.7"}, header + "-60.00,63.00,0.00000,-14.40,-60.02,0.6038,not-held\n",
       notHeld + "露点温度 −67.70 ℃ で相対湿度は 35.87 % 以下です（入力 63.00 %）\n", 3},
      {{"WB=-70", "DP=-20"}, header + "-60.00,6607.29,0.00077,-13.96,-70.00,0.6046,not-held\n",
       warn + "物理的にあり得ない状態です：相対湿度が 100 % を超えています。二つの入力を満たす状態がありません："
       "露点温度 −20.00 ℃ で湿球温度は −57.85 ℃ 以上です（入力 −70.00 ℃）\n", 0},
      {{"DB=150", "DP=10"}, "", range, 1},
      // RH typed above 100 % is never the grid's.
      {{"--strict", "RH=110", "H=-14"}, header + "-58.37,110.00,0.00002,-14.00,-58.37,0.6085,not-physical\n",
       warn + "物理的にあり得ない状態です：相対湿度が 100 % を超えています\n", 3},
      // On the range's ends, and past them.
      {{"DB=-60", "RH=50"}, header + "-60.00,50.00,0.00001,-14.40,-60.02,0.6038,ok\n", "", 0},
      {{"DB=100", "RH=5"}, header + "100.00,5.00,0.03272,45.00,43.00,1.1127,ok\n", "", 0},
      {{"DB=-60.01", "RH=50"}, "", range, 1},
      {{"DB=100.01", "RH=5"}, "", range, 1},
      {{"DB=100.5", "RH=10"}, "", range, 1},
      {{"DB=120", "RH=5"}, "", range, 1},
      {{"DB=298.15", "RH=50"}, "", range, 1},
      {{"DB=-273.15", "RH=50"}, "", range, 1},
      {{"DB=1e308", "RH=50"}, "", range, 1},
      {{"DB=-100", "RH=-100"}, "", range, 1},
      {{"WB=-1e308", "V=0.5"}, "", "vaporin-calc: 乾球温度が −60～100 ℃ の範囲を外れています\n", 1},
  };
  // clang-format on
  for (CommandCase c : cases) {
    c.args.insert(c.args.begin(), {"--format", "csv"});
    ExpectRuns(c, {"LANG=ja_JP.UTF-8"});
  }
  // In English, the same verdict in English words.
  ExpectRuns({{"--format", "csv", "DB=30", "WB=5"},
              header + "30.00,0.00,0.00000,7.20,5.00,0.8588,not-held\n",
              "vaporin-calc: warning: no state holds both entries: at DB 30.00 °C, WB is at least "
              "10.52 °C (entered 5.00 °C)\n",
              0});
  ExpectRuns({{"DB=120", "RH=5"}, "",
              "vaporin-calc: the dry-bulb temperature must lie within −60…100 °C\n", 1});
}

TEST(CalcBinary, CommandLines) {
  // clang-format off
  const CommandCase cases[] = {
      {{"DB=25", "RH=50"}, SixLines(kRoomAir), "", 0},
      // Read as the window reads its fields.
      {{"DB= 25 ", "RH=1e1"}, SixLines({"25.00", "10.00", "0.00195", "7.19", "10.45", "0.8473"}), "", 0},
      {{"DB=1e", "RH=."}, SixLines({"1.00", "0.00", "0.00000", "0.24", "-5.85", "0.7766"}), "", 0},
      // Full-width digits as a Japanese input method types them.
      {{"db=２５", "rh=５０"}, SixLines(kRoomAir), "", 0},
      // The window converts the unrounded result: 12.0065 kcal/kg is 50.27.
      {{"--si", "DB=25", "RH=50"},
       SixLines({"25.00", "50.00", "0.00987", "50.27", "17.88", "0.8580"}, "kJ/kg"), "", 0},
      {{"--si", "DB=25", "H=50.27"},
       SixLines({"25.00", "50.02", "0.00988", "50.27", "17.89", "0.8580"}, "kJ/kg"), "", 0},
      // An entered kJ/kg is converted to kcal/kg and the result back.
      {{"--si", "DB=20", "H=50"},
       SixLines({"20.00", "80.60", "0.01178", "50.00", "17.75", "0.8462"}, "kJ/kg"), "", 0},
      {{"--format", "csv", "DB=25", "RH=50"},
       "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
       "25.00,50.00,0.00987,12.01,17.88,0.8580,ok\n", "", 0},
      {{"--format", "tsv", "DB=25", "RH=50"},
       "DB[°C]\tRH[%]\tX[kg/kg']\tH[kcal/kg]\tWB[°C]\tV[m3/kg]\tstatus\n"
       "25.00\t50.00\t0.00987\t12.01\t17.88\t0.8580\tok\n", "", 0},
      {{"--format", "json", "X=0.00987", "WB=17.88"},
       "{\"DB\":25.0,\"RH\":50.01,\"X\":0.00987,\"H\":12.0,\"WB\":17.88,\"V\":0.858,"
       "\"H_unit\":\"kcal/kg\",\"status\":\"ok\"}\n", "", 0},
      {{"--digits", "full", "--format", "csv", "DB=25", "RH=50"},
       "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
       "25,50,0.009871763628289622,12.007214961904943,17.8840213938373,0.8580261114420871,ok\n",
       "", 0},
      // The refused pair, and the window's texts for arithmetic faults.
      {{"H=12.01", "WB=17.88"}, "", "vaporin-calc: this pair of quantities cannot be calculated\n", 1},
      {{"--si", "H=50.28", "WB=17.88"}, "", "vaporin-calc: this pair of quantities cannot be calculated\n", 1},
      {{"DB=99", "RH=1e10"}, "", "vaporin-calc: Invalid floating point operation.\n", 1},
      {{"--si", "DB=25", "X=1e305"}, "", "vaporin-calc: Floating point overflow.\n", 1},
      // Shown, with the reason on stderr; an error only under --strict.
      {{"RH=0", "X=0.01"}, SixLines({"100.00", "0.00", "0.01000", "30.42", "35.36", "1.0741"}),
       "vaporin-calc: warning: no solution within −60…100 °C\n", 0},
      {{"--strict", "RH=0", "X=0.01"}, SixLines({"100.00", "0.00", "0.01000", "30.42", "35.36", "1.0741"}),
       "vaporin-calc: warning: no solution within −60…100 °C\n", 3},
      {{"--strict", "DB=25", "WB=30", "--format", "csv"},
       "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
       "25.00,144.30,0.02937,23.87,30.00,0.8845,not-physical\n",
       "vaporin-calc: warning: " + kNotPhysical + "\n", 3},
      // Usage errors: one line, status 2, nothing on stdout.
      {{"DB=25"}, "", "vaporin-calc: give exactly two states NAME=VALUE, for example DB=25 RH=50 (see --help)\n", 2},
      {{"DB=25", "RH=50", "X=0.01"}, "", "vaporin-calc: give exactly two states NAME=VALUE, for example DB=25 RH=50 (see --help)\n", 2},
      {{"DB=25", "db=3"}, "", "vaporin-calc: DB given twice\n", 2},
      {{"T=25", "RH=50"}, "", "vaporin-calc: unknown quantity \"T\"; use DB, RH, X, H, WB, V or DP\n", 2},
      {{"DB25", "RH=50"}, "", "vaporin-calc: \"DB25\" is no NAME=VALUE state\n", 2},
      {{"DB=25,5", "RH=50"}, "", "vaporin-calc: DB: \"25,5\" is not a number\n", 2},
      {{"DB=", "RH=50"}, "", "vaporin-calc: DB: \"\" is not a number\n", 2},
      {{"DB=1e400", "RH=50"}, "", "vaporin-calc: DB: \"1e400\" is too large a number\n", 2},
      {{"--bogus", "DB=25", "RH=50"}, "", "vaporin-calc: The following argument was not expected: --bogus (see --help)\n", 2},
      {{"--format", "xml", "DB=25", "RH=50"}, "", "vaporin-calc: --format: \"xml\" is none of text, csv, tsv, json, jsonl (see --help)\n", 2},
      {{"--batch", "in.csv", "--delimiter", "|"}, "", "vaporin-calc: --delimiter: \"|\" is none of , ; tab (see --help)\n", 2},
      {{"--threads", "0", "DB=25", "RH=50"}, "", "vaporin-calc: --threads: Value 0 not in range 1 to 4096 (see --help)\n", 2},
      {{"-o", "out.csv", "DB=25", "RH=50"}, "", "vaporin-calc: --output requires --batch (see --help)\n", 2},
      {{"--batch", "in.csv", "DB=25"}, "", "vaporin-calc: --batch takes no NAME=VALUE states (see --help)\n", 2},
      {{"--batch", "in.csv", "--format", "text"}, "", "vaporin-calc: --batch writes csv, tsv or jsonl (see --help)\n", 2},
      {{"--format", "jsonl", "DB=25", "RH=50"}, "", "vaporin-calc: --format jsonl is for --batch; one state writes json (see --help)\n", 2},
      {{"--batch", "-", "--columns", "DB=a"}, "", "vaporin-calc: --columns: give exactly two inputs, for example DB=Temp_1,RH=Hum_1 (see --help)\n", 2},
      {{"--columns", "DB=a,RH=b", "DB=25", "RH=50"}, "", "vaporin-calc: --columns requires --batch (see --help)\n", 2},
      // The program's own options and states before a command are not dropped.
      {{"--si", "mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50", "--fraction", "0.3"}, "", "vaporin-calc: --si goes after the command: vaporin-calc mix --si (see vaporin-calc mix --help)\n", 2},
      {{"DB=25", "chart", "-o", "c.svg"}, "", "vaporin-calc: DB=25 goes after the command: vaporin-calc chart DB=25 (see vaporin-calc chart --help)\n", 2},
      {{"--batch", "/nonexistent/in.csv"}, "", "vaporin-calc: /nonexistent/in.csv: cannot open: No such file or directory\n", 2},
  };
  // clang-format on
  for (const CommandCase& c : cases) ExpectRuns(c);
}

// One language a run: Japanese under a ja* locale (LC_ALL before LC_MESSAGES
// before LANG), English otherwise, for usage errors, help, refusals, faults
// and warnings alike; the status words stay as scripts read them.
TEST(CalcBinary, MessagesFollowTheLocale) {
  const std::vector<std::string> japanese = {"LANG=ja_JP.UTF-8"};
  // clang-format off
  const CommandCase cases[] = {
      {{"H=12.01", "WB=17.88"}, "", "vaporin-calc: この組み合わせでは計算できません\n", 1},
      {{"DB=99", "RH=1e10"}, "", "vaporin-calc: 無効な浮動小数点演算が起きました。\n", 1},
      {{"DB=-273.15", "RH=50"}, "", "vaporin-calc: 乾球温度は −60～100 ℃ の範囲で入力してください\n", 1},
      {{"RH=0", "X=0.01", "--format", "csv"},
       "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
       "100.00,0.00,0.01000,30.42,35.36,1.0741,no-solution\n",
       "vaporin-calc: 警告: −60～100 ℃ の範囲に解がありません\n", 0},
      {{"--format", "csv", "DB=25", "WB=30"},
       "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
       "25.00,144.30,0.02937,23.87,30.00,0.8845,not-physical\n",
       "vaporin-calc: 警告: 物理的にあり得ない状態です：相対湿度が 100 % を超えています、"
       "湿球温度が乾球温度を超えています\n", 0},
      {{"DB=25"}, "", "vaporin-calc: 状態を NAME=VALUE でちょうど二つ指定してください（例: DB=25 RH=50）（--help を参照）\n", 2},
      {{"T=25", "RH=50"}, "", "vaporin-calc: 量 \"T\" はありません。DB, RH, X, H, WB, V, DP のいずれかを使ってください\n", 2},
      {{"--bogus", "DB=25", "RH=50"}, "", "vaporin-calc: 想定外の引数です: --bogus（--help を参照）\n", 2},
      {{"--threads", "0", "DB=25", "RH=50"}, "", "vaporin-calc: --threads: 値 0 は 1 から 4096 の範囲にありません（--help を参照）\n", 2},
      {{"--batch", "/nonexistent/in.csv"}, "", "vaporin-calc: /nonexistent/in.csv: 開けません: No such file or directory\n", 2},
      {{"--pressure", "30", "DB=25", "RH=50"}, "", "vaporin-calc: --pressure: 全圧は 400～1,100 hPa（40～110 kPa）の範囲にしてください（--help を参照）\n", 2},
      {{"--extra", "WB", "DB=25", "RH=50"}, "", "vaporin-calc: 追加の出力 \"WB\" はありません。DP, PV, MU, RHO, XG, all のいずれかを使ってください（--help を参照）\n", 2},
  };
  // clang-format on
  for (const CommandCase& c : cases) ExpectRuns(c, japanese);

  const struct {
    std::vector<std::string> env;
    bool japanese;
  } choices[] = {
      {{"LANG=ja_JP.UTF-8"}, true},
      {{"LANG=ja"}, true},
      {{"LC_MESSAGES=ja_JP.eucJP", "LANG=en_US.UTF-8"}, true},
      {{"LC_ALL=C", "LANG=ja_JP.UTF-8"}, false},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"}, true},
      {{"LANG=de_DE.UTF-8"}, false},
      {{}, false},
  };
  for (const auto& c : choices) {
    const BinaryRun run = RunCalc({"H=12.01", "WB=17.88"}, "", c.env);
    EXPECT_EQ(run.err, c.japanese ? "vaporin-calc: この組み合わせでは計算できません\n"
                                  : "vaporin-calc: this pair of quantities cannot be calculated\n")
        << (c.env.empty() ? "" : c.env.back());
  }
  // The help is Japanese throughout, its examples and option texts too.
  const BinaryRun help = RunCalc({"--help"}, "", japanese);
  EXPECT_NE(help.out.find("使い方: vaporin-calc [オプション]"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("終了状態: 0 完了"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("Options"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("Moist air"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("130・143・129"), std::string::npos) << help.out;
}

// Another total pressure or an altitude, the dew point as an entry, and the
// extra outputs after the six.
TEST(CalcBinary, PressureDewPointAndExtras) {
  const std::string range = "the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)";
  const std::string units = "use kPa, hPa, Pa, mmHg, inHg, psi or atm";
  // clang-format off
  const CommandCase cases[] = {
      {{"--pressure", "84.5kPa", "--extra", "all", "DB=25", "DP=15"},
       SixLines({"25.00", "53.82", "0.01280", "13.79", "18.11", "1.0336"}) +
           "DP  15.00 °C\nPV  1.704 kPa\nMU  52.86 %\nRHO 0.9798 kg/m3\nXG  12.80 g/kg'\n", "", 0},
      {{"--altitude", "1600", "--format", "json", "--extra", "xg,DP", "DB=25", "RH=50"},
       "{\"DB\":25.0,\"RH\":50.0,\"X\":0.01202,\"H\":13.31,\"WB\":17.42,\"V\":1.0444,"
       "\"XG\":12.02,\"DP\":13.86,\"H_unit\":\"kcal/kg\",\"XG_unit\":\"g/kg'\",\"DP_unit\":\"°C\","
       "\"status\":\"ok\"}\n", "", 0},
      {{"--altitude", "5250ft", "--format", "csv", "DB=25", "RH=50"},
       "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
       "25.00,50.00,0.01202,13.31,17.42,1.0445,ok\n", "", 0},
      // DP is any quantity's partner but X's.
      {{"RH=53.82", "dp=15", "--pressure", "845hPa"},
       SixLines({"25.00", "53.82", "0.01280", "13.79", "18.11", "1.0336"}), "", 0},
      {{"DP=15", "X=0.01"}, "", "vaporin-calc: the dew point and the absolute humidity both fix the humidity; this pair cannot be calculated\n", 1},
      {{"DP=15", "dp=3"}, "", "vaporin-calc: DP given twice\n", 2},
      // Usage errors of the new options.
      {{"--pressure", "30", "DB=25", "RH=50"}, "", "vaporin-calc: --pressure: " + range + " (see --help)\n", 2},
      {{"--pressure", "1100.01hPa", "DB=25", "RH=50"}, "", "vaporin-calc: --pressure: " + range + " (see --help)\n", 2},
      {{"--pressure", "1bar", "DB=25", "RH=50"}, "", "vaporin-calc: --pressure: unknown pressure unit \"bar\"; " + units + " (see --help)\n", 2},
      {{"--pressure", "kPa", "DB=25", "RH=50"}, "", "vaporin-calc: --pressure: \"kPa\" is not a number (see --help)\n", 2},
      {{"--altitude", "7200", "DB=25", "RH=50"}, "", "vaporin-calc: --altitude: the altitude must lie between -698 and 7,185 m (400 to 1,100 hPa) (see --help)\n", 2},
      {{"--altitude", "100yd", "DB=25", "RH=50"}, "", "vaporin-calc: --altitude: unknown altitude unit \"yd\"; use m or ft (see --help)\n", 2},
      {{"--altitude", "nan", "DB=25", "RH=50"}, "", "vaporin-calc: --altitude: \"nan\" is not a number (see --help)\n", 2},
      {{"--altitude", "10", "--pressure", "84", "DB=25", "RH=50"}, "", "vaporin-calc: --pressure excludes --altitude (see --help)\n", 2},
      {{"--extra", "DP,WB", "DB=25", "RH=50"}, "", "vaporin-calc: unknown extra \"WB\"; use DP, PV, MU, RHO, XG or all (see --help)\n", 2},
      {{"--extra", "DP,dp", "DB=25", "RH=50"}, "", "vaporin-calc: DP given twice in --extra (see --help)\n", 2},
  };
  // clang-format on
  for (const CommandCase& c : cases) ExpectRuns(c);
  // One standard atmosphere in every unit (a bare number being kPa) is the
  // calculator's own pressure, to the last digit.
  for (const char* p : {"101.325", "101.325kPa", " 1013.25 hPa", "101325Pa", "760mmHg", "1atm"}) {
    ExpectRuns({{"--digits", "full", "--pressure", p, "DB=25", "RH=50"},
                RunCalc({"--digits", "full", "DB=25", "RH=50"}).out, "", 0});
  }
}

TEST(CalcBinary, HelpShowsTheExamples) {
  const BinaryRun run = RunCalc({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* text : {"vaporin-calc DB=25 RH=50", "--batch logger.csv -o states.csv",
                           "--digits", "--locale", "--strict", "--delimiter", "Exit status"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

// The user's separator comes from the C library's locale; a German locale,
// compiled into the build tree, has the comma.
TEST(CalcBinary, LocaleSeparatorInAndOut) {
  const std::string dir = VAPORIN_TEST_LOCALES;
  if (std::system(("test -d " + dir + "/de_DE.UTF-8").c_str()) != 0) {
    GTEST_SKIP() << "no compiled de_DE.UTF-8 locale in " << dir;
  }
  const std::vector<std::string> env = {"LOCPATH=" + dir, "LC_ALL=de_DE.UTF-8"};
  const CommandCase cases[] = {
      {{"--locale", "DB=25,0", "RH=50"},
       SixLines({"25,00", "50,00", "0,00987", "12,01", "17,88", "0,8580"}),
       "",
       0},
      {{"--locale", "--format", "csv", "DB=25", "RH=50"},
       "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
       "\"25,00\",\"50,00\",\"0,00987\",\"12,01\",\"17,88\",\"0,8580\",ok\n",
       "",
       0},
      // JSON numbers keep their full stop.
      {{"--locale", "--format", "json", "DB=25,0", "RH=50"},
       "{\"DB\":25.0,\"RH\":50.0,\"X\":0.00987,\"H\":12.01,\"WB\":17.88,\"V\":0.858,"
       "\"H_unit\":\"kcal/kg\",\"status\":\"ok\"}\n",
       "",
       0},
      // Without --locale the full stop, whatever the locale.
      {{"DB=25.0", "RH=50"}, SixLines(kRoomAir), "", 0},
      {{"--locale", "DB=25.0", "RH=50"}, "", "vaporin-calc: DB: \"25.0\" is not a number\n", 2},
  };
  for (const CommandCase& c : cases) ExpectRuns(c, env);
}

// A locale that is not installed is named, and the full stop used.
TEST(CalcBinary, LocaleNotInstalledIsNamed) {
  const CommandCase missing = {
      {"--locale", "DB=25.0", "RH=50"},
      SixLines(kRoomAir),
      "vaporin-calc: warning: the locale of the environment is not installed; numbers are read "
      "and written with \".\"\n",
      0};
  ExpectRuns(missing, {"LC_ALL=xx_YY.UTF-8"});
}

}  // namespace
}  // namespace vaporin::cli::testing_support
