#include <benchmark/benchmark.h>

#include "engine/moist_air.h"

namespace {

using vaporin::MoistAirState;

MoistAirState Initialized() {
  MoistAirState s{};
  vaporin::InitializeMoistAir(s);
  return s;
}

void BM_SaturationPressure(benchmark::State& state) {
  const MoistAirState s = Initialized();
  double t = static_cast<double>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(vaporin::SaturationPressure(s, t));
  }
}
BENCHMARK(BM_SaturationPressure)->Arg(-220)->Arg(25)->Arg(100);

void BM_DryBulbFromWetBulb(benchmark::State& state) {
  const MoistAirState s = Initialized();
  double w = 17.88, X = 0.0098718;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w);
    benchmark::DoNotOptimize(vaporin::DryBulbFromWetBulb(s, w, X));
  }
}
BENCHMARK(BM_DryBulbFromWetBulb);

// The inner test of the humidity scan: one trial of pair 3.
void BM_EnthalpyOf(benchmark::State& state) {
  const MoistAirState s = Initialized();
  double t = 25.0, X = 0.00987;
  for (auto _ : state) {
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(vaporin::EnthalpyOf(s, t, X));
  }
}
BENCHMARK(BM_EnthalpyOf);

}  // namespace
