#include "chart/chart_zone.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "chart/chart_curves.h"
#include "chart/chart_range.h"
#include "comfort/pmv.h"
#include "engine/dew_point.h"
#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "engine/wet_bulb.h"
#include "text/message_catalog.h"
#include "text/number_format.h"

namespace vaporin::chart {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Bisection steps: 160 degC or 1 kg/kg' halved 64 times is far below a
// double's resolution.
constexpr int kBisections = 64;
constexpr int kEdgeSamples = 24;     // along each edge of a polygon
constexpr int kLimitSamples = 96;    // along DB for a zone of limits
// A value this close to an edge, in parts of the polygon's span, is on it:
// vertices typed to a few decimals meet states solved to the last bit.
constexpr double kOnEdge = 1e-9;

const char* const kNames[kZoneQuantities] = {"DB", "X", "RH", "H", "WB", "DP"};

int Index(ZoneQuantity q) { return static_cast<int>(q); }

// The t in [lo, hi] where `f` (monotone) meets `target`; NaN when it does
// not in that span. A dry-bulb span ends at the record's TempMax: past it,
// below 760 mmHg, the saturation pressure reaches the total pressure and the
// saturation humidity turns negative, so nothing of saturated air is
// monotone there.
template <class F>
double Solve(F f, double target, double lo, double hi) {
  double flo = f(lo), fhi = f(hi);
  if (!std::isfinite(flo) || !std::isfinite(fhi)) return kNaN;
  const bool rising = fhi >= flo;
  if (rising ? (target < flo || target > fhi) : (target > flo || target < fhi)) return kNaN;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double fm = f(mid);
    if ((fm < target) == rising)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

double Value(const MoistAirState& s, ZoneQuantity q, double db, double x) {
  switch (q) {
    case ZoneQuantity::kDryBulb:
      return db;
    case ZoneQuantity::kHumidity:
      return x;
    case ZoneQuantity::kRelativeHumidity:
      return static_cast<double>(RelativeHumidityOf(s, db, x));
    case ZoneQuantity::kEnthalpy:
      return KilojoulesFromKcal(s, static_cast<double>(EnthalpyOf(s, db, x)));
    case ZoneQuantity::kWetBulb:
      return WetBulbOf(s, db, x);
    case ZoneQuantity::kDewPoint:
      return DewPointOf(s, x);
  }
  return kNaN;
}

// The humidity at `db` where quantity `q` (which rises with X there) is `v`.
double HumidityWhere(const MoistAirState& s, ZoneQuantity q, double v, double db) {
  switch (q) {
    case ZoneQuantity::kHumidity:
      return v;
    case ZoneQuantity::kRelativeHumidity:
      return HumidityAtRelative(s, db, v);
    case ZoneQuantity::kDewPoint:
      return SaturationHumidity(s, v);
    case ZoneQuantity::kEnthalpy:
      return static_cast<double>(HumidityFromEnthalpy(s, KcalFromKilojoules(s, v), db));
    case ZoneQuantity::kWetBulb:
      // On the wet-bulb line, the dry bulb falls as X rises to saturation.
      if (db < v) return kNaN;
      return Solve([&](double x) { return static_cast<double>(DryBulbFromWetBulb(s, v, x)); }, db,
                   kLowestHumidity, SaturationHumidity(s, v));
    case ZoneQuantity::kDryBulb:
      break;
  }
  return kNaN;
}

// The state (DB, X) where `a` is `va` and `b` is `vb`; NaN where none is.
// Each search runs along a line of one quantity where the other is monotone
// and cheap to evaluate: the wet bulb is never solved for here.
ChartPoint StateWhere(const MoistAirState& s, ZoneQuantity a, double va, ZoneQuantity b, double vb) {
  using Q = ZoneQuantity;
  const auto is = [&](Q q) { return a == q || b == q; };
  const auto valueOf = [&](Q q) { return a == q ? va : vb; };
  const auto other = [&](Q q) { return a == q ? b : a; };
  const auto otherValue = [&](Q q) { return a == q ? vb : va; };
  if (is(Q::kDryBulb)) {
    const double db = valueOf(Q::kDryBulb);
    return {db, HumidityWhere(s, other(Q::kDryBulb), otherValue(Q::kDryBulb), db)};
  }
  if (is(Q::kWetBulb)) {
    // Along the wet-bulb line, X from dry air up to saturation.
    const double w = valueOf(Q::kWetBulb);
    const Q q = other(Q::kWetBulb);
    const double target = otherValue(Q::kWetBulb);
    const auto dbAt = [&](double x) { return static_cast<double>(DryBulbFromWetBulb(s, w, x)); };
    const double x = q == Q::kHumidity
                         ? target
                         : Solve([&](double x) { return Value(s, q, dbAt(x), x); }, target,
                                 kLowestHumidity, SaturationHumidity(s, w));
    return {std::isfinite(x) ? dbAt(x) : kNaN, x};
  }
  if (is(Q::kHumidity)) {
    const double x = valueOf(Q::kHumidity);
    const Q q = other(Q::kHumidity);
    const double db = Solve([&](double t) { return Value(s, q, t, x); }, otherValue(Q::kHumidity),
                            kLowestDryBulb, s.TempMax);
    return {db, x};
  }
  // RH with H: along the RH curve the enthalpy rises with the dry bulb.
  const double rh = valueOf(Q::kRelativeHumidity);
  const double db = Solve(
      [&](double t) { return Value(s, Q::kEnthalpy, t, HumidityAtRelative(s, t, rh)); },
      valueOf(Q::kEnthalpy), kLowestDryBulb, s.TempMax);
  return {db, std::isfinite(db) ? HumidityAtRelative(s, db, rh) : kNaN};
}

// The values a zone may name, in the zone quantities' units: temperatures
// within the record's range, RH 0 … 100 %, X 0 … 1 kg/kg' and H -100 …
// 1,000 kJ/kg (dry air at -60 degC to X 0.35 at 50 degC). Past them the
// engine's relations overflow or fault instead of saying which value it is.
struct ZoneRange {
  double lo, hi;
  int decimals;            // the quantity's shown decimals
  std::string_view unit;   // typeset, as the chart shows it
};

ZoneRange RangeOf(const MoistAirState& s, ZoneQuantity q) {
  switch (q) {
    case ZoneQuantity::kHumidity:
      return {0, 1, Quantity(kX).decimals, Quantity(kX).typesetUnit};
    case ZoneQuantity::kRelativeHumidity:
      return {0, 100, Quantity(kRH).decimals, Quantity(kRH).typesetUnit};
    case ZoneQuantity::kEnthalpy:
      return {-100, 1000, Quantity(kH).decimals, Quantity(kH).siTypesetUnit};
    case ZoneQuantity::kDryBulb:
    case ZoneQuantity::kWetBulb:
    case ZoneQuantity::kDewPoint:
      break;
  }
  return {s.TempMin, s.TempMax, Quantity(kDB).decimals, Quantity(kDB).typesetUnit};
}

// With the typeset minus sign, as the chart's other messages write it.
std::string Typeset(std::string text) {
  if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
  return text;
}

// "Zone “name”: " and the message, in the run's language.
ZoneError ZoneFault(const std::string& zone, std::string_view english,
                    std::initializer_list<std::string_view> more = {}) {
  return ZoneError(text::Fill(text::Tr("zone “{1}”: "), {zone}) +
                   text::Fill(text::Tr(english), more));
}

// `value` of `q` checked against its range; `place` names it in the zone,
// in the run's language ("vertex 3", "lower limit").
void CheckValue(const std::string& zone, const std::string& place, ZoneQuantity q, double value,
                const MoistAirState& s) {
  const ZoneRange r = RangeOf(s, q);
  if (value >= r.lo && value <= r.hi) return;
  const std::string unit(r.unit);
  throw ZoneFault(zone, "{1}: {2} {3} is outside {4}",
                  {place, ZoneQuantityName(q),
                   Typeset(text::FormatFixed(value, r.decimals, ".")) + " " + unit,
                   text::Fill(text::Tr("{1} to {2}"),
                              {Typeset(text::FormatTrimmed(r.lo, r.decimals, ".")),
                               Typeset(text::FormatTrimmed(r.hi, r.decimals, "."))}) +
                       " " + unit});
}

bool OnSegment(double px, double py, const std::array<double, 2>& p, const std::array<double, 2>& q,
               double tolX, double tolY) {
  const double minX = std::min(p[0], q[0]) - tolX, maxX = std::max(p[0], q[0]) + tolX;
  const double minY = std::min(p[1], q[1]) - tolY, maxY = std::max(p[1], q[1]) + tolY;
  if (px < minX || px > maxX || py < minY || py > maxY) return false;
  // Distance from the line in units scaled by the tolerances.
  const double dx = (q[0] - p[0]) / tolX, dy = (q[1] - p[1]) / tolY;
  const double ex = (px - p[0]) / tolX, ey = (py - p[1]) / tolY;
  const double length = std::hypot(dx, dy);
  if (length == 0) return std::hypot(ex, ey) <= 1;
  return std::abs(dx * ey - dy * ex) / length <= 1;
}

}  // namespace

const char* ZoneQuantityName(ZoneQuantity q) { return kNames[Index(q)]; }

std::optional<ZoneQuantity> ZoneQuantityNamed(const std::string& name) {
  for (int i = 0; i < kZoneQuantities; ++i)
    if (name == kNames[i]) return static_cast<ZoneQuantity>(i);
  return std::nullopt;
}

ZoneValues ValuesOf(const MoistAirState& s, double db, double x, double rh, double hKcal,
                    double wb) {
  ZoneValues v;
  v[Index(ZoneQuantity::kDryBulb)] = db;
  v[Index(ZoneQuantity::kHumidity)] = x;
  v[Index(ZoneQuantity::kRelativeHumidity)] =
      std::isnan(rh) ? Value(s, ZoneQuantity::kRelativeHumidity, db, x) : rh;
  v[Index(ZoneQuantity::kEnthalpy)] = std::isnan(hKcal) ? Value(s, ZoneQuantity::kEnthalpy, db, x)
                                                        : KilojoulesFromKcal(s, hKcal);
  v[Index(ZoneQuantity::kWetBulb)] = std::isnan(wb) ? Value(s, ZoneQuantity::kWetBulb, db, x) : wb;
  return v;
}

ZoneValues ValuesAt(const MoistAirState& s, double db, double x) {
  return ValuesOf(s, db, x, kNaN, kNaN, kNaN);
}

Zone Zone::Polygon(std::string name, ZoneQuantity first, ZoneQuantity second,
                   std::vector<std::array<double, 2>> vertices, const MoistAirState& s) {
  if (first == second)
    throw ZoneFault(name, "both axes are the same quantity ({1})", {ZoneQuantityName(first)});
  if (first == ZoneQuantity::kDewPoint || second == ZoneQuantity::kDewPoint)
    throw ZoneFault(name, "a polygon's axes are two of DB, X, RH, H, WB");
  if (vertices.size() < 3) throw ZoneFault(name, "a polygon has at least 3 vertices");
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const auto& v = vertices[k];
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]))
      throw ZoneFault(name, "a vertex's value is not a number");
    const std::string which = text::Fill(text::Tr("vertex {1}"), {std::to_string(k + 1)});
    CheckValue(name, which, first, v[0], s);
    CheckValue(name, which, second, v[1], s);
  }
  Zone zone;
  zone.name_ = std::move(name);
  zone.polygon_ = true;
  zone.first_ = first;
  zone.second_ = second;
  zone.vertices_ = std::move(vertices);
  const std::size_t n = zone.vertices_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& p = zone.vertices_[i];
    const auto& q = zone.vertices_[(i + 1) % n];
    for (int k = 0; k < kEdgeSamples; ++k) {
      const double share = static_cast<double>(k) / kEdgeSamples;
      zone.outline_.push_back(StateWhere(s, first, p[0] + share * (q[0] - p[0]), second,
                                         p[1] + share * (q[1] - p[1])));
    }
  }
  zone.outline_.push_back(zone.outline_.front());
  zone.CheckOutline();
  zone.pressure_ = s.Pressure;
  return zone;
}

Zone Zone::Limits(std::string name, std::vector<ZoneLimit> limits, const MoistAirState& s) {
  Zone zone;
  zone.name_ = std::move(name);
  double lo = -INFINITY, hi = INFINITY;
  for (const ZoneLimit& l : limits) {
    if ((l.min && !std::isfinite(*l.min)) || (l.max && !std::isfinite(*l.max)) ||
        (l.min && l.max && *l.min > *l.max))
      throw ZoneFault(zone.name_, "the range of {1} is not a range",
                      {ZoneQuantityName(l.quantity)});
    if (l.min) CheckValue(zone.name_, std::string(text::Tr("lower limit")), l.quantity, *l.min, s);
    if (l.max) CheckValue(zone.name_, std::string(text::Tr("upper limit")), l.quantity, *l.max, s);
    if (l.quantity != ZoneQuantity::kDryBulb) continue;
    if (l.min) lo = std::max(lo, *l.min);
    if (l.max) hi = std::min(hi, *l.max);
  }
  if (!std::isfinite(lo) || !std::isfinite(hi))
    throw ZoneFault(zone.name_, "DB needs a lower and an upper limit");
  zone.limits_ = std::move(limits);
  for (ZoneLimit check : zone.limits_) {
    if (check.quantity == ZoneQuantity::kDewPoint) {
      check.quantity = ZoneQuantity::kHumidity;
      if (check.min) check.min = SaturationHumidity(s, *check.min);
      if (check.max) check.max = SaturationHumidity(s, *check.max);
    }
    zone.checks_.push_back(check);
  }
  // X between the highest lower bound and the lowest upper bound at each DB:
  // every quantity but DB rises with X at a fixed dry bulb.
  Polyline upper, lower;
  for (int i = 0; i <= kLimitSamples; ++i) {
    const double db = lo + (hi - lo) * i / kLimitSamples;
    double xLo = 0, xHi = SaturationHumidity(s, db);
    for (const ZoneLimit& l : zone.limits_) {
      if (l.quantity == ZoneQuantity::kDryBulb) continue;
      if (l.min) {
        const double x = HumidityWhere(s, l.quantity, *l.min, db);
        xLo = std::isnan(x) ? xHi : std::max(xLo, x);
      }
      if (l.max) {
        const double x = HumidityWhere(s, l.quantity, *l.max, db);
        if (!std::isnan(x)) xHi = std::min(xHi, x);
      }
    }
    if (xLo > xHi) continue;  // no state of the zone at this dry bulb
    upper.push_back({db, xHi});
    lower.push_back({db, xLo});
  }
  zone.outline_ = upper;
  zone.outline_.insert(zone.outline_.end(), lower.rbegin(), lower.rend());
  if (!zone.outline_.empty()) zone.outline_.push_back(zone.outline_.front());
  zone.CheckOutline();
  zone.pressure_ = s.Pressure;
  return zone;
}

void Zone::CheckOutline() {
  dbLo_ = INFINITY;
  dbHi_ = -INFINITY;
  for (const ChartPoint& p : outline_) {
    if (!std::isfinite(p.db) || !std::isfinite(p.x))
      throw ZoneFault(name_, "a point lies off the chart");
    dbLo_ = std::min(dbLo_, p.db);
    dbHi_ = std::max(dbHi_, p.db);
  }
  if (outline_.size() < 4) throw ZoneFault(name_, "the zone has no extent on the chart");
}

Zone Zone::Pmv(std::string name, const PmvZoneParameters& parameters,
               const MoistAirState& constants) {
  Zone zone;
  zone.name_ = std::move(name);
  zone.pmv_ = parameters;
  zone.pmvConstants_ = constants;
  zone.pressure_ = constants.Pressure;
  if (!(parameters.limit > 0) || !std::isfinite(parameters.limit))
    throw ZoneFault(zone.name_, "the PMV limit is a number above 0");
  try {
    zone.outline_ = PmvOutline(constants, parameters);
  } catch (const comfort::PmvUndefined& e) {
    throw ZoneError(text::Fill(text::Tr("zone “{1}”: "), {zone.name_}) +
                    std::string(text::Tr(e.what())));
  }
  zone.CheckOutline();
  return zone;
}

Zone Zone::At(const MoistAirState& constants) const {
  if (constants.Pressure == pressure_) return *this;
  if (pmv_) {
    Zone zone = Pmv(name_, *pmv_, constants);
    zone.note_ = note_;
    return zone;
  }
  Zone zone = polygon_ ? Polygon(name_, first_, second_, vertices_, constants)
                       : Limits(name_, limits_, constants);
  zone.note_ = note_;
  return zone;
}

bool Zone::Contains(const ZoneValues& v) const {
  if (pmv_) {
    // Air only (saturation bounds the zone), and the vote within the limit.
    const double db = v[Index(ZoneQuantity::kDryBulb)];
    const double x = v[Index(ZoneQuantity::kHumidity)];
    const double rh = v[Index(ZoneQuantity::kRelativeHumidity)];
    if (!std::isfinite(db) || !std::isfinite(x) || !(rh <= 100.0)) return false;
    return std::fabs(PmvAt(pmvConstants_, *pmv_, db, x)) <= pmv_->limit;
  }
  if (!polygon_) {
    for (const ZoneLimit& l : checks_) {
      const double value = v[Index(l.quantity)];
      if (std::isnan(value)) return false;
      if ((l.min && value < *l.min) || (l.max && value > *l.max)) return false;
    }
    return true;
  }
  const double px = v[Index(first_)], py = v[Index(second_)];
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  double loX = INFINITY, hiX = -INFINITY, loY = INFINITY, hiY = -INFINITY;
  for (const auto& p : vertices_) {
    loX = std::min(loX, p[0]);
    hiX = std::max(hiX, p[0]);
    loY = std::min(loY, p[1]);
    hiY = std::max(hiY, p[1]);
  }
  const double tolX = kOnEdge * std::max(hiX - loX, 1e-300);
  const double tolY = kOnEdge * std::max(hiY - loY, 1e-300);
  const std::size_t n = vertices_.size();
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const auto& p = vertices_[i];
    const auto& q = vertices_[j];
    if (OnSegment(px, py, p, q, tolX, tolY)) return true;
    if ((p[1] > py) != (q[1] > py) && px < (q[0] - p[0]) * (py - p[1]) / (q[1] - p[1]) + p[0])
      inside = !inside;
  }
  return inside;
}

ZoneSide Zone::SideOf(const ZoneValues& v) const {
  if (Contains(v)) return ZoneSide::kInside;
  const double db = v[Index(ZoneQuantity::kDryBulb)];
  const double x = v[Index(ZoneQuantity::kHumidity)];
  if (pmv_ && std::isfinite(db) && std::isfinite(x)) {
    // Too cold or too warm by the vote; within it, only beyond saturation.
    const double vote = PmvAt(pmvConstants_, *pmv_, db, x);
    if (vote < -pmv_->limit) return ZoneSide::kColder;
    if (vote > pmv_->limit) return ZoneSide::kWarmer;
    return ZoneSide::kAbove;
  }
  if (db < dbLo_) return ZoneSide::kColder;
  if (db > dbHi_) return ZoneSide::kWarmer;
  // The outline's crossings of this dry bulb: above the highest is more
  // humid, below the lowest drier; between two (a notch), the nearer.
  double lo = INFINITY, hi = -INFINITY;
  for (std::size_t i = 1; i < outline_.size(); ++i) {
    const ChartPoint& a = outline_[i - 1];
    const ChartPoint& b = outline_[i];
    if ((a.db <= db && b.db >= db) || (b.db <= db && a.db >= db)) {
      const double share = b.db == a.db ? 0 : (db - a.db) / (b.db - a.db);
      const double xc = a.x + share * (b.x - a.x);
      lo = std::min({lo, xc, b.db == a.db ? std::min(a.x, b.x) : xc});
      hi = std::max({hi, xc, b.db == a.db ? std::max(a.x, b.x) : xc});
    }
  }
  if (!(lo <= hi)) return db < 0.5 * (dbLo_ + dbHi_) ? ZoneSide::kColder : ZoneSide::kWarmer;
  if (x > hi) return ZoneSide::kAbove;
  if (x < lo) return ZoneSide::kBelow;
  return x - lo < hi - x ? ZoneSide::kBelow : ZoneSide::kAbove;
}

}  // namespace vaporin::chart
