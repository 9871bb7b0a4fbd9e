// What the engine tests share: a record as the calculator starts with it, and
// the text of the arithmetic error a call throws.
#pragma once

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

}  // namespace vaporin::test
