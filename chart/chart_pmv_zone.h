// A thermal comfort zone drawn from Fanger's model (comfort/pmv.h): the
// states of air whose PMV lies within +-limit for one activity, clothing and
// air speed, bounded above by saturation. Its edges are found, for each
// humidity, as the dry bulb where the PMV equals the limit.
#pragma once

#include <optional>

#include "chart/chart_clip.h"
#include "engine/moist_air.h"

namespace vaporin::chart {

struct PmvZoneParameters {
  double met = 1.2;    // metabolic rate [met]
  double clo = 0.5;    // clothing insulation [clo]
  double speed = 0.1;  // air speed [m/s]
  double work = 0;     // external work [met]
  std::optional<double> radiant;  // mean radiant temperature [degC]; unset: the dry bulb
  double limit = 0.5;  // |PMV| at most this is inside
  friend bool operator==(const PmvZoneParameters&, const PmvZoneParameters&) = default;
};

// The PMV at dry bulb `db` [degC] and humidity `x` [kg/kg'] at the pressure
// of `constants`. Throws comfort::PmvUndefined for parameters the model
// refuses.
double PmvAt(const MoistAirState& constants, const PmvZoneParameters& p, double db, double x);

// The dry bulb [degC] at humidity `x` where the PMV equals `pmv`, by
// bisection on -40 to 60 degC (the PMV rises with the dry bulb) to
// kPmvEdgeTolerance; nothing where the PMV does not reach it there.
inline constexpr double kPmvEdgeTolerance = 1e-6;  // K
std::optional<double> PmvEdgeDryBulb(const MoistAirState& constants, const PmvZoneParameters& p,
                                     double x, double pmv);

// The closed outline: the cold edge (PMV = -limit) from X = 0 up to
// saturation, the saturation curve to the warm edge (PMV = +limit), and that
// edge down to X = 0. Empty where an edge does not reach saturation within
// the bracket.
Polyline PmvOutline(const MoistAirState& constants, const PmvZoneParameters& p);

}  // namespace vaporin::chart
