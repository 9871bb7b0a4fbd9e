#include "tests/engine/reference/state_solver_reference.h"

#include "engine/detail/plain_scan.h"
#include "engine/detail/solve_cases.h"
#include "engine/pair_code.h"

namespace vaporin {
namespace {

struct PlainScans {
  template <class Test>
  bool Scan(PairCode, MoistAirState& s, const detail::ScanGrid& g, Test test) {
    return detail::PlainScan(s, g, 0, nullptr, test);
  }
};

}  // namespace

SolveOutcome SolveStateReference(MoistAirState& s, std::int32_t pairCode, double firstValue,
                                 double secondValue, RefusalNotice* notice) {
  PlainScans plain;
  return detail::SolveCases(s, pairCode, firstValue, secondValue, notice, plain);
}

}  // namespace vaporin
