#include "process/steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/arithmetic_error.h"
#include "engine/dew_point.h"
#include "engine/pair_code.h"
#include "process/setting_ranges.h"
#include "text/error_text.h"
#include "text/message_catalog.h"

namespace vaporin::process {
namespace {

// Bisection steps: each halves the interval, so 200 reach the spacing of
// adjacent doubles from any starting width the steps use.
constexpr int kBisectionSteps = 200;

// A temperature [degC] of a message, in the run's units.
std::string Degrees(const StepContext& c, double t) {
  return QuantityText(c.initialized, t, kDB, c.units);
}

using text::Fill;
using text::Tr;

void RequireFinite(double value, std::string_view what) {
  if (!std::isfinite(value)) throw ProcessError(Fill(Tr("{1} is not a finite number"), {what}));
}

void RequireWithin(const SettingRange& range, double value, std::string_view what,
                   text::UnitSystem units) {
  if (!Holds(range, value)) throw ProcessError(OutsideText(range, what, value, units));
}

// A flow not negative; one that is divided by (`zeroAllowed` false) at
// least the least flow of a setting, so that no quotient leaves the double
// range. A flow of mixed streams may be larger than any one setting.
void RequireFlow(double flow, std::string_view what, bool zeroAllowed, text::UnitSystem units) {
  RequireFinite(flow, what);
  const std::string shown = SettingText(kMassFlowRange, flow, units);
  if (flow < 0) throw ProcessError(Fill(Tr("{1} {2} is negative"), {what, shown}));
  if (flow == 0 && !zeroAllowed) throw ProcessError(Fill(Tr("{1} is 0: no air flows"), {what}));
  if (!zeroAllowed && flow < kMassFlowRange.min) {
    throw ProcessError(
        Fill(Tr("{1} {2} lies below {3}, the least flow a step takes"),
             {what, shown, SettingText(kMassFlowRange, kMassFlowRange.min, units)}));
  }
}

// An engine relation whose fault becomes the step's error.
template <class F>
Extended Relation(std::string_view what, F f) {
  try {
    return f();
  } catch (const ArithmeticError& e) {
    throw ProcessError(std::string(what) + ": " + std::string(Tr(text::ErrorText(e.what()))));
  }
}

// Relative humidity [%] of the air with humidity X and enthalpy H, as the
// pair X with H gives it: the dry bulb rounded to double first.
Extended RelativeHumidityAt(const MoistAirState& s, double X, double H) {
  const double t = static_cast<double>(TemperatureFromEnthalpy(s, H, X));
  return RelativeHumidityOf(s, t, X);
}

}  // namespace

AirPoint Mix(const StepContext& c, const AirPoint& a, double massA, const AirPoint& b,
             double massB) {
  RequireFlow(massA, Tr("mixing: the first stream's flow"), true, c.units);
  RequireFlow(massB, Tr("mixing: the second stream's flow"), true, c.units);
  const Extended m = Extended(massA) + massB;
  if (m == 0) throw ProcessError(std::string(Tr("mixing: both flows are 0")));
  const Extended X = (Extended(massA) * a.state.X + Extended(massB) * b.state.X) / m;
  const Extended H = (Extended(massA) * a.state.H + Extended(massB) * b.state.H) / m;
  try {
    return SolvePoint(c.initialized, kPairXH, static_cast<double>(X), static_cast<double>(H),
                      c.control, Tr("the mixed air"), c.units);
  } catch (const ProcessError& e) {
    // Mixing two saturated or nearly saturated streams can give fog.
    throw ProcessError(Fill(Tr("{1}; these streams mix into fog"), {e.what()}));
  }
}

double MassFlowOfVolume(const AirPoint& point, double volumeFlow) {
  RequireFlow(volumeFlow, Tr("the volume flow"), true, text::UnitSystem::kConventional);
  return static_cast<double>(Extended(volumeFlow) / point.state.V);
}

double MassFractionOfVolumeFraction(const AirPoint& a, const AirPoint& b, double volumeFraction) {
  RequireWithin(kFractionRange, volumeFraction, Tr("mixing: the volume fraction"), text::UnitSystem::kConventional);
  const Extended ma = Extended(volumeFraction) / a.state.V;
  const Extended mb = (1.0L - volumeFraction) / b.state.V;
  return static_cast<double>(ma / (ma + mb));
}

AirPoint HeatToDryBulb(const StepContext& c, const AirPoint& in, double dryBulb) {
  RequireFinite(dryBulb, Tr("sensible heating or cooling: the dry bulb"));
  try {
    return SolvePoint(c.initialized, kPairDbX, dryBulb, in.state.X, c.control,
                      Tr("the heated or cooled air"), c.units);
  } catch (const ProcessError&) {
    if (dryBulb >= in.state.DB) throw;
    const double dew = DewPointOf(c.initialized, in.state.X);
    if (dryBulb >= dew) throw;
    throw ProcessError(Fill(Tr("sensible cooling to {1} goes below the dew point {2}: the air "
                               "would condense; use a cooling coil"),
                            {Degrees(c, dryBulb), Degrees(c, dew)}));
  }
}

AirPoint HeatByPower(const StepContext& c, const AirPoint& in, double power, double massFlow) {
  RequireWithin(kPowerRange, power, Tr("sensible heating or cooling: the power"), c.units);
  RequireFlow(massFlow, Tr("sensible heating or cooling: the flow"), false, c.units);
  // kW over kg/s gives kJ/kg; the record's enthalpy is in kcal/kg.
  const Extended dh = Extended(power) * 3600.0L / massFlow / c.initialized.KJPerKcal;
  const double H = static_cast<double>(Extended(in.state.H) + dh);
  try {
    return SolvePoint(c.initialized, kPairXH, in.state.X, H, c.control,
                      Tr("the heated or cooled air"), c.units);
  } catch (const ProcessError&) {
    if (power >= 0) throw;
    const double dew = DewPointOf(c.initialized, in.state.X);
    if (static_cast<double>(TemperatureFromEnthalpy(c.initialized, H, in.state.X)) >= dew) throw;
    throw ProcessError(Fill(Tr("sensible cooling by {1} goes below the dew point {2}: the air "
                               "would condense; use a cooling coil"),
                            {SettingText(kPowerRange, -power, c.units), Degrees(c, dew)}));
  }
}

CoilResult CoolWithCoil(const StepContext& c, const AirPoint& in, double apparatusDewPoint,
                        double bypassFactor) {
  RequireFinite(apparatusDewPoint, Tr("cooling coil: the apparatus dew point"));
  RequireWithin(kShareRange, bypassFactor, Tr("cooling coil: the bypass factor"), c.units);
  CoilResult r;
  r.apparatusDewPoint = SolvePoint(c.initialized, kPairDbRh, apparatusDewPoint, 100.0, c.control,
                                   Tr("the apparatus dew point"), c.units);
  if (r.apparatusDewPoint.state.X > in.state.X) {
    const double dew = DewPointOf(c.initialized, in.state.X);
    throw ProcessError(Fill(Tr("cooling coil: the apparatus dew point {1} lies above the entering "
                               "dew point {2}: the coil cannot dry this air; cool it sensibly "
                               "instead"),
                            {Degrees(c, apparatusDewPoint), Degrees(c, dew)}));
  }
  const Extended bf = bypassFactor;
  const Extended X = bf * in.state.X + (1.0L - bf) * r.apparatusDewPoint.state.X;
  const Extended H = bf * in.state.H + (1.0L - bf) * r.apparatusDewPoint.state.H;
  r.leaving = SolvePoint(c.initialized, kPairXH, static_cast<double>(X), static_cast<double>(H),
                         c.control, Tr("the air leaving the coil"), c.units);
  r.bypassFactor = bypassFactor;
  r.condenses = r.leaving.state.X < in.state.X;
  return r;
}

CoilResult CoolToLeaving(const StepContext& c, const AirPoint& in, const AirPoint& leaving) {
  const MoistAirState& s = c.initialized;
  const MoistAirState& a = in.state;
  const MoistAirState& b = leaving.state;
  if (b.DB >= a.DB) {
    throw ProcessError(
        Fill(Tr("cooling coil: the leaving air ({1}) is not cooler than the entering air ({2})"),
             {Degrees(c, b.DB), Degrees(c, a.DB)}));
  }
  if (b.X > a.X) {
    throw ProcessError(
        std::string(Tr("cooling coil: the leaving air is more humid than the entering air")));
  }
  CoilResult r;
  r.leaving = leaving;
  r.condenses = b.X < a.X;
  // The coil line in (X, H), from the entering air (l = 0) through the
  // leaving air (l = 1) on towards saturation.
  const auto X = [&](Extended l) { return static_cast<double>(a.X + l * (Extended(b.X) - a.X)); };
  const auto H = [&](Extended l) { return static_cast<double>(a.H + l * (Extended(b.H) - a.H)); };
  const auto saturated = [&](Extended l) {
    return Relation(Tr("cooling coil"), [&] { return RelativeHumidityAt(s, X(l), H(l)); }) >= 100;
  };
  Extended lo = 1, hi = 1;
  if (!saturated(1)) {
    hi = 2;
    // Out along the line until it is saturated; a line that runs dry (X to
    // 0) or below the chart first is no coil's.
    for (int k = 0; X(hi) <= 0 || !saturated(hi); ++k) {
      const double t = static_cast<double>(
          Relation(Tr("cooling coil"), [&] { return TemperatureFromEnthalpy(s, H(hi), X(hi)); }));
      if (k == 60 || t < s.TempMin || X(hi) <= 0) {
        throw ProcessError(
            Fill(Tr("cooling coil: the coil line does not reach saturation above {1}"),
                 {Degrees(c, s.TempMin)}));
      }
      lo = hi;
      hi *= 2;
    }
    for (int k = 0; k < kBisectionSteps && hi - lo > 0; ++k) {
      const Extended mid = (lo + hi) / 2;
      if (mid == lo || mid == hi) break;
      (saturated(mid) ? hi : lo) = mid;
    }
  }
  const double adp =
      static_cast<double>(Relation(Tr("cooling coil"), [&] { return TemperatureFromEnthalpy(s, H(lo), X(lo)); }));
  r.apparatusDewPoint =
      SolvePoint(s, kPairDbRh, adp, 100.0, c.control, Tr("the apparatus dew point"), c.units);
  const Extended span = Extended(a.H) - r.apparatusDewPoint.state.H;
  r.bypassFactor = span == 0 ? 0.0
                             : static_cast<double>((Extended(b.H) - r.apparatusDewPoint.state.H) /
                                                   span);
  return r;
}

namespace {

// Enthalpy of steam at `t` [degC], kcal/kg: that of the vapour in moist air.
Extended SteamEnthalpy(const MoistAirState& s, double t) {
  return Extended(s.LatentHeat) + Extended(s.CpVapour) * t;
}

}  // namespace

AirPoint SteamToHumidity(const StepContext& c, const AirPoint& in, double humidity,
                         double steamTemperature) {
  RequireFinite(humidity, Tr("steam humidifier: the humidity"));
  RequireWithin(kSteamTemperatureRange, steamTemperature,
                Tr("steam humidifier: the steam temperature"), c.units);
  if (humidity < in.state.X) {
    throw ProcessError(Fill(Tr("steam humidifier: the target humidity {1} lies below the entering "
                               "{2}; a humidifier cannot dry the air"),
                            {QuantityText(c.initialized, humidity, kX, c.units),
                             QuantityText(c.initialized, in.state.X, kX, c.units)}));
  }
  const Extended H =
      Extended(in.state.H) +
      (Extended(humidity) - in.state.X) * SteamEnthalpy(c.initialized, steamTemperature);
  return SolvePoint(c.initialized, kPairXH, humidity, static_cast<double>(H), c.control,
                    Tr("the humidified air"), c.units);
}

AirPoint SteamToRelativeHumidity(const StepContext& c, const AirPoint& in, double relativeHumidity,
                                 double steamTemperature) {
  RequireFinite(relativeHumidity, Tr("steam humidifier: the relative humidity"));
  RequireWithin(kSteamTemperatureRange, steamTemperature,
                Tr("steam humidifier: the steam temperature"), c.units);
  if (relativeHumidity > 100) {
    throw ProcessError(Fill(Tr("steam humidifier: {1} lies past saturation"),
                            {QuantityText(c.initialized, relativeHumidity, kRH, c.units)}));
  }
  if (relativeHumidity < in.state.RH) {
    throw ProcessError(Fill(Tr("steam humidifier: the target {1} lies below the entering {2}; a "
                               "humidifier cannot dry the air"),
                            {QuantityText(c.initialized, relativeHumidity, kRH, c.units),
                             QuantityText(c.initialized, in.state.RH, kRH, c.units)}));
  }
  const MoistAirState& s = c.initialized;
  const Extended hs = SteamEnthalpy(s, steamTemperature);
  const auto H = [&](Extended x) {
    return static_cast<double>(Extended(in.state.H) + (x - in.state.X) * hs);
  };
  const auto rh = [&](double x) {
    return Relation(Tr("steam humidifier"), [&] { return RelativeHumidityAt(s, x, H(x)); });
  };
  // Bracket [lo, hi] of X with RH(lo) below the target and RH(hi) at or above.
  double lo = in.state.X;
  double step = 0.001;
  double hi = lo + step;
  for (int k = 0; rh(hi) < relativeHumidity; ++k) {
    if (k == 60) {
      throw ProcessError(std::string(Tr("steam humidifier: no humidity reaches the target")));
    }
    lo = hi;
    step *= 2;
    hi = in.state.X + step;
  }
  for (int k = 0; k < kBisectionSteps; ++k) {
    const double mid = lo + (hi - lo) / 2;
    if (mid == lo || mid == hi) break;
    (rh(mid) < relativeHumidity ? lo : hi) = mid;
  }
  const double x = std::fabs(rh(lo) - relativeHumidity) <= std::fabs(rh(hi) - relativeHumidity)
                       ? lo
                       : hi;
  return SolvePoint(s, kPairXH, x, H(x), c.control, Tr("the humidified air"), c.units);
}

AirPoint Evaporate(const StepContext& c, const AirPoint& in, double efficiency) {
  RequireWithin(kShareRange, efficiency, Tr("adiabatic humidifier: the saturation efficiency"), c.units);
  const AirPoint saturation = SolvePoint(c.initialized, kPairRhH, 100.0, in.state.H, c.control,
                                         Tr("the adiabatic saturation"), c.units);
  const double ts = saturation.state.DB;
  const double t =
      static_cast<double>(Extended(in.state.DB) - Extended(efficiency) * (Extended(in.state.DB) - ts));
  // X on the constant-H line at t, then the pair X with H: no grid between.
  const double X = static_cast<double>(Relation(
      Tr("adiabatic humidifier"), [&] { return HumidityFromEnthalpy(c.initialized, in.state.H, t); }));
  return SolvePoint(c.initialized, kPairXH, X, in.state.H, c.control, Tr("the humidified air"), c.units);
}

AirPoint RecoverHeat(const StepContext& c, const AirPoint& in, double massFlow,
                     const AirPoint& exhaust, double exhaustFlow, double sensibleEffectiveness,
                     double latentEffectiveness) {
  RequireWithin(kShareRange, sensibleEffectiveness, Tr("heat recovery: the sensible effectiveness"), c.units);
  RequireWithin(kShareRange, latentEffectiveness, Tr("heat recovery: the latent effectiveness"), c.units);
  RequireFlow(massFlow, Tr("heat recovery: the supply flow"), false, c.units);
  RequireFlow(exhaustFlow, Tr("heat recovery: the exhaust flow"), true, c.units);
  const Extended share = Extended(std::min(massFlow, exhaustFlow)) / massFlow;
  const double t = static_cast<double>(
      in.state.DB + Extended(sensibleEffectiveness) * share * (Extended(exhaust.state.DB) - in.state.DB));
  const double X = static_cast<double>(
      in.state.X + Extended(latentEffectiveness) * share * (Extended(exhaust.state.X) - in.state.X));
  try {
    return SolvePoint(c.initialized, kPairDbX, t, X, c.control,
                      Tr("the supply air after recovery"), c.units);
  } catch (const ProcessError& e) {
    throw ProcessError(Fill(Tr("{1}; it would condense on the exchanger"), {e.what()}));
  }
}

}  // namespace vaporin::process
