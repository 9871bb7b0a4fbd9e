// What the engine tests and the fuzz targets share: a record as the calculator
// starts with it or as an earlier calculation left it, a bitwise comparison of
// records, the text of the arithmetic error a call throws, and sticky fault
// flags raised as code outside the engine may leave them. Free of gtest, so a
// fuzz target can include it.
#pragma once

#include <cfenv>
#include <cstring>
#include <string>

#include "engine/arithmetic_error.h"
#include "engine/moist_air.h"

namespace vaporin::test {

// A value-initialised record with its constants and bounds filled.
inline MoistAirState Initialized() {
  MoistAirState s{};
  InitializeMoistAir(s);
  return s;
}

// The same at the total pressure `mmHg`.
inline MoistAirState Initialized(double mmHg) {
  MoistAirState s{};
  InitializeMoistAir(s, mmHg);
  return s;
}

// A record as an earlier calculation left it (at 760 mmHg unless told).
inline MoistAirState WithEarlierResults(double mmHg = 760.0) {
  MoistAirState s = mmHg == 760.0 ? Initialized() : Initialized(mmHg);
  s.DB = 1.5;
  s.RH = 2.5;
  s.X = 0.5;
  s.H = 3.5;
  s.WB = 4.5;
  s.V = 5.5;
  return s;
}

// The whole record, padding included, bit for bit (NaN results compare too).
inline bool SameBits(const MoistAirState& a, const MoistAirState& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The message of the ArithmeticError that `call` throws; empty when it
// returns normally. Any other exception passes through.
template <class Call>
std::string ArithmeticErrorOf(Call&& call) {
  try {
    call();
  } catch (const ArithmeticError& e) {
    return e.what();
  }
  return {};
}

// Leaves the sticky flags in `flags` raised in the SSE unit, and invalid,
// division by zero and overflow in the x87 unit too, as code outside the
// engine may do.
inline void RaiseFaultFlags(int flags = FE_ALL_EXCEPT) {
  std::feraiseexcept(flags);
  volatile long double zero = 0.0L;
  volatile long double huge = 1e4000L;
  volatile long double nan = zero / zero;   // x87 invalid
  volatile long double inf = 1.0L / zero;   // x87 division by zero
  volatile long double over = huge * huge;  // x87 overflow
  (void)nan;
  (void)inf;
  (void)over;
}

}  // namespace vaporin::test
