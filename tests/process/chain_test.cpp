// Chains of steps and the chain file: the example of the README run end to
// end, totals that are the sums of the steps, and every file mistake named.
#include <string>

#include <gtest/gtest.h>

#include "process/chain.h"
#include "process/chain_file.h"

namespace vaporin::process {
namespace {

constexpr const char* kExample = R"({
  "H_unit": "kcal/kg",
  "entering": {"DB": 35, "RH": 60},
  "flow": {"volume": 3000},
  "steps": [
    {"type": "mix", "with": {"DB": 26, "RH": 50}, "volume_fraction": 0.3},
    {"type": "coil", "ADP": 12, "bypass_factor": 0.1},
    {"type": "sensible", "DB": 18}
  ]
})";

class Chains : public ::testing::Test {
 protected:
  Chains() { InitializeMoistAir(c.initialized); }
  ChainOutcome Run(const Chain& chain) {
    const PreparedChain prepared = Prepare(c, chain);
    const OtherStream& e = *chain.entering;
    return RunChain(c, prepared,
                    SolvePoint(c.initialized, e.pairCode, e.first, e.second, c.control, "entering"));
  }
  StepContext c;
};

TEST_F(Chains, OutdoorAndReturnAirMixedCooledAndReheated) {
  const ChainOutcome out = Run(ReadChain(kExample, c.initialized));
  ASSERT_EQ(out.steps.size(), 3u);
  // 3000 m3/h of outdoor air at 0.90301 m3/kg is 3322.2 kg/h; as 30 % of the
  // volume it is 29.03 % of the dry-air mass: 11,445 kg/h mixed.
  EXPECT_NEAR(out.enteringFlow, 3322.2, 0.05);
  EXPECT_NEAR(out.steps[0].figures.massFlow, 11445, 1);
  EXPECT_NEAR(out.steps[0].leaving.state.DB, 28.65, 0.005);
  EXPECT_EQ(out.steps[0].figures.total, 0);
  EXPECT_TRUE(out.steps[1].condenses);
  EXPECT_NEAR(out.steps[1].leaving.state.DB, 13.68, 0.005);
  EXPECT_EQ(out.steps[2].leaving.state.DB, 18);
  EXPECT_EQ(out.steps[2].leaving.state.X, out.steps[1].leaving.state.X);
  // Every step after the mixing works on the mixed flow.
  EXPECT_EQ(out.steps[2].figures.massFlow, out.steps[0].figures.massFlow);
  // Totals: the sums of the steps; the chain's total is also m (H3 - Hmix).
  double total = 0, water = 0;
  for (const StepOutcome& s : out.steps) total += s.figures.total, water += s.figures.water;
  EXPECT_EQ(out.totals.total, total);
  EXPECT_EQ(out.totals.water, water);
  const double m = out.steps[0].figures.massFlow;
  EXPECT_NEAR(out.totals.total,
              m / 3600 * (out.steps[2].leaving.state.H - out.steps[0].leaving.state.H) * 4.1868,
              1e-9);
}

TEST_F(Chains, FileRoundTripsAndReadsKilojoules) {
  const Chain chain = ReadChain(kExample, c.initialized);
  const Chain again = ReadChain(WriteChain(chain), c.initialized);
  EXPECT_EQ(WriteChain(again), WriteChain(chain));
  // H in kJ/kg is converted to kcal/kg with the record's factor.
  const Chain si = ReadChain(
      R"({"H_unit": "kJ/kg", "entering": {"H": 41.868, "DB": 20}, "flow": {"mass": 1},
          "steps": [{"type": "evaporative", "efficiency": 0.5}]})",
      c.initialized);
  EXPECT_EQ(si.entering->pairCode, 3);
  EXPECT_NEAR(si.entering->second, 10, 1e-12);
}

TEST_F(Chains, StepErrorsNameTheStep) {
  Chain chain = ReadChain(kExample, c.initialized);
  chain.steps[1].apparatusDewPoint = 20;
  try {
    Run(chain);
    ADD_FAILURE() << "no error";
  } catch (const ProcessError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("step 2 (coil): cooling coil: the apparatus dew point", 0),
              0u)
        << e.what();
  }
  chain = ReadChain(kExample, c.initialized);
  chain.steps[0].volumeFraction.reset();
  chain.steps[0].fraction = 0;
  EXPECT_THROW(Run(chain), ProcessError);
  // A flow the chain file would refuse is refused when run, too.
  chain.flow = {Flow::Kind::kVolume, 2e7};
  try {
    Run(chain);
    ADD_FAILURE() << "no error";
  } catch (const ProcessError& e) {
    EXPECT_STREQ(e.what(),
                 "the entering flow 20000000.0 m3/h lies outside 0.1 … 10,000,000 m3/h");
  }
  chain.flow = {Flow::Kind::kVolume, 3000};
  // A share next to 0 would mix in a flow past any plant's.
  chain.steps[0].fraction = 1e-9;
  try {
    Run(chain);
    ADD_FAILURE() << "no error";
  } catch (const ProcessError& e) {
    EXPECT_STREQ(e.what(),
                 "step 1 (mix): mixing: the fraction 0.000 gives the second stream a flow of "
                 "3322217537368.9 kg/h, outside 0.1 … 10,000,000 kg/h");
  }
}

TEST_F(Chains, FileMistakesAreNamed) {
  const std::string base = R"("flow": {"mass": 1000}, "steps": )";
  const struct {
    std::string json;
    const char* message;
  } cases[] = {
      {"[1, 2]", "the chain must be a JSON object"},
      {"{\"steps\": []", "not valid JSON: "},
      {R"({"flow": {"mass": 1e400}, "steps": []})", "not valid JSON: number overflow"},
      {R"({"steps": []})", "\"flow\" is missing: the entering stream's flow"},
      {R"({"flow": {"mass": -5}, "steps": []})",
       "\"flow\": \"mass\" -5.0 kg/h lies outside 0.1 … 10,000,000 kg/h"},
      // A flow divided by that would leave the double range, a power past any
      // plant's, a share of 0 or past 1: each named with its range.
      {R"({"flow": {"mass": 1e-300}, "steps": []})",
       "\"flow\": \"mass\" 0.0 kg/h lies outside 0.1 … 10,000,000 kg/h"},
      {R"({"flow": {"volume": 2e7}, "steps": []})",
       "\"flow\": \"volume\" 20000000.0 m3/h lies outside 0.1 … 10,000,000 m3/h"},
      {"{" + base + R"([{"type": "sensible", "power_kW": 1e300}]})",
       "steps[0] (sensible): \"power_kW\" 1E300 kW lies outside −100,000 … 100,000 kW"},
      {"{" + base + R"([{"type": "mix", "with": {"DB": 26, "RH": 50}, "fraction": 0}]})",
       "steps[0] (mix): \"fraction\" 0.000 lies outside 0 < f ≤ 1"},
      {"{" + base + R"([{"type": "mix", "with": {"DB": 26, "RH": 50}, "volume_fraction": 1.5}]})",
       "steps[0] (mix): \"volume_fraction\" 1.500 lies outside 0 < f ≤ 1"},
      {"{" + base + R"([{"type": "coil", "ADP": 12, "bypass_factor": 1.2}]})",
       "steps[0] (coil): \"bypass_factor\" 1.200 lies outside 0 … 1"},
      {"{" + base + R"([{"type": "steam", "X": 0.01, "steam_temperature": -300}]})",
       "steps[0] (steam): \"steam_temperature\" -300.00 °C lies outside 0 … 200 °C"},
      {"{" + base + R"([{"type": "evaporative", "efficiency": -0.5}]})",
       "steps[0] (evaporative): \"efficiency\" -0.500 lies outside 0 … 1"},
      {"{" + base +
           R"([{"type": "recovery", "with": {"DB": 26, "RH": 50}, "sensible_effectiveness": 0.7,)"
           R"( "latent_effectiveness": 2}]})",
       "steps[0] (recovery): \"latent_effectiveness\" 2.000 lies outside 0 … 1"},
      // A doubled key would keep only its last value.
      {R"({"entering": {"DB": 35, "DB": 20, "RH": 60}, "flow": {"mass": 1}, "steps": []})",
       "the key \"DB\" is given twice in entering"},
      {R"({"flow": {"mass": 1}, "steps": [], "flow": {"mass": 2}})",
       "the key \"flow\" is given twice"},
      {"{" + base +
           R"([{"type": "sensible", "DB": 20}, {"type": "mix", "fraction": 0.5,)"
           R"( "with": {"DB": 26, "RH": 50, "RH": 40}}]})",
       "the key \"RH\" is given twice in steps[1].with"},
      // Files saved in another encoding than UTF-8.
      {std::string("\xFF\xFE{\0}\0", 6), "the file is UTF-16: save it as UTF-8"},
      {std::string("{\0}\0", 4), "the file is UTF-16: save it as UTF-8"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}",
       "the file begins with its byte-order mark (EF BB BF) twice: save it as UTF-8 with one "
       "mark or none"},
      {R"({"flow": {"litres": 5}, "steps": []})",
       "\"flow\": a flow must be {\"mass\": kg/h of dry air} or {\"volume\": m3/h}"},
      {R"({"H_unit": "BTU", "flow": {"mass": 1}, "steps": []})",
       "\"H_unit\" must be \"kcal/kg\" or \"kJ/kg\""},
      {R"({"flow": {"mass": 1}, "step": []})",
       "unknown key \"step\"; expected \"H_unit\", \"entering\", \"flow\", \"steps\""},
      {"{" + base + R"([{"type": "fan"}]})",
       "steps[0]: unknown type \"fan\"; use mix, sensible, coil, steam, evaporative or recovery"},
      {"{" + base + R"([{"type": "coil", "ADP": 12}]})",
       "steps[0] (coil): \"bypass_factor\" is missing"},
      {"{" + base + R"([{"type": "coil", "ADP": "12", "bypass_factor": 0.1}]})",
       "steps[0] (coil): \"ADP\" must be a number"},
      {"{" + base + R"([{"type": "sensible", "DB": 20, "power_kW": 3}]})",
       "steps[0] (sensible): give only one of \"DB\" or \"power_kW\""},
      {"{" + base + R"([{"type": "steam"}]})", "steps[0] (steam): give one of \"X\" or \"RH\""},
      {"{" + base + R"([{"type": "mix", "with": {"DB": 26}, "fraction": 0.3}]})",
       "steps[0] (mix) \"with\": a state must be an object of two of DB, RH, X, H, WB, V"},
      {"{" + base + R"([{"type": "mix", "with": {"DB": 26, "db": 3}, "fraction": 0.3}]})",
       "steps[0] (mix) \"with\": DB given twice"},
      {"{" + base + R"([{"type": "mix", "with": {"DB": 26, "T": 3}, "fraction": 0.3}]})",
       "steps[0] (mix) \"with\": unknown quantity \"T\"; use DB, RH, X, H, WB or V"},
      {"{" + base + R"([{"type": "evaporative", "efficiency": 0.9, "pump": 1}]})",
       "steps[0] (evaporative): unknown key \"pump\"; expected \"efficiency\", \"type\""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.json);
    try {
      ReadChain(k.json, c.initialized);
      ADD_FAILURE() << "no error";
    } catch (const ChainFileError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(k.message).size()), k.message);
    }
  }
}

}  // namespace
}  // namespace vaporin::process
