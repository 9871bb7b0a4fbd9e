#include "comfort/pmv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/moist_air.h"
#include "engine/state_solver.h"
#include "tests/comfort/iso7730_table.h"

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

TEST(Pmv, AgreesWithTheValidationTableToItsPrintedDigits) {
  for (const testing_support::IsoCase& c : testing_support::kIsoTable) {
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
