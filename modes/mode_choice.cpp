#include "modes/mode_choice.h"

#include <algorithm>
#include <cmath>

#include "engine/wet_bulb.h"
#include "process/figures.h"
#include "text/message_catalog.h"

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

// What one mode gives for the hour; ChooseMode judges it against the envelope.
struct Attempt {
  bool inside = false;
  AirPoint supply;
  double share = 0;
  HourLoads loads;
  std::string why;
};

// `air` steam-humidified to the envelope's humidity floor at its dry bulb
// where it lies below, the steam counted in `loads`.
AirPoint HumidifiedToFloor(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                           const AirPoint& air, HourLoads& loads) {
  const double floor = env.HumidityFloorAt(air.state.DB);
  if (floor <= air.state.X) return air;
  const AirPoint humidified = process::SteamToHumidity(c, air, floor);
  loads.humidifier = process::FiguresOf(air.state, humidified.state, m.massFlow).water;
  return humidified;
}

// `air` heated to the supply dry bulb where it is colder, the heat counted
// in `loads`.
AirPoint HeatedToSupply(const StepContext& c, const ModeSettings& m, const AirPoint& air,
                        HourLoads& loads) {
  if (air.state.DB >= m.supplyDryBulb) return air;
  const AirPoint heated = process::HeatToDryBulb(c, air, m.supplyDryBulb);
  loads.heating = Kilowatts(process::FiguresOf(air.state, heated.state, m.massFlow));
  return heated;
}

Attempt Economizer(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                   const AirPoint& outdoor, const AirPoint& back) {
  Attempt a;
  double f = ShareReaching(c.initialized, back, outdoor, m.supplyDryBulb);
  if (std::isnan(f)) f = m.minOutdoorShare;
  a.share = std::clamp(f, m.minOutdoorShare, 1.0);
  a.supply = process::Mix(c, back, 1.0 - a.share, outdoor, a.share);
  if (m.humidifierTrim && env.TooDry(a.supply)) a.supply = HumidifiedToFloor(c, env, m, a.supply, a.loads);
  return a;
}

Attempt DirectEvaporative(const StepContext& c, const ModeSettings& m,
                          const AirPoint& outdoor) {
  Attempt a;
  a.share = 1;
  a.supply = process::Evaporate(c, outdoor, m.directEfficiency);
  a.loads.evaporative = process::FiguresOf(outdoor.state, a.supply.state, m.massFlow).water;
  return a;
}

Attempt IndirectEvaporative(const StepContext& c, const ModeSettings& m,
                            const AirPoint& outdoor) {
  Attempt a;
  a.share = 1;
  const double t = static_cast<double>(
      Extended(outdoor.state.DB) -
      Extended(m.indirectEffectiveness) * (Extended(outdoor.state.DB) - outdoor.state.WB));
  a.supply = process::HeatToDryBulb(c, outdoor, t);
  return a;
}

Attempt Mechanical(const StepContext& c, const ModeSettings& m,
                   const AirPoint& outdoor, const AirPoint& back) {
  Attempt a;
  a.share = m.minOutdoorShare;
  const AirPoint mixed = process::Mix(c, back, 1.0 - a.share, outdoor, a.share);
  const process::CoilResult coil =
      process::CoolWithCoil(c, mixed, m.apparatusDewPoint, m.bypassFactor);
  a.loads.coil = Kilowatts(process::FiguresOf(mixed.state, coil.leaving.state, m.massFlow));
  a.supply = HeatedToSupply(c, m, coil.leaving, a.loads);
  return a;
}

Attempt Heating(const StepContext& c, const EnvelopeTest& env, const ModeSettings& m,
                const AirPoint& outdoor, const AirPoint& back) {
  Attempt a;
  a.share = m.minOutdoorShare;
  const AirPoint mixed = process::Mix(c, back, 1.0 - a.share, outdoor, a.share);
  a.supply = HumidifiedToFloor(c, env, m, HeatedToSupply(c, m, mixed, a.loads), a.loads);
  return a;
}

void Require(bool ok, std::string_view what) {
  if (!ok) throw ProcessError(std::string(what));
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
  Require(std::isfinite(m.supplyDryBulb), text::Tr("modes: the supply dry bulb must be a number"));
  Require(std::isfinite(m.massFlow) && m.massFlow > 0, text::Tr("modes: the flow must be above 0 kg/h"));
  Require(Share(m.minOutdoorShare), text::Tr("modes: the minimum outdoor share must lie from 0 to 1"));
  Require(Share(m.directEfficiency), text::Tr("modes: the direct efficiency must lie from 0 to 1"));
  Require(Share(m.indirectEffectiveness), text::Tr("modes: the indirect effectiveness must lie from 0 to 1"));
  Require(std::isfinite(m.apparatusDewPoint), text::Tr("modes: the apparatus dew point must be a number"));
  Require(Share(m.bypassFactor) && m.bypassFactor < 1, text::Tr("modes: the bypass factor must lie from 0 to below 1"));
  Require(!m.order.empty(), text::Tr("modes: no mode to choose from"));
  for (std::size_t i = 0; i < m.order.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) Require(m.order[i] != m.order[j], text::Tr("modes: a mode is named twice"));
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
        case Mode::kDirectEvaporative: a = DirectEvaporative(c, m, outdoor); break;
        case Mode::kIndirectEvaporative: a = IndirectEvaporative(c, m, outdoor); break;
        case Mode::kMechanical: a = Mechanical(c, m, outdoor, back); break;
        case Mode::kHeating: a = Heating(c, env, m, outdoor, back); break;
      }
      a.inside = env.Inside(a.supply);
      if (!a.inside) a.why = text::Fill(text::Tr("outside {1}"), {env.Limits().name});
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
