// vaporin-calc's unit systems through the real binary: inch-pound states
// against hand values and the inch-pound relations of the usual references,
// typed values and cells in the run's system, the batch's headers, and the
// loads of `mix` and `process` in IP.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/run_binary.h"
#include "tests/cli/scratch_dir.h"

namespace vaporin::cli::testing_support {
namespace {

using nlohmann::json;

json Json(const std::vector<std::string>& args) {
  const BinaryRun run = RunCalc(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(run.out);
}

std::string Number(double v) { return json(v).dump(); }

// Saturation pressure of water over liquid water [psia] at t [degF], the
// Hyland-Wexler form of the inch-pound handbook, used below freezing too:
// the calculator's RH is over water at every temperature.
double SaturationPsia(double t) {
  const double T = t + 459.67;  // degR
  return std::exp(-1.0440397e4 / T - 1.1294650e1 - 2.7022355e-2 * T + 1.2890360e-5 * T * T -
                  2.4780681e-9 * T * T * T + 6.5459673 * std::log(T));
}

constexpr double kStandardPsia = 14.695948775514218;  // 760 mmHg

// DB and RH in IP against the inch-pound relations (W = 0.621945 pw / (p -
// pw), h = 0.240 t + W (1061 + 0.444 t), v = 0.370486 (t + 459.67)(1 +
// 1.607858 W) / p). The documented differences of the two models: the
// calculator's saturation pressure lies 0.09 to 0.21 % below the handbook's
// form over -4 to 200 degF, so W does too; its enthalpy's vapour term is
// 1061.03 + 0.441 t, not 1061 + 0.444 t (a few thousandths of a Btu/lb at
// the same W); v agrees to a ten-thousandth of a ft3/lb at the same W.
// And by hand: the IP state is the conventional one at (t - 32) / 1.8 degC,
// W the same bits, h = 1.8 H + 7.68 Btu/lb.
TEST(UnitSystemsBinary, InchPoundStatesAgreeWithHandValuesAndTheInchPoundRelations) {
  const struct {
    double t, rh, celsius;
  } states[] = {
      {-4, 50, -20}, {14, 70, -10}, {32, 50, 0},   {50, 80, 10},  {68, 50, 20},
      {77, 50, 25},  {86, 40, 30},  {95, 60, 35},  {104, 20, 40}, {122, 10, 50},
      {167, 5, 75},  {200, 2, 93.333333333333329},
  };
  for (const auto& c : states) {
    SCOPED_TRACE(testing::Message() << c.t << " degF, " << c.rh << " %");
    const json ip = Json({"--units", "ip", "--format", "json", "--digits", "full", "--extra",
                          "all", "DB=" + Number(c.t), "RH=" + Number(c.rh)});
    const json si = Json({"--format", "json", "--digits", "full", "--extra", "all",
                          "DB=" + Number(c.celsius), "RH=" + Number(c.rh)});
    EXPECT_EQ(ip["DB"].get<double>(), c.t);
    EXPECT_EQ(ip["H_unit"], "Btu/lb");
    EXPECT_EQ(ip["V_unit"], "ft3/lb");
    const double w = ip["X"].get<double>();
    if (std::fmod(c.t, 1.0) == 0 && c.t != 200) {
      EXPECT_EQ(w, si["X"].get<double>());
    }
    EXPECT_NEAR(ip["H"].get<double>(), 1.8 * si["H"].get<double>() + 7.68, 1e-12);
    EXPECT_NEAR(ip["XG"].get<double>(), 7000 * w, 1e-10);

    const double pw = c.rh / 100 * SaturationPsia(c.t);
    const double handbookW = 0.621945 * pw / (kStandardPsia - pw);
    EXPECT_NEAR(w / handbookW - 1, -0.0015, 0.0007);
    EXPECT_NEAR(ip["PV"].get<double>() / pw - 1, -0.0015, 0.0007);
    EXPECT_NEAR(ip["H"].get<double>(), 0.240 * c.t + w * (1061 + 0.444 * c.t), 0.004);
    EXPECT_NEAR(ip["V"].get<double>(),
                0.370486 * (c.t + 459.67) * (1 + 1.607858 * w) / kStandardPsia, 1e-4);
  }
}

TEST(UnitSystemsBinary, InchPoundTextShowsEachQuantitysUnitAndDecimals) {
  // By hand from the conventional run (DP 13.8632 degC, PV 1.58317 kPa,
  // RHO 1.17697 kg/m3, XG 9.87176 g/kg'): 56.95 degF, 0.22962 psi,
  // 0.073476 lb/ft3, 69.10 gr/lb.
  const BinaryRun run = RunCalc({"--units", "ip", "DB=77", "RH=50", "--extra", "all"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "DB  77.00 °F\nRH  50.00 %\nX   0.00987 lb/lb\nH   29.29 Btu/lb\nWB  64.19 °F\n"
            "V   13.744 ft3/lb\nDP  56.95 °F\nPV  0.2296 psi\nMU  49.21 %\nRHO 0.07348 lb/ft3\n"
            "XG  69.10 gr/lb\n");
  // --si is --units si.
  EXPECT_EQ(RunCalc({"--units", "si", "DB=25", "RH=50"}).out, RunCalc({"--si", "DB=25", "RH=50"}).out);
  EXPECT_EQ(RunCalc({"--units", "conventional", "DB=25", "RH=50"}).out,
            RunCalc({"DB=25", "RH=50"}).out);
}

TEST(UnitSystemsBinary, UnknownOrDoubleSystemsAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--units", "imperial", "DB=25", "RH=50"},
       "vaporin-calc: --units: \"imperial\" is none of conventional, si, ip (see --help)\n"},
      {{"--units", "ip", "--si", "DB=25", "RH=50"},
       "vaporin-calc: --units excludes --si (see --help)\n"},
      {{"--units", "ip", "DB=1e400", "RH=50"},
       "vaporin-calc: DB: \"1e400\" is too large a number\n"},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// The range and the verdict's numbers in the run's system, rows and states alike.
TEST(UnitSystemsBinary, MessagesGiveTheirNumbersInTheRunsSystem) {
  const BinaryRun range = RunCalc({"--units", "ip", "DB=300", "RH=50"});
  EXPECT_EQ(range.status, 1);
  EXPECT_EQ(range.err, "vaporin-calc: the dry-bulb temperature must lie within −76…212 °F\n");
  const BinaryRun none = RunCalc({"--units", "ip", "H=400", "RH=10"});
  EXPECT_EQ(none.err, "vaporin-calc: warning: no solution within −76…212 °F\n");
  const BinaryRun mix = RunCalc({"mix", "DB=300", "RH=50", "--with", "DB=70", "RH=50",
                                 "--fraction", "0.5", "--units", "ip"});
  EXPECT_EQ(mix.err,
            "vaporin-calc mix: the first stream: the dry-bulb temperature must lie within "
            "−76…212 °F\n");
  const BinaryRun row = RunCalc({"--batch", "-", "--units", "ip"}, "DB,RH\n300,50\n");
  EXPECT_NE(row.out.find(",the dry-bulb temperature must lie within −76…212 °F\n"),
            std::string::npos)
      << row.out;
}

// Under IP a bare --pressure is psi and a bare --altitude feet, for the
// state and for mix alike; a written unit keeps its unit; out of range, the
// bounds are said in the unit typed.
TEST(UnitSystemsBinary, ABarePressureOrAltitudeIsInTheRunsSystem) {
  const std::vector<std::string> state = {"DB=77", "RH=50", "--format", "json", "--digits", "full"};
  const std::vector<std::string> mix = {"mix", "DB=95", "RH=60", "--with", "DB=78.8", "RH=50",
                                        "--fraction", "0.3", "--format", "json", "--digits", "full"};
  const struct {
    std::vector<std::string> bare, written;
  } cases[] = {
      {{"--pressure", "12.2"}, {"--pressure", "12.2psi"}},
      {{"--altitude", "5000"}, {"--altitude", "5000ft"}},
  };
  for (const std::vector<std::string>& command : {state, mix}) {
    for (const auto& c : cases) {
      std::vector<std::string> bare = command, written = command;
      bare.insert(bare.end(), {"--units", "ip"});
      written.insert(written.end(), {"--units", "ip"});
      bare.insert(bare.end(), c.bare.begin(), c.bare.end());
      written.insert(written.end(), c.written.begin(), c.written.end());
      const json a = Json(bare);
      EXPECT_EQ(a, Json(written)) << c.bare[1];
      EXPECT_NE(a["X"], Json(command)["X"]) << c.bare[1];  // not at the standard atmosphere
    }
  }
  // kPa stays kPa under IP, and a bare number stays kPa in SI.
  std::vector<std::string> kPa = state;
  kPa.insert(kPa.end(), {"--units", "ip", "--pressure", "90kPa"});
  const json si = Json({"DB=25", "RH=50", "--format", "json", "--digits", "full", "--units", "si",
                        "--pressure", "90"});
  EXPECT_EQ(Json(kPa)["X"], si["X"]);
  const BinaryRun high = RunCalc({"--units", "ip", "--pressure", "16", "DB=77", "RH=50"});
  EXPECT_EQ(high.status, 2);
  EXPECT_EQ(high.err,
            "vaporin-calc: --pressure: the total pressure must lie between 5.8016 and 15.9541 psi "
            "(400 to 1,100 hPa) (see --help)\n");
  const BinaryRun up = RunCalc({"mix", "DB=95", "RH=60", "--with", "DB=78.8", "RH=50", "--fraction",
                                "0.3", "--units", "ip", "--altitude", "30000"});
  EXPECT_EQ(up.status, 2);
  EXPECT_NE(up.err.find("--altitude: the altitude must lie between -2,291 and 23,574 ft"),
            std::string::npos)
      << up.err;
}

class UnitSystemsFiles : public ScratchDir {};

// A typed IP value, an IP cell without a unit and a cell under an IP header
// unit are one conversion from their text: the same bits.
TEST_F(UnitSystemsFiles, TypedValuesCellsAndHeaderUnitsAreOneConversion) {
  const json typed = Json({"--units", "ip", "--format", "json", "--digits", "full", "DB=77.3",
                           "H=29.17"});
  const std::string bare = Write("bare.csv", "DB,H\n77.3,29.17\n");
  const std::string headed = Write("headed.csv", "DB[°F],H[Btu/lb]\n77.3,29.17\n");
  const BinaryRun inIp = RunCalc({"--batch", bare, "--units", "ip", "--format", "jsonl",
                                  "--digits", "full"});
  const BinaryRun underHeader = RunCalc({"--batch", headed, "--units", "ip", "--format",
                                         "jsonl", "--digits", "full"});
  ASSERT_EQ(inIp.status, 0) << inIp.err;
  const json a = json::parse(inIp.out);
  const json b = json::parse(underHeader.out);
  for (const char* q : {"DB", "RH", "X", "H", "WB", "V"}) {
    EXPECT_EQ(a[q], typed[q]) << q;
    EXPECT_EQ(b[q], typed[q]) << q;
  }
  EXPECT_EQ(a["units"]["H"], "Btu/lb");
  // A header unit wins over the run's system: °C cells in an IP run.
  const std::string celsius = Write("celsius.csv", "DB[°C],RH\n25,50\n");
  EXPECT_EQ(RunCalc({"--batch", celsius, "--units", "ip"}).out,
            "DB[°C],RH,DB[°F],RH[%],X[lb/lb],H[Btu/lb],WB[°F],V[ft3/lb],status\n"
            "25,50,77.00,50.00,0.00987,29.29,64.19,13.744,ok\n");
}

// The output of an IP run read again: its result columns are no inputs, and
// the new ones take a suffix.
TEST_F(UnitSystemsFiles, AnInchPoundBatchOutputReadsAsInputAgain) {
  const std::string in = Write("in.csv", "DB,RH\n77,50\n");
  const BinaryRun first = RunCalc({"--batch", in, "--units", "ip", "--extra", "DP"});
  ASSERT_EQ(first.status, 0) << first.err;
  const BinaryRun again = RunCalc({"--batch", Write("again.csv", first.out), "--units", "ip",
                                   "--extra", "DP"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out,
            "DB,RH,DB[°F],RH[%],X[lb/lb],H[Btu/lb],WB[°F],V[ft3/lb],DP[°F],status,"
            "DB[°F]_2,RH[%]_2,X[lb/lb]_2,H[Btu/lb]_2,WB[°F]_2,V[ft3/lb]_2,DP[°F]_2,status_2\n"
            "77,50,77.00,50.00,0.00987,29.29,64.19,13.744,56.95,ok,"
            "77.00,50.00,0.00987,29.29,64.19,13.744,56.95,ok\n");
}

TEST(UnitSystemsBinary, MixInInchPoundIsTheConventionalMixConverted) {
  const json ip = Json({"mix", "DB=95", "RH=60", "--with", "DB=78.8", "RH=50", "--fraction",
                        "0.3", "--units", "ip", "--format", "json", "--digits", "full"});
  const json conventional = Json({"mix", "DB=35", "RH=60", "--with", "DB=26", "RH=50",
                                  "--fraction", "0.3", "--format", "json", "--digits", "full"});
  EXPECT_EQ(ip["X"], conventional["X"]);
  EXPECT_NEAR(ip["DB"].get<double>(), 1.8 * conventional["DB"].get<double>() + 32, 1e-12);
  EXPECT_NEAR(ip["H"].get<double>(), 1.8 * conventional["H"].get<double>() + 7.68, 1e-12);
  EXPECT_EQ(ip["H_unit"], "Btu/lb");
}

class UnitSystemsProcess : public ScratchDir {};

// The loads of a chain in IP: kW as Btu/h (3,412.14 Btu/h per kW, the IT
// Btu) and as tons (12,000 Btu/h), kg/h as lb/h; the states in IP.
TEST_F(UnitSystemsProcess, LoadsAreInBtuPerHourTonsAndPoundsPerHour) {
  const std::string chain = Write("chain.json", R"({
  "entering": {"DB": 35, "RH": 60},
  "flow": {"volume": 3000},
  "steps": [{"type": "coil", "ADP": 12, "bypass_factor": 0.1}]
})");
  const json kw = Json({"process", chain, "--format", "json", "--digits", "full"});
  const json ip = Json({"process", chain, "--units", "ip", "--format", "json", "--digits", "full"});
  const json& a = kw["totals"];
  const json& b = ip["totals"];
  const double btuPerHourPerKw = 3600.0 / 1.05505585262;
  EXPECT_NEAR(b["total_Btu_h"].get<double>(), a["total_kW"].get<double>() * btuPerHourPerKw,
              1e-9);
  EXPECT_NEAR(b["sensible_Btu_h"].get<double>(), a["sensible_kW"].get<double>() * btuPerHourPerKw,
              1e-9);
  EXPECT_NEAR(b["total_ton"].get<double>(), a["total_kW"].get<double>() * btuPerHourPerKw / 12000,
              1e-13);
  EXPECT_NEAR(b["flow_lb_h"].get<double>(), a["flow_kg_h"].get<double>() / 0.45359237, 1e-9);
  EXPECT_NEAR(b["water_lb_h"].get<double>(), a["water_kg_h"].get<double>() / 0.45359237, 1e-12);
  EXPECT_NEAR(ip["steps"][0]["ADP"].get<double>(), 12 * 1.8 + 32, 1e-12);
  EXPECT_EQ(ip["entering"]["DB"].get<double>(), 95.0);
  // The table's headers name the units; kcal/h belongs to the conventional run only.
  const BinaryRun table = RunCalc({"process", chain, "--units", "ip", "--format", "csv"});
  EXPECT_EQ(table.out.substr(0, table.out.find('\n')),
            "point,DB[°F],RH[%],X[lb/lb],H[Btu/lb],WB[°F],V[ft3/lb],flow[lb/h],"
            "sensible[Btu/h],latent[Btu/h],total[Btu/h],total[ton],SHR,water[lb/h],ADP[°F],BF,"
            "condensing");
  // Entering air typed in IP replaces the chain's: 95 degF is its 35 degC.
  const json typed = Json({"process", chain, "DB=95", "RH=60", "--units", "ip", "--format",
                           "json", "--digits", "full"});
  EXPECT_EQ(typed["totals"], b);
  // Each row of a batch: the states and loads in IP, cells in °F.
  const std::string hours = Write("hours.csv", "DB,RH\n95,60\n");
  const BinaryRun batch = RunCalc({"process", chain, "--batch", hours, "--units", "ip"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.out.substr(0, batch.out.find('\n')),
            "DB,RH,DB[°F],RH[%],X[lb/lb],H[Btu/lb],WB[°F],V[ft3/lb],step1_coil_total[Btu/h],"
            "flow[lb/h],sensible[Btu/h],latent[Btu/h],total[Btu/h],water[lb/h],condensing,status");
  const BinaryRun lines = RunCalc({"process", chain, "--batch", hours, "--units", "ip",
                                   "--format", "jsonl", "--digits", "full"});
  EXPECT_EQ(json::parse(lines.out)["total_Btu_h"], b["total_Btu_h"]);
  // The summary's energy: the hour's Btu/h per thousand, kBtu.
  char energy[64];
  std::snprintf(energy, sizeof energy, "step 1 (coil) %.1f kBtu",
                b["total_Btu_h"].get<double>() / 1000);
  EXPECT_NE(batch.err.find(energy), std::string::npos) << batch.err;
}

}  // namespace
}  // namespace vaporin::cli::testing_support
