// Zones from a small JSON file:
//
//   {"zones": [
//     {"name": "office", "axes": ["DB", "RH"],
//      "points": [[20, 30], [26, 30], [26, 60], [20, 60]]},
//     {"name": "room", "limits": {"DB": [20, 26], "DP": [null, 15]}}
//   ]}
//
// A zone is a polygon ("axes": two of DB, X, RH, H, WB; "points": at least
// three [first, second] pairs) or limits ("limits": quantity to [min, max],
// null for an open side; DB bounded on both sides). Units: DB, WB and DP in
// degC, X in kg/kg', RH in %, H in kJ/kg. "note" and a top-level "source"
// are kept as text.
//
// Every value lies within its range: DB, WB and DP within the chart's
// (-60 ... 100 degC at 760 mmHg), RH 0 ... 100 %, X 0 ... 1 kg/kg', H -100 ...
// 1,000 kJ/kg. A file holds at most 1 MB, 100 zones, 1,000 points in a
// polygon and 10,000 points in all: the chart draws each edge through 24
// states, and a polygon of 50,000 points takes seconds to fill on every
// repaint. The file is UTF-8 (one byte-order mark allowed) and names no key
// twice in an object. The format for users: docs/zone-file.md.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chart/chart_zone.h"
#include "engine/moist_air.h"

namespace vaporin::chart {

inline constexpr std::size_t kLargestZoneFile = std::size_t{1} << 20;  // bytes
inline constexpr std::size_t kMostZones = 100;
inline constexpr std::size_t kMostZonePoints = 1000;   // in one polygon
inline constexpr std::size_t kMostFilePoints = 10000;  // in all the file's polygons

struct ZoneSet {
  std::string source;
  std::vector<Zone> zones;
};

// The zones of `json`; `file` names it in messages. Throws ZoneError with a
// message naming the file and the zone, and the value or key at fault.
ZoneSet ReadZones(const std::string& json, const std::string& file,
                  const MoistAirState& constants);

// The zones built in: the data-centre envelopes and the two comfort zones,
// with their source, named in the run's language.
const ZoneSet& BuiltinZones();

}  // namespace vaporin::chart
