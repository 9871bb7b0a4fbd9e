#include "chart/chart_pmv_zone.h"

#include <cmath>

#include "comfort/pmv.h"
#include "engine/dew_point.h"

namespace vaporin::chart {
namespace {

constexpr double kColdestEdge = -40.0;  // degC, the bracket of the edge's dry bulb
constexpr double kWarmestEdge = 60.0;   // degC
constexpr int kMaxHalvings = 64;        // 100 K halved to below kPmvEdgeTolerance
constexpr int kEdgeSteps = 40;          // points along each edge
constexpr int kSaturationSteps = 16;    // points along the saturation curve between them

// The humidity [kg/kg'] where the edge of `pmv` meets saturation: X at
// which the saturation humidity at the edge's dry bulb equals X. The edge
// moves to lower dry bulbs as X rises, so the difference falls: bisection.
std::optional<double> TopOfEdge(const MoistAirState& s, const PmvZoneParameters& p, double pmv) {
  const std::optional<double> dry = PmvEdgeDryBulb(s, p, 0.0, pmv);
  if (!dry) return std::nullopt;
  double lo = 0.0, hi = HumidityOfDewPoint(s, *dry);
  for (int i = 0; i < kMaxHalvings; ++i) {
    const double mid = 0.5 * (lo + hi);
    const std::optional<double> db = PmvEdgeDryBulb(s, p, mid, pmv);
    if (db && HumidityOfDewPoint(s, *db) > mid) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace

double PmvAt(const MoistAirState& constants, const PmvZoneParameters& p, double db, double x) {
  comfort::PmvInputs in;
  in.airTemperature = db;
  in.radiantTemperature = p.radiant.value_or(db);
  in.airSpeed = p.speed;
  in.vapourPressure = comfort::VapourPressurePaOf(constants, x);
  in.met = p.met;
  in.clo = p.clo;
  in.work = p.work;
  return comfort::PmvPpd(in).pmv;
}

std::optional<double> PmvEdgeDryBulb(const MoistAirState& constants, const PmvZoneParameters& p,
                                     double x, double pmv) {
  double lo = kColdestEdge, hi = kWarmestEdge;
  if (PmvAt(constants, p, lo, x) > pmv || PmvAt(constants, p, hi, x) < pmv) return std::nullopt;
  for (int i = 0; i < kMaxHalvings && hi - lo > kPmvEdgeTolerance; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (PmvAt(constants, p, mid, x) < pmv) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

Polyline PmvOutline(const MoistAirState& s, const PmvZoneParameters& p) {
  const std::optional<double> coldTop = TopOfEdge(s, p, -p.limit);
  const std::optional<double> warmTop = TopOfEdge(s, p, p.limit);
  if (!coldTop || !warmTop) return {};
  Polyline outline;
  const auto edge = [&](double top, double pmv, bool up) {
    for (int k = 0; k <= kEdgeSteps; ++k) {
      const double x = top * (up ? k : kEdgeSteps - k) / kEdgeSteps;
      if (const std::optional<double> db = PmvEdgeDryBulb(s, p, x, pmv)) outline.push_back({*db, x});
    }
  };
  edge(*coldTop, -p.limit, true);
  // Along saturation from the cold edge's top to the warm edge's.
  const double from = outline.back().db;
  const std::optional<double> to = PmvEdgeDryBulb(s, p, *warmTop, p.limit);
  if (!to) return {};
  for (int k = 1; k < kSaturationSteps; ++k) {
    const double db = from + (*to - from) * k / kSaturationSteps;
    outline.push_back({db, HumidityOfDewPoint(s, db)});
  }
  edge(*warmTop, p.limit, false);
  outline.push_back(outline.front());
  return outline;
}

}  // namespace vaporin::chart
