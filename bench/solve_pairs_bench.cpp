// Every solving pair on three states as the window shows them, on one
// thread and on every core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "bench/bench_solve.h"
#include "engine/quantity_table.h"

namespace vaporin {
namespace {

// A value rounded to the decimals the window shows.
double Shown(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

const bool kRegistered = [] {
  const struct {
    const char* name;
    double db, rh;
  } states[] = {{"25C_50pct", 25, 50}, {"60C_80pct", 60, 80}, {"m20C_60pct", -20, 60}};
  const std::int32_t pairs[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 23, 24, 25, 35, 45};
  for (const auto& st : states) {
    MoistAirState s{};
    InitializeMoistAir(s);
    SolveState(s, 1, st.db, st.rh);
    const double values[] = {Shown(s.DB, Quantity(kDB).decimals), Shown(s.RH, Quantity(kRH).decimals),
                             Shown(s.X, Quantity(kX).decimals),   Shown(s.H, Quantity(kH).decimals),
                             Shown(s.WB, Quantity(kWB).decimals), Shown(s.V, Quantity(kV).decimals)};
    for (std::int32_t pair : pairs) {
      const double first = values[pair / 10];
      const double second = values[pair % 10];
      for (unsigned threads : {1u, 0u}) {
        const std::string name = std::string("SolvePair/") + st.name + "/Pair" +
                                 std::to_string(pair) + (threads == 1 ? "/one_thread" : "/all");
        benchmark::RegisterBenchmark(name.c_str(), bench::Solve, pair, first, second, threads)
            ->Unit(benchmark::kMicrosecond);
        if (threads == 1)
          benchmark::RegisterBenchmark((name + "/judged").c_str(), bench::SolveAndJudge, pair,
                                       first, second, threads)
              ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace vaporin
