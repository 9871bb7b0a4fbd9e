#include <gtest/gtest.h>

#include <cmath>

#include "engine/total_pressure.h"

namespace vaporin {
namespace {

// Pressures by the units' definitions, worked apart from the code:
// 1 atm = 101,325 Pa = 760 mmHg; 1 inHg = 25.4 mmHg exactly; 1 psi =
// 6.894757293168 kPa (the pound-force on the square inch).
struct UnitCase {
  PressureUnit unit;
  double oneAtmosphere;  // 101.325 kPa in `unit`
  double at84_5KPa;      // 84.5 kPa in `unit`
};

constexpr UnitCase kUnits[] = {
    {PressureUnit::kKPa, 101.325, 84.5},
    {PressureUnit::kHPa, 1013.25, 845.0},
    {PressureUnit::kPa, 101325.0, 84500.0},
    {PressureUnit::kMmHg, 760.0, 633.8021218850234},
    {PressureUnit::kInHg, 29.921259842519685, 24.952839444292263},
    {PressureUnit::kPsi, 14.695948775514218, 12.255688838203321},
    {PressureUnit::kAtm, 1.0, 0.83395016037503084},
};

TEST(PressureUnits, EachUnitHoldsItsDefinition) {
  const double oneAtm = MmHgOfKPa(101.325);
  const double mmHg84_5 = MmHgOfKPa(84.5);
  for (const UnitCase& c : kUnits) {
    SCOPED_TRACE(PressureUnitName(c.unit));
    // A relative 1e-13 is far below any unit's rounding and far above the
    // conversions' own; a factor off by 0.1 % is off by 1e-3.
    EXPECT_NEAR(ValueOfMmHg(oneAtm, c.unit), c.oneAtmosphere, 1e-13 * c.oneAtmosphere);
    EXPECT_NEAR(ValueOfMmHg(mmHg84_5, c.unit), c.at84_5KPa, 1e-13 * c.at84_5KPa);
    EXPECT_NEAR(MmHgOf(c.oneAtmosphere, c.unit), 760.0, 1e-13 * 760.0);
    EXPECT_NEAR(MmHgOf(c.at84_5KPa, c.unit), mmHg84_5, 1e-13 * mmHg84_5);
  }
}

TEST(PressureUnits, EveryUnitIsNamedAndReadBack) {
  for (const UnitCase& c : kUnits) {
    const auto named = PressureUnitNamed(PressureUnitName(c.unit));
    ASSERT_TRUE(named.has_value()) << PressureUnitName(c.unit);
    EXPECT_EQ(*named, c.unit);
  }
  EXPECT_EQ(PressureUnitNamed("INHG"), PressureUnit::kInHg);
  EXPECT_EQ(PressureUnitNamed("PSI"), PressureUnit::kPsi);
  EXPECT_FALSE(PressureUnitNamed("bar").has_value());
  EXPECT_FALSE(PressureUnitNamed("").has_value());
}

}  // namespace
}  // namespace vaporin
