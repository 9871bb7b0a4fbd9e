// Where the chart window first opens: beside the calculator rather than over
// it, so that the calculator's answer to a double-click stays in view.
#pragma once

#include <QRect>
#include <QSize>

namespace vaporin::app {

// The chart's frame for a calculator framed at `calculator` on `screen`
// (its available area): to the right where the chart fits there, else to
// the left, else on the roomier side, narrowed towards `minimum` and, when
// even that does not fit, against the screen's edge. Level with the
// calculator's top, moved up as far as the screen needs.
QRect ChartBeside(const QRect& calculator, QSize chart, QSize minimum, const QRect& screen);

}  // namespace vaporin::app
