// Paints the chart offscreen into PNG files, for looking at it as an
// engineer would: room air at 25 degC / 50 %, the same in SI units, and a
// trail of several states, room air at two lower pressures, and one that
// ends outside the chart. Usage: vaporin_chart_render <output directory>
#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cmath>

#include "chart/chart_curves.h"
#include "chart/chart_data.h"
#include "chart/chart_model.h"
#include "chart/chart_zone_file.h"
#include "chartview/chart_export.h"
#include "chartview/chart_window.h"
#include "platform/message_box.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"

namespace {

using vaporin::chart::ChartModel;
using vaporin::chart::EnthalpyUnit;

void Add(ChartModel& model, int pair, double first, double second) {
  model.AddState(vaporin::chart::MarkOf(
      vaporin::SolveEntry(model.Constants(), pair, first, second, nullptr, {})));
}

// A made-up year of hourly readings in a temperate climate: a seasonal and
// a daily swing in temperature, the humidity ratio following the season.
vaporin::chart::DataSet MadeUpYear(const vaporin::MoistAirState& s, int rows) {
  vaporin::chart::DataSet data;
  data.file = "year.csv";
  data.hasTime = true;
  for (int i = 0; i < rows; ++i) {
    const double day = i / 24.0;
    const int hour = i % 24;
    const double season = -std::cos(2 * M_PI * (day - 20) / 365);
    const double db = 15 + 11 * season + 4 * std::sin(2 * M_PI * (hour - 9) / 24) +
                      2.5 * std::sin(i * 0.37) * std::cos(i * 0.011);
    const double x =
        std::clamp(0.0085 + 0.0055 * season + 0.0015 * std::sin(i * 0.13), 0.001,
                   0.95 * vaporin::chart::SaturationHumidity(s, db));
    vaporin::chart::DataPoint p;
    p.db = db;
    p.x = x;
    p.rh = NAN;
    p.h = NAN;
    p.wb = NAN;
    p.month = 1 + static_cast<int>(day / 30.42) % 12;
    p.hour = hour;
    data.points.push_back(p);
  }
  data.values = vaporin::chart::ValuesOfPoints(s, data.points);
  data.rowsRead = data.points.size();
  return data;
}

class NoHost final : public vaporin::chartview::ChartHost {
 public:
  void EnterDryBulbAndHumidity(double, double) override {}
};
class NoBoxes final : public vaporin::platform::MessageBoxSeam {
 public:
  vaporin::platform::MessageAnswer Show(QWidget*, const QString&, const QString&,
                                        vaporin::platform::MessageIcon,
                                        vaporin::platform::MessageButtons) override {
    return vaporin::platform::MessageAnswer::Ok;
  }
};
class NoSave final : public vaporin::chartview::SavePathSeam {
 public:
  QString AskSavePath(QWidget*, const QString&) override { return {}; }
};
class NoImage final : public vaporin::chartview::ImageClipboardSeam {
 public:
  void SetImage(const QImage&) override {}
};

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

  // Room air at altitude: 84.5 kPa and 400 hPa, where water boils under
  // 100 degC.
  for (double kPa : {84.5, 40.0}) {
    ChartModel high;
    high.SetPressure(vaporin::MmHgOfKPa(kPa));
    high.SetUnit(EnthalpyUnit::kKilojoulesPerKg);
    Add(high, 1, 25.0, 50.0);
    vaporin::chartview::SaveChart(
        high, size, dot, out.filePath(QStringLiteral("chart-%1kPa.png").arg(kPa)));
  }
  // The same as vector files for a report.
  vaporin::chartview::SaveChart(si, size, dot, out.filePath("chart-si.svg"));
  vaporin::chartview::SaveChart(si, size, dot, out.filePath("chart-si.pdf"));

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

  // Each built-in zone on its own, then a week of readings as points and a
  // year as a density map with the data-centre envelopes, and a report
  // figure: a year against the comfort zones, in SI units.
  const auto& builtins = vaporin::chart::BuiltinZones().zones;
  for (std::size_t i = 0; i < builtins.size(); ++i) {
    ChartModel zone;
    zone.AddZone(builtins[i]);
    vaporin::chartview::SaveChart(zone, size, dot,
                                  out.filePath(QStringLiteral("chart-zone-%1.png").arg(i + 1)));
  }
  ChartModel points;
  points.SetData(MadeUpYear(points.Constants(), 24 * 21));
  vaporin::chartview::SaveChart(points, size, dot, out.filePath("chart-data-points.png"));
  ChartModel density;
  density.SetData(MadeUpYear(density.Constants(), 8760));
  for (std::size_t i = 0; i < 5; ++i) density.AddZone(builtins[i]);
  vaporin::chartview::SaveChart(density, size, dot, out.filePath("chart-data-density.png"));
  ChartModel report;
  report.SetUnit(EnthalpyUnit::kKilojoulesPerKg);
  report.SetData(MadeUpYear(report.Constants(), 8760));
  report.AddZone(builtins[5]);
  report.AddZone(builtins[6]);
  vaporin::chartview::SaveChart(report, vaporin::chartview::ExportOptions{QSize(1600, 1000), 150},
                                dot, out.filePath("chart-report.png"));
  vaporin::chartview::SaveChart(report, QSize(1600, 1000), dot, out.filePath("chart-report.svg"));

  // The window with a year of data, two envelopes and the statistics.
  {
    NoHost host;
    NoBoxes boxes;
    NoSave save;
    NoImage image;
    vaporin::chartview::ChartWindow window(vaporin::chartview::ChartSeams{boxes, save, image}, host);
    window.resize(1300, 760);
    window.ShowBuiltinZone(QStringLiteral("TC 9.9 推奨"), true);
    window.ShowBuiltinZone(QStringLiteral("TC 9.9 A1"), true);
    window.Model().SetData(MadeUpYear(window.Model().Constants(), 8760));
    window.ShowBuiltinZone(QStringLiteral("快適域 夏 (0.5 clo)"), true);
    window.show();
    QApplication::processEvents();
    window.grab().save(out.filePath("chart-window-data.png"));
  }

  // Zoomed in on room air, as after a few turns of the wheel.
  ChartModel zoom;
  Add(zoom, 1, 25.0, 50.0);
  zoom.SetRange(vaporin::chart::ChartRange{20.0, 30.0, 0.006, 0.014});
  vaporin::chartview::SaveChart(zoom, size, dot, out.filePath("chart-zoom.png"));
  return 0;
}
