#include "comfort/pmv.h"

#include <cmath>
#include <string_view>

#include "engine/air_properties.h"
#include "engine/total_pressure.h"
#include "text/message_catalog.h"

namespace vaporin::comfort {
namespace {

// The standard writes the absolute temperature as t + 273 in its radiation
// term; its tables were computed so, and the model is kept as written.
constexpr double kAbsoluteOffset = 273.0;       // K
constexpr double kRadiation = 3.96e-8;          // W/(m2 K4): 0.97 sigma 0.71, the effective radiating area
constexpr double kNaturalConvection = 2.38;     // W/(m2 K^1.25)
constexpr double kForcedConvection = 12.1;      // W/(m2 K) per sqrt(m/s)
constexpr double kSkinTemperature = 35.7;       // degC at rest
constexpr double kSkinPerLoad = 0.028;          // K per W/m2 of M - W
constexpr double kBalanceTolerance = 1e-9;      // K, of the clothing surface temperature
constexpr int kMaxHalvings = 100;

struct Body {
  double ta, tr, var, pa, m, w, icl, fcl;
};

// Convective heat transfer coefficient [W/(m2 K)]: the larger of natural and
// forced convection.
double Convection(const Body& b, double tcl) {
  return std::fmax(kNaturalConvection * std::pow(std::fabs(tcl - b.ta), 0.25),
                   kForcedConvection * std::sqrt(b.var));
}

// Dry heat lost from the clothing surface at `tcl` [W/m2 of body]: radiation
// and convection.
double DryLoss(const Body& b, double tcl) {
  const double radiation =
      kRadiation * b.fcl * (std::pow(tcl + kAbsoluteOffset, 4) - std::pow(b.tr + kAbsoluteOffset, 4));
  return radiation + b.fcl * Convection(b, tcl) * (tcl - b.ta);
}

// tcl minus the clothing surface temperature that the heat flow through the
// clothing gives at `tcl`: strictly increasing in tcl, zero at the balance.
double Imbalance(const Body& b, double tcl) {
  const double skin = kSkinTemperature - kSkinPerLoad * (b.m - b.w);
  return tcl - (skin - b.icl * DryLoss(b, tcl));
}

double ClothingSurfaceTemperature(const Body& b) {
  // The root lies between the coldest and the warmest of the air, the
  // surroundings and the skin: below all three the clothing would gain heat
  // and be warmer than the skin, above all three the reverse.
  const double skin = kSkinTemperature - kSkinPerLoad * (b.m - b.w);
  double lo = std::fmin(std::fmin(b.ta, b.tr), skin) - 1.0;
  double hi = std::fmax(std::fmax(b.ta, b.tr), skin) + 1.0;
  for (int i = 0; i < kMaxHalvings && hi - lo > kBalanceTolerance; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (Imbalance(b, mid) < 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

void Require(bool ok, PmvInput input, std::string_view what) {
  if (!ok) throw PmvUndefined(input, std::string(what));
}

}  // namespace

double PpdOf(double pmv) {
  const double p2 = pmv * pmv;
  return 100.0 - 95.0 * std::exp(-0.03353 * p2 * p2 - 0.2179 * p2);
}

PmvResult PmvPpd(const PmvInputs& in) {
  Require(std::isfinite(in.airTemperature) && in.airTemperature > -kAbsoluteOffset, PmvInput::kAirTemperature, text::Tr("the air temperature must be a temperature above absolute zero"));
  Require(std::isfinite(in.radiantTemperature) && in.radiantTemperature > -kAbsoluteOffset, PmvInput::kRadiantTemperature, text::Tr("the mean radiant temperature must be a temperature above absolute zero"));
  Require(std::isfinite(in.airSpeed) && in.airSpeed >= 0, PmvInput::kAirSpeed, text::Tr("the air speed must be 0 m/s or more"));
  Require(std::isfinite(in.vapourPressure) && in.vapourPressure >= 0, PmvInput::kVapourPressure, text::Tr("the vapour pressure must be 0 Pa or more"));
  Require(std::isfinite(in.met) && in.met > 0, PmvInput::kMet, text::Tr("the metabolic rate must be above 0 met"));
  Require(std::isfinite(in.clo) && in.clo >= 0, PmvInput::kClo, text::Tr("the clothing insulation must be 0 clo or more"));
  Require(std::isfinite(in.work) && in.work >= 0 && in.work < in.met, PmvInput::kWork, text::Tr("the external work must lie from 0 met to below the metabolic rate"));

  Body b{};
  b.ta = in.airTemperature;
  b.tr = in.radiantTemperature;
  b.var = in.airSpeed;
  b.pa = in.vapourPressure;
  b.m = in.met * kWattsPerSquareMetrePerMet;
  b.w = in.work * kWattsPerSquareMetrePerMet;
  b.icl = in.clo * kSquareMetreKelvinPerWattPerClo;
  // Clothing area factor: the clothed body's surface over the nude one's.
  b.fcl = b.icl <= 0.078 ? 1.0 + 1.290 * b.icl : 1.05 + 0.645 * b.icl;

  PmvResult r;
  r.clothingSurface = ClothingSurfaceTemperature(b);
  const double net = b.m - b.w;  // W/m2
  // Heat lost by diffusion through the skin, by sweating (above the comfort
  // rate), by latent and by dry respiration, and from the clothing [W/m2].
  const double diffusion = 3.05e-3 * (5733.0 - 6.99 * net - b.pa);
  const double sweating = std::fmax(0.0, 0.42 * (net - 58.15));
  const double latentRespiration = 1.7e-5 * b.m * (5867.0 - b.pa);
  const double dryRespiration = 0.0014 * b.m * (34.0 - b.ta);
  const double load = net - diffusion - sweating - latentRespiration - dryRespiration -
                      DryLoss(b, r.clothingSurface);
  r.pmv = (0.303 * std::exp(-0.036 * b.m) + 0.028) * load;
  r.ppd = PpdOf(r.pmv);

  const auto outside = [](double v, double lo, double hi) { return !(v >= lo && v <= hi); };
  if (outside(in.met, 0.8, 4.0)) r.outsideStandard |= kMetOutside;
  if (outside(in.clo, 0.0, 2.0)) r.outsideStandard |= kCloOutside;
  if (outside(in.airTemperature, 10.0, 30.0)) r.outsideStandard |= kAirTempOutside;
  if (outside(in.radiantTemperature, kLowestStandardRadiant, kHighestStandardRadiant)) r.outsideStandard |= kRadiantTempOutside;
  if (outside(in.airSpeed, 0.0, 1.0)) r.outsideStandard |= kAirSpeedOutside;
  if (outside(in.vapourPressure, 0.0, 2700.0)) r.outsideStandard |= kVapourOutside;
  if (outside(r.pmv, -2.0, 2.0)) r.outsideStandard |= kPmvOutside;
  return r;
}

double VapourPressurePaOf(const MoistAirState& s, double X) {
  return KPaOfMmHg(VapourPressureOf(s, X)) * 1000.0;
}

}  // namespace vaporin::comfort
