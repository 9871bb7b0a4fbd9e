// Zones on the chart: regions of air states, given either as a polygon in
// two of DB, X, RH, H and WB (straight in those two, so curved on the chart),
// or as limits on some of DB, X, RH, H, WB and DP that all must hold (the
// form the data-centre envelopes are published in). A state on a zone's
// edge is inside it.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/chart_clip.h"
#include "chart/chart_pmv_zone.h"
#include "engine/moist_air.h"

namespace vaporin::chart {

// Units: DB, WB and DP in degC, X in kg/kg', RH in %, H in kJ/kg.
enum class ZoneQuantity { kDryBulb, kHumidity, kRelativeHumidity, kEnthalpy, kWetBulb, kDewPoint };
inline constexpr int kZoneQuantities = 6;

// "DB", "X", "RH", "H", "WB", "DP".
const char* ZoneQuantityName(ZoneQuantity q);
std::optional<ZoneQuantity> ZoneQuantityNamed(const std::string& name);

// A state's values in the zone quantities' units, indexed by ZoneQuantity,
// DB to WB. No zone reads a dew point (a polygon has no DP axis, a DP limit
// is checked as the humidity it fixes), so none is computed for a state: it
// is a search over the temperatures, dearer than the rest together.
inline constexpr int kCheckedQuantities = 5;
using ZoneValues = std::array<double, kCheckedQuantities>;

// The values of the state at dry-bulb `db` [degC] and humidity `x`
// [kg/kg'] with the relations of the engine; `hKcal` and `rh` and `wb` when
// already solved (NaN: computed here).
ZoneValues ValuesAt(const MoistAirState& constants, double db, double x);
ZoneValues ValuesOf(const MoistAirState& constants, double db, double x, double rh, double hKcal,
                    double wb);

struct ZoneLimit {
  ZoneQuantity quantity = ZoneQuantity::kDryBulb;
  std::optional<double> min, max;
};

// Where a state lies against a zone.
enum class ZoneSide { kInside, kAbove, kBelow, kColder, kWarmer };

class ZoneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Zone {
 public:
  // A polygon with vertices in (`first`, `second`); at least three, the two
  // quantities different and neither DP. Throws ZoneError.
  static Zone Polygon(std::string name, ZoneQuantity first, ZoneQuantity second,
                      std::vector<std::array<double, 2>> vertices,
                      const MoistAirState& constants);
  // Limits that all hold; the dry bulb must be bounded on both sides.
  // Throws ZoneError.
  static Zone Limits(std::string name, std::vector<ZoneLimit> limits,
                     const MoistAirState& constants);

  // The states whose PMV lies within +-limit (chart_pmv_zone.h), at the
  // pressure of `constants`. Throws ZoneError for parameters the model
  // refuses or a zone that does not reach saturation on the chart.
  static Zone Pmv(std::string name, const PmvZoneParameters& parameters,
                  const MoistAirState& constants);

  // The same zone at the pressure of `constants`: the outline follows it.
  Zone At(const MoistAirState& constants) const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Note() const { return note_; }
  const std::vector<ZoneLimit>& LimitList() const { return limits_; }
  // A comfort zone's parameters; nothing for the other kinds.
  const std::optional<PmvZoneParameters>& PmvParameters() const { return pmv_; }
  void SetNote(std::string note) { note_ = std::move(note); }

  // Inside, edge included.
  bool Contains(const ZoneValues& v) const;
  // Inside, or where outside: above (more humid than the zone at that dry
  // bulb), below it, or colder or warmer than every state of the zone.
  ZoneSide SideOf(const ZoneValues& v) const;
  // The edge on the chart, closed (last point = first), in DB and X.
  const Polyline& Outline() const { return outline_; }

 private:
  Zone() = default;
  void CheckOutline();

  std::string name_;
  std::string note_;
  bool polygon_ = false;
  ZoneQuantity first_ = ZoneQuantity::kDryBulb, second_ = ZoneQuantity::kHumidity;
  std::vector<std::array<double, 2>> vertices_;
  std::vector<ZoneLimit> limits_;
  // The limits as checked: a dew point as the humidity it fixes, so that a
  // state on that edge is compared in the unit it was solved in.
  std::vector<ZoneLimit> checks_;
  Polyline outline_;
  std::optional<PmvZoneParameters> pmv_;
  MoistAirState pmvConstants_{};  // the record a comfort zone's states are judged at
  double pressure_ = 0;  // mmHg, of the constants the outline was made with
  double dbLo_ = 0, dbHi_ = 0;  // the outline's extent along DB
};

}  // namespace vaporin::chart
