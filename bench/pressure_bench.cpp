// Every solving pair at 840 hPa beside the same pair at 1013.25 hPa, on one
// thread: the states are those of 25 degC and 50 % (and 60 degC, 80 %) at
// each pressure, entered as the window shows them. The fast scans' proofs
// hold at every supported pressure, so the two should cost about the same.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/arithmetic_error.h"
#include "engine/dew_point.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"

namespace vaporin {
namespace {

double Shown(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

void SolveAt(benchmark::State& state, double mmHg, std::int32_t pair, double first,
             double second) {
  MoistAirState s{};
  InitializeMoistAir(s, mmHg);
  SolveControl control;
  control.threads = 1;
  for (auto _ : state) {
    try {
      SolveState(s, pair, first, second, nullptr, control);
    } catch (const ArithmeticError& e) {
      state.SetLabel(e.what());
    }
    benchmark::DoNotOptimize(s.DB);
    benchmark::DoNotOptimize(s.X);
  }
}

void DewPointAt(benchmark::State& state, double mmHg, double X) {
  MoistAirState s{};
  InitializeMoistAir(s, mmHg);
  for (auto _ : state) benchmark::DoNotOptimize(DewPointOf(s, X));
}

const bool kRegistered = [] {
  const struct {
    const char* name;
    double db, rh;
  } states[] = {{"25C_50pct", 25, 50}, {"60C_80pct", 60, 80}};
  const std::int32_t pairs[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 23, 24, 25, 35, 45};
  const int decimals[] = {2, 2, 5, 2, 2, 4};  // DB RH X H WB V
  for (const double hPa : {1013.25, 840.0}) {
    const double mmHg = MmHgOf(hPa, PressureUnit::kHPa);
    const std::string at = hPa == 840.0 ? "840hPa" : "1013hPa";
    for (const auto& st : states) {
      MoistAirState s{};
      InitializeMoistAir(s, mmHg);
      SolveState(s, 1, st.db, st.rh);
      const double values[] = {Shown(s.DB, decimals[0]), Shown(s.RH, decimals[1]),
                               Shown(s.X, decimals[2]),  Shown(s.H, decimals[3]),
                               Shown(s.WB, decimals[4]), Shown(s.V, decimals[5])};
      for (std::int32_t pair : pairs) {
        const std::string name = "SolveAtPressure/" + std::string(st.name) + "/Pair" +
                                 std::to_string(pair) + "/" + at;
        benchmark::RegisterBenchmark(name.c_str(), SolveAt, mmHg, pair, values[pair / 10],
                                     values[pair % 10])
            ->Unit(benchmark::kMicrosecond);
      }
      benchmark::RegisterBenchmark(("DewPointOf/" + std::string(st.name) + "/" + at).c_str(),
                                   DewPointAt, mmHg, s.X)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace vaporin
