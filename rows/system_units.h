// A row's entries and results in the run's unit system: the unit a cell
// without a unit of its own is in, and a result as the system shows it.
// Conventional and SI runs keep the calculator's own path (H in kJ/kg for SI
// is converted by the solve); an IP run enters its cells through the same
// conversions as a header's units, so 77 in an IP run is exactly 25 °C, as
// "DB[°F]" 77 is.
#pragma once

#include "rows/column_units.h"
#include "rows/input_columns.h"
#include "text/unit_systems.h"

namespace vaporin::rows {

// The unit of an entry of `quantity` (the six, or the dew point) that names
// none, in `system`: kRunDefault for conventional and SI; °F, %, kg/kg'
// (lb/lb is the same ratio), Btu/lb and ft3/lb for IP.
Unit EntryUnitIn(text::UnitSystem system, int quantity);

// The same made explicit for a solve that keeps the engine's units (H in
// kcal/kg) whatever `system`: EntryUnitIn, and kJ/kg for an SI enthalpy.
// What the modes take, in every unit system.
Unit EngineEntryUnitIn(text::UnitSystem system, int quantity);

// The columns' units with every kRunDefault replaced by EntryUnitIn.
void EnterInSystem(InputColumns& columns, text::UnitSystem system);

// Whether SolveRow takes H in kJ/kg and gives it so: the SI run.
inline bool SolvesInKilojoules(text::UnitSystem system) { return system == text::UnitSystem::kSI; }

// Result `q` (QuantityIndex) of a row SolveRow solved with
// SolvesInKilojoules(system), as `system` shows it; and extra `e`.
double ResultIn(text::UnitSystem system, int q, double value);
double ExtraIn(text::UnitSystem system, int e, double value);

// The shown decimals of result `q` and of extra `e` in `system`.
int DecimalsIn(text::UnitSystem system, int q);
int ExtraDecimalsIn(text::UnitSystem system, int e);

}  // namespace vaporin::rows
