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
// are kept as text. The format for users: docs/zone-file.md.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_zone.h"
#include "engine/moist_air.h"

namespace vaporin::chart {

struct ZoneSet {
  std::string source;
  std::vector<Zone> zones;
};

// The zones of `json`; `file` names it in messages. Throws ZoneError with a
// message naming the file and the zone.
ZoneSet ReadZones(const std::string& json, const std::string& file,
                  const MoistAirState& constants);

// The zones built in: the data-centre envelopes and the two comfort zones,
// with their source.
const ZoneSet& BuiltinZones();

}  // namespace vaporin::chart
