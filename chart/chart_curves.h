// The curves of the psychrometric chart at the record's total pressure,
// computed with the engine's own relations so that every calculated state
// lies on them: saturation, relative humidity every 10 %, constant enthalpy,
// constant wet-bulb temperature and constant specific volume, each cut to
// the range on show, with the point where its value is written.
#pragma once

#include <optional>
#include <vector>

#include "chart/chart_clip.h"
#include "chart/chart_range.h"
#include "engine/moist_air.h"
#include "text/unit_systems.h"

namespace vaporin::chart {

enum class CurveFamily { kSaturation, kRelativeHumidity, kEnthalpy, kWetBulb, kVolume };
// The unit of enthalpy on the chart, which names its face: kcal/kg (the
// conventional units), kJ/kg (SI), or Btu/lb for the inch-pound face, whose
// labels give DB, WB and DP in degF, X in gr/lb and V in ft3/lb. The chart's
// geometry stays in the engine's units whichever it is.
enum class EnthalpyUnit { kKcalPerKg, kKilojoulesPerKg, kBtuPerLb };

// The unit system the face stands for: what its labels and the cells of a
// table loaded onto it without a unit of their own are in.
inline text::UnitSystem UnitSystemOf(EnthalpyUnit unit) {
  switch (unit) {
    case EnthalpyUnit::kKilojoulesPerKg: return text::UnitSystem::kSI;
    case EnthalpyUnit::kBtuPerLb: return text::UnitSystem::kIP;
    case EnthalpyUnit::kKcalPerKg: break;
  }
  return text::UnitSystem::kConventional;
}

struct Curve {
  CurveFamily family = CurveFamily::kSaturation;
  // The value the curve holds constant, in its label's unit: RH in %, H in
  // kcal/kg, kJ/kg or Btu/lb, WB in degC or degF, V in m3/kg or ft3/lb.
  double value = 0;
  int decimals = 0;             // decimals of the label
  std::vector<Polyline> parts;  // inside the range
  // Enthalpy only: the line carried on past saturation to the enthalpy
  // scale at the plot's upper and left edges, drawn fainter.
  std::vector<Polyline> beyondSaturation;
  // Where the value is written, inside the range; none when no good place
  // is on show.
  std::optional<ChartPoint> labelAt;
  // Further places, best first, for when another label holds `labelAt`.
  std::vector<ChartPoint> labelAlternatives;
};

// Grid lines of one axis: the multiples of a round step inside [lo, hi].
struct AxisTicks {
  int decimals = 0;
  std::vector<double> values;  // where, in the engine's unit
  std::vector<double> shown;   // their labels, in the face's unit (degF, gr/lb)
};

// A mark of the dew-point scale along the saturation curve: the saturated
// state at dew point `t`, where air of that X condenses.
struct DewPointTick {
  double t = 0;  // its label: degC, or degF on the inch-pound face
  ChartPoint at;
  bool major = false;  // every 5 degC or 10 degF: a longer tick with its value
};

struct ChartCurves {
  ChartRange range;
  // Every whole degC of dew point on the saturation curve inside the range,
  // up to TempMax.
  std::vector<DewPointTick> dewPointScale;
  AxisTicks dryBulb;          // labels in degC or degF
  AxisTicks humidity;         // labels in kg/kg' or gr/lb
  std::vector<Curve> curves;  // saturation first, then by family and value
};

// Every curve for `range`, enthalpy lines in `unit`. `s` supplies the
// engine's constants (an initialised record); its results are not read.
ChartCurves BuildCurves(const MoistAirState& s, const ChartRange& range, EnthalpyUnit unit);

// One curve of each family, cut to `range` (BuildCurves draws these at
// round values). `value` as in Curve::value; 100 % is the saturation curve.
Curve RelativeHumidityCurve(const MoistAirState& s, const ChartRange& range, int rh);
Curve EnthalpyLine(const MoistAirState& s, const ChartRange& range, EnthalpyUnit unit,
                   double value);
Curve WetBulbLine(const MoistAirState& s, const ChartRange& range, double w);
Curve VolumeLine(const MoistAirState& s, const ChartRange& range, double v);

// Saturation humidity [kg/kg'] at t [degC], as the engine forms it: the
// saturation pressure rounded to double, then the humidity of that pressure.
double SaturationHumidity(const MoistAirState& s, double t);
// Humidity of air at t [degC] and rh [%], as the engine's pair DB with RH
// forms it.
double HumidityAtRelative(const MoistAirState& s, double t, double rh);

// A round step (1, 2 or 5 times a power of ten) near span / count.
double RoundStep(double span, double count);
// Decimals that show multiples of `step` exactly.
int DecimalsOf(double step);

}  // namespace vaporin::chart
