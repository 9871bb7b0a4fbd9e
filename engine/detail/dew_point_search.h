// The dew point's search over the doubles, the plain way and the fast way.
// Internal to the engine: DewPointOf (dew_point.h) calls them.
#pragma once

#include "engine/moist_air.h"

namespace vaporin::detail {

// Lower end of the dew-point bracket [degC]: below about -208 degC the
// saturation pressure is 0 (moist_air.cpp), so the saturation humidity there
// is below every X > 0.
inline constexpr double kDewPointLowEnd = -210.0;

// The plain search for 0 < X < HumidityMax: a bisection over every double in
// [kDewPointLowEnd, TempMax] by HumidityOfDewPoint, then the search for an
// exact hit among the neighbours (dew_point.h says which double it returns).
double DewPointBySearch(const MoistAirState& s, double X);

// The same double as DewPointBySearch(s, X), found with a few evaluations:
// true and the dew point in `dewPoint`, or false where the proofs that let it
// skip the others do not hold (X below 1e-290 kg/kg', a dew point within about
// half a kelvin of a boiling end at 760 mmHg and above, or a bound that does
// not close), and then the caller searches the plain way.
bool FastDewPointSearch(const MoistAirState& s, double X, double& dewPoint);

// What the fast search's proof rests on at t, for the tests that hold it to
// its figures (dew_point_search.cpp): the smooth exponent's estimate, its
// slope [1/K], and the bounds Es(t) on the engine's exponent and Ed(t) on the
// estimate, each twice its worst case, against the exponent in exact
// arithmetic.
struct ExponentBounds {
  Extended estimate;
  double slope;
  double engineBound;
  double estimateBound;
};
ExponentBounds ExponentBoundsAt(const MoistAirState& s, double t);

}  // namespace vaporin::detail
