/*
 * Picks the unit for entries that name none, and turns solved results into the values and decimals
 * a unit system shows. Values are converted for IP alone; the other systems pass them through.
 */
#include "rows/system_units.h"

#include "engine/quantity_table.h"
#include "rows/extra_quantities.h"

namespace vaporin::rows {

Unit EntryUnitIn(text::UnitSystem system, int quantity) {
  if (system != text::UnitSystem::kIP) return Unit::kRunDefault;
  switch (quantity) {
    case kDB:
    case kWB:
    case kDewPointEntry: return Unit::kFahrenheit;
    case kRH: return Unit::kPercent;
    case kX: return Unit::kKgPerKg;
    case kH: return Unit::kBtuPerLb;
    case kV: return Unit::kFt3PerLb;
    default: return Unit::kRunDefault;
  }
}

// SI enthalpy is caught first, because EntryUnitIn would leave it at kRunDefault.
Unit EngineEntryUnitIn(text::UnitSystem system, int quantity) {
  if (system == text::UnitSystem::kSI && quantity == kH) return Unit::kKjPerKg;
  return EntryUnitIn(system, quantity);
}

void EnterInSystem(InputColumns& columns, text::UnitSystem system) {
  for (int m = 0; m < 2; ++m) {
    // A unit the column already has is kept, so a second call with the same system changes
    // nothing.
    if (columns.units[m] == Unit::kRunDefault)
      columns.units[m] = EntryUnitIn(system, columns.quantities[m]);
  }
}

double ResultIn(text::UnitSystem system, int q, double value) {
  return system == text::UnitSystem::kIP ? text::InchPoundValue(q, value) : value;
}

// The extras are numbered on from kShownDewPoint, so extra 2 is converted as kShownDewPoint + 2.
double ExtraIn(text::UnitSystem system, int e, double value) {
  return ResultIn(system, text::kShownDewPoint + e, value);
}

int DecimalsIn(text::UnitSystem system, int q) { return text::UnitIn(system, q).decimals; }

int ExtraDecimalsIn(text::UnitSystem system, int e) {
  return text::UnitIn(system, text::kShownDewPoint + e).decimals;
}

}  // namespace vaporin::rows
