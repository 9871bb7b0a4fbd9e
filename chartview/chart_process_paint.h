// A chain of air-handling steps drawn over the chart: an arrow for each step
// from the air entering it to the air leaving it, each state marked and
// named in the chain's own style (P0 entering, P1 after the first step, P1'
// the other stream of a mix), the mixing line of a mix with the other stream
// marked, a coil's line to its apparatus dew point, the room's
// sensible-heat-ratio line through a chosen room state, and an SHR
// protractor in the plot's top left corner.
#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QRectF>
#include <QString>

#include <QSizeF>

#include "chart/chart_frame.h"
#include "chart/chart_history.h"
#include "chartview/chart_labels.h"
#include "process/chain.h"

class QPainter;

namespace vaporin::chartview {

struct RoomLine {
  process::AirPoint room;  // the room state the line passes through
  double ratio = 1.0;      // the room's sensible heat ratio, 0 … 1
};

struct ProcessPicture {
  std::optional<process::ChainOutcome> chain;
  std::optional<RoomLine> room;
  bool protractor = true;
};

// A state marked on the chart as a process's air, with the values it was
// solved to, at the total pressure of `constants`.
process::AirPoint AirPointOf(const MoistAirState& constants, const chart::MarkedState& state);

// The direction of a line of sensible heat ratio `shr` at `t` [degC] and `x`
// on the chart, as dX/dt [kg/kg' per K]: sensible (cpa + cpv X) dt against
// latent (r0 + cpv t) dX.
double RatioSlope(const MoistAirState& constants, double shr, double t, double x);

// A point's name and where it goes.
struct ProcessName {
  QString text;
  QColor colour;
  QRectF rect;
};

// Takes the places of the points' names from `labels` before other labels
// are placed: the first place around each mark that is free, clear of the
// chain's marks and lines (which later labels then keep clear of too). The
// names' numbers are written with the decimal `separator`.
std::vector<ProcessName> PlaceProcessNames(QPainter& painter, LabelPlacer& labels,
                                           const chart::ChartFrame& frame,
                                           const MoistAirState& constants,
                                           const ProcessPicture& picture,
                                           const QString& separator);

// Paints `picture` over a chart of `frame`, clipped to its plot, with the
// names at `placed` (placed over the plot alone when null).
void PaintProcess(QPainter& painter, const chart::ChartFrame& frame,
                  const MoistAirState& constants, const ProcessPicture& picture,
                  const QString& separator, const std::vector<ProcessName>* placed = nullptr);

}  // namespace vaporin::chartview
