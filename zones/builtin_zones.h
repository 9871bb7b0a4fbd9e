// The zones built into the program: the data-centre envelopes of ASHRAE
// TC 9.9 (recommended, A1 to A4) and the comfort zones of ASHRAE 55, as the
// JSON of a zone file (the chart reads it as it reads a user's), and the
// envelopes among them as limits an air handler's supply must keep.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vaporin::zones {

// The built-in zones as the JSON text of a zone file, names in English.
std::string_view BuiltinZonesJson();

// A lower and an upper limit, either open (NaN).
struct LimitRange {
  double min = std::numeric_limits<double>::quiet_NaN();
  double max = std::numeric_limits<double>::quiet_NaN();
};

// A built-in zone given by limits on the dry bulb [degC], the dew point
// [degC] and the relative humidity [%] (the humidity ratio [kg/kg'] open).
struct BuiltinEnvelope {
  std::string name;  // as the zone file writes it: "TC 9.9 A1"
  LimitRange dryBulb, dewPoint, relativeHumidity, humidity;
};

// The built-in zones given by limits of those quantities, in the file's
// order.
const std::vector<BuiltinEnvelope>& BuiltinEnvelopes();

// The envelope named `name`: its full name, or that name without the
// "TC 9.9 " of its standard ("recommended", "A1"), ASCII letter case
// ignored; null for any other name.
const BuiltinEnvelope* BuiltinEnvelopeNamed(std::string_view name);

// The names of every built-in zone, envelopes or not, in the file's order.
std::vector<std::string> BuiltinZoneNames();

}  // namespace vaporin::zones
