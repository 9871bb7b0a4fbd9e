// Colours, pens and fonts of the chart: one colour per family of curves, so
// that a label is read with its line.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include <QColor>
#include <QFont>
#include <QPen>
#include <QStringList>

namespace vaporin::chartview {

inline const QColor kPaper{255, 255, 255};
inline const QColor kGrid{228, 228, 228};
inline const QColor kFrame{90, 90, 90};
inline const QColor kInk{30, 30, 30};
inline const QColor kSaturation{20, 20, 20};
inline const QColor kRelativeHumidity{40, 100, 170};
inline const QColor kEnthalpy{30, 130, 80};
inline const QColor kWetBulb{200, 100, 20};
inline const QColor kVolume{130, 60, 160};
inline const QColor kCurrent{16, 64, 160};
inline const QColor kTrail{60, 60, 60};
// A report's inks: the saturation curve and scales, and the other lines.
inline const QColor kReportInk{20, 20, 20};
inline const QColor kReportLines{95, 95, 95};
// A state the calculator marks as no solution or not physical.
inline const QColor kWarning{200, 30, 30};
// The rows of a data set: small grey dots, a shape and a tone no line has,
// so that they stay apart from the curves in colour and in grey print.
inline const QColor kDataDot{70, 70, 70, 150};
// Rows in classes (an air handler's modes): a hue for each of the first six
// classes, the sixth the grey of rows in no class of their own, then the
// same again.
inline const QColor kClassDots[6] = {{30, 150, 60, 190},  {0, 160, 200, 190},
                                     {40, 70, 200, 190},  {220, 110, 0, 190},
                                     {200, 30, 120, 190}, {70, 70, 70, 190}};
inline QColor ClassDot(std::size_t k) { return kClassDots[k % 6]; }
// A chain of air-handling steps, a coil's line to its apparatus dew point
// and the room's sensible-heat-ratio line.
inline const QColor kProcessInk{170, 40, 110};
inline const QColor kCoilLine{40, 110, 190};
inline const QColor kRoomLine{20, 140, 120};

// A zone's outline: a colour and a dash pattern of its own for each of the
// first ten zones (nested envelopes stay apart in grey print by their
// dashes), then the same again. Hues clear of the curve families and of the
// process ink; dashes in pen widths, empty for a solid line.
inline QPen ZonePen(std::size_t i) {
  struct Style {
    QColor colour;
    QList<qreal> dashes;
  };
  static const Style kStyles[] = {
      {{0, 125, 135}, {}},                  {{150, 95, 0}, {6, 3}},
      {{70, 70, 190}, {1, 2}},              {{110, 110, 20}, {6, 2, 1, 2}},
      {{150, 40, 40}, {6, 2, 1, 2, 1, 2}},  {{0, 120, 60}, {10, 3}},
      {{90, 90, 90}, {10, 2, 1, 2, 1, 2}},  {{40, 90, 140}, {3, 3}},
      {{130, 80, 40}, {12, 2, 3, 2}},       {{170, 110, 130}, {1, 1}}};
  const Style& style = kStyles[i % std::size(kStyles)];
  QPen pen(style.colour, 1.6);
  if (!style.dashes.isEmpty()) pen.setDashPattern(style.dashes);
  return pen;
}
// A zone's fill: its colour, so light that seven overlapping zones still
// leave the data and the curves beneath them readable.
inline QColor ZoneFill(std::size_t i) {
  QColor fill = ZonePen(i).color();
  fill.setAlpha(14);
  return fill;
}

// A cell of the density map holding `share` of the densest cell's hours:
// from pale to dark as the hours grow, on a square-root scale so that a few
// hours still show beside a thousand. Opaque, lighter to darker in grey too.
inline QColor DensityColour(double share) {
  const double t = std::sqrt(std::clamp(share, 0.0, 1.0));
  return QColor(static_cast<int>(250 - t * (250 - 110)), static_cast<int>(235 - t * (235 - 20)),
                static_cast<int>(150 - t * (150 - 50)));
}

// Japanese proportional gothic, at a character height in pixels.
inline QFont ChartFont(int pixelSize, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("ＭＳ Ｐゴシック")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace vaporin::chartview
