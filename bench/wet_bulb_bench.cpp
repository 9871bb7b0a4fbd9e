#include <benchmark/benchmark.h>

#include "engine/moist_air.h"
#include "engine/wet_bulb.h"

namespace {

// Dry-bulb temperature [degC] and absolute humidity [kg/kg'] per case.
void BM_WetBulbOf(benchmark::State& state, double t, double X) {
  vaporin::MoistAirState s{};
  vaporin::InitializeMoistAir(s);
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(vaporin::WetBulbOf(s, t, X));
  }
}
// The same absolute humidity at three temperatures: 50 % relative humidity at
// 25 degC (5 steps), dry air at 60 degC (18 steps), and air beyond
// saturation at -10 degC (5 steps, bracket not proper).
BENCHMARK_CAPTURE(BM_WetBulbOf, 25C_50pct, 25.0, 0.0098718);
BENCHMARK_CAPTURE(BM_WetBulbOf, 60C_X0_0098718, 60.0, 0.0098718);
BENCHMARK_CAPTURE(BM_WetBulbOf, minus10C_X0_0098718, -10.0, 0.0098718);
BENCHMARK_CAPTURE(BM_WetBulbOf, 0C_dry, 0.0, 0.002);
BENCHMARK_CAPTURE(BM_WetBulbOf, 100C_X0, 100.0, 0.0)->Unit(benchmark::kMillisecond);
// Beyond saturation, where the iteration gives up.
BENCHMARK_CAPTURE(BM_WetBulbOf, gap_at_0C, -16.85, 0.00987)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WetBulbOf, creeping_lower_end, 14.11, 0.05575)->Unit(benchmark::kMicrosecond);

}  // namespace
