// A chain of air-handling steps applied to one entering stream, with each
// step's leaving air and loads and the totals of the chain.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "process/air_point.h"
#include "process/figures.h"
#include "process/steps.h"

namespace vaporin::process {

// A flow given either way: dry-air mass [kg/h] or volume [m3/h] at the
// stream's own specific volume.
struct Flow {
  enum class Kind { kMass, kVolume } kind = Kind::kMass;
  double value = 0;
};

// The other stream of a mixing or a recovery: its state as an entered pair
// (H in kcal/kg), solved once per chain.
struct OtherStream {
  std::int32_t pairCode = 0;
  double first = 0;
  double second = 0;
};

enum class StepKind { kMix, kSensible, kCoil, kSteam, kEvaporative, kRecovery };

struct Step {
  StepKind kind = StepKind::kSensible;
  // kMix and kRecovery: the other stream; its flow, or for kMix the entering
  // stream's share of the mixed dry-air mass (`fraction`) or volume flow
  // (`volumeFraction`). kRecovery without a flow: the supply's mass flow.
  OtherStream other;
  std::optional<Flow> otherFlow;
  std::optional<double> fraction;
  std::optional<double> volumeFraction;
  // kSensible: to `dryBulb` or by `power` [kW].
  std::optional<double> dryBulb;
  std::optional<double> power;
  // kCoil: `apparatusDewPoint` with `bypassFactor`, or the leaving pair.
  std::optional<double> apparatusDewPoint;
  double bypassFactor = 0;
  std::optional<OtherStream> leaving;
  // kSteam: to `humidity` or `relativeHumidity`, steam at `steamTemperature`.
  std::optional<double> humidity;
  std::optional<double> relativeHumidity;
  double steamTemperature = 100.0;
  // kEvaporative: the saturation efficiency, 0 … 1.
  double efficiency = 1.0;
  // kRecovery: effectivenesses, 0 … 1.
  double sensibleEffectiveness = 0;
  double latentEffectiveness = 0;
  // A step run over many hours: it passes the air unchanged, with no load,
  // where it is not needed instead of refusing it. A heater to DB passes air
  // at or above DB; a steam humidifier, air at or above its X or RH; a coil,
  // air whose humidity its ADP cannot lower (dew point at or below the ADP),
  // or that is already as cool and dry as its leaving state.
  bool onlyWhenNeeded = false;
};

struct Chain {
  std::optional<OtherStream> entering;  // unset: given with each run (a batch row)
  Flow flow;                            // of the entering stream
  std::vector<Step> steps;
};

struct StepOutcome {
  StepKind kind = StepKind::kSensible;
  AirPoint leaving;
  StepFigures figures;
  bool condenses = false;                   // a coil that dries the air
  std::optional<AirPoint> other;            // kMix, kRecovery: the other stream
  std::optional<AirPoint> apparatusDewPoint;  // kCoil
  std::optional<double> bypassFactor;         // kCoil
};

struct ChainOutcome {
  AirPoint entering;
  double enteringFlow = 0;  // kg/h of dry air
  std::vector<StepOutcome> steps;
  StepFigures totals;  // the steps' figures summed; massFlow: the leaving flow
};

// The other streams of `chain` solved once, for runs over many entering
// states.
struct PreparedChain {
  Chain chain;
  std::vector<std::optional<AirPoint>> others;  // per step
  std::vector<std::optional<AirPoint>> leavings;  // kCoil: the leaving air, or the ADP
};
PreparedChain Prepare(const StepContext& c, const Chain& chain);

// Runs the chain from `entering`. A step that fails throws ProcessError
// with "step N (kind): " before its reason.
ChainOutcome RunChain(const StepContext& c, const PreparedChain& chain, const AirPoint& entering);

// The short name of a step kind, as the chain file writes it: "mix",
// "sensible", "coil", "steam", "evaporative", "recovery".
std::string_view KindName(StepKind kind);

}  // namespace vaporin::process
