#include "comfort/pmv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/moist_air.h"
#include "engine/state_solver.h"

namespace vaporin::comfort {
namespace {

// The vapour pressure [Pa] of air at `db` degC and `rh` % at 101.325 kPa, as
// the engine solves the state.
double VapourPressureAt(double db, double rh) {
  MoistAirState s{};
  InitializeMoistAir(s);
  SolveState(s, 1, db, rh);
  return VapourPressurePaOf(s, s.X);
}

// The validation table of ISO 7730:2005 (Annex D): the standard prints PMV
// to two decimals and PPD in whole percent. Its printed digits are not all
// those of its own equations: solved to convergence they differ from it by
// up to 0.009 (0.44 is 0.433, -0.16 is -0.169), so PMV is held to one unit
// of the last digit. The row 23.5/23.5 degC, 0.1 m/s, 40 %, 1.2 met, 1.0 clo
// is printed 0.50 and 10 %; its equations give 0.36 and 7.7 %, as every
// independent evaluation does, and it is held to those.
struct IsoCase {
  double ta, tr, var, rh, met, clo;
  double pmv;
  double ppd;
};
constexpr IsoCase kIsoTable[] = {
    {22.0, 22.0, 0.10, 60, 1.2, 0.5, -0.75, 17}, {27.0, 27.0, 0.10, 60, 1.2, 0.5, 0.77, 17},
    {27.0, 27.0, 0.30, 60, 1.2, 0.5, 0.44, 9},   {23.5, 25.5, 0.10, 60, 1.2, 0.5, -0.01, 5},
    {23.5, 25.5, 0.30, 60, 1.2, 0.5, -0.55, 11}, {19.0, 19.0, 0.10, 40, 1.2, 1.0, -0.60, 13},
    {23.5, 23.5, 0.10, 40, 1.2, 1.0, 0.36, 8},  {23.5, 23.5, 0.30, 40, 1.2, 1.0, 0.12, 5},
    {23.0, 21.0, 0.10, 40, 1.2, 1.0, 0.05, 5},   {23.0, 21.0, 0.30, 40, 1.2, 1.0, -0.16, 6},
    {22.0, 22.0, 0.10, 60, 1.6, 0.5, 0.05, 5},   {27.0, 27.0, 0.10, 60, 1.6, 0.5, 1.17, 34},
    {27.0, 27.0, 0.30, 60, 1.6, 0.5, 0.95, 24},
};

TEST(Pmv, AgreesWithTheValidationTableToItsPrintedDigits) {
  for (const IsoCase& c : kIsoTable) {
    SCOPED_TRACE(testing::Message() << c.ta << " " << c.tr << " " << c.var << " " << c.rh << " "
                                    << c.met << " " << c.clo);
    const PmvResult r = PmvPpd({.airTemperature = c.ta,
                                .radiantTemperature = c.tr,
                                .airSpeed = c.var,
                                .vapourPressure = VapourPressureAt(c.ta, c.rh),
                                .met = c.met,
                                .clo = c.clo});
    EXPECT_NEAR(r.pmv, c.pmv, 0.01);
    EXPECT_NEAR(r.ppd, c.ppd, 0.5);
    EXPECT_TRUE(r.WithinStandard());
  }
}

TEST(Pmv, TheClothingSurfaceBalancesTheHeatThroughTheClothing) {
  // Naked (no insulation) the clothing surface is the skin.
  const PmvResult naked = PmvPpd({.airTemperature = 28, .radiantTemperature = 28, .airSpeed = 0.1,
                                  .vapourPressure = 1500, .met = 1.0, .clo = 0});
  EXPECT_NEAR(naked.clothingSurface, 35.7 - 0.028 * 58.15, 1e-8);
  // Clothed, it lies between the room and the skin.
  const PmvResult clothed = PmvPpd({.airTemperature = 20, .radiantTemperature = 20, .airSpeed = 0.1,
                                    .vapourPressure = 1200, .met = 1.2, .clo = 1.0});
  EXPECT_GT(clothed.clothingSurface, 20.0);
  EXPECT_LT(clothed.clothingSurface, 35.7 - 0.028 * 1.2 * 58.15);
}

TEST(Pmv, PpdIsFivePercentAtNeutralAndSymmetric) {
  EXPECT_DOUBLE_EQ(PpdOf(0.0), 5.0);
  for (double pmv : {0.5, 1.0, 2.0, 3.0}) EXPECT_DOUBLE_EQ(PpdOf(pmv), PpdOf(-pmv)) << pmv;
  EXPECT_NEAR(PpdOf(0.5), 10.2, 0.05);  // the 10 % of the +-0.5 comfort band
  EXPECT_NEAR(PpdOf(3.0), 99.1, 0.05);
}

TEST(Pmv, InputsOutsideTheStandardComputeAndAreMarked) {
  const struct {
    PmvInputs in;
    unsigned outside;
  } cases[] = {
      {{.airTemperature = 31, .radiantTemperature = 31, .airSpeed = 0.1, .vapourPressure = 1500,
        .met = 1.2, .clo = 0.5},
       kAirTempOutside},
      {{.airTemperature = 25, .radiantTemperature = 25, .airSpeed = 1.5, .vapourPressure = 1500,
        .met = 1.2, .clo = 0.5},
       kAirSpeedOutside},
      {{.airTemperature = 25, .radiantTemperature = 25, .airSpeed = 0.1, .vapourPressure = 1500,
        .met = 0.7, .clo = 2.5},
       kMetOutside | kCloOutside},
      {{.airTemperature = 25, .radiantTemperature = 45, .airSpeed = 0.1, .vapourPressure = 3000,
        .met = 1.2, .clo = 0.5},
       kRadiantTempOutside | kVapourOutside | kPmvOutside},
  };
  for (const auto& c : cases) {
    const PmvResult r = PmvPpd(c.in);
    EXPECT_TRUE(std::isfinite(r.pmv));
    EXPECT_EQ(r.outsideStandard, c.outside) << r.pmv;
  }
}

TEST(Pmv, InputsWhereTheModelIsUndefinedAreRefusedByName) {
  const PmvInputs ok{.airTemperature = 25, .radiantTemperature = 25, .airSpeed = 0.1,
                     .vapourPressure = 1500, .met = 1.2, .clo = 0.5};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    PmvInputs in;
    const char* message;
  } cases[] = {
      {[&] { PmvInputs p = ok; p.met = 0; return p; }(), "the metabolic rate must be above 0 met"},
      {[&] { PmvInputs p = ok; p.clo = -0.1; return p; }(), "the clothing insulation must be 0 clo or more"},
      {[&] { PmvInputs p = ok; p.airSpeed = -1; return p; }(), "the air speed must be 0 m/s or more"},
      {[&] { PmvInputs p = ok; p.vapourPressure = nan; return p; }(), "the vapour pressure must be 0 Pa or more"},
      {[&] { PmvInputs p = ok; p.work = 1.2; return p; }(),
       "the external work must lie from 0 met to below the metabolic rate"},
      {[&] { PmvInputs p = ok; p.radiantTemperature = -300; return p; }(),
       "the mean radiant temperature must be a temperature above absolute zero"},
  };
  for (const auto& c : cases) {
    try {
      PmvPpd(c.in);
      ADD_FAILURE() << "no refusal: " << c.message;
    } catch (const PmvUndefined& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace vaporin::comfort
