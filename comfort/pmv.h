// Thermal comfort by Fanger's heat balance: the predicted mean vote (PMV) of
// a large group on the seven-point scale from -3 (cold) to +3 (hot), and the
// predicted percentage of dissatisfied (PPD), as ISO 7730:2005 gives them.
// Pure C++; the humidity comes in as the air's vapour pressure, which callers
// take from a state the engine solved (VapourPressurePaOf).
#pragma once

#include <stdexcept>
#include <string>

#include "engine/moist_air.h"

namespace vaporin::comfort {

// Unit conversions of the comfort inputs.
inline constexpr double kWattsPerSquareMetrePerMet = 58.15;  // W/m2 per met
inline constexpr double kSquareMetreKelvinPerWattPerClo = 0.155;  // m2 K/W per clo

struct PmvInputs {
  double airTemperature = 0;      // ta [degC], the dry bulb
  double radiantTemperature = 0;  // tr [degC], the mean radiant temperature
  double airSpeed = 0;            // var [m/s], relative to the body
  double vapourPressure = 0;      // pa [Pa], partial pressure of the water vapour
  double met = 0;                 // metabolic rate M [met]
  double clo = 0;                 // clothing insulation Icl [clo]
  double work = 0;                // external work W [met], 0 for most activities
};

// The inputs outside the ranges the standard was validated for: the model
// still computes, but its result is marked.
// The mean radiant temperatures [degC] the standards' tables cover.
inline constexpr double kLowestStandardRadiant = 10.0;
inline constexpr double kHighestStandardRadiant = 40.0;

// A limit of |PMV| within which a state is inside: above 0 and at most
// kMostPmvLimit, the end of the seven-point thermal sensation scale.
inline constexpr double kMostPmvLimit = 3.0;
inline bool IsPmvLimit(double limit) { return limit > 0 && limit <= kMostPmvLimit; }

enum OutsideStandard : unsigned {
  kMetOutside = 1u << 0,          // 0.8 to 4 met
  kCloOutside = 1u << 1,          // 0 to 2 clo
  kAirTempOutside = 1u << 2,      // 10 to 30 degC
  kRadiantTempOutside = 1u << 3,  // 10 to 40 degC
  kAirSpeedOutside = 1u << 4,     // 0 to 1 m/s
  kVapourOutside = 1u << 5,       // 0 to 2,700 Pa
  kPmvOutside = 1u << 6,          // the result beyond -2...+2
};

struct PmvResult {
  double pmv = 0;
  double ppd = 0;                // %
  double clothingSurface = 0;    // tcl [degC], the heat balance's root
  unsigned outsideStandard = 0;  // OutsideStandard bits; 0 inside every range
  bool WithinStandard() const { return outsideStandard == 0; }
};

// Inputs where the model has no meaning: a non-finite value, a metabolic
// rate of 0 or less, work at or above it, negative clothing, speed or vapour
// pressure, a temperature at or below absolute zero. what() names the input,
// and input() says which it is.
enum class PmvInput { kAirTemperature, kRadiantTemperature, kAirSpeed, kVapourPressure, kMet, kClo, kWork };

class PmvUndefined : public std::domain_error {
 public:
  PmvUndefined(PmvInput input, const std::string& what) : std::domain_error(what), input_(input) {}
  PmvInput input() const { return input_; }

 private:
  PmvInput input_;
};

// PMV and PPD of `in`. The clothing surface temperature is the root of the
// heat balance through the clothing, found by bisection on a bracket that
// always holds it (the balance is strictly monotone in tcl), to 1e-9 K in
// at most 100 halvings. Throws PmvUndefined.
PmvResult PmvPpd(const PmvInputs& in);

// PPD [%] of a PMV: 100 - 95 exp(-0.03353 PMV^4 - 0.2179 PMV^2).
double PpdOf(double pmv);

// The vapour pressure [Pa] of air of humidity `X` [kg/kg'] at the total
// pressure of `s` (a record InitializeMoistAir filled): the engine's own
// relation, so that the comfort indices see the state every surface shows.
double VapourPressurePaOf(const MoistAirState& s, double X);

}  // namespace vaporin::comfort
