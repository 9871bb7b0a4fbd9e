#include "engine/dew_point.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/detail/dew_point_search.h"
#include "engine/detail/double_order.h"
#include "engine/detail/fault_status.h"
#include "engine/detail/float_faults.h"
#include "engine/pair_code.h"

namespace vaporin {

double HumidityOfDewPoint(const MoistAirState& s, double dp) {
  const double ps = detail::ToDouble(SaturationPressure(s, dp));
  return detail::ToDouble(HumidityFromPressure(s, s.Pressure, ps));
}

namespace detail {
namespace {

// Doubles searched on each side of the crossing for one whose saturation
// humidity is exactly the X sought. The computed humidity is monotone along
// the doubles only up to a rounding (the saturation exponent sums rounded
// terms that rise and fall with t), so the crossing found by bisection may
// step over an exact hit nearby.
constexpr std::int64_t kExactHitReach = 32;

}  // namespace

double DewPointBySearch(const MoistAirState& s, double X) {
  // Every t in the bracket lies above absolute zero and at or below TempMax,
  // where the saturation pressure is below the total pressure: no fault.
  const auto humidity = [&s](std::int64_t k) { return HumidityOfDewPoint(s, DoubleOfOrder(k)); };
  // Invariant: humidity(lo) < X <= humidity(hi).
  std::int64_t lo = OrderOf(kDewPointLowEnd);
  std::int64_t hi = OrderOf(s.TempMax);
  while (OrderDistance(lo, hi) > 1) {
    const std::int64_t mid = lo + static_cast<std::int64_t>(OrderDistance(lo, hi) / 2);
    if (humidity(mid) < X) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const double xHi = humidity(hi);
  if (xHi == X) return DoubleOfOrder(hi);
  const std::int64_t top = OrderOf(s.TempMax);
  for (std::int64_t d = 0; d < kExactHitReach; ++d) {
    if (humidity(lo - d) == X) return DoubleOfOrder(lo - d);
    if (hi + d + 1 <= top && humidity(hi + d + 1) == X) return DoubleOfOrder(hi + d + 1);
  }
  const double xLo = humidity(lo);
  return X - xLo < xHi - X ? DoubleOfOrder(lo) : DoubleOfOrder(hi);
}

}  // namespace detail

double DewPointOfInFull(const MoistAirState& s, double X) {
  if (std::isnan(X)) return X;
  if (!(X > 0.0)) return -std::numeric_limits<double>::infinity();
  if (!(X < s.HumidityMax)) return s.TempMax;
  return detail::DewPointBySearch(s, X);
}

double DewPointOf(const MoistAirState& s, double X) {
  if (std::isnan(X)) return X;
  if (!(X > 0.0)) return -std::numeric_limits<double>::infinity();
  if (!(X < s.HumidityMax)) return s.TempMax;
  double dewPoint;
  if (detail::FastDewPointSearch(s, X, dewPoint)) return dewPoint;
  return detail::DewPointBySearch(s, X);
}

std::int32_t HumidityPairWith(int other) {
  switch (other) {
    case kDB: return kPairDbX;
    case kRH: return kPairRhX;
    case kH: return kPairXH;
    case kWB: return kPairXWb;
    case kV: return kPairXV;
    default: return -1;
  }
}

}  // namespace vaporin
