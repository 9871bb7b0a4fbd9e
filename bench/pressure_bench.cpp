// Every solving pair at 840 hPa beside the same pair at 1013.25 hPa, on one
// thread: the states are those of 25 degC and 50 % (and 60 degC, 80 %) at
// each pressure, entered as the window shows them. The fast scans' proofs
// hold at every supported pressure, so the two should cost about the same.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_solve.h"
#include "engine/dew_point.h"
#include "engine/moist_air.h"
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
  bench::SolveFrom(state, s, pair, first, second, 1);
}

void DewPointAt(benchmark::State& state, double mmHg, double X) {
  MoistAirState s{};
  InitializeMoistAir(s, mmHg);
  for (auto _ : state) benchmark::DoNotOptimize(DewPointOf(s, X));
}

// The plain search, every step evaluated: the reference the fast one gives
// the same doubles as.
void DewPointInFullAt(benchmark::State& state, double mmHg, double X) {
  MoistAirState s{};
  InitializeMoistAir(s, mmHg);
  for (auto _ : state) benchmark::DoNotOptimize(DewPointOfInFull(s, X));
}

// The humidities of 4,096 random DB + RH states (DB -20 to 45 degC, RH 5 to
// 100 %, as a logger's), one after another: the cost a batch's DP column
// sees, exact hits and their searches included.
void DewPointOfRandomStates(benchmark::State& state, double mmHg) {
  MoistAirState s{};
  InitializeMoistAir(s, mmHg);
  std::mt19937_64 random(28);
  std::uniform_real_distribution<double> db(-20.0, 45.0), rh(5.0, 100.0);
  std::vector<double> humidities;
  for (int i = 0; i < 4096; ++i) {
    MoistAirState t = s;
    SolveState(t, 1, Shown(db(random), 2), Shown(rh(random), 2));
    humidities.push_back(t.X);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DewPointOf(s, humidities[i]));
    i = (i + 1) % humidities.size();
  }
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
    benchmark::RegisterBenchmark(("DewPointOf/RandomStates/" + at).c_str(), DewPointOfRandomStates,
                                 mmHg)
        ->Unit(benchmark::kMicrosecond);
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
      benchmark::RegisterBenchmark(
          ("DewPointOfInFull/" + std::string(st.name) + "/" + at).c_str(), DewPointInFullAt, mmHg,
          s.X)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace vaporin
