#include "app/chart_placement.h"

#include <algorithm>

namespace vaporin::app {
namespace {
constexpr int kGap = 8;  // px between the two windows
}  // namespace

QRect ChartBeside(const QRect& calculator, QSize chart, QSize minimum, const QRect& screen) {
  const int height = std::max(minimum.height(), std::min(chart.height(), screen.height()));
  const int top = std::max(screen.top(), std::min(calculator.top(), screen.bottom() + 1 - height));
  const int rightStart = calculator.right() + 1 + kGap;
  const int rightRoom = screen.right() + 1 - rightStart;
  const int leftRoom = calculator.left() - kGap - screen.left();
  if (rightRoom >= chart.width()) return {rightStart, top, chart.width(), height};
  if (leftRoom >= chart.width())
    return {calculator.left() - kGap - chart.width(), top, chart.width(), height};
  const bool right = rightRoom >= leftRoom;
  const int room = std::max(rightRoom, leftRoom);
  const int width = std::max(minimum.width(), std::min(room, chart.width()));
  if (right) return {std::max(screen.left(), screen.right() + 1 - width), top, width, height};
  return {screen.left(), top, width, height};
}

}  // namespace vaporin::app
