// A year of an hourly weather file (8,760 records, each at its own station
// pressure) through the batch on one thread and on every core, and the same
// with the PMV columns of the comfort command.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/batch.h"
#include "cli/byte_stream.h"
#include "cli/comfort_command.h"

namespace {

class CountingSink : public vaporin::cli::ByteSink {
 public:
  // Drops the bytes and keeps only their total, so no output text piles up in the sink while the
  // batch is timed.
  void Write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

constexpr int kRecords = 8760;

// Builds the text on the first call and returns the same string afterwards. Run calls it before
// its timed loop, so the building is not measured.
const std::string& WeatherYear() {
  static std::string text;
  if (!text.empty()) return text;
  text =
      "LOCATION,Benchtown,Region,XYZ,made for a benchmark,999999,35.00,139.00,9.0,40.0\n"
      "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
      "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,\nCOMMENTS 2,\n"
      "DATA PERIODS,1,1,Data,Sunday,1/1,12/31\n";
  // No leap day: 365 days of 24 records give the 8,760 of kRecords, on which the item rate relies.
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  constexpr double kPi = 3.14159265358979;
  char line[256];
  int day = 0;
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= kDays[m - 1]; ++d, ++day) {
      for (int h = 1; h <= 24; ++h) {
        // A seasonal and a daily swing; humid summers.
        const double db = 15 + 10 * std::sin(2 * kPi * (day - 100) / 365) +
                          4 * std::sin(2 * kPi * (h - 9) / 24);
        const double rh = 65 + 15 * std::sin(2 * kPi * (day - 120) / 365);
        // From 100800 to 101699 Pa. An hour adds 11 and midnight 37 + 11 - 264 = -216, before
        // wrapping at 900, so neighbouring records never share a pressure.
        const int pa = 100800 + (day * 37 + h * 11) % 900;
        std::snprintf(line, sizeof line,
                      "2023,%d,%d,%d,60,A7A7,%.1f,%.1f,%.0f,%d,0,0,0,0,0,0,0,0,0,0,0,2.1,0,0,0,"
                      "0,9,999999999,0,0,0,0,0,0,0\n",
                      m, d, h, db, db - 5, rh, pa);
        text += line;
      }
    }
  }
  return text;
}

void Run(benchmark::State& state, vaporin::cli::AddedColumns* added) {
  const std::string& file = WeatherYear();
  vaporin::cli::BatchSettings settings;
  settings.threads = static_cast<unsigned>(state.range(0));
  settings.added = added;
  for (auto _ : state) {
    // A new source and sink for each pass, so that it reads from the start of the text.
    vaporin::cli::StringSource in(file);
    CountingSink out;
    const auto counts = vaporin::cli::RunBatch(in, out, settings, {});
    benchmark::DoNotOptimize(counts.rows);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_WeatherYear(benchmark::State& state) { Run(state, nullptr); }
// Timed by the wall clock, as the calling thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_WeatherYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WeatherYearPmv(benchmark::State& state) {
  // Run only borrows the columns, so this owner has to outlive the call.
  const std::unique_ptr<vaporin::cli::AddedColumns> pmv =
      vaporin::cli::PmvColumns(vaporin::cli::ComfortOptions{}, vaporin::cli::Digits::kDisplay);
  Run(state, pmv.get());
}
BENCHMARK(BM_WeatherYearPmv)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
