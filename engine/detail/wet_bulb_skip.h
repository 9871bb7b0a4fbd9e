// Trials of the wet-bulb scans that provably can neither meet the stop test
// nor fault, so that the scan may start after them. Internal to the engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/detail/scan_grid.h"
#include "engine/moist_air.h"

namespace vaporin::detail {

// The last trial of the scan of `pair` (4: DB with WB, 14: RH with WB, 24: X
// with WB, 45: WB with V) that is proved to give a wet-bulb temperature below
// the entered WB without a fault, together with every trial before it; -1
// when there is none (or no proof holds for the entries, or the pair has
// none). For X with WB the trials below the dew point of X are proved to give
// a value below WB, and may fault: they are skipped all the same, since none
// of them can be the answer. `end` is the index of the first trial not below
// the bound. Only for a record with the calculator's constants, at any
// supported total pressure.
std::int32_t LastSkippableTrial(std::int32_t pair, const MoistAirState& s, const ScanGrid& g,
                                std::int32_t end);

// Trials first..last of a scan; none when first < 0.
struct TrialStretch {
  std::int32_t first;
  std::int32_t last;
};

// For X with WB: a stretch of trials from `first` on (the first trial after
// the skipped prefix), just above the dew point of X, proved to give a
// wet-bulb temperature below the entered WB without a fault, as for DB with
// WB. The trials between `first` and the stretch still run.
TrialStretch SkippableStretchAboveDewPoint(const MoistAirState& s, const ScanGrid& g,
                                           std::int32_t first, std::int32_t end);

// Stretches of trials in increasing order, at most Most of them.
template <int Most>
struct TrialStretchList {
  static constexpr int kMost = Most;
  std::array<TrialStretch, kMost> items{};
  int count = 0;
};
using TrialStretches = TrialStretchList<16>;
// At most kStretchesOfHumidityScan of them, in increasing order.
inline constexpr std::size_t kStretchesOfHumidityScan = 1 << 16;
using HumidityScanStretches = std::vector<TrialStretch>;

// For X with WB: stretches of trials below the dew point of X, each proved
// to give a wet-bulb temperature below the entered WB without a fault, from
// the brackets of their first false-position steps. The trials between them
// still run.
TrialStretches SkippableStretchesBeyondSaturation(const MoistAirState& s, const ScanGrid& g,
                                                 std::int32_t end);

// For DB with WB: stretches of trials from `first` on (the first trial after
// the skipped prefix), beyond saturation at DB, each proved to give a
// wet-bulb temperature below the entered WB without a fault, from the boxes
// of the first false-position steps over the stretch. The trials between
// them still run.
HumidityScanStretches SkippableHumidityStretchesBeyondSaturation(const MoistAirState& s,
                                                                 const ScanGrid& g,
                                                                 std::int32_t first,
                                                                 std::int32_t end);

}  // namespace vaporin::detail
