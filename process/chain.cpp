#include "process/chain.h"

#include <cmath>

#include "engine/pair_code.h"
#include "process/setting_ranges.h"
#include "text/message_catalog.h"

namespace vaporin::process {
namespace {

using text::Fill;
using text::Tr;

// A flow of the chain's settings, within the range the chain file allows
// (so that a chain the chart saves reads back); 0 is for the caller to say
// what none of it means.
double MassFlowOf(const Flow& flow, const AirPoint& point, std::string_view what,
                  text::UnitSystem units) {
  if (!std::isfinite(flow.value)) {
    throw ProcessError(Fill(Tr("{1} is not a finite number"), {what}));
  }
  if (flow.value < 0) throw ProcessError(Fill(Tr("{1} is negative"), {what}));
  const bool mass = flow.kind == Flow::Kind::kMass;
  const SettingRange& range = mass ? kMassFlowRange : kVolumeFlowRange;
  if (flow.value != 0 && !Holds(range, flow.value)) {
    throw ProcessError(OutsideText(range, what, flow.value, units));
  }
  return mass ? flow.value : MassFlowOfVolume(point, flow.value);
}

AirPoint SolveOther(const StepContext& c, const OtherStream& o, std::string_view what) {
  return SolvePoint(c.initialized, o.pairCode, o.first, o.second, c.control, what, c.units);
}

// "step 2 (coil): <reason>" for step `k` (from 0).
std::string InStep(std::size_t k, StepKind kind, std::string_view reason) {
  return Fill(Tr("step {1} ({2}): {3}"), {std::to_string(k + 1), KindName(kind), reason});
}

// Whether a step with onlyWhenNeeded has nothing to do for `in`.
bool NotNeeded(const Step& step, const std::optional<AirPoint>& leaving, const AirPoint& in) {
  if (!step.onlyWhenNeeded) return false;
  const MoistAirState& s = in.state;
  switch (step.kind) {
    case StepKind::kSensible:
      return step.dryBulb && s.DB >= *step.dryBulb;
    case StepKind::kSteam:
      return step.humidity ? s.X >= *step.humidity : s.RH >= step.relativeHumidity.value_or(0);
    case StepKind::kCoil:
      if (step.leaving) return leaving->state.DB >= s.DB || leaving->state.X > s.X;
      return leaving->state.X > s.X;  // the ADP's saturated humidity
    case StepKind::kMix:
    case StepKind::kEvaporative:
    case StepKind::kRecovery:
      break;
  }
  return false;
}

StepOutcome RunStep(const StepContext& c, const Step& step, const std::optional<AirPoint>& other,
                    const std::optional<AirPoint>& leaving, const AirPoint& in, double flow) {
  StepOutcome out;
  out.kind = step.kind;
  if (NotNeeded(step, leaving, in)) {
    out.leaving = in;
    out.figures.massFlow = flow;
    return out;
  }
  switch (step.kind) {
    case StepKind::kMix: {
      double otherFlow = 0;
      if (step.otherFlow) {
        otherFlow = MassFlowOf(*step.otherFlow, *other, Tr("mixing: the second stream's flow"),
                               c.units);
      } else {
        double f = 0;
        if (step.volumeFraction) {
          f = MassFractionOfVolumeFraction(in, *other, *step.volumeFraction);
        } else {
          f = step.fraction.value_or(-1);
          if (!Holds(kFractionRange, f)) {
            throw ProcessError(OutsideText(kFractionRange, Tr("mixing: the fraction"), f, c.units));
          }
        }
        // A volume share above 0 may still give a mass share of 0.
        if (f == 0) {
          throw ProcessError(
              std::string(Tr("mixing: a fraction of 0 leaves none of the entering air")));
        }
        otherFlow = static_cast<double>(Extended(flow) * (1.0L - f) / f);
        // A share next to 0 would mix in a flow past any plant's.
        if (otherFlow > kMassFlowRange.max) {
          throw ProcessError(
              Fill(Tr("mixing: the fraction {1} gives the second stream a flow of {2}, outside "
                      "{3}"),
                   {ShownNumber(f, kFractionRange.decimals),
                    SettingText(kMassFlowRange, otherFlow, c.units),
                    RangeText(kMassFlowRange, c.units)}));
        }
      }
      out.leaving = Mix(c, in, flow, *other, otherFlow);
      out.other = other;
      // Adiabatic mixing: no heat or water crosses the boundary.
      out.figures.massFlow = static_cast<double>(Extended(flow) + otherFlow);
      return out;
    }
    case StepKind::kSensible:
      out.leaving = step.dryBulb ? HeatToDryBulb(c, in, *step.dryBulb)
                                 : HeatByPower(c, in, step.power.value_or(0), flow);
      break;
    case StepKind::kCoil: {
      const CoilResult coil = step.leaving ? CoolToLeaving(c, in, *leaving)
                                      : CoolWithCoil(c, in, step.apparatusDewPoint.value_or(0),
                                                     step.bypassFactor);
      out.leaving = coil.leaving;
      out.condenses = coil.condenses;
      out.apparatusDewPoint = coil.apparatusDewPoint;
      out.bypassFactor = coil.bypassFactor;
      break;
    }
    case StepKind::kSteam:
      out.leaving = step.humidity
                        ? SteamToHumidity(c, in, *step.humidity, step.steamTemperature)
                        : SteamToRelativeHumidity(c, in, step.relativeHumidity.value_or(0),
                                                  step.steamTemperature);
      break;
    case StepKind::kEvaporative:
      out.leaving = Evaporate(c, in, step.efficiency);
      break;
    case StepKind::kRecovery: {
      const double exhaustFlow =
          step.otherFlow ? MassFlowOf(*step.otherFlow, *other, Tr("heat recovery: the exhaust flow"),
                                       c.units)
                         : flow;
      out.leaving = RecoverHeat(c, in, flow, *other, exhaustFlow, step.sensibleEffectiveness,
                                step.latentEffectiveness);
      out.other = other;
      break;
    }
  }
  out.figures = FiguresOf(in.state, out.leaving.state, flow);
  return out;
}

}  // namespace

std::string_view KindName(StepKind kind) {
  switch (kind) {
    case StepKind::kMix:
      return "mix";
    case StepKind::kSensible:
      return "sensible";
    case StepKind::kCoil:
      return "coil";
    case StepKind::kSteam:
      return "steam";
    case StepKind::kEvaporative:
      return "evaporative";
    case StepKind::kRecovery:
      return "recovery";
  }
  return {};
}

PreparedChain Prepare(const StepContext& c, const Chain& chain) {
  PreparedChain prepared;
  prepared.chain = chain;
  for (std::size_t k = 0; k < chain.steps.size(); ++k) {
    const Step& step = chain.steps[k];
    std::optional<AirPoint> other;
    std::optional<AirPoint> leaving;
    try {
      if (step.kind == StepKind::kMix || step.kind == StepKind::kRecovery) {
        other = SolveOther(c, step.other,
                           step.kind == StepKind::kMix ? Tr("the second stream")
                                                       : Tr("the exhaust air"));
      }
      if (step.kind == StepKind::kCoil && step.leaving) {
        leaving = SolveOther(c, *step.leaving, Tr("the air leaving the coil"));
      } else if (step.kind == StepKind::kCoil && step.onlyWhenNeeded) {
        leaving = SolvePoint(c.initialized, kPairDbRh, step.apparatusDewPoint.value_or(0),
                             100.0, c.control, Tr("the apparatus dew point"), c.units);
      }
    } catch (const ProcessError& e) {
      throw ProcessError(InStep(k, step.kind, e.what()));
    }
    prepared.others.push_back(other);
    prepared.leavings.push_back(leaving);
  }
  return prepared;
}

ChainOutcome RunChain(const StepContext& c, const PreparedChain& chain, const AirPoint& entering) {
  ChainOutcome out;
  out.entering = entering;
  out.enteringFlow = MassFlowOf(chain.chain.flow, entering, Tr("the entering flow"), c.units);
  if (out.enteringFlow == 0) {
    throw ProcessError(std::string(Tr("the entering flow is 0: no air flows")));
  }
  out.totals.massFlow = out.enteringFlow;
  const AirPoint* in = &out.entering;
  double flow = out.enteringFlow;
  out.steps.reserve(chain.chain.steps.size());
  for (std::size_t k = 0; k < chain.chain.steps.size(); ++k) {
    const Step& step = chain.chain.steps[k];
    try {
      out.steps.push_back(RunStep(c, step, chain.others[k], chain.leavings[k], *in, flow));
    } catch (const ProcessError& e) {
      throw ProcessError(InStep(k, step.kind, e.what()));
    }
    in = &out.steps.back().leaving;
    flow = out.steps.back().figures.massFlow;
    out.totals += out.steps.back().figures;
  }
  return out;
}

}  // namespace vaporin::process
