#include "chart/chart_readout.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/solved_state.h"

namespace vaporin::chart {
namespace {
constexpr std::int32_t kPairDryBulbHumidity = 2;  // DB with X
constexpr double kDryBulbUnits = 100;             // per degC: 2 decimals
constexpr double kHumidityUnits = 100000;         // per kg/kg': 5 decimals
}  // namespace

ChartPoint AsEntered(ChartPoint p) {
  // A whole number divided once: the quotient is the double nearest to the
  // decimal, as parsing its text gives.
  return {std::round(p.db * kDryBulbUnits) / kDryBulbUnits,
          std::round(p.x * kHumidityUnits) / kHumidityUnits};
}

std::optional<MarkedState> ReadoutAt(const MoistAirState& constants, ChartPoint p) {
  if (!Showable(p)) return std::nullopt;
  try {
    const SolvedState solved = SolveEntry(constants, kPairDryBulbHumidity, p.db, p.x, nullptr, {});
    if (!solved.Solved()) return std::nullopt;
    return MarkOf(solved);
  } catch (const ArithmeticError&) {
    return std::nullopt;
  }
}

}  // namespace vaporin::chart
