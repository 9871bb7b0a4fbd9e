// Moist air at a fixed total pressure: the one state record of the calculator
// and the closed-form property relations between its quantities.
//
// Units throughout: temperatures in degC, absolute humidity in kg water per kg
// dry air (kg/kg'), specific enthalpy in kcal/kg dry air, specific volume in
// m3/kg dry air, relative humidity in %, pressures in mmHg, gas constants in
// kgf.m/(kg.K).
//
// Every relation evaluates in extended precision and returns its result
// unrounded; a value is rounded to double where it is stored or passed on.
// Invalid operation, division by zero and overflow throw ArithmeticError at
// the step where they happen; underflow yields zero silently.
#pragma once

#include <cstdint>

namespace vaporin {

using Extended = long double;

// Quantity index: the order of the fields, of their reading and of the digits
// of a pair code (pair_code.h).
enum QuantityIndex : int { kDB = 0, kRH = 1, kX = 2, kH = 3, kWB = 4, kV = 5 };

// The one state record: constants (filled once by InitializeMoistAir, never
// changed afterwards), scan bounds, the entered pair and the six results.
// Every member is a double except PairCode.
struct MoistAirState {
  double KelvinOffset;      // K, 273.15: degC to kelvin
  double CpAir;             // kcal/(kg.K), 0.24: specific heat of dry air
  double CpVapour;          // kcal/(kg.K), 0.441: specific heat of water vapour
  double CWater;            // kcal/(kg.K), 1.0: specific heat of liquid water (w > 0 degC)
  double CIce;              // kcal/(kg.K), 0.5: specific heat of ice (w <= 0 degC)
  double LatentHeat;        // kcal/kg, 597.5: latent heat of vaporisation at 0 degC
  double FusionHeat;        // kcal/kg, 79.7: latent heat of fusion of ice
  double GasConstAir;       // kgf.m/(kg.K), 29.27: gas constant of dry air
  double GasConstVapour;    // kgf.m/(kg.K), 47.06: gas constant of water vapour
  double TechAtmMmHg;       // mmHg per kgf/cm2, 735.5593: one technical atmosphere
  double KJPerKcal;         // kJ/kcal, 4.1868: H shown in the SI unit system
  double TempMin;           // degC, -60: lower bound of the dry-bulb scan and of the
                            // states whose wet-bulb bracket is proper
  double TempMax;           // degC, 100 at and above 760 mmHg: upper bound of the same; at a
                            // lower total pressure the highest grid temperature whose
                            // saturation humidity stays at or below that at 100 degC and
                            // 760 mmHg (the saturation pressure below the total pressure)
  double HumidityMin;       // kg/kg', 0: lower bound of the humidity scan
  double HumidityMax;       // kg/kg', about 2323.94 at 760 mmHg: saturation humidity at
                            // TempMax, the humidity scan's upper bound
  double WetBulbTolerance;  // factor on the wet-bulb solver's 0.05 degC residual
  double X;                 // result: absolute humidity, kg/kg'
  double H;                 // result: specific enthalpy, kcal/kg
  double DB;                // result: dry-bulb temperature, degC
  double RH;                // result: relative humidity, %
  double WB;                // result: wet-bulb temperature, degC
  double V;                 // result: specific volume, m3/kg
  double MolarMassAir;      // kg/kmol, 28.966: molar mass of dry air
  double MolarMassWater;    // kg/kmol, 18.015: molar mass of water
  double FirstValue;        // input: value of the lower-indexed quantity (H in kcal/kg)
  double SecondValue;       // input: value of the higher-indexed quantity
  std::int32_t PairCode;    // input: PairCodeOf(i, j) for the entered quantities i < j
  double Pressure;          // mmHg, 760: total pressure of the moist air
  double StdAtmMmHg;        // mmHg per atm, 760: turns the saturation pressure's
                            // atmospheres into mmHg, whatever the total pressure
};

// Fills the constants and bounds for a total pressure of 760 mmHg, HumidityMax
// last but for the tolerance and the kJ factor.
void InitializeMoistAir(MoistAirState& s);
// The same at the total pressure `pressure` [mmHg], which must lie in the
// supported range (total_pressure.h; PressureOutOfRange otherwise): TempMax
// and HumidityMax follow from it. At 760 mmHg the record is bit for bit that
// of the call above.
void InitializeMoistAir(MoistAirState& s, double pressure);

// Saturation vapour pressure over (supercooled) water [mmHg]: Goff-Gratch with
// this calculator's own coefficients and a factor 0.99922 (moist_air.cpp says
// why they must stay as they are).
Extended SaturationPressure(const MoistAirState& s, double t);
// Relative humidity [%] of air at t and X.
Extended RelativeHumidityOf(const MoistAirState& s, double t, double X);
// Dry-bulb temperature whose adiabatic saturation reaches wet-bulb w at X.
Extended DryBulbFromWetBulb(const MoistAirState& s, double w, double X);

// The rational relations are inline: the solvers' scans call them hundreds of
// millions of times. Definitions in moist_air_inline.h.

// Absolute humidity [kg/kg'] from total pressure P and vapour pressure pv.
inline Extended HumidityFromPressure(const MoistAirState& s, double P, double pv);
// Specific enthalpy [kcal/kg] of air at t [degC] and X [kg/kg'].
inline Extended EnthalpyOf(const MoistAirState& s, double t, double X);
// Absolute humidity from enthalpy H [kcal/kg] and dry-bulb t (H first).
inline Extended HumidityFromEnthalpy(const MoistAirState& s, double H, double t);
// Dry-bulb temperature from enthalpy H and absolute humidity X.
inline Extended TemperatureFromEnthalpy(const MoistAirState& s, double H, double X);
// Specific volume [m3/kg] of air at t and X (ideal gas).
inline Extended SpecificVolumeOf(const MoistAirState& s, double t, double X);
// Dry-bulb temperature from specific volume V and absolute humidity X.
inline Extended TemperatureFromVolume(const MoistAirState& s, double V, double X);

}  // namespace vaporin

#include "engine/detail/moist_air_inline.h"
