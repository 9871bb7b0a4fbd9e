// What is laid over the chart's lines: the zones with their names, the rows
// of a data set as points or, when there are many, as a density map, and a
// zone being drawn. Internal to chartview.
#pragma once

#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_model.h"
#include "chartview/chart_labels.h"

class QPainter;

namespace vaporin::chartview::detail {

// Above this many rows on show the data is drawn as a density map.
inline constexpr std::size_t kDensityAbove = 3000;
inline constexpr double kDensityCell = 4;  // px

// The rows as dots, or as a density map; returns the densest cell's hours
// (0 for dots or no rows), the top of the map's colour bar.
double PaintData(QPainter& painter, const chart::ChartFrame& frame, chart::ChartModel& model);
void PaintZones(QPainter& painter, const chart::ChartFrame& frame, const chart::ChartModel& model);
// The zones' names, placed among the other labels.
void PaintZoneNames(QPainter& painter, LabelPlacer& labels, const chart::ChartFrame& frame,
                    const chart::ChartModel& model);
// The corners of a zone being drawn, joined, with the line back to the first.
void PaintDraft(QPainter& painter, const chart::ChartFrame& frame,
                const std::vector<chart::ChartPoint>& corners);

}  // namespace vaporin::chartview::detail
