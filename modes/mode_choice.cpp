#include "modes/mode_choice.h"

#include <algorithm>
#include <cmath>

#include "engine/wet_bulb.h"
#include "process/figures.h"

namespace vaporin::modes {
namespace {

using process::AirPoint;
using process::ProcessError;
using process::StepContext;
using Extended = long double;

constexpr std::string_view kNames[kModeCount] = {"economizer", "direct-evaporative",
                                                 "indirect-evaporative", "mechanical", "heating"};

// The outdoor share of the dry-air mass that brings the mix of `back` and
// `outdoor` to `t` [degC]: with X and H the mass-weighted means and the
// engine's relation t = (H - r0 X) / (cpa + cpv X), t is reached at
//   f = (t (cpa + cpv Xr) + r0 Xr - Hr) / (dH - (r0 + cpv t) dX),
// dX, dH outdoor minus return. NaN where no share reaches it.
double ShareReaching(const MoistAirState& s, const AirPoint& back, const AirPoint& outdoor, double t) {
  const Extended xr = back.state.X, hr = back.state.H;
  const Extended dx = Extended(outdoor.state.X) - xr;
  const Extended dh = Extended(outdoor.state.H) - hr;
  const Extended num = t * (s.CpAir + s.CpVapour * xr) + s.LatentHeat * xr - hr;
  const Extended den = dh - (s.LatentHeat + s.CpVapour * Extended(t)) * dx;
  if (den == 0) return std::nan("");
  return static_cast<double>(num / den);
}

double Kilowatts(const process::StepFigures& f) { return f.total; }

struct Attempt {
  bool inside = false;
  AirPoint supply;
  double share = 0;
  HourLoads loads;
  std::string why;
};

Attempt Economizer(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                   const AirPoint& outdoor, const AirPoint& back) {
  Attempt a;
  double f = ShareReaching(c.initialized, back, outdoor, m.supplyDryBulb);
  if (std::isnan(f)) f = m.minOutdoorShare;
  a.share = std::clamp(f, m.minOutdoorShare, 1.0);
  AirPoint mixed = process::Mix(c, back, 1.0 - a.share, outdoor, a.share);
  if (m.humidifierTrim && env.TooDry(mixed)) {
    const double floor = env.HumidityFloorAt(mixed.state.DB);
    if (floor > mixed.state.X) {
      const AirPoint humidified = process::SteamToHumidity(c, mixed, floor);
      a.loads.humidifier = process::FiguresOf(mixed.state, humidified.state, m.massFlow).water;
      mixed = humidified;
    }
  }
  a.supply = mixed;
  a.inside = env.Inside(mixed);
  return a;
}

Attempt DirectEvaporative(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                          const AirPoint& outdoor) {
  Attempt a;
  a.share = 1;
  a.supply = process::Evaporate(c, outdoor, m.directEfficiency);
  a.loads.evaporative = process::FiguresOf(outdoor.state, a.supply.state, m.massFlow).water;
  a.inside = env.Inside(a.supply);
  return a;
}

Attempt IndirectEvaporative(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                            const AirPoint& outdoor) {
  Attempt a;
  a.share = 1;
  const double t = static_cast<double>(
      Extended(outdoor.state.DB) -
      Extended(m.indirectEffectiveness) * (Extended(outdoor.state.DB) - outdoor.state.WB));
  a.supply = process::HeatToDryBulb(c, outdoor, t);
  a.inside = env.Inside(a.supply);
  return a;
}

Attempt Mechanical(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                   const AirPoint& outdoor, const AirPoint& back) {
  Attempt a;
  a.share = m.minOutdoorShare;
  const AirPoint mixed = process::Mix(c, back, 1.0 - a.share, outdoor, a.share);
  const process::CoilResult coil =
      process::CoolWithCoil(c, mixed, m.apparatusDewPoint, m.bypassFactor);
  a.loads.coil = Kilowatts(process::FiguresOf(mixed.state, coil.leaving.state, m.massFlow));
  a.supply = coil.leaving;
  if (coil.leaving.state.DB < m.supplyDryBulb) {
    a.supply = process::HeatToDryBulb(c, coil.leaving, m.supplyDryBulb);
    a.loads.heating = Kilowatts(process::FiguresOf(coil.leaving.state, a.supply.state, m.massFlow));
  }
  a.inside = env.Inside(a.supply);
  return a;
}

Attempt Heating(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                const AirPoint& outdoor, const AirPoint& back) {
  Attempt a;
  a.share = m.minOutdoorShare;
  const AirPoint mixed = process::Mix(c, back, 1.0 - a.share, outdoor, a.share);
  AirPoint air = mixed;
  if (mixed.state.DB < m.supplyDryBulb) {
    air = process::HeatToDryBulb(c, mixed, m.supplyDryBulb);
    a.loads.heating = Kilowatts(process::FiguresOf(mixed.state, air.state, m.massFlow));
  }
  const double floor = env.HumidityFloorAt(air.state.DB);
  if (floor > air.state.X) {
    const AirPoint humidified = process::SteamToHumidity(c, air, floor);
    a.loads.humidifier = process::FiguresOf(air.state, humidified.state, m.massFlow).water;
    air = humidified;
  }
  a.supply = air;
  a.inside = env.Inside(air);
  return a;
}

void Require(bool ok, const char* what) {
  if (!ok) throw ProcessError(what);
}

bool Share(double v) { return v >= 0 && v <= 1; }

}  // namespace

std::string_view ModeName(Mode mode) { return kNames[static_cast<int>(mode)]; }

bool ModeNamed(std::string_view name, Mode& mode) {
  for (int i = 0; i < kModeCount; ++i) {
    if (name == kNames[i]) {
      mode = static_cast<Mode>(i);
      return true;
    }
  }
  return false;
}

void CheckSettings(const ModeSettings& m) {
  Require(std::isfinite(m.supplyDryBulb), "modes: the supply dry bulb must be a number");
  Require(std::isfinite(m.massFlow) && m.massFlow > 0, "modes: the flow must be above 0 kg/h");
  Require(Share(m.minOutdoorShare), "modes: the minimum outdoor share must lie from 0 to 1");
  Require(Share(m.directEfficiency), "modes: the direct efficiency must lie from 0 to 1");
  Require(Share(m.indirectEffectiveness), "modes: the indirect effectiveness must lie from 0 to 1");
  Require(std::isfinite(m.apparatusDewPoint), "modes: the apparatus dew point must be a number");
  Require(Share(m.bypassFactor) && m.bypassFactor < 1, "modes: the bypass factor must lie from 0 to below 1");
  Require(!m.order.empty(), "modes: no mode to choose from");
  for (std::size_t i = 0; i < m.order.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) Require(m.order[i] != m.order[j], "modes: a mode is named twice");
  }
}

HourChoice ChooseMode(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                      const AirPoint& outdoor, const AirPoint& back) {
  HourChoice choice;
  for (const Mode mode : m.order) {
    Attempt a;
    try {
      switch (mode) {
        case Mode::kEconomizer: a = Economizer(c, env, m, outdoor, back); break;
        case Mode::kDirectEvaporative: a = DirectEvaporative(c, env, m, outdoor); break;
        case Mode::kIndirectEvaporative: a = IndirectEvaporative(c, env, m, outdoor); break;
        case Mode::kMechanical: a = Mechanical(c, env, m, outdoor, back); break;
        case Mode::kHeating: a = Heating(c, env, m, outdoor, back); break;
      }
      if (!a.inside) a.why = "outside " + env.Limits().name;
    } catch (const ProcessError& e) {
      a.inside = false;
      a.why = e.what();
    }
    if (a.inside) {
      choice.served = true;
      choice.mode = mode;
      choice.supply = a.supply;
      choice.outdoorShare = a.share;
      choice.loads = a.loads;
      choice.why.clear();
      return choice;
    }
    if (!choice.why.empty()) choice.why += "; ";
    choice.why += std::string(ModeName(mode)) + ": " + a.why;
  }
  return choice;
}

}  // namespace vaporin::modes
