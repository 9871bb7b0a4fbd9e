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
// of a pair code (10 * i + j for entered quantities i < j).
enum QuantityIndex : int { kDB = 0, kRH = 1, kX = 2, kH = 3, kWB = 4, kV = 5 };

struct MoistAirState {
  double KelvinOffset;      // K, degC to kelvin
  double CpAir;             // kcal/(kg.K), specific heat of dry air
  double CpVapour;          // kcal/(kg.K), specific heat of water vapour
  double CWater;            // kcal/(kg.K), specific heat of liquid water
  double CIce;              // kcal/(kg.K), specific heat of ice
  double LatentHeat;        // kcal/kg, latent heat of vaporisation at 0 degC
  double FusionHeat;        // kcal/kg, latent heat of fusion
  double GasConstAir;       // kgf.m/(kg.K)
  double GasConstVapour;    // kgf.m/(kg.K)
  double TechAtmMmHg;       // mmHg per kgf/cm2
  double KJPerKcal;         // kJ/kcal
  double TempMin;           // degC, lower scan bound
  double TempMax;           // degC, upper scan bound
  double HumidityMin;       // kg/kg', lower scan bound
  double HumidityMax;       // kg/kg', saturation humidity at TempMax
  double WetBulbTolerance;  // factor on the wet-bulb solver's 0.05 degC
  double X;                 // result: absolute humidity, kg/kg'
  double H;                 // result: specific enthalpy, kcal/kg
  double DB;                // result: dry-bulb temperature, degC
  double RH;                // result: relative humidity, %
  double WB;                // result: wet-bulb temperature, degC
  double V;                 // result: specific volume, m3/kg
  double MolarMassAir;      // kg/kmol
  double MolarMassWater;    // kg/kmol
  double FirstValue;        // input: value of the lower-indexed quantity
  double SecondValue;       // input: value of the higher-indexed quantity
  std::int32_t PairCode;    // input: 10 * i + j
  double Pressure;          // mmHg, total pressure
};

// Fills the constants and bounds, HumidityMax last but for the tolerance and
// the kJ factor.
void InitializeMoistAir(MoistAirState& s);

// Saturation vapour pressure over (supercooled) water [mmHg], Goff-Gratch.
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

#include "moist_air_inline.h"
