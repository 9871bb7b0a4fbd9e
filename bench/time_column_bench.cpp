// The clock's share of a row: a year of half-hourly times read from their
// cells, ISO and day first with slashes, beside what a whole row costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rows/time_column.h"

namespace {

constexpr int kCells = 17520;  // a year at 30 min

const std::vector<std::string>& Cells(bool iso) {
  static std::vector<std::string> cells[2];
  std::vector<std::string>& out = cells[iso];
  if (out.empty()) {
    char text[32];
    for (int k = 0; k < kCells; ++k) {
      const int day = k / 48, minute = k % 48 * 30;
      const int month = 1 + day / 30 % 12, date = 1 + day % 28;
      if (iso)
        std::snprintf(text, sizeof text, "2024-%02d-%02d %02d:%02d:00", month, date, minute / 60,
                      minute % 60);
      else
        std::snprintf(text, sizeof text, "%02d/%02d/2024 %02d:%02d", date, month, minute / 60,
                      minute % 60);
      out.emplace_back(text);
    }
  }
  return out;
}

void BM_ReadTimeCells(benchmark::State& state) {
  const bool iso = state.range(0) != 0;
  const std::vector<std::string>& cells = Cells(iso);
  const auto order = iso ? vaporin::rows::DateOrder::kUnset : vaporin::rows::DateOrder::kDayFirst;
  for (auto _ : state) {
    vaporin::rows::LoggingInterval interval;
    for (const std::string& cell : cells) {
      const vaporin::rows::TimeReading r = vaporin::rows::ReadTimeCell(cell, order);
      if (r.time) interval.Add(r.time->at);
    }
    benchmark::DoNotOptimize(interval.Median());
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_ReadTimeCells)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
