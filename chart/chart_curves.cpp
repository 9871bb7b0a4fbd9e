#include "chart/chart_curves.h"

#include <algorithm>
#include <cmath>

#include "engine/dew_point.h"
#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "engine/wet_bulb.h"
#include "text/unit_systems.h"

namespace vaporin::chart {
namespace {

constexpr double kPercent = 0.01;  // % to fraction, as the engine's pair DB with RH
constexpr int kRelativeStep = 10;  // %, between the RH curves
// Lines of each family on show, roughly.
constexpr double kEnthalpyLines = 16;
constexpr double kWetBulbLines = 30;
constexpr double kVolumeLines = 20;
constexpr double kDryBulbTicks = 12;
constexpr double kHumidityTicks = 12;
// Samples along the straight-looking lines (they are slightly curved).
constexpr int kLineSamples = 24;
// Bisection steps for a line's meeting with saturation: 160 degC halved 60
// times is far below a double's resolution there.
constexpr int kBisections = 60;
// Part of the plot, from its upper edge, above which an RH label moves onto
// the curve's crossing of that height.
constexpr double kLabelHeight = 0.93;
constexpr double kLabelDryBulb = 0.88;  // share of the temperature span
// Where an RH label goes when neighbours crowd its first place: lower down
// the curve and further left, by this share of the plot each time.
constexpr double kLabelStepDown = 0.07;
constexpr int kLabelAlternatives = 3;

// Temperatures of the RH curves' samples: k / n for whole k, n per degC,
// so that every whole degree is a sample exactly; plus both range ends.
std::vector<double> TemperatureSamples(const ChartRange& range) {
  const double span = range.DbSpan();
  int perDegree = 1;
  for (int n : {1, 2, 5, 10, 20, 50, 100}) {
    perDegree = n;
    if (span * n >= 240) break;
  }
  std::vector<double> t;
  const long first = static_cast<long>(std::ceil(range.dbMin * perDegree));
  const long last = static_cast<long>(std::floor(range.dbMax * perDegree));
  if (static_cast<double>(first) / perDegree > range.dbMin) t.push_back(range.dbMin);
  for (long k = first; k <= last; ++k) t.push_back(static_cast<double>(k) / perDegree);
  if (t.empty() || t.back() < range.dbMax) t.push_back(range.dbMax);
  return t;
}

// The t in [kLowestDryBulb, s.TempMax] where the increasing `f` crosses
// `target`, by bisection; the end when it does not cross. The bracket ends
// at the engine's bound for the record's pressure: past it the saturation
// pressure nears or passes the total pressure, the saturation humidity runs
// off to infinity or turns negative, and a function of saturated air is no
// longer increasing (below 760 mmHg that happens under 100 degC).
template <class F>
double Crossing(const MoistAirState& s, F f, double target) {
  double lo = kLowestDryBulb;
  double hi = s.TempMax;
  if (f(lo) >= target) return lo;
  if (f(hi) <= target) return hi;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) < target ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Values k * step inside [lo, hi].
std::vector<double> Multiples(double lo, double hi, double step) {
  std::vector<double> values;
  if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi)) return values;
  for (long k = static_cast<long>(std::ceil(lo / step - 1e-9));; ++k) {
    const double v = static_cast<double>(k) * step;
    if (v > hi + 1e-9 * step) break;
    values.push_back(std::abs(v) < 1e-12 * step ? 0.0 : v);
  }
  return values;
}

AxisTicks TicksOf(double lo, double hi, double count) {
  AxisTicks ticks;
  const double step = RoundStep(hi - lo, count);
  ticks.decimals = DecimalsOf(step);
  ticks.values = Multiples(lo, hi, step);
  return ticks;
}

// The samples (t(X), X) of a line given as a temperature for each humidity,
// X from x0 to x1.
template <class TemperatureOf>
Polyline LineByHumidity(TemperatureOf temperatureOf, double x0, double x1, int samples) {
  Polyline line;
  line.reserve(static_cast<std::size_t>(samples) + 1);
  for (int i = 0; i <= samples; ++i) {
    const double x = i == samples ? x1 : x0 + (x1 - x0) * i / samples;
    line.push_back({temperatureOf(x), x});
  }
  return line;
}

// The label point of an RH curve: on a vertical near the right edge, or
// where the curve crosses a line just under the upper edge when it leaves
// the plot there first.
std::optional<ChartPoint> RelativeLabel(const std::vector<Polyline>& parts,
                                        const ChartRange& range, double heightShare,
                                        double dryBulbShare) {
  const double labelX = range.xMin + heightShare * range.XSpan();
  const double labelDb = range.dbMin + dryBulbShare * range.DbSpan();
  for (const Polyline& part : parts) {
    for (std::size_t i = 1; i < part.size(); ++i) {
      const ChartPoint a = part[i - 1];
      const ChartPoint b = part[i];
      if (a.x <= labelX && b.x > labelX && b.db <= labelDb) {
        const double share = (labelX - a.x) / (b.x - a.x);
        return ChartPoint{a.db + share * (b.db - a.db), labelX};
      }
      if (a.db <= labelDb && b.db >= labelDb) {
        const double share = b.db == a.db ? 0 : (labelDb - a.db) / (b.db - a.db);
        const ChartPoint at{labelDb, a.x + share * (b.x - a.x)};
        if (at.x <= labelX) return at;
      }
    }
  }
  return std::nullopt;
}

// The end of a set of parts that `better` prefers over every other end; the
// first of equals.
template <class Better>
std::optional<ChartPoint> EndBy(const std::vector<Polyline>& parts, Better better) {
  std::optional<ChartPoint> end;
  for (const Polyline& part : parts)
    for (ChartPoint p : {part.front(), part.back()})
      if (!end || better(p, *end)) end = p;
  return end;
}

// The lowest-temperature end: where a line sloping down to the right meets
// the plot's upper or left edge.
std::optional<ChartPoint> UpperLeftEnd(const std::vector<Polyline>& parts) {
  return EndBy(parts, [](ChartPoint p, ChartPoint end) { return p.db < end.db; });
}
std::optional<ChartPoint> LowerRightEnd(const std::vector<Polyline>& parts) {
  return EndBy(parts, [](ChartPoint p, ChartPoint end) { return p.db > end.db; });
}
std::optional<ChartPoint> LowestEnd(const std::vector<Polyline>& parts) {
  return EndBy(parts, [](ChartPoint p, ChartPoint end) { return p.x < end.x; });
}

double InUnit(const MoistAirState& s, EnthalpyUnit unit, double kcal) {
  if (unit == EnthalpyUnit::kBtuPerLb) return text::ShownValue(s, text::UnitSystem::kIP, kH, kcal);
  return unit == EnthalpyUnit::kKcalPerKg ? kcal : KilojoulesFromKcal(s, kcal);
}

// The inch-pound face's label of quantity `q` (a temperature, or V) and back.
double Ip(const MoistAirState& s, int q, double engine) {
  return text::ShownValue(s, text::UnitSystem::kIP, q, engine);
}
double FromIp(const MoistAirState& s, int q, double label) {
  return text::EngineValueOf(s, text::UnitSystem::kIP, q, label);
}

// Ticks at round label values between the labels of `lo` and `hi`, placed
// where each label's engine value lies.
template <class ToLabel, class ToEngine>
AxisTicks TicksInLabels(double lo, double hi, double count, ToLabel toLabel, ToEngine toEngine) {
  AxisTicks ticks = TicksOf(toLabel(lo), toLabel(hi), count);
  ticks.shown = ticks.values;
  for (double& v : ticks.values) v = toEngine(v);
  return ticks;
}

}  // namespace

Curve RelativeHumidityCurve(const MoistAirState& s, const ChartRange& range, int rh) {
  const std::vector<double> temperatures = TemperatureSamples(range);
  Polyline line;
  line.reserve(temperatures.size());
  for (double t : temperatures)
    line.push_back({t, rh == 100 ? SaturationHumidity(s, t) : HumidityAtRelative(s, t, rh)});
  Curve curve;
  curve.family = rh == 100 ? CurveFamily::kSaturation : CurveFamily::kRelativeHumidity;
  curve.value = rh;
  curve.parts = ClippedTo(line, range);
  curve.labelAt = RelativeLabel(curve.parts, range, kLabelHeight, kLabelDryBulb);
  for (int k = 1; k <= kLabelAlternatives; ++k) {
    const double down = k * kLabelStepDown;
    if (const auto at = RelativeLabel(curve.parts, range, kLabelHeight - down, kLabelDryBulb - down))
      curve.labelAlternatives.push_back(*at);
  }
  return curve;
}

Curve EnthalpyLine(const MoistAirState& s, const ChartRange& range, EnthalpyUnit unit,
                   double value) {
  const double kcal = unit == EnthalpyUnit::kKcalPerKg ? value
                      : unit == EnthalpyUnit::kBtuPerLb
                          ? text::EngineValueOf(s, text::UnitSystem::kIP, kH, value)
                          : KcalFromKilojoules(s, value);
  const auto temperatureOf = [&](double x) {
    return static_cast<double>(TemperatureFromEnthalpy(s, kcal, x));
  };
  const auto saturated = [&](double t) { return EnthalpyOf(s, t, SaturationHumidity(s, t)); };
  const double xSaturated = SaturationHumidity(s, Crossing(s, saturated, kcal));
  Curve curve;
  curve.family = CurveFamily::kEnthalpy;
  curve.value = value;
  curve.parts = ClippedTo(LineByHumidity(temperatureOf, 0.0, xSaturated, kLineSamples), range);
  if (xSaturated < range.xMax) {
    curve.beyondSaturation =
        ClippedTo(LineByHumidity(temperatureOf, xSaturated, range.xMax, kLineSamples / 3), range);
  }
  curve.labelAt =
      UpperLeftEnd(curve.beyondSaturation.empty() ? curve.parts : curve.beyondSaturation);
  return curve;
}

Curve WetBulbLine(const MoistAirState& s, const ChartRange& range, double w) {
  const double xSaturated = SaturationHumidity(s, w);
  const auto temperatureOf = [&](double x) {
    return static_cast<double>(DryBulbFromWetBulb(s, w, x));
  };
  Curve curve;
  curve.family = CurveFamily::kWetBulb;
  curve.value = w;
  curve.parts = ClippedTo(LineByHumidity(temperatureOf, 0.0, xSaturated, kLineSamples), range);
  // Written at the top end, on the saturation curve, when that is on show;
  // else at the lower right end, clear of the enthalpy scale at the upper
  // left.
  const ChartPoint top{w, xSaturated};
  if (range.Contains(top))
    curve.labelAt = top;
  else
    curve.labelAt = LowerRightEnd(curve.parts);
  return curve;
}

Curve VolumeLine(const MoistAirState& s, const ChartRange& range, double v) {
  const auto saturated = [&](double t) { return SpecificVolumeOf(s, t, SaturationHumidity(s, t)); };
  const double xSaturated = SaturationHumidity(s, Crossing(s, saturated, v));
  const auto temperatureOf = [&](double x) {
    return static_cast<double>(TemperatureFromVolume(s, v, x));
  };
  Curve curve;
  curve.family = CurveFamily::kVolume;
  curve.value = v;
  curve.parts = ClippedTo(LineByHumidity(temperatureOf, 0.0, xSaturated, kLineSamples), range);
  curve.labelAt = LowestEnd(curve.parts);
  return curve;
}

namespace {

// Adds the lines of one family at the multiples of `step` in [lo, hi] that
// show.
template <class Make>
void AddFamily(double lo, double hi, double step, ChartCurves& out, Make make) {
  const int decimals = DecimalsOf(step);
  for (double value : Multiples(lo, hi, step)) {
    Curve curve = make(value);
    if (curve.parts.empty() && curve.beyondSaturation.empty()) continue;
    curve.decimals = decimals;
    out.curves.push_back(std::move(curve));
  }
}

}  // namespace

double SaturationHumidity(const MoistAirState& s, double t) { return HumidityOfDewPoint(s, t); }

double HumidityAtRelative(const MoistAirState& s, double t, double rh) {
  const double pv = static_cast<double>(SaturationPressure(s, t) * rh * kPercent);
  return static_cast<double>(HumidityFromPressure(s, s.Pressure, pv));
}

double RoundStep(double span, double count) {
  if (!(span > 0) || !(count > 0) || !std::isfinite(span)) return 1;
  const double raw = span / count;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  double best = decade;
  // The nearest of 1, 2, 5 and 10 times the decade, by ratio.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (std::abs(std::log(m * decade / raw)) < std::abs(std::log(best / raw))) best = m * decade;
  return best;
}

int DecimalsOf(double step) {
  int decimals = 0;
  while (decimals < 8 && std::abs(step - std::round(step)) > 1e-9 * std::max(1.0, step)) {
    step *= 10;
    ++decimals;
  }
  return decimals;
}

ChartCurves BuildCurves(const MoistAirState& s, const ChartRange& range, EnthalpyUnit unit) {
  ChartCurves out;
  out.range = range;
  const bool ip = unit == EnthalpyUnit::kBtuPerLb;
  if (ip) {
    out.dryBulb = TicksInLabels(
        range.dbMin, range.dbMax, kDryBulbTicks, [&](double t) { return Ip(s, kDB, t); },
        [&](double f) { return FromIp(s, kDB, f); });
    constexpr double kGrainsPerLb = static_cast<double>(text::kGrainsPerLb);
    out.humidity = TicksInLabels(
        range.xMin, range.xMax, kHumidityTicks, [](double x) { return x * kGrainsPerLb; },
        [](double gr) { return gr / kGrainsPerLb; });
  } else {
    out.dryBulb = TicksOf(range.dbMin, range.dbMax, kDryBulbTicks);
    out.humidity = TicksOf(range.xMin, range.xMax, kHumidityTicks);
  }
  // Every whole degree of the face's temperature.
  const double dewTop = std::min(range.dbMax, s.TempMax);
  for (double label = std::ceil(ip ? Ip(s, kDB, range.dbMin) : range.dbMin);
       label <= (ip ? Ip(s, kDB, dewTop) : dewTop); label += 1.0) {
    const double t = ip ? FromIp(s, kDB, label) : label;
    const ChartPoint at{t, SaturationHumidity(s, t)};
    if (at.x >= range.xMin && at.x <= range.xMax)
      out.dewPointScale.push_back({label, at, std::fmod(label, ip ? 10.0 : 5.0) == 0.0});
  }
  for (int rh = 100; rh >= kRelativeStep; rh -= kRelativeStep)
    out.curves.push_back(RelativeHumidityCurve(s, range, rh));
  // Enthalpy and volume rise with both t and X: the corners bound them.
  const double hLo = InUnit(s, unit, static_cast<double>(EnthalpyOf(s, range.dbMin, range.xMin)));
  const double hHi = InUnit(s, unit, static_cast<double>(EnthalpyOf(s, range.dbMax, range.xMax)));
  AddFamily(hLo, hHi, RoundStep(hHi - hLo, kEnthalpyLines), out,
            [&](double h) { return EnthalpyLine(s, range, unit, h); });
  // The wet bulb rises with t and X too; at the upper corner the air may lie
  // past saturation, where no wet-bulb line runs, so that corner is taken at
  // saturation at most.
  const double wLo = WetBulbOf(s, range.dbMin, range.xMin);
  const double wHi =
      WetBulbOf(s, range.dbMax, std::min(range.xMax, SaturationHumidity(s, range.dbMax)));
  const double vLo = static_cast<double>(SpecificVolumeOf(s, range.dbMin, range.xMin));
  const double vHi = static_cast<double>(SpecificVolumeOf(s, range.dbMax, range.xMax));
  if (ip) {
    // The lines at round degF and ft3/lb, labelled so.
    const double fLo = Ip(s, kWB, wLo), fHi = Ip(s, kWB, wHi);
    AddFamily(fLo, fHi, RoundStep(fHi - fLo, kWetBulbLines), out, [&](double f) {
      Curve curve = WetBulbLine(s, range, FromIp(s, kWB, f));
      curve.value = f;
      return curve;
    });
    const double cLo = Ip(s, kV, vLo), cHi = Ip(s, kV, vHi);
    AddFamily(cLo, cHi, RoundStep(cHi - cLo, kVolumeLines), out, [&](double c) {
      Curve curve = VolumeLine(s, range, FromIp(s, kV, c));
      curve.value = c;
      return curve;
    });
    return out;
  }
  AddFamily(wLo, wHi, RoundStep(wHi - wLo, kWetBulbLines), out,
            [&](double w) { return WetBulbLine(s, range, w); });
  AddFamily(vLo, vHi, RoundStep(vHi - vLo, kVolumeLines), out,
            [&](double v) { return VolumeLine(s, range, v); });
  return out;
}

}  // namespace vaporin::chart
