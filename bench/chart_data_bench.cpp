// The chart with data: reading and solving a table of 100,000 (DB, RH) rows
// on every core, and a redraw at 1200 x 800 with those rows as a density
// map and the data-centre envelopes over them.
#include <benchmark/benchmark.h>

#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/chart_data_file.h"
#include "chart/chart_model.h"
#include "chart/chart_zone_file.h"
#include "chartview/chart_painter.h"
#include "rows/byte_source.h"

namespace {

namespace chart = vaporin::chart;

void NeedGuiForData() {
  static int argc = 1;
  static char name[] = "vaporin_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    if (QGuiApplication::instance() != nullptr) return static_cast<QGuiApplication*>(nullptr);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  benchmark::DoNotOptimize(app);
}

// A year and more of hourly readings: DB 0-35 degC, RH 20-90 %.
const std::string& Table(int rows) {
  static std::string text;
  if (!text.empty()) return text;
  text = "time,DB,RH\n";
  for (int i = 0; i < rows; ++i) {
    const int day = (i / 24) % 365;
    const int month = 1 + day / 31 % 12;
    text += "2024-" + std::to_string(month) + "-" + std::to_string(1 + day % 28) + " " +
            std::to_string(i % 24) + ":00," + std::to_string(i % 3500 / 100.0) + "," +
            std::to_string(20 + (i * 7) % 70) + "\n";
  }
  return text;
}

constexpr int kRows = 100000;

void BM_ReadDataRows(benchmark::State& state) {
  vaporin::MoistAirState s{};
  vaporin::InitializeMoistAir(s);
  const std::string& table = Table(kRows);
  for (auto _ : state) {
    vaporin::rows::StringSource source(table);
    const chart::DataSet data = chart::ReadData(source, "bench.csv", s, {});
    benchmark::DoNotOptimize(data.points.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadDataRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the window works out on its own thread when a load ends: the rows
// against every built-in zone.
void BM_ZoneStatistics(benchmark::State& state) {
  chart::ChartModel model;
  vaporin::rows::StringSource source(Table(kRows));
  model.SetData(chart::ReadData(source, "bench.csv", model.Constants(), {}));
  for (const chart::Zone& zone : chart::BuiltinZones().zones) model.AddZone(zone);
  for (auto _ : state) {
    model.SetFilter(chart::DataFilter{});
    model.ClearZones();
    for (const chart::Zone& zone : chart::BuiltinZones().zones) model.AddZone(zone);
    benchmark::DoNotOptimize(model.Statistics().all.rows);
  }
}
BENCHMARK(BM_ZoneStatistics)->Unit(benchmark::kMillisecond);

void BM_RepaintDensityMap(benchmark::State& state) {
  NeedGuiForData();
  chart::ChartModel model;
  vaporin::rows::StringSource source(Table(kRows));
  model.SetData(chart::ReadData(source, "bench.csv", model.Constants(), {}));
  for (std::size_t i = 0; i < 5; ++i) model.AddZone(chart::BuiltinZones().zones[i]);
  QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    vaporin::chartview::PaintChart(painter, QSizeF(1200, 800), model, QStringLiteral("."));
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_RepaintDensityMap)->Unit(benchmark::kMillisecond);

}  // namespace
