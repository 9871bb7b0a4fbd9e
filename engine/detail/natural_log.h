// The natural logarithm for the saturation-pressure relation. Internal to
// the engine.
//
// What it buys: with the powers of ten of power_of_ten.h, a fifth to a
// quarter of the wet-bulb solver's time (WetBulbOf at X = 0.0098718 takes
// 1.25 to 1.45 times as long at 25 degC, 1.2 to 1.35 times at 60 degC, with
// the library's logl and exp10l in their place; bench/wet_bulb_bench.cpp). Its results are the
// library's to the last bit: MoistAirRelations.SaturationPressureIsThatOfTheLibraryToTheLastBit
// compares the saturation pressure and the balance with a plain evaluation by logl and exp10l at
// 300,000 temperatures.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/detail/confirmed_rounding.h"
#include "engine/moist_air.h"

namespace vaporin::detail {

// ln(j/64), j = 48..96, correctly rounded to 64 significant bits.
// clang-format off
inline constexpr Extended kLogOfSixtyFourths[49] = {
    -0x934b1089a6dc93c2p-65L, -0x88bc74113f23def2p-65L, -0xfcc8e3659d9bcbedp-66L,
    -0xe881bf932af3dac1p-66L, -0xd49f69e456cf1b79p-66L, -0xc11e0b2a8d1e0ddcp-66L,
    -0xadfa035aa1ed8fdcp-66L, -0x9b2fe580ac80b17dp-66L, -0x88bc74113f23def2p-66L,
    -0xed393b1c22351280p-67L, -0xc99af2eaca4c4571p-67L, -0xa6988ae903f562edp-67L,
    -0x842cc5acf1d03445p-67L, -0xc4a550a4fd9a19a9p-68L, -0x820aec4f3a222381p-68L,
    -0x8102b2c49ac23a50p-69L, 0.0L, 0xfe054587e01f1e7dp-70L,
    0xfc14d873c1980268p-69L, 0xbba2c7b196e7e232p-68L, 0xf85186008b15330cp-68L,
    0x9a0ebcb0de8e8495p-67L, 0xb78694572b5a5cdfp-67L, 0xd49369d256ab1b28p-67L,
    0xf1383b7157972f4fp-67L, 0x86bbf3e68472cb35p-66L, 0x94aa97c0ffa91a60p-66L,
    0xa2695b665be8f33fp-66L, 0xaff983853c9e9e44p-66L, 0xbd5c481086c848dfp-66L,
    0xca92d4e7a2b5a3b2p-66L, 0xd79e4a7405ff96c6p-66L, 0xe47fbe3cd4d10d61p-66L,
    0xf1383b7157972f4fp-66L, 0xfdc8c36af1f1546bp-66L, 0x851927139c871afcp-65L,
    0x8b3ae55d5d30701dp-65L, 0x914a0fde7bcb2d12p-65L, 0x974715d708e984e1p-65L,
    0x9d3262ab4a2f4e39p-65L, 0xa30c5e10e2f613e8p-65L, 0xa8d56c396fc1684ep-65L,
    0xae8dedfac04e5284p-65L, 0xb43640f4d8a57622p-65L, 0xb9cebfb5de8034e7p-65L,
    0xbf57c1dc157e1b26p-65L, 0xc4d19c360a12d5adp-65L, 0xca3ca0e108b7d5d2p-65L,
    0xcf991f65fcc25f96p-65L,
};
// clang-format on

// 64/j, j = 48..96, correctly rounded: a multiplication in place of the
// division by j/64.
inline constexpr Extended kSixtyFourOver[49] = {
    0xaaaaaaaaaaaaaaabp-63L, 0xa72f05397829cbc1p-63L, 0xa3d70a3d70a3d70ap-63L,
    0xa0a0a0a0a0a0a0a1p-63L, 0x9d89d89d89d89d8ap-63L, 0x9a90e7d95bc609a9p-63L,
    0x97b425ed097b425fp-63L, 0x94f2094f2094f209p-63L, 0x9249249249249249p-63L,
    0x8fb823ee08fb823fp-63L, 0x8d3dcb08d3dcb08dp-63L, 0x8ad8f2fba9386823p-63L,
    0x8888888888888889p-63L, 0x864b8a7de6d1d608p-63L, 0x8421084210842108p-63L,
    0x8208208208208208p-63L, 0x8000000000000000p-63L, 0xfc0fc0fc0fc0fc10p-64L,
    0xf83e0f83e0f83e10p-64L, 0xf4898d5f85bb3950p-64L, 0xf0f0f0f0f0f0f0f1p-64L,
    0xed7303b5cc0ed730p-64L, 0xea0ea0ea0ea0ea0fp-64L, 0xe6c2b4481cd85689p-64L,
    0xe38e38e38e38e38ep-64L, 0xe070381c0e070382p-64L, 0xdd67c8a60dd67c8ap-64L,
    0xda740da740da740ep-64L, 0xd79435e50d79435ep-64L, 0xd4c77b03531dec0dp-64L,
    0xd20d20d20d20d20dp-64L, 0xcf6474a8819ec8e9p-64L, 0xcccccccccccccccdp-64L,
    0xca4587e6b74f0329p-64L, 0xc7ce0c7ce0c7ce0cp-64L, 0xc565c87b5f9d4d1cp-64L,
    0xc30c30c30c30c30cp-64L, 0xc0c0c0c0c0c0c0c1p-64L, 0xbe82fa0be82fa0bfp-64L,
    0xbc52640bc52640bcp-64L, 0xba2e8ba2e8ba2e8cp-64L, 0xb81702e05c0b8170p-64L,
    0xb60b60b60b60b60bp-64L, 0xb40b40b40b40b40bp-64L, 0xb21642c8590b2164p-64L,
    0xb02c0b02c0b02c0bp-64L, 0xae4c415c9882b931p-64L, 0xac7691840ac76918p-64L,
    0xaaaaaaaaaaaaaaabp-64L,
};

// ln(10) as the library's logl(10.0) gives it (the saturation pressure
// divides by exactly that value); MoistAirRelations.LogOfTenIsTheLibrarys
// holds the two equal.
inline constexpr Extended kLogOfTen = 0x9.35d8dddaaa8ac17p-2L;

// ln(2) = kLn2High + kLn2Low; the high part has 53 significant bits, so that
// its product with an exponent of a double is exact in extended precision.
inline constexpr Extended kLn2High = 0x1.62e42fefa39efp-1L;
inline constexpr Extended kLn2Low = 0xd5e4f1d9cc01f97bp-119L;

// (-1)^(k+1) / k for k = 2..11: ln(1 + r) = r + sum c_k r^k. Doubles, loaded
// faster than extended constants: with |r| <= 1/96 the term c_3 r^3 is at
// most 4e-5 of the result, so a coefficient's rounding to 53 bits moves the
// result by less than 2^-68 of itself.
inline constexpr double kLog1pCoefficients[10] = {
    -0x1.0000000000000p-1, 0x1.5555555555555p-2, -0x1.0000000000000p-2, 0x1.999999999999ap-3,
    -0x1.5555555555555p-3, 0x1.2492492492492p-3, -0x1.0000000000000p-3, 0x1.c71c71c71c71cp-4,
    -0x1.999999999999ap-4, 0x1.745d1745d1746p-4,
};

// ln(x) for a positive normal double x, within about two units of the last
// place of extended precision: x = 2^m f with 0.75 <= f < 1.5, f = (j/64)(1+r)
// with j the nearest sixty-fourth, |r| <= 1/96, ln x = m ln 2 + ln(j/64) +
// ln(1 + r). With j = 64 near x = 1 the result is ln(1 + r) alone, so it
// stays precise relative to itself where the logarithm is small.
inline Extended ApproximateLog(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  int m = static_cast<int>(bits >> 52) - 1023;
  std::uint64_t fractionBits = (bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull;
  double f;
  std::memcpy(&f, &fractionBits, sizeof f);  // 1 <= f < 2
  if (f >= 1.5) {
    f *= 0.5;
    ++m;
  }
  const int j = static_cast<int>(f * 64.0 + 0.5);  // 48..96
  const double cj = j * 0.015625;
  const Extended r = Extended(f - cj) * kSixtyFourOver[j - 48];  // f - cj is exact
  const double* c = kLog1pCoefficients;
  const Extended r2 = r * r;
  const Extended r4 = r2 * r2;
  const Extended r8 = r4 * r4;
  // r^2 (c2 + c3 r + ... + c11 r^9), Estrin's scheme.
  const Extended q01 = c[0] + r * c[1];
  const Extended q23 = c[2] + r * c[3];
  const Extended q45 = c[4] + r * c[5];
  const Extended q67 = c[6] + r * c[7];
  const Extended q89 = c[8] + r * c[9];
  const Extended tail = ((q01 + r2 * q23) + r4 * (q45 + r2 * q67)) + r8 * q89;
  const Extended log1p = r + r2 * tail;
  return Extended(m) * kLn2High + ((kLogOfSixtyFourths[j - 48] + Extended(m) * kLn2Low) + log1p);
}

// Half-width of the window, relative: 2^-60, four times the largest
// difference between the approximation and the library's logarithm (under
// 4 * 2^-64 relative over 34 million arguments).
inline constexpr Extended kLogWindow = 0x1p-60L;

// step(logl(x)) for a step that is monotone in the logarithm and ends rounded
// to double.
template <class Step>
inline double RoundedOfLog(double x, Step step) {
  if (std::isnormal(x) && x > 0.0) [[likely]] {
    const Extended q = ApproximateLog(x);
    double value;
    if (ConfirmedStep(q, kLogWindow, step, value)) [[likely]]
      return value;
  }
  return step(logl(x));
}

}  // namespace vaporin::detail
