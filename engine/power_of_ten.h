// 10^y for the saturation-pressure relation. Internal to the engine.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "float_faults.h"
#include "moist_air.h"

namespace vaporin::detail {

// 10^y in extended precision by the library (exp10l: the same values as
// powl(10, y) to within a unit of the last place, about ten times faster),
// confined to the double range: a result below the smallest normal double is
// 0 (silently), a result above the largest double is an overflow.
inline Extended PowerOfTen(double y) {
  // 10^-308 < DBL_MIN: certainly zero, no need to evaluate.
  if (y < -308.0) return 0.0L;
  const Extended r = exp10l(y);
  if (r < Extended(DBL_MIN)) return 0.0L;
  if (r > Extended(DBL_MAX)) [[unlikely]] ThrowOverflow();
  return r;
}

// --- A fast approximation, and exact rounded results from it -------------
//
// Most powers of ten in the engine are rounded to double a step or two later
// (d = (1 - 10^y) * 0.000150474 rounded, for one). For those, an
// approximation that certainly lies within a few units of the last place of
// the library's value decides the double: the step is monotone in the power,
// so when it gives the same double at both ends of a window around the
// approximation, that double is also what the library's power gives. Only
// when the ends differ (a percent of the cases or so) is the library called.

inline constexpr double kFastPowerRange = 300.0;  // |y| up to this

// 2^(j/32), j = 0..31, correctly rounded to 64 significant bits.
inline constexpr Extended kTwoToSixteenths[32] = {
    0x8000000000000000p-63L, 0x82cd8698ac2ba1d7p-63L, 0x85aac367cc487b15p-63L,
    0x88980e8092da8527p-63L, 0x8b95c1e3ea8bd6e7p-63L, 0x8ea4398b45cd53c0p-63L,
    0x91c3d373ab11c336p-63L, 0x94f4efa8fef70961p-63L, 0x9837f0518db8a96fp-63L,
    0x9b8d39b9d54e5539p-63L, 0x9ef5326091a111aep-63L, 0xa27043030c496819p-63L,
    0xa5fed6a9b15138eap-63L, 0xa9a15ab4ea7c0ef8p-63L, 0xad583eea42a14ac6p-63L,
    0xb123f581d2ac2590p-63L, 0xb504f333f9de6484p-63L, 0xb8fbaf4762fb9ee9p-63L,
    0xbd08a39f580c36bfp-63L, 0xc12c4cca66709456p-63L, 0xc5672a115506daddp-63L,
    0xc9b9bd866e2f27a3p-63L, 0xce248c151f8480e4p-63L, 0xd2a81d91f12ae45ap-63L,
    0xd744fccad69d6af4p-63L, 0xdbfbb797daf23755p-63L, 0xe0ccdeec2a94e111p-63L,
    0xe5b906e77c8348a8p-63L, 0xeac0c6e7dd24392fp-63L, 0xefe4b99bdcdaf5cbp-63L,
    0xf5257d152486cc2cp-63L, 0xfa83b2db722a033ap-63L,
};

// log2(10) = kLog2TenHigh + kLog2TenLow; the high part has 11 significant
// bits, so that its product with a double is exact in extended precision.
inline constexpr Extended kLog2TenHigh = 0xd480000000000000p-62L;  // 3.3203125
inline constexpr Extended kLog2TenLow = 0xd3c25e68dc57f249p-73L;

// ln(2)^k / k!, the Taylor coefficients of 2^r.
inline constexpr Extended kExp2Coefficients[8] = {
    0xb17217f7d1cf79acp-64L, 0xf5fdeffc162c7543p-66L, 0xe35846b82505fc5ap-68L,
    0x9d955b7dd273b94ep-70L, 0xaec3ff3c53398884p-73L, 0xa184897c363c3b7ap-76L,
    0xffe5fe2c45863436p-80L, 0xb160111d2e411fecp-83L,
};

// 10^y for |y| <= kFastPowerRange, within about two units of the last place:
// y log2(10) = n + j/32 + r with |r| <= 1/64, 10^y = 2^n 2^(j/32) 2^r.
inline Extended ApproximatePowerOfTen(double y) {
  const Extended high = Extended(y) * kLog2TenHigh;  // exact
  const Extended low = Extended(y) * kLog2TenLow;
  // Round (high + low) * 32 to an integer k: adding 1.5 * 2^63 leaves k in the
  // low bits of the significand.
  const Extended shifted = (high + low) * 32.0L + 0x1.8p63L;
  std::uint64_t significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  const std::int64_t k = static_cast<std::int64_t>(significand - 0xC000000000000000ull);
  const Extended kk = shifted - 0x1.8p63L;
  const Extended r = (high - kk * 0.03125L) + low;  // the subtraction is exact
  const Extended* c = kExp2Coefficients;
  const Extended r2 = r * r;
  // Estrin's scheme: shorter dependency chains than Horner's.
  const Extended p01 = c[0] + r * c[1];
  const Extended p23 = c[2] + r * c[3];
  const Extended p45 = c[4] + r * c[5];
  const Extended p67 = c[6] + r * c[7];
  const Extended r4 = r2 * r2;
  const Extended poly = (p01 + r2 * p23) + r4 * (p45 + r2 * p67);
  const Extended twoToR = 1.0L + r * poly;
  // 2^n, n = floor(k / 32), built from its bits.
  const std::int64_t n = k >> 5;
  Extended scale;
  const std::uint64_t one = 0x8000000000000000ull;
  const std::uint16_t exponent = static_cast<std::uint16_t>(16383 + n);
  std::memcpy(&scale, &one, sizeof one);
  std::memcpy(reinterpret_cast<char*>(&scale) + 8, &exponent, sizeof exponent);
  return (kTwoToSixteenths[k & 31] * twoToR) * scale;
}

// Half-width of the window, relative: 2^-60. The approximation and the
// library differ by less than 4 * 2^-64 relative (measured over 35 million
// arguments, and about what the error analysis allows), so the window is four
// times wider than needed.
inline constexpr Extended kPowerWindow = 0x1p-60L;

// step(PowerOfTen(y)) for a step that is monotone in the power and ends
// rounded to double.
template <class Step>
inline double RoundedOfPowerOfTen(double y, Step step) {
  if (std::fabs(y) <= kFastPowerRange) [[likely]] {
    const Extended q = ApproximatePowerOfTen(y);
    const Extended slack = q * kPowerWindow;
    const double below = step(q - slack);
    const double above = step(q + slack);
    if (std::memcmp(&below, &above, sizeof below) == 0) [[likely]] return below;
  }
  return step(PowerOfTen(y));
}

}  // namespace vaporin::detail
