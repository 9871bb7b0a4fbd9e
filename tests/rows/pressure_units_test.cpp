// A bare --pressure or --altitude number is in the run's unit system; a
// written unit holds in every system; a state's words mark the same engine
// state on every surface.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/enthalpy_units.h"
#include "engine/moist_air.h"
#include "engine/solved_state.h"
#include "engine/total_pressure.h"
#include "rows/named_states.h"
#include "rows/pressure_entry.h"
#include "rows/row_solver.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

using text::UnitSystem;

// The messages are compared word for word, so English is set before each test, whatever language
// an earlier one left behind.
class EnglishTest : public ::testing::Test {
 protected:
  void SetUp() override { text::SetMessageLanguage(text::Language::kEnglish); }
};

using PressureOptionTest = EnglishTest;

TEST_F(PressureOptionTest, ABareNumberIsInTheRunsSystem) {
  const struct {
    const char* pressure;
    const char* altitude;
    UnitSystem system;
    // The unit and kind the text should be read as; TotalPressureOf turns it into the mmHg that
    // the reading gives.
    PressureEntry expected;
  } kCases[] = {
      {"14.696", nullptr, UnitSystem::kIP, {14.696, PressureUnit::kPsi}},
      {"90", nullptr, UnitSystem::kConventional, {90, PressureUnit::kKPa}},
      {"90", nullptr, UnitSystem::kSI, {90, PressureUnit::kKPa}},
      // A written unit keeps its unit in every system.
      {"90kPa", nullptr, UnitSystem::kIP, {90, PressureUnit::kKPa}},
      {"29.5 inHg", nullptr, UnitSystem::kIP, {29.5, PressureUnit::kInHg}},
      {"13psi", nullptr, UnitSystem::kConventional, {13, PressureUnit::kPsi}},
      {nullptr, "5000", UnitSystem::kIP, AltitudeInFeet(5000)},
      {nullptr, "1500m", UnitSystem::kIP, {1500, PressureUnit::kKPa, true}},
      {nullptr, "1500", UnitSystem::kConventional, {1500, PressureUnit::kKPa, true}},
      {nullptr, "1500", UnitSystem::kSI, {1500, PressureUnit::kKPa, true}},
      {nullptr, "5000ft", UnitSystem::kConventional, AltitudeInFeet(5000)},
  };
  for (const auto& c : kCases) {
    // One of the two options is set in each case and the other stays empty. The null check is
    // needed because a std::string can't be made from a null pointer.
    std::optional<std::string> p, z;
    if (c.pressure) p = c.pressure;
    if (c.altitude) z = c.altitude;
    const PressureReading r = ReadPressureOption(p, z, ".", c.system);
    ASSERT_TRUE(r.mmHg) << (c.pressure ? c.pressure : c.altitude) << ": " << r.problem;
    // Compared exactly: the text has to take the same conversion as an entry built from the
    // number, so a bare 5000 under IP equals AltitudeInFeet(5000) to the last bit.
    EXPECT_EQ(*r.mmHg, TotalPressureOf(c.expected)) << (c.pressure ? c.pressure : c.altitude);
  }
}

// Out of range, the bounds in the unit typed under IP (rounded inwards, with
// the run's separator); the metric message elsewhere.
TEST_F(PressureOptionTest, TheRangeInTheUnitTyped) {
  // Rounding inwards keeps each bound acceptable when typed: 400 hPa is 5.80151 psi and is said as
  // 5.8016, 1,100 hPa is 15.95415 psi and is said as 15.9541. The system matters for a bare
  // number: 16 is psi under IP, but kPa in the conventional system, where the metric message
  // answers.
  const struct {
    const char* pressure;
    const char* altitude;
    UnitSystem system;
    const char* separator;
    const char* problem;
  } kCases[] = {
      {"16", nullptr, UnitSystem::kIP, ".",
       "the total pressure must lie between 5.8016 and 15.9541 psi (400 to 1,100 hPa)"},
      {"5,5", nullptr, UnitSystem::kIP, ",",
       "the total pressure must lie between 5,8016 and 15,9541 psi (400 to 1,100 hPa)"},
      {"10inHg", nullptr, UnitSystem::kIP, ".",
       "the total pressure must lie between 11.812 and 32.482 inHg (400 to 1,100 hPa)"},
      {"200kPa", nullptr, UnitSystem::kIP, ".",
       "the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)"},
      {"16", nullptr, UnitSystem::kConventional, ".",
       "the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)"},
      {nullptr, "30000", UnitSystem::kIP, ".",
       "the altitude must lie between -2,291 and 23,574 ft (400 to 1,100 hPa)"},
      {nullptr, "30000ft", UnitSystem::kIP, ",",
       "the altitude must lie between -2291 and 23574 ft (400 to 1,100 hPa)"},
      {nullptr, "9000m", UnitSystem::kIP, ".",
       "the altitude must lie between -698 and 7,185 m (400 to 1,100 hPa)"},
      {nullptr, "9000", UnitSystem::kConventional, ".",
       "the altitude must lie between -698 and 7,185 m (400 to 1,100 hPa)"},
  };
  for (const auto& c : kCases) {
    std::optional<std::string> p, z;
    if (c.pressure) p = c.pressure;
    if (c.altitude) z = c.altitude;
    const PressureReading r = ReadPressureOption(p, z, c.separator, c.system);
    // A refused reading has no value, so a caller can tell it from a good one without looking at
    // the text.
    EXPECT_FALSE(r.mmHg);
    EXPECT_EQ(r.problem, c.problem);
  }
  // Each bound said is accepted when typed.
  for (const char* bound : {"5.8016", "15.9541", "11.812inHg", "32.482inHg"})
    EXPECT_TRUE(ReadPressureText(bound, ".", UnitSystem::kIP).mmHg) << bound;
  // Typed without a unit, so they count as feet under IP, and without the grouping comma that the
  // message shows.
  for (const char* bound : {"-2291", "23574"})
    EXPECT_TRUE(ReadAltitudeText(bound, ".", UnitSystem::kIP).mmHg) << bound;
}

// Stricter than ==, which would take 0.0 and -0.0 as equal.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The chart marks a state from its words (EngineNamedStates, then the
// engine) as vaporin-calc solves its arguments (ReadNamedStates, then
// SolveRow): the same engine state, bit for bit, in every system.
TEST_F(EnglishTest, NamedStatesMarkTheStateTheCalculatorPrints) {
  const struct {
    std::vector<std::string> words;
    UnitSystem system;
  } kCases[] = {
      {{"DB=77", "RH=50"}, UnitSystem::kIP},
      {{"db=86.3", "X=0.0123"}, UnitSystem::kIP},
      {{"H=30.1", "DB=80"}, UnitSystem::kIP},
      {{"WB=65", "V=13.9"}, UnitSystem::kIP},
      {{"H=50.27", "DB=25"}, UnitSystem::kSI},
      {{"DB=25", "RH=50"}, UnitSystem::kConventional},
  };
  // The state is set up once and serves both paths for all cases, so neither may depend on what an
  // earlier case left in it.
  MoistAirState s{};
  InitializeMoistAir(s);
  for (const auto& c : kCases) {
    const EnteredPair engine = EngineNamedStates(s, c.words, ".", c.system);
    // EngineNamedStates has already converted the values, so the engine gets them as they are. No
    // pressure is named on either path, so both solve at the same default.
    const SolvedState marked = SolveEntry(s, engine.code, engine.first, engine.second, nullptr, {});
    const RowResult printed = SolveRow(s, ReadNamedStates(c.words, ".", false, c.system), c.system, {}, {});
    ASSERT_TRUE(marked.Solved()) << c.words[0];
    const MoistAirState& r = marked.record;
    // The record holds enthalpy in kcal/kg, but SolveRow gives kJ/kg in SI, so it is converted
    // with the record's own factor. Under IP the row's values are still in the engine's units and
    // are compared unconverted.
    const double h = c.system == UnitSystem::kSI ? KilojoulesFromKcal(r, r.H) : r.H;
    // In the order of the quantity indexes 0 to 5, which is also that of the row's values.
    const double six[6] = {r.DB, r.RH, r.X, h, r.WB, r.V};
    for (int q = 0; q < 6; ++q)
      EXPECT_TRUE(SameBits(six[q], printed.values[q])) << c.words[0] << " " << c.words[1] << " q" << q;
  }
  // Names ignore case, so this gives DB twice; it is refused instead of letting the later value
  // win.
  EXPECT_THROW(ReadNamedStates({"DB=77", "db=20"}, ".", false, UnitSystem::kIP), NamedStateError);
}

}  // namespace
}  // namespace vaporin::rows
