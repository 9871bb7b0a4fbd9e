#include "chartview/chart_export.h"

#include <stdexcept>
#include <string_view>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>

#include "chartview/chart_painter.h"
#include "chartview/chart_text.h"
#include "files/replace_file.h"

namespace vaporin::chartview {
namespace {

[[noreturn]] void Fail(const QString& path, const QString& why) {
  throw std::runtime_error(
      QStringLiteral("画像を保存できませんでした: %1 (%2)").arg(path, why).toStdString());
}

QByteArray SvgOf(chart::ChartModel& model, QSize size, const QString& separator) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(QString::fromUtf8(kChartName));
  svg.setDescription(QStringLiteral("Vaporin"));
  QPainter painter(&svg);
  PaintChart(painter, QSizeF(size), model, separator);
  painter.end();
  return bytes;
}

QByteArray PngOf(chart::ChartModel& model, QSize size, const QString& separator) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  RenderChartImage(model, size, separator).save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QImage RenderChartImage(chart::ChartModel& model, QSize size, const QString& separator) {
  // No fill first: PaintChart lays opaque paper over every pixel.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  PaintChart(painter, QSizeF(size), model, separator);
  painter.end();
  return image;
}

void SaveChart(chart::ChartModel& model, QSize size, const QString& separator,
               const QString& path) {
  const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  const QByteArray bytes = svg ? SvgOf(model, size, separator) : PngOf(model, size, separator);
  if (bytes.isEmpty()) Fail(path, QStringLiteral("画像を作れません"));
  // Written whole or not at all: an existing file stays as it was on
  // failure, and nothing but a file is replaced (a FIFO or a device at the
  // path is refused, never opened: the window must not wait on a reader).
  try {
    files::ReplaceFile(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const files::FileError& e) {
    Fail(path, QString::fromLocal8Bit(e.reason().c_str()));
  }
}

}  // namespace vaporin::chartview
