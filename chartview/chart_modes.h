// The rows of a chart's data set by an air handler's mode: every row on
// show through the modes of a modes file, its mode as the data's class
// (drawn in the mode's colour, named in the legend with its hours), and
// the summary of every case of the file, as vaporin-calc modes writes it.
#pragma once

#include <string_view>

#include "chart/chart_model.h"
#include "modes/mode_summary.h"
#include "text/unit_systems.h"

namespace vaporin::chartview {

// The file's numbers are in `fileUnits` unless it names its own; the
// summary is in the unit system of the chart's face. Throws
// process::SettingsFileError for a modes file that cannot be used,
// process::ProcessError for limits or a return air out of range.
modes::RunSummary ClassifyByMode(chart::ChartModel& model, std::string_view modesFile,
                                 text::UnitSystem fileUnits);

}  // namespace vaporin::chartview
