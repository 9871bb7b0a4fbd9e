// What the chart asks of the calculator: to take a dry-bulb temperature and
// an absolute humidity into its fields and calculate, as if they had been
// typed. The calculator's side gives the chart its states and unit system
// through ChartWindow's own calls.
#pragma once

namespace vaporin::chartview {

class ChartHost {
 public:
  virtual ~ChartHost() = default;
  // db in degC, x in kg/kg', already as the fields show them.
  virtual void EnterDryBulbAndHumidity(double db, double x) = 0;
};

}  // namespace vaporin::chartview
