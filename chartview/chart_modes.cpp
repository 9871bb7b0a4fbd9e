#include "chartview/chart_modes.h"

#include "engine/pair_code.h"
#include "modes/mode_file.h"
#include "text/message_catalog.h"
#include "text/number_format.h"

namespace vaporin::chartview {

modes::RunSummary ClassifyByMode(chart::ChartModel& model, std::string_view modesFile,
                                 text::UnitSystem fileUnits) {
  const MoistAirState& record = model.Constants();
  const std::vector<modes::ModesCase> cases = modes::ReadModesFile(modesFile, record, fileUnits);
  for (const modes::ModesCase& c : cases) modes::EnvelopeTest(record, c.envelope, fileUnits);

  chart::DataSet data = model.Data();
  const std::vector<std::size_t> rows = model.VisibleRows();
  // Each row's state again from its DB and X, the engine's pair, so that the
  // modes see a judged state with every member.
  SolveControl control;
  control.threads = 1;
  std::vector<modes::HourInput> hours;
  hours.reserve(rows.size());
  for (std::size_t i : rows) {
    const chart::DataPoint& p = data.points[i];
    modes::HourInput in;
    in.outdoor = process::SolvePoint(record, kPairDbX, p.db, p.x, control, text::Tr("the outdoor air"));
    in.month = p.month;
    in.hourOfDay = p.hour;
    hours.push_back(in);
  }
  modes::RunSummary summary;
  summary.source = data.file;
  summary.hoursPerRow = data.hoursPerRow;
  summary.units = chart::UnitSystemOf(model.Unit());
  std::vector<modes::YearResult> results;
  for (const modes::ModesCase& c : cases) {
    results.push_back(modes::RunYear(hours, c.envelope, c.settings, c.back));
    summary.cases.push_back({c.name, modes::Scaled(results.back(), data.hoursPerRow)});
  }

  // The file's own case colours the rows: a class per mode, then the hours
  // no mode served.
  data.classes = {};  // those of an earlier run give way
  data.classes.classOf.assign(data.points.size(), -1);
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const modes::HourChoice& c = results[0].hours[j];
    data.classes.classOf[rows[j]] = c.served ? static_cast<int>(c.mode) : modes::kUnservedColumn;
  }
  const modes::YearTotals& own = summary.cases[0].totals;
  for (int k = 0; k <= modes::kModeCount; ++k) {
    const bool none = k == modes::kUnservedColumn;
    const double h = none ? own.unservedHours : own.byMode[static_cast<std::size_t>(k)].hours;
    const std::string name = none ? std::string(text::Tr("no mode"))
                                  : std::string(modes::ModeName(static_cast<modes::Mode>(k)));
    data.classes.names.push_back(
        text::Fill(text::Tr("{1} ({2} h)"), {name, text::GroupThousands(text::FormatTrimmed(h, 1, "."))}));
  }
  model.SetData(std::move(data));
  return summary;
}

}  // namespace vaporin::chartview
