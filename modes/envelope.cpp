#include "modes/envelope.h"

#include <cmath>

#include "engine/pair_code.h"
#include "engine/solve_control.h"
#include "text/message_catalog.h"

namespace vaporin::modes {
namespace {

using process::AirPoint;
using process::ProcessError;

bool Set(double limit) { return !std::isnan(limit); }

void CheckPair(const std::string& envelope, const char* what, double lo, double hi) {
  for (double v : {lo, hi}) {
    if (std::isinf(v)) {
      throw ProcessError(text::Fill(text::Tr("{1}: a limit of {2} must be a number"), {envelope, what}));
    }
  }
  if (Set(lo) && Set(hi) && lo > hi) {
    throw ProcessError(
        text::Fill(text::Tr("{1}: the lower limit of {2} lies above the upper one"), {envelope, what}));
  }
}

// Absolute humidity of saturated air at `dewPoint`, the engine's own state.
double SaturatedHumidity(const MoistAirState& initialized, double dewPoint, const std::string& name,
                         text::UnitSystem units) {
  return process::SolvePoint(initialized, kPairDbRh, dewPoint, 100.0, SolveControl{},
                             text::Fill(text::Tr("{1}: the dew-point limit"), {name}), units)
      .state.X;
}

}  // namespace

EnvelopeTest::EnvelopeTest(const MoistAirState& initialized, const Envelope& envelope,
                           text::UnitSystem units)
    : envelope_(envelope), initialized_(initialized), xMin_(-1), xMax_(kOpen), units_(units) {
  const std::string& n = envelope.name;
  CheckPair(n, "DB", envelope.dryBulbMin, envelope.dryBulbMax);
  CheckPair(n, "DP", envelope.dewPointMin, envelope.dewPointMax);
  CheckPair(n, "RH", envelope.relativeHumidityMin, envelope.relativeHumidityMax);
  CheckPair(n, "X", envelope.humidityMin, envelope.humidityMax);
  if (Set(envelope.dewPointMin)) xMin_ = SaturatedHumidity(initialized, envelope.dewPointMin, n, units);
  if (Set(envelope.humidityMin)) xMin_ = std::fmax(xMin_, envelope.humidityMin);
  if (Set(envelope.dewPointMax)) xMax_ = SaturatedHumidity(initialized, envelope.dewPointMax, n, units);
  if (Set(envelope.humidityMax)) {
    xMax_ = Set(xMax_) ? std::fmin(xMax_, envelope.humidityMax) : envelope.humidityMax;
  }
}

bool EnvelopeTest::TooDry(const AirPoint& p) const {
  const MoistAirState& s = p.state;
  return s.X < xMin_ || (Set(envelope_.relativeHumidityMin) && s.RH < envelope_.relativeHumidityMin);
}

bool EnvelopeTest::TooHumid(const AirPoint& p) const {
  const MoistAirState& s = p.state;
  return (Set(xMax_) && s.X > xMax_) ||
         (Set(envelope_.relativeHumidityMax) && s.RH > envelope_.relativeHumidityMax);
}

bool EnvelopeTest::Inside(const AirPoint& p) const {
  const MoistAirState& s = p.state;
  if (Set(envelope_.dryBulbMin) && s.DB < envelope_.dryBulbMin) return false;
  if (Set(envelope_.dryBulbMax) && s.DB > envelope_.dryBulbMax) return false;
  return !TooDry(p) && !TooHumid(p);
}

double EnvelopeTest::HumidityFloorAt(double dryBulb) const {
  double floor = std::fmax(xMin_, 0.0);
  if (Set(envelope_.relativeHumidityMin)) {
    const AirPoint atRh = process::SolvePoint(initialized_, kPairDbRh, dryBulb,
                                              envelope_.relativeHumidityMin, SolveControl{},
                                              text::Fill(text::Tr("{1}: the relative-humidity limit"), {envelope_.name}),
                                              units_);
    floor = std::fmax(floor, atRh.state.X);
  }
  return floor;
}

}  // namespace vaporin::modes
