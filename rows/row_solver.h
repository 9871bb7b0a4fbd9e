// One state solved as the window solves it, with the engine's verdict on it:
// a found state, a scan without a solution, a result that does not hold its
// entries, a state that is not real air, or the text of a refusal, an
// entry outside the range or an arithmetic fault.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rows/extra_quantities.h"
#include "rows/quantities.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "text/unit_systems.h"

namespace vaporin::rows {

enum class RowStatus { kOk, kNoSolution, kNotHeld, kNotPhysical, kError };

// What a kError row failed on: its cells (empty, not a number, too large, a
// pressure out of range), a refused pair, an entry no state of the range
// has, or an arithmetic fault of the solve.
enum class RowError { kNone, kCell, kRefused, kOutOfRange, kFault };

struct RowResult {
  RowStatus status = RowStatus::kError;
  // DB, RH, X, H, WB, V; H in kJ/kg with SI units. Unset for kError.
  std::array<double, 6> values{};
  unsigned reasons = 0;  // the verdict's reasons (verdict.h)
  std::string error;     // kError: the refusal, the range or the fault, as shown
  RowError errorKind = RowError::kNone;  // kError: which of them
  std::string warning;   // otherwise: what the verdict says, empty for kOk
  // DP, PV, MU, RHO, XG (extra_quantities.h) when asked for; unset for kError.
  std::array<double, 5> extras{};
};

// Solves `pair` on a copy of `initialized` (a state InitializeMoistAir
// filled, at its total pressure). Each entered value is converted from its
// unit first; in the SI system an entered H of the run's default unit is in
// kJ/kg and the result H is given in kJ/kg, converted as the window
// converts; otherwise H is in kcal/kg (an IP run's entries come with their
// units, rows::EntryUnitIn, and its results are shown by rows::ResultIn).
// The messages give their numbers in `units`. A pair
// code 10 i + 6 enters quantity i with a dew point (kDewPointEntry). With
// `extras` those of the five extra outputs are filled too. A stop through `control` throws
// SolveCancelled; everything else ends in the result.
RowResult SolveRow(const MoistAirState& initialized, EnteredPair pair, text::UnitSystem units,
                   const SolveControl& control, ExtraSet extras = {});

// The text of a refused pair in the run's language (text::MessageLanguage):
// the window's own in Japanese; and that of a dew point entered with X.
std::string_view RefusalText();
std::string_view DewPointWithHumidityText();

// The status word of a row: "ok", "no-solution", "not-held", "not-physical",
// or the error text.
std::string_view StatusOf(const RowResult& result);

// Why a solved state is no plain answer, in the run's language: the
// no-solution text, the entries not held, the not-physical heading and its
// reasons. Empty for
// kOk and kError.
std::string WarningOf(const RowResult& result);

}  // namespace vaporin::rows
