// The air-handling steps: each takes the entering air and gives the leaving
// air, solved through the engine's pairs and passed through its verdict, or a
// ProcessError that says why the step cannot be done.
//
// Units: temperatures degC, X kg/kg', H kcal/kg, RH %, flows kg/h of dry air
// (volume flows m3/h at the stream's own specific volume), powers kW.
#pragma once

#include <optional>

#include "engine/solve_control.h"
#include "process/air_point.h"

namespace vaporin::process {

// Everything a step needs besides its own setting: the record with the
// constants and pressure in force, the watch on the solves, and the unit
// system the numbers of its messages are in.
struct StepContext {
  MoistAirState initialized{};
  SolveControl control{};
  text::UnitSystem units = text::UnitSystem::kConventional;
};

// --- Mixing ---------------------------------------------------------------
// Adiabatic mixing of two streams: the mixed humidity and enthalpy are the
// dry-air-mass weighted means,
//   X = (ma Xa + mb Xb) / (ma + mb),   H = (ma Ha + mb Hb) / (ma + mb),
// and the mixed state is the engine's pair X with H. The masses must be
// finite, not negative and not both 0.
AirPoint Mix(const StepContext& c, const AirPoint& a, double massA, const AirPoint& b,
             double massB);
// The dry-air mass flow [kg/h] of a volume flow [m3/h] of `point`.
double MassFlowOfVolume(const AirPoint& point, double volumeFlow);
// Dry-air mass share of `a` when `a` has the share `volumeFraction` of the
// volume flow of the mix: (f / Va) / (f / Va + (1 - f) / Vb).
double MassFractionOfVolumeFraction(const AirPoint& a, const AirPoint& b, double volumeFraction);

// --- Sensible heating and cooling (X constant) ------------------------------
// To a dry-bulb temperature: the pair DB with X. Cooling below the dew point
// is refused: that air would condense (a coil does that).
AirPoint HeatToDryBulb(const StepContext& c, const AirPoint& in, double dryBulb);
// By a power [kW] at `massFlow` kg/h: H2 = H1 + P / m (in kcal/kg), the pair
// X with H.
AirPoint HeatByPower(const StepContext& c, const AirPoint& in, double power, double massFlow);

// --- Cooling coil ---------------------------------------------------------
// A coil given by apparatus dew point and bypass factor: the leaving air is
// the mix of bypassed entering air (share BF) and air saturated at the ADP
//   X2 = BF X1 + (1 - BF) Xadp,   H2 = BF H1 + (1 - BF) Hadp.
// An ADP above the entering dew point cannot dry the air and is refused.
struct CoilResult {
  AirPoint leaving;
  AirPoint apparatusDewPoint;  // saturated at the ADP, the coil line's end
  double bypassFactor = 0;     // (H2 - Hadp) / (H1 - Hadp)
  bool condenses = false;      // the leaving air is drier than the entering
};
CoilResult CoolWithCoil(const StepContext& c, const AirPoint& in, double apparatusDewPoint,
                        double bypassFactor);
// A coil given by its leaving state (any pair, DB with WB or DB with RH):
// the coil line runs from the entering air through the leaving air to the
// saturation curve, where it meets the ADP. A leaving state that is warmer
// or more humid than the entering air is no cooling coil's.
CoilResult CoolToLeaving(const StepContext& c, const AirPoint& in, const AirPoint& leaving);

// --- Humidifiers ----------------------------------------------------------
// Steam at `steamTemperature` [degC] brings the enthalpy of water vapour at
// that temperature, hs = r0 + cpv ts [kcal/kg], so
//   H2 = H1 + (X2 - X1) hs,
// and the dry bulb stays nearly constant. To an absolute humidity:
AirPoint SteamToHumidity(const StepContext& c, const AirPoint& in, double humidity,
                         double steamTemperature = 100.0);
// To a relative humidity [%]: X2 found by bisection so that (X2, H2) has that
// RH; the leaving state is again the pair X with H.
AirPoint SteamToRelativeHumidity(const StepContext& c, const AirPoint& in, double relativeHumidity,
                                 double steamTemperature = 100.0);

// Adiabatic (evaporative) humidification along constant H: water evaporated
// into the air brings only its own liquid enthalpy (cw tw X, under 1 % of H
// for water at the wet bulb), which is left out, so H stays as it is. The
// saturation efficiency e moves the dry bulb that share of the way to the
// adiabatic saturation temperature ts of the constant-H line (H with RH 100 %):
//   t2 = t1 - e (t1 - ts),   leaving state: the pair DB with H.
// ts and the engine's wet bulb differ by the psychrometer's own correction
// (a few hundredths of a degree); ts keeps the leaving air on the line that
// the chart shows and never past saturation.
AirPoint Evaporate(const StepContext& c, const AirPoint& in, double efficiency);

// --- Heat recovery --------------------------------------------------------
// A recovery exchanger between the supply (the entering air, `massFlow`) and
// an exhaust stream: with the smaller of the two flows mmin,
//   t2 = t1 + es (mmin / m) (te - t1),   X2 = X1 + el (mmin / m) (Xe - X1),
// (el = 0 for a sensible-only exchanger, > 0 for an enthalpy wheel); the
// leaving state is the pair DB with X. Supply air that would condense on the
// exchanger is refused.
AirPoint RecoverHeat(const StepContext& c, const AirPoint& in, double massFlow,
                     const AirPoint& exhaust, double exhaustFlow, double sensibleEffectiveness,
                     double latentEffectiveness = 0);

}  // namespace vaporin::process
