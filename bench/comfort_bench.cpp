// Thermal comfort: one PMV, and the adaptive verdicts of a year of hours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "comfort/adaptive.h"
#include "comfort/pmv.h"

namespace vaporin::comfort {
namespace {

void BM_PmvPpd(benchmark::State& state) {
  PmvInputs in{.airTemperature = 25, .radiantTemperature = 25, .airSpeed = 0.1,
               .vapourPressure = 1585, .met = 1.2, .clo = 0.5};
  for (auto _ : state) {
    benchmark::DoNotOptimize(PmvPpd(in).pmv);
    in.airTemperature = in.airTemperature == 25 ? 25.5 : 25;
  }
}
BENCHMARK(BM_PmvPpd);

// 8,760 hours of a made-up year: a seasonal swing and a daily one.
std::vector<AdaptiveRow> AYearOfHours() {
  std::vector<AdaptiveRow> rows;
  rows.reserve(8760);
  const double pi = std::acos(-1.0);
  for (int d = 0; d < 365; ++d) {
    for (int h = 0; h < 24; ++h) {
      const double outdoor = 12 + 10 * std::sin(2 * pi * (d - 100) / 365) + 4 * std::sin(2 * pi * (h - 9) / 24);
      rows.push_back({d, outdoor, 22 + 0.3 * outdoor});
    }
  }
  return rows;
}

void BM_AdaptiveYear(benchmark::State& state) {
  const std::vector<AdaptiveRow> rows = AYearOfHours();
  const AdaptiveOptions options{.model = state.range(0) == 0 ? AdaptiveModel::kAshrae55 : AdaptiveModel::kEn16798,
                                .limits = state.range(0) == 0 ? AdaptiveClass::kAshrae80 : AdaptiveClass::kCategoryII};
  for (auto _ : state) benchmark::DoNotOptimize(AdaptiveComfort(rows, options).tally.inside);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(rows.size()));
}
BENCHMARK(BM_AdaptiveYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vaporin::comfort
