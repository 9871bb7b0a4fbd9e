// Which scans have a computed stop test that is monotone along the grid, and
// in which direction: the proofs behind the bisection of monotone_scan.h.
// Internal to the engine.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/detail/monotone_scan.h"
#include "engine/moist_air.h"
#include "engine/pair_code.h"

namespace vaporin::detail {

// The course of the pair's stop test for the entries in `s` (the two entered
// members already written), or nothing where no proof holds. Only for a
// record with the calculator's constants (HasCalculatorConstants), at any
// supported total pressure: the proofs use of the pressure only that it is
// positive and that the saturation pressure stays below it on the grid
// (TempMax is chosen so).
//
// Common ground. Every rounding (to extended or to double) is monotone, so a
// sum, a product with a factor of fixed sign, or a quotient of operands of
// fixed sign, rounded, keeps the order of exactly computed ones: each
// operation below is monotone in the value that moves, and a chain of
// monotone operations is monotone. Trial values never decrease along the
// grid (TrialValue). In every proved scan below the only operations that
// can fault do not depend on the trial value, so a fault shows at trial 0,
// which runs checked; past it, no trial faults.
inline std::optional<TestCourse> MonotoneCourse(std::int32_t pair, const MoistAirState& s) {
  const auto course = [](bool rising) {
    return rising ? TestCourse::kRising : TestCourse::kFalling;
  };
  switch (pair) {
    case kPairDbH: {
      // EnthalpyOf(DB, X) >= H over X >= 0: ((a X) + b), a = CpVapour DB +
      // LatentHeat and b = CpAir DB fixed. For a > 0 the enthalpy never
      // decreases in X (rising test), for a <= 0 it never increases
      // (falling). Past trial 0 (X = 0, where an infinite DB makes inf * 0)
      // DB is finite, so every operand is finite and nothing faults.
      const Extended a = Extended(s.CpVapour) * s.DB + s.LatentHeat;
      return course(a > 0.0L);
    }
    case kPairDbV: {
      // TemperatureFromVolume(V, X) <= DB: N / D - KelvinOffset with N =
      // (V Pressure) 10000 fixed and D = (GasConstVapour X + GasConstAir)
      // TechAtmMmHg, positive and never decreasing for X >= 0. For N > 0 the
      // temperature never increases (rising test), for N <= 0 it never
      // decreases (falling). D is finite and above 21,000, so N / D cannot
      // fault; a NaN entry throws at trial 0.
      const Extended n = (Extended(s.V) * s.Pressure) * 10000.0L;
      return course(n > 0.0L);
    }
    case kPairRhX: {
      // RelativeHumidityOf(DB, X) <= RH: (c / ps(DB)) / m with c = (Pressure
      // X) 100 and m = MolarMassWater / MolarMassAir + X fixed. The computed
      // SaturationPressure rises strictly along the whole dry-bulb grid (by
      // at least 1.8e-4 of itself per step, against a rounding error near
      // 1e-14 of itself; the test SaturationPressureRisesAlongTheGrid checks
      // all 32,000 trials to 100 degC, the grid of every pressure ending at
      // or below) and lies between 0.008 and 760 mmHg. So the
      // quotient never increases when c and m have the same sign (rising
      // test) and never decreases otherwise (falling). m = 0 divides by zero
      // and an infinite X makes inf / inf, both at trial 0.
      const Extended c = (Extended(s.Pressure) * s.X) * 100.0L;
      const Extended m = Extended(s.MolarMassWater) / s.MolarMassAir + s.X;
      return course((c > 0.0L && m > 0.0L) || (c < 0.0L && m < 0.0L));
    }
    case kPairRhH:
    case kPairRhV:
      // X(DB) = HumidityFromRelative(DB, RH) for 0 <= RH <= 100: the vapour
      // pressure pv = (ps RH) 0.01 never decreases along the grid (ps rises,
      // see pair 12) and stays at or below the saturation pressure at
      // TempMax, which lies below Pressure (at 760 mmHg 759.8): so
      // ((Mw pv) / Ma) / (Pressure - pv) is a non-negative quotient of a
      // numerator that never decreases by a positive denominator that never
      // increases, and X(DB) >= 0 never decreases. Pair 13: EnthalpyOf =
      // ((CpVapour DB + LatentHeat) X) + CpAir DB, with CpVapour DB +
      // LatentHeat > 570 rising in DB: a product of two non-negative rising
      // factors plus a rising term, so the test >= H is rising. Pair 15:
      // SpecificVolumeOf = F(X) (KelvinOffset + DB), F positive and rising
      // in X, KelvinOffset + DB > 213 rising: rising. Nothing faults (P - pv
      // > 0, every operand finite); RH outside [0, 100] or NaN is not proved.
      if (!(s.RH >= 0.0 && s.RH <= 100.0)) return std::nullopt;
      return TestCourse::kRising;
    case kPairXV: {
      // SpecificVolumeOf(DB, X) >= V: F (KelvinOffset + DB), F =
      // (((GasConstVapour X + GasConstAir) / Pressure) TechAtmMmHg) 1e-4
      // fixed and KelvinOffset + DB > 213 rising: rising for F > 0, falling
      // for F <= 0. No division by a trial value; a NaN X throws at trial 0.
      const Extended f =
          (((Extended(s.GasConstVapour) * s.X + s.GasConstAir) / s.Pressure) * s.TechAtmMmHg) *
          0.0001L;
      return course(f > 0.0L);
    }
    case kPairHV: {
      // SpecificVolumeOf(DB, X) >= V with X = HumidityFromEnthalpy(H, DB) =
      // (H - a DB) / (b DB + L) (a = CpAir, b = CpVapour, L = LatentHeat):
      // X falls as DB rises while KelvinOffset + DB rises, so no chain of
      // monotone roundings gives the course; the exact volume rises by far
      // more per step than the roundings can take back. With c =
      // TechAtmMmHg / (Pressure 1e4) > 0 and D = b DB + L in [571, 642] on
      // the grid, v(DB) = c (Ra + Rv X(DB)) (K + DB) has
      //   v' / c = Ra + Rv N / D^2,  N = H (L - b K) - a b DB^2 - 2 a L DB - a L K
      // (Ra, Rv: GasConstAir, GasConstVapour; K: KelvinOffset), where L - b K
      // = 477.04 and the rest of N is at least -68,908 for DB in [-60, 100].
      // For H >= -100 kcal/kg: N >= -116,612, so v' / c >= 29.27 - 47.06
      // 116,612 / 571^2 = 12.4, and for H >= 1000 v' / c >= 0.0545 H; a step
      // of 0.005 degC raises v by at least 0.062 c, and by 2.7e-4 c H for
      // large H. The computed v carries the rounding of X to double (a
      // relative 2^-53 of X, and 2^-63 of |H| + 24 from H - a DB), scaled
      // by c Rv (K + DB) <= 17,561 c, and six extended roundings: at most
      // about 3.4e-15 c (|H| + 24) in all, ten orders of magnitude below the
      // rise. So the computed volume rises strictly along the grid: a
      // rising test. Nothing faults for a finite H (D > 0, X below 2^1024 /
      // 571); a NaN or infinite entry, or H below -100, is not proved.
      if (!(std::isfinite(s.H) && s.H >= -100.0)) return std::nullopt;
      return TestCourse::kRising;
    }
    default:
      // The wet-bulb pairs: see wet_bulb_skip.h.
      return std::nullopt;
  }
}

}  // namespace vaporin::detail
