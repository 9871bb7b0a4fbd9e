// Fuzzes the zone file: whatever the text, reading it ends in zones or a
// ZoneError, never another exception, a crash or a hang; every zone read has
// a closed outline of finite points, places states on one side of itself,
// and is made again at another pressure or refused as a ZoneError.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "chart/chart_zone_file.h"
#include "engine/total_pressure.h"

namespace {

vaporin::MoistAirState Constants(double mmHg) {
  vaporin::MoistAirState s{};
  vaporin::InitializeMoistAir(s, mmHg);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A few zones say everything; the file's own limits are checked in the tests.
  if (size > 8192) return 0;
  static const vaporin::MoistAirState s = Constants(760.0);
  static const vaporin::MoistAirState thin = Constants(600.0);
  const std::string text(reinterpret_cast<const char*>(data), size);
  vaporin::chart::ZoneSet set;
  try {
    set = vaporin::chart::ReadZones(text, "fuzz.json", s);
  } catch (const vaporin::chart::ZoneError&) {
    return 0;
  }
  for (const vaporin::chart::Zone& zone : set.zones) {
    const vaporin::chart::Polyline& outline = zone.Outline();
    if (outline.size() < 4 || outline.front().db != outline.back().db ||
        outline.front().x != outline.back().x)
      std::abort();
    for (const vaporin::chart::ChartPoint& p : outline)
      if (!std::isfinite(p.db) || !std::isfinite(p.x)) std::abort();
    for (const double db : {-10.0, 22.0, 40.0}) zone.SideOf(vaporin::chart::ValuesAt(s, db, 0.008));
    try {
      zone.At(thin);
    } catch (const vaporin::chart::ZoneError&) {
    }
  }
  return 0;
}
