// Hours by mode: a year of hours through the five modes, for three
// envelopes, on one thread and on every core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/pair_code.h"
#include "modes/mode_year.h"

namespace vaporin::modes {
namespace {

std::vector<HourInput> AYear() {
  MoistAirState s{};
  InitializeMoistAir(s);
  std::vector<HourInput> hours;
  const double pi = std::acos(-1.0);
  for (int d = 0; d < 365; ++d) {
    for (int h = 0; h < 24; ++h) {
      const double db = 12 + 14 * std::sin(2 * pi * (d - 100) / 365) + 5 * std::sin(2 * pi * (h - 9) / 24);
      const double rh = 60 - 25 * std::sin(2 * pi * (h - 9) / 24);
      hours.push_back({process::SolvePoint(s, kPairDbRh, db, rh, SolveControl{.threads = 1}, "outdoor"),
                       1 + d * 12 / 365, h, 1.0});
    }
  }
  return hours;
}

Envelope Variant(int k) {
  // Recommended, A1 and A2 of the data-centre guidelines.
  Envelope e;
  const double limits[3][5] = {{18, 27, -9, 15, 60}, {15, 32, -12, 17, 80}, {10, 35, -12, 21, 80}};
  e.name = k == 0 ? "recommended" : k == 1 ? "A1" : "A2";
  e.dryBulbMin = limits[k][0];
  e.dryBulbMax = limits[k][1];
  e.dewPointMin = limits[k][2];
  e.dewPointMax = limits[k][3];
  e.relativeHumidityMax = limits[k][4];
  return e;
}

void BM_ModesYearThreeEnvelopes(benchmark::State& state) {
  const std::vector<HourInput> hours = AYear();
  const ModeSettings settings;
  const unsigned threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      benchmark::DoNotOptimize(RunYear(hours, Variant(k), settings, ReturnAir{}, threads).unservedHours);
    }
  }
  state.SetItemsProcessed(state.iterations() * 3 * static_cast<long>(hours.size()));
}
BENCHMARK(BM_ModesYearThreeEnvelopes)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vaporin::modes
