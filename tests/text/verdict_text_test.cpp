#include "text/verdict_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/pair_code.h"
#include "engine/quantity_table.h"
#include "engine/state_solver.h"
#include "engine/solved_state.h"
#include "engine/verdict.h"
#include "text/number_format.h"

namespace vaporin::text {
namespace {

MoistAirState Initialized() {
  MoistAirState s{};
  InitializeMoistAir(s);
  return s;
}

// The count of shown units the verdict compares is the number the shown
// text writes: one rule for both.
TEST(ShownUnits, CountsWhatTheShownTextWrites) {
  const auto units = [](const std::string& text) {
    std::string digits;
    for (char c : text)
      if (c != '.') digits += c;
    return std::stoll(digits);
  };
  const double cases[] = {100.005, 100.00500000000001, 100.004999, -0.000004, -0.000005,
                          0.00005, 0.00004999999999999, 2.5, -2.5, 0.0, -0.0,
                          12345.678915, 9.999995, 1e-320, 123456789.123456};
  for (double v : cases)
    for (int decimals : {2, 4, 5})
      EXPECT_EQ(ShownUnits(v, decimals), units(FormatFixed(v, decimals, "."))) << v << " " << decimals;
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-8, 8);
  for (int n = 0; n < 20000; ++n) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    for (int decimals : {2, 4, 5})
      ASSERT_EQ(ShownUnits(v, decimals), units(FormatFixed(v, decimals, "."))) << v;
  }
}

TEST(VerdictText, TheEnginesCodesInTheUsersWords) {
  const MoistAirState s = Initialized();
  EXPECT_EQ(RefusalText(), "この組み合わせでは計算できません");
  EXPECT_EQ(RefusalCaption(), "Vaporin メッセージ");
  EXPECT_EQ(NoSolutionText(s), "−60～100 ℃ の範囲に解がありません");
  EXPECT_EQ(RangeText(s), "乾球温度は −60～100 ℃ の範囲で入力してください");
  EXPECT_EQ(NotPhysicalText(kHumidityBelowZero), "絶対湿度が負です");
  EXPECT_EQ(NotPhysicalText(kRelativeHumidityBelowZero), "相対湿度が負です");
  // The range is the record's: another upper bound says so.
  MoistAirState lower = s;
  lower.TempMax = 85.5;
  EXPECT_EQ(NoSolutionText(lower), "−60～85.5 ℃ の範囲に解がありません");
  // A boiling point on the scan's grid is shown as the dry bulb is, not as
  // the double's shortest digits ("99.86500000000001").
  lower.TempMax = 99.86500000000001;
  lower.TempMin = -60.004;
  EXPECT_EQ(RangeText(lower, Language::kEnglish),
            "the dry-bulb temperature must lie within −60…99.87 °C");
}

// An entry outside its range is said as the entry it is: the dry bulb's
// range, or the dew point's from absolute zero to TempMax, in the run's
// language and unit system.
TEST(VerdictText, TheRangeOfTheEntryThatIsOutsideIt) {
  const MoistAirState s = Initialized();
  const Verdict dewPoint = SolveEntry(s, 10 * kDB + 6, 25, 101, nullptr, {}).verdict;
  const Verdict dryBulb = SolveEntry(s, kPairDbRh, 1000, 50, nullptr, {}).verdict;
  ASSERT_TRUE(dewPoint.DewPointOutOfRange());
  EXPECT_EQ(RangeText(s, dryBulb, Language::kJapanese), RangeText(s));
  EXPECT_EQ(RangeText(s, dewPoint, Language::kJapanese),
            "露点温度は −273.15 ℃ を超え 100 ℃ 以下で入力してください");
  EXPECT_EQ(RangeText(s, dewPoint, Language::kEnglish),
            "the dew point must lie above −273.15 °C and at or below 100 °C");
  EXPECT_EQ(RangeText(s, dewPoint, Language::kEnglish, UnitSystem::kIP),
            "the dew point must lie above −459.67 °F and at or below 212 °F");
  MoistAirState lower = s;
  lower.TempMax = 75.88;
  EXPECT_EQ(RangeText(lower, dewPoint, Language::kEnglish, UnitSystem::kSI),
            "the dew point must lie above −273.15 °C and at or below 75.88 °C");
}

TEST(VerdictText, NotesSayWhatIsPossibleOnTheFieldsConcerned) {
  struct Case {
    std::int32_t pair;
    double first, second;
    bool si;
    std::string separator;
    std::string warning;
    unsigned quantities;  // of the last note
  };
  const Case cases[] = {
      {4, 30, 5, false, ".",
       "二つの入力を満たす状態がありません：乾球温度 30.00 ℃ で湿球温度は 10.52 ℃ 以上です（入力 5.00 ℃）",
       1u << kWB},
      // H in the unit on show, numbers with the separator on show.
      {3, 30, 5, true, ",",
       "二つの入力を満たす状態がありません：乾球温度 30,00 ℃ で比エンタルピーは 30,14 kJ/kg 以上です（入力 20,93 kJ/kg）",
       1u << kH},
      {4, 10, 0, false, ".",
       "二つの入力を満たす状態がありません：この状態の湿球温度は 0.70 ℃ です（入力 0.00 ℃）", 1u << kWB},
      {4, 25, 30, false, ".",
       "物理的にあり得ない状態です：相対湿度が 100 % を超えています、湿球温度が乾球温度を超えています",
       (1u << kWB) | (1u << kDB)},
      {12, 0, 0.01, false, ".", "−60～100 ℃ の範囲に解がありません",
       (1u << kDB) | (1u << kH) | (1u << kWB) | (1u << kV)},
  };
  for (const Case& c : cases) {
    const SolvedState solved = SolveEntry(Initialized(), c.pair, c.first, c.second, nullptr, {});
    const MoistAirState& s = solved.record;
    const Verdict& v = solved.verdict;
    const TextStyle style{c.si, c.separator};
    EXPECT_EQ(VerdictWarning(s, v, style), c.warning) << c.pair;
    const auto notes = VerdictNotes(s, c.pair, v, style);
    ASSERT_FALSE(notes.empty()) << c.pair;
    EXPECT_EQ(notes.back().quantities, c.quantities) << c.pair;
  }
  // In IP every number is in its inch-pound unit and decimals: the wet bulb
  // shown as 10.52 degC (10.517) is 50.93 degF; 30.14 kJ/kg (7.199 kcal/kg) is 1.8 * 7.199 + 7.68 = 20.64
  // Btu/lb, the 5 kcal/kg entered 16.68 Btu/lb; the range -60 to 100 degC is
  // -76 to 212 degF.
  const struct {
    std::int32_t pair;
    double first, second;
    Language language;
    std::string warning;
  } inchPound[] = {
      {4, 30, 5, Language::kJapanese,
       "二つの入力を満たす状態がありません：乾球温度 86.00 ℉ で湿球温度は 50.93 ℉ 以上です（入力 41.00 ℉）"},
      {3, 30, 5, Language::kEnglish,
       "no state holds both entries: at DB 86.00 °F, H is at least 20.64 Btu/lb (entered 16.68 "
       "Btu/lb)"},
      {12, 0, 0.01, Language::kEnglish, "no solution within −76…212 °F"},
  };
  for (const auto& c : inchPound) {
    const SolvedState solved = SolveEntry(Initialized(), c.pair, c.first, c.second, nullptr, {});
    EXPECT_EQ(VerdictWarning(solved.record, solved.verdict, {false, ".", c.language, UnitSystem::kIP}),
              c.warning)
        << c.pair;
  }
  EXPECT_EQ(RangeText(Initialized(), Language::kJapanese, UnitSystem::kIP),
            "乾球温度は −76～212 ℉ の範囲で入力してください");

  // A clean verdict says nothing.
  const SolvedState solved = SolveEntry(Initialized(), 1, 25, 50, nullptr, {});
  const MoistAirState& s = solved.record;
  const Verdict& clean = solved.verdict;
  EXPECT_TRUE(VerdictNotes(s, 1, clean, {}).empty());
  EXPECT_EQ(VerdictWarning(s, clean, {}), "");
}

}  // namespace
}  // namespace vaporin::text
