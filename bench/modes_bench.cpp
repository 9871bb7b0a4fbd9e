// Hours by mode: a year of hours through the five modes, for three
// envelopes, on one thread and on every core.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/pair_code.h"
#include "modes/mode_year.h"
#include "tests/support/year_of_hours.h"

namespace vaporin::modes {
namespace {

std::vector<HourInput> AYear() {
  MoistAirState s{};
  InitializeMoistAir(s);
  std::vector<HourInput> hours;
  for (const testing_support::MadeUpHour& h : testing_support::MadeUpYear()) {
    hours.push_back({process::SolvePoint(s, kPairDbRh, h.db, h.rh, OnCallingThread(), "outdoor"),
                     h.month, h.hourOfDay, 1.0});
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
