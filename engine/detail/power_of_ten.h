// 10^y for the saturation-pressure relation. Internal to the engine.
//
// What the fast powers buy, and the test that holds them to the library's
// values to the last bit: see natural_log.h.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/detail/confirmed_rounding.h"
#include "engine/detail/float_faults.h"
#include "engine/moist_air.h"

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
  if (r > Extended(DBL_MAX)) [[unlikely]]
    ThrowOverflow();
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

// ln(2)^k / k!, k = 1..8, the Taylor coefficients of 2^r. Only the first
// needs extended precision: with |r| <= 1/64 the second term is at most 6e-5
// of the result, so the others are doubles (loaded faster), which moves the
// result by less than 2^-68 of itself.
inline constexpr Extended kExp2First = 0xb17217f7d1cf79acp-64L;
inline constexpr double kExp2Coefficients[7] = {
    0x1.ebfbdff82c58fp-3,  0x1.c6b08d704a0cp-5,   0x1.3b2ab6fba4e77p-7,  0x1.5d87fe78a6731p-10,
    0x1.430912f86c787p-13, 0x1.ffcbfc588b0c7p-17, 0x1.62c0223a5c824p-20,
};

// k = round(32 y log2(10)) in double arithmetic, as an integer and as the
// double kk, by the shift that leaves it in the low bits of the sum.
struct ThirtySecondsIndex {
  std::int64_t k;
  double kk;
};
inline ThirtySecondsIndex NearestThirtySecondOfLog2(double y) {
  constexpr double kScale = 0x1.a934f0979a371p+6;  // 32 log2(10)
  constexpr double kShift = 0x1.8p52;              // leaves k in the low bits
  const double shifted = y * kScale + kShift;
  std::uint64_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  const std::int64_t k = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  const double kk = shifted - kShift;
  return {k, kk};
}

// 10^y for |y| <= kFastPowerRange, within about two units of the last place:
// y log2(10) = n + j/32 + r with |r| <= 1/64, 10^y = 2^n 2^(j/32) 2^r.
inline Extended ApproximatePowerOfTen(double y) {
  // The index k = round(32 y log2(10)) in double arithmetic, off the x87
  // chain: its error (below 2^-37 for |y| <= 300) only widens |r| past 1/64
  // by as much, which the polynomial absorbs.
  const auto [k, kk] = NearestThirtySecondOfLog2(y);
  const Extended high = Extended(y) * kLog2TenHigh;  // exact
  const Extended low = Extended(y) * kLog2TenLow;
  // high and kk / 32 are multiples of the last place of high, and their
  // difference is smaller than high: the subtraction is exact.
  const Extended r = (high - Extended(kk) * 0.03125L) + low;
  const double* c = kExp2Coefficients;
  const Extended r2 = r * r;
  // Estrin's scheme: shorter dependency chains than Horner's.
  const Extended p01 = kExp2First + r * c[0];
  const Extended p23 = c[1] + r * c[2];
  const Extended p45 = c[3] + r * c[4];
  const Extended p67 = c[5] + r * c[6];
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

// --- 10^y in double arithmetic, for steps whose rounding is decided later --
//
// Two of the three powers of the saturation pressure (in d and e) are small
// terms of the exponent s: their exact doubles matter only where s lies close
// to a rounding boundary. For those an interval is enough, so their power is
// taken in double arithmetic (SSE, no extended constants) with a bounded error.

// 2^(j/32), j = 0..31, the extended table rounded to double.
// clang-format off
inline constexpr double kTwoToThirtySecondsInDouble[32] = {
    0x1p+0,               0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0,
    0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0,
    0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
    0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0,
    0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
    0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f09p+0,  0x1.a5503b23e255dp+0,
    0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0,
    0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0, 0x1.ea4afa2a490dap+0, 0x1.f50765b6e454p+0,
};
// clang-format on

// Relative bound on the difference between ApproximatePowerOfTenInDouble and
// the library's exp10l: measured at most 2^-51.4 over 40 million arguments
// (the table's and the last two roundings, 1.5 * 2^-52, by the error
// analysis), taken five times wider.
inline constexpr double kPowerInDoubleError = 0x1p-49;

// 10^y for |y| <= kFastPowerRange: y = (k + r') log10(2) / 32 with k the
// nearest integer, r = r' log10(2) / 32 by Cody and Waite (the high part of
// log10(2) / 32 has 37 significant bits, so k times it is exact and so is the
// subtraction from y), |r| <= 0.0048, 10^r = exp(r ln 10) by its Taylor
// polynomial of degree 6 (truncation below 2^-58), 10^y = 2^(k/32) 10^r.
inline double ApproximatePowerOfTenInDouble(double y) {
  const auto [k, kk] = NearestThirtySecondOfLog2(y);
  constexpr double kStepHigh = 0x1.34413509ep-7;  // log10(2) / 32 = high + low
  constexpr double kStepLow = 0x1.79fef32p-43;
  const double r = (y - kk * kStepHigh) - kk * kStepLow;
  // (ln 10)^n / n!, n = 1..6.
  constexpr double a1 = 0x1.26bb1bbb55516p+1, a2 = 0x1.53524c73cea69p+1, a3 = 0x1.0470591de2ca4p+1,
                   a4 = 0x1.2bd7609fd98c4p+0, a5 = 0x1.1429ffd1d4d76p-1, a6 = 0x1.a7ed70847c8b6p-3;
  const double r2 = r * r;
  const double poly = (a1 + r * a2) + r2 * ((a3 + r * a4) + r2 * (a5 + r * a6));
  const double tenToR = 1.0 + r * poly;
  // 2^n, n = floor(k / 32), |n| <= 997, built from its bits.
  const std::uint64_t scaleBits = static_cast<std::uint64_t>(1023 + (k >> 5)) << 52;
  double scale;
  std::memcpy(&scale, &scaleBits, sizeof scale);
  return (kTwoToThirtySecondsInDouble[k & 31] * tenToR) * scale;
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
    double value;
    if (ConfirmedStep(q, kPowerWindow, step, value)) [[likely]]
      return value;
  }
  return step(PowerOfTen(y));
}

}  // namespace vaporin::detail
