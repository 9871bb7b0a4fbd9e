// Colours, pens and fonts of the chart: one colour per family of curves, so
// that a label is read with its line.
#pragma once

#include <QColor>
#include <QFont>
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
// A state the calculator marks as no solution or not physical.
inline const QColor kWarning{200, 30, 30};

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
