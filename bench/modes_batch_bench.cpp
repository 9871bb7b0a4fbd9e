// vaporin-calc modes' batch over a year in memory: the table read, every row
// solved and run through five modes for three cases (the file's own
// envelope and two variants), the hours written and summed, on one thread
// and on every core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cli/byte_stream.h"
#include "cli/modes_batch.h"
#include "tests/support/year_of_hours.h"

namespace {

class CountingSink : public vaporin::cli::ByteSink {
 public:
  void Write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

constexpr const char* kModesFile = R"({
  "envelope": {"name": "recommended", "DB_min": 18, "DB_max": 27, "DP_min": -9, "DP_max": 15, "RH_max": 60},
  "variants": [
    {"name": "A1", "envelope": {"DB_min": 15, "DB_max": 32, "DP_min": -12, "DP_max": 17, "RH_min": 8, "RH_max": 80}},
    {"name": "A2", "envelope": {"DB_min": 10, "DB_max": 35, "DP_min": -12, "DP_max": 21, "RH_min": 8, "RH_max": 80}}],
  "supply_DB": 24, "return": {"DB": 35, "RH": 25}, "flow": {"mass": 10000}, "min_outdoor_share": 0.1,
  "modes": [{"type": "economizer", "humidifier_trim": true},
            {"type": "direct-evaporative", "efficiency": 0.85},
            {"type": "indirect-evaporative", "effectiveness": 0.6},
            {"type": "mechanical", "ADP": 10, "bypass_factor": 0.1},
            {"type": "heating"}]})";

// The made-up year with ISO times, as a weather export would give it.
const std::string& AYearWithTimes() {
  static const std::string text = [] {
    std::string csv = "time,DB,RH\n";
    char line[64];
    int month = 1, dayOfMonth = 1;
    for (const auto& h : vaporin::testing_support::MadeUpYear()) {
      if (h.month != month) month = h.month, dayOfMonth = 1;
      std::snprintf(line, sizeof line, "2023-%02d-%02d %02d:00,%.1f,%.0f\n", h.month, dayOfMonth,
                    h.hourOfDay, h.db, h.rh);
      csv += line;
      if (h.hourOfDay == 23) ++dayOfMonth;
    }
    return csv;
  }();
  return text;
}

void BM_ModesBatchOverAYear(benchmark::State& state) {
  vaporin::MoistAirState s{};
  vaporin::InitializeMoistAir(s);
  const auto cases = vaporin::modes::ReadModesFile(kModesFile, s);
  vaporin::cli::ModesBatchSettings settings;
  settings.threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    vaporin::cli::StringSource in(AYearWithTimes());
    CountingSink out;
    const auto counts = vaporin::cli::RunModesBatch(in, out, settings, cases, s, {});
    benchmark::DoNotOptimize(counts.totals[0].unservedHours);
  }
  state.SetItemsProcessed(state.iterations() * vaporin::testing_support::kHoursOfAYear);
}
BENCHMARK(BM_ModesBatchOverAYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
