// The chart's costs: building the curves for a range, the readout under the
// pointer, and a full redraw at 1200 x 800 (painting only, as on a resize,
// and with the curves rebuilt, as on a pan or zoom).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/chart_curves.h"
#include "chart/chart_model.h"
#include "chart/chart_readout.h"
#include "chartview/chart_painter.h"
#include "chartview/chart_text.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"

namespace {

using vaporin::MoistAirState;
namespace chart = vaporin::chart;

// Painting text needs the application's font database.
void NeedGui() {
  static int argc = 1;
  static char name[] = "vaporin_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  benchmark::DoNotOptimize(app);
}

MoistAirState Constants() {
  MoistAirState s{};
  vaporin::InitializeMoistAir(s);
  return s;
}

// Room air at 25 degC / 50 % with a trail of eight states.
void AddStates(chart::ChartModel& model) {
  const double states[][2] = {{33, 60}, {26, 50}, {14, 95}, {20, 62},
                              {0, 50},  {22, 12}, {22, 45}, {25, 50}};
  for (const auto& [db, rh] : states) {
    model.AddState(chart::MarkOf(vaporin::SolveEntry(model.Constants(), 1, db, rh, nullptr, {})));
  }
}

void BM_BuildCurves(benchmark::State& state) {
  const MoistAirState s = Constants();
  chart::ChartRange range = chart::kDefaultRange;
  if (state.range(0) == 1) range = chart::WidenedToInclude(range, {80.0, 0.19});
  for (auto _ : state)
    benchmark::DoNotOptimize(chart::BuildCurves(s, range, chart::EnthalpyUnit::kKcalPerKg));
}
BENCHMARK(BM_BuildCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: room air; otherwise dry air at that many degC: towards 100 degC the
// wet-bulb solver takes ever more steps (about 160,400 at 100 degC).
void BM_HoverReadout(benchmark::State& state) {
  NeedGui();
  const MoistAirState s = Constants();
  const QString dot = QStringLiteral(".");
  chart::ChartPoint p = chart::AsEntered(
      state.range(0) == 0 ? chart::ChartPoint{25.0, 0.00987}
                          : chart::ChartPoint{static_cast<double>(state.range(0)), 0.0});
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    const auto readout = chart::ReadoutAt(s, p);
    benchmark::DoNotOptimize(
        vaporin::chartview::StateLine(s, *readout, chart::EnthalpyUnit::kKcalPerKg, dot));
  }
}
BENCHMARK(BM_HoverReadout)
    ->Arg(0)
    ->Arg(90)
    ->Arg(95)
    ->Arg(99)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// Arg 0: the curves kept (a resize); arg 1: rebuilt for every frame.
void BM_FullRedraw1200x800(benchmark::State& state) {
  NeedGui();
  chart::ChartModel model;
  AddStates(model);
  QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
  const bool rebuild = state.range(0) == 1;
  for (auto _ : state) {
    if (rebuild) {
      model.SetRange(chart::Panned(model.Range(), 0.01, 0));
      model.SetRange(chart::Panned(model.Range(), -0.01, 0));
    }
    QPainter painter(&image);
    vaporin::chartview::PaintChart(painter, QSizeF(1200, 800), model, QStringLiteral("."));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_FullRedraw1200x800)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
