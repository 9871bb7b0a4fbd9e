// Paints the chart offscreen into PNG files, for looking at it as an
// engineer would: room air at 25 degC / 50 %, the same in SI units, and a
// trail of several states, and one that ends outside the chart. Usage: vaporin_chart_render <output
// directory>
#include <QApplication>
#include <QDir>

#include "chart/chart_model.h"
#include "chartview/chart_export.h"
#include "engine/state_solver.h"

namespace {

using vaporin::chart::ChartModel;
using vaporin::chart::EnthalpyUnit;

void Add(ChartModel& model, int pair, double first, double second) {
  vaporin::MoistAirState s = model.Constants();
  vaporin::SolveState(s, pair, first, second);
  model.AddState(vaporin::chart::MarkOf(s, vaporin::SolveOutcome::kFound));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  if (!out.exists() && !QDir().mkpath(out.path())) return 1;
  const QSize size(1200, 800);
  const QString dot = QStringLiteral(".");

  ChartModel room;
  Add(room, 1, 25.0, 50.0);
  vaporin::chartview::SaveChart(room, size, dot, out.filePath("chart-room.png"));

  ChartModel si;
  si.SetUnit(EnthalpyUnit::kKilojoulesPerKg);
  Add(si, 1, 25.0, 50.0);
  vaporin::chartview::SaveChart(si, size, dot, out.filePath("chart-si.png"));

  // A summer cooling and reheat, then winter heating and humidifying.
  ChartModel trail;
  Add(trail, 1, 33.0, 60.0);
  Add(trail, 1, 26.0, 50.0);
  Add(trail, 1, 14.0, 95.0);
  Add(trail, 1, 20.0, 62.0);
  Add(trail, 1, 0.0, 50.0);
  Add(trail, 1, 22.0, 12.0);
  Add(trail, 1, 22.0, 45.0);
  Add(trail, 1, 20.0, 120.0);  // beyond saturation: marked as not physical
  vaporin::chartview::SaveChart(trail, size, dot, out.filePath("chart-trail.png"));

  ChartModel hot;
  Add(hot, 1, 80.0, 50.0);
  vaporin::chartview::SaveChart(hot, size, dot, out.filePath("chart-hot.png"));

  // A trail that ends on a state no range of the chart can show.
  ChartModel outside;
  Add(outside, 1, 30.0, 60.0);
  Add(outside, 1, 38.0, 50.0);
  Add(outside, 1, 42.0, 45.0);
  Add(outside, 1, 150.0, 50.0);
  vaporin::chartview::SaveChart(outside, size, dot, out.filePath("chart-outside.png"));

  // At the window's first size, in both unit systems.
  ChartModel small;
  Add(small, 1, 25.0, 50.0);
  vaporin::chartview::SaveChart(small, QSize(960, 590), dot, out.filePath("chart-window.png"));
  small.SetUnit(EnthalpyUnit::kKilojoulesPerKg);
  vaporin::chartview::SaveChart(small, QSize(960, 590), dot, out.filePath("chart-window-si.png"));

  // A trail that comes back to the same states, one of them left of the
  // range and one above it.
  ChartModel again;
  Add(again, 1, 22.0, 50.0);
  Add(again, 1, 30.0, 40.0);
  Add(again, 1, 22.0, 50.0);
  Add(again, 1, 30.0, 40.0);
  Add(again, 1, 35.0, 70.0);
  Add(again, 1, -30.0, 50.0);
  Add(again, 1, 22.0, 50.0);
  again.SetRange(vaporin::chart::kDefaultRange);
  vaporin::chartview::SaveChart(again, size, dot, out.filePath("chart-trail-again.png"));

  // Zoomed in on room air, as after a few turns of the wheel.
  ChartModel zoom;
  Add(zoom, 1, 25.0, 50.0);
  zoom.SetRange(vaporin::chart::ChartRange{20.0, 30.0, 0.006, 0.014});
  vaporin::chartview::SaveChart(zoom, size, dot, out.filePath("chart-zoom.png"));
  return 0;
}
