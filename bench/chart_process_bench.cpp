// What a chain of ten air-handling steps adds to a chart redraw at 1200 x 800:
// its arrows, marks, mixing and coil lines, the room's SHR line and the
// protractor painted over the chart (the chain itself computed beforehand,
// as the panel keeps it).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/chart_frame.h"
#include "chart/chart_model.h"
#include "chartview/chart_process_paint.h"
#include "process/chain.h"

namespace {

namespace process = vaporin::process;

void NeedGuiForProcess() {
  static int argc = 1;
  static char name[] = "vaporin_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  benchmark::DoNotOptimize(app);
}

process::ChainOutcome TenSteps(const vaporin::MoistAirState& constants) {
  process::StepContext c;
  c.initialized = constants;
  c.control.threads = 1;
  process::Chain chain;
  chain.flow = {process::Flow::Kind::kVolume, 3000};
  const auto step = [](process::StepKind kind) {
    process::Step s;
    s.kind = kind;
    return s;
  };
  process::Step mix = step(process::StepKind::kMix);
  mix.other = {1, 26, 50};
  mix.volumeFraction = 0.3;
  process::Step coil = step(process::StepKind::kCoil);
  coil.apparatusDewPoint = 12;
  coil.bypassFactor = 0.1;
  process::Step reheat = step(process::StepKind::kSensible);
  process::Step recovery = step(process::StepKind::kRecovery);
  recovery.other = {1, 22, 40};
  recovery.sensibleEffectiveness = 0.5;
  process::Step steam = step(process::StepKind::kSteam);
  process::Step evaporative = step(process::StepKind::kEvaporative);
  evaporative.efficiency = 0.3;
  chain.steps.push_back(mix);
  chain.steps.push_back(coil);
  reheat.dryBulb = 18;
  chain.steps.push_back(reheat);
  chain.steps.push_back(recovery);
  steam.relativeHumidity = 85;
  chain.steps.push_back(steam);
  chain.steps.push_back(evaporative);
  reheat.dryBulb = 24;
  chain.steps.push_back(reheat);
  chain.steps.push_back(mix);
  chain.steps.push_back(coil);
  reheat.dryBulb = 20;
  chain.steps.push_back(reheat);
  const process::AirPoint entering =
      process::SolvePoint(constants, 1, 35, 60, c.control, "entering");
  return process::RunChain(c, process::Prepare(c, chain), entering);
}

void BM_ProcessOverlay1200x800(benchmark::State& state) {
  NeedGuiForProcess();
  vaporin::chart::ChartModel model;
  vaporin::chartview::ProcessPicture picture;
  picture.chain = TenSteps(model.Constants());
  vaporin::SolveControl control;
  picture.room = vaporin::chartview::RoomLine{
      process::SolvePoint(model.Constants(), 1, 26, 50, control, "room"), 0.8};
  QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  const vaporin::chart::ChartFrame frame(1200, 800, model.Range());
  for (auto _ : state) {
    QPainter painter(&image);
    vaporin::chartview::PaintProcess(painter, frame, model.Constants(), picture, QStringLiteral("."));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ProcessOverlay1200x800)->Unit(benchmark::kMillisecond);

}  // namespace
