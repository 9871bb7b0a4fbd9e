// The fifteen cases of the state solver, written once over a scan strategy:
// the plain scan (the reference) and the fast scans run the same cases.
// Internal to the engine.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/detail/scan_grid.h"
#include "engine/detail/wet_bulb_at_trial.h"
#include "engine/detail/wet_bulb_scan_trial.h"
#include "engine/moist_air.h"
#include "engine/pair_code.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"
#include "engine/wet_bulb.h"

namespace vaporin::detail {

inline void Refuse(MoistAirState& s, double firstValue, double secondValue, RefusalNotice* notice) {
  // Every case first stores its two entries; the refusal keeps that order
  // although H is cleared just after.
  s.H = firstValue;
  s.WB = secondValue;
  s.DB = 0.0;
  s.RH = 0.0;
  s.H = 0.0;
  s.V = 0.0;
  if (notice != nullptr) notice->Refused(Refusal::kPair);
}

// `scans.Scan(pair, s, grid, test)` runs one scan and tells whether a trial
// met the test. Each test is a function of the record alone (the scanned
// member holding the trial), so that a strategy may run it on copies.
//
// Do not tidy the cases: the order in which each one writes the record's
// members (the entries first, then each result as it is computed) is what an
// arithmetic fault leaves behind, since the members written before the fault
// stay. Callers see that record, and ScanEquivalence compares it byte for
// byte between the plain scan and the fast ones.
//
// `noted`, where given, gets the wet bulb that the scans on an entered WB
// computed by WetBulbOf at the last trial run on `s` itself (X with WB, whose
// trials compute another function beyond saturation, notes none).
template <class Scans>
SolveOutcome SolveCases(MoistAirState& s, std::int32_t pairCode, double firstValue,
                        double secondValue, RefusalNotice* notice, Scans& scans,
                        WetBulbAtTrial* noted = nullptr) {
  const auto outcome = [](bool found) {
    return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
  };
  bool found = false;
  switch (pairCode) {
    case kPairDbRh:  // DB, RH
      s.DB = firstValue;
      s.RH = secondValue;
      s.X = ToDouble(HumidityFromRelative(s, s.DB, s.RH));
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return SolveOutcome::kClosedForm;
    case kPairDbX:  // DB, X
      s.DB = firstValue;
      s.X = secondValue;
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return SolveOutcome::kClosedForm;
    case kPairDbH:  // DB, H: humidity scan on the enthalpy
      s.DB = firstValue;
      s.H = secondValue;
      found = scans.Scan(kPairDbH, s, HumidityGrid(s),
                         [](MoistAirState& r) { return AtLeast(EnthalpyOf(r, r.DB, r.X), r.H); });
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return outcome(found);
    case kPairDbWb:  // DB, WB: humidity scan on the wet-bulb temperature
      s.DB = firstValue;
      s.WB = secondValue;
      found = scans.Scan(kPairDbWb, s, HumidityGrid(s), [&s, noted](MoistAirState& r) {
        const double w = WetBulbOf(r, r.DB, r.X);
        NoteWetBulb(noted, r, s, r.DB, r.X, w);
        return AtLeast(w, r.WB);
      });
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      return outcome(found);
    case kPairDbV:  // DB, V: humidity scan on the temperature of the volume
      s.DB = firstValue;
      s.V = secondValue;
      found = scans.Scan(kPairDbV, s, HumidityGrid(s), [](MoistAirState& r) {
        return AtMost(TemperatureFromVolume(r, r.V, r.X), r.DB);
      });
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return outcome(found);
    case kPairRhX:  // RH, X
      s.RH = firstValue;
      s.X = secondValue;
      found = scans.Scan(kPairRhX, s, DryBulbGrid(s), [](MoistAirState& r) {
        return AtMost(RelativeHumidityOf(r, r.DB, r.X), r.RH);
      });
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return outcome(found);
    case kPairRhH:  // RH, H; H is replaced by the enthalpy of the found state
      s.RH = firstValue;
      s.H = secondValue;
      found = scans.Scan(kPairRhH, s, DryBulbGrid(s), [](MoistAirState& r) {
        r.X = ToDouble(HumidityFromRelative(r, r.DB, r.RH));
        return AtLeast(EnthalpyOf(r, r.DB, r.X), r.H);
      });
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return outcome(found);
    case kPairRhWb:  // RH, WB
      s.RH = firstValue;
      s.WB = secondValue;
      found = scans.Scan(kPairRhWb, s, DryBulbGrid(s), [&s, noted](MoistAirState& r) {
        r.X = ToDouble(HumidityFromRelative(r, r.DB, r.RH));
        const double w = WetBulbOf(r, r.DB, r.X);
        NoteWetBulb(noted, r, s, r.DB, r.X, w);
        return AtLeast(w, r.WB);
      });
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      return outcome(found);
    case kPairRhV:  // RH, V
      s.RH = firstValue;
      s.V = secondValue;
      found = scans.Scan(kPairRhV, s, DryBulbGrid(s), [](MoistAirState& r) {
        r.X = ToDouble(HumidityFromRelative(r, r.DB, r.RH));
        return AtLeast(SpecificVolumeOf(r, r.DB, r.X), r.V);
      });
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return outcome(found);
    case kPairXH:  // X, H
      s.X = firstValue;
      s.H = secondValue;
      s.DB = ToDouble(TemperatureFromEnthalpy(s, s.H, s.X));
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      return SolveOutcome::kClosedForm;
    case kPairXWb:  // X, WB
      s.X = firstValue;
      s.WB = secondValue;
      found = scans.Scan(kPairXWb, s, DryBulbGrid(s), [](MoistAirState& r) {
        return AtLeast(WetBulbOfDewPointScanTrial(r, r.DB, r.X), r.WB);
      });
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.V = ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      return outcome(found);
    case kPairXV:  // X, V
      s.X = firstValue;
      s.V = secondValue;
      found = scans.Scan(kPairXV, s, DryBulbGrid(s), [](MoistAirState& r) {
        return AtLeast(SpecificVolumeOf(r, r.DB, r.X), r.V);
      });
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return outcome(found);
    case kPairHWb:  // H, WB: not solvable on this chart
      Refuse(s, firstValue, secondValue, notice);
      return SolveOutcome::kRefused;
    case kPairHV:  // H, V
      s.H = firstValue;
      s.V = secondValue;
      found = scans.Scan(kPairHV, s, DryBulbGrid(s), [](MoistAirState& r) {
        r.X = ToDouble(HumidityFromEnthalpy(r, r.H, r.DB));
        return AtLeast(SpecificVolumeOf(r, r.DB, r.X), r.V);
      });
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return outcome(found);
    case kPairWbV:  // WB, V; the trial dry-bulb temperature is a temporary
      s.WB = firstValue;
      s.V = secondValue;
      found = scans.Scan(kPairWbV, s, HumidityGrid(s), [&s, noted](MoistAirState& r) {
        const double t = ToDouble(TemperatureFromVolume(r, r.V, r.X));
        const double w = WetBulbOfVolumeScanTrial(r, t, r.X);
        // Up to TempMax the trial's wet bulb is WetBulbOf's.
        if (!std::isgreater(t, r.TempMax)) NoteWetBulb(noted, r, s, t, r.X, w);
        return Above(w, r.WB);
      });
      s.DB = ToDouble(TemperatureFromVolume(s, s.V, s.X));
      s.H = ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      return outcome(found);
    default:
      return SolveOutcome::kIgnored;
  }
}

}  // namespace vaporin::detail
