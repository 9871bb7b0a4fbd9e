#include "chartview/chart_export.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "chartview/chart_painter.h"
#include "chartview/chart_text.h"
#include "files/replace_file.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMetresPerInch = 0.0254;

[[noreturn]] void Fail(const QString& path, const QString& why) {
  throw std::runtime_error(
      platform::QTr("Could not save the picture: %1 (%2)").arg(path, why).toStdString());
}

// A size or a resolution out of bounds: the user's to mend.
[[noreturn]] void FailSize(const QString& path, const QString& why) {
  throw ExportSizeError(
      platform::QTr("Could not save the picture: %1 (%2)").arg(path, why).toStdString());
}

void Check(const ExportOptions& options, const QString& path) {
  const auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (!within(options.size.width(), kSmallestExport, kLargestExport) ||
      !within(options.size.height(), kSmallestExport, kLargestExport))
    FailSize(path, platform::QTr("the size is %1 to %2 pixels").arg(kSmallestExport).arg(kLargestExport));
  if (!within(options.dpi, kLowestDpi, kHighestDpi))
    FailSize(path, platform::QTr("the resolution is %1 to %2 dpi").arg(kLowestDpi).arg(kHighestDpi));
}

// Every font named with the family the chart asks for and the generic one
// a viewer falls back on when that is missing.
QByteArray WithFontFallback(QByteArray svg) {
  static const QRegularExpression family(QStringLiteral("font-family=\"[^\"]*\""));
  QString text = QString::fromUtf8(svg);
  text.replace(family, QStringLiteral("font-family=\"'IPAPGothic', sans-serif\""));
  return text.toUtf8();
}

QByteArray SvgOf(chart::ChartModel& model, const ExportOptions& options, const QString& separator) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(options.size);
  svg.setResolution(options.dpi);  // its width and height in mm at the dpi asked
  svg.setViewBox(QRect(QPoint(0, 0), options.size));
  svg.setTitle(platform::QTr(kChartName));
  svg.setDescription(QStringLiteral("Vaporin"));
  QPainter painter(&svg);
  const double scale = ExportScale(options);
  painter.scale(scale, scale);
  PaintChart(painter, LayoutSize(options), model, separator, options.paint);
  painter.end();
  return WithFontFallback(bytes);
}

QByteArray PdfOf(chart::ChartModel& model, const ExportOptions& options, const QString& separator) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setTitle(platform::QTr(kChartName));
  pdf.setCreator(QStringLiteral("Vaporin"));
  // One page of the file's pixels at its dpi, without margins.
  const QSizeF points = QSizeF(options.size) * (kPointsPerInch / options.dpi);
  pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setResolution(options.dpi);
  QPainter painter(&pdf);
  const double scale = ExportScale(options);
  painter.scale(scale, scale);
  PaintChart(painter, LayoutSize(options), model, separator, options.paint);
  painter.end();
  return bytes;
}

QByteArray PngOf(chart::ChartModel& model, const ExportOptions& options, const QString& separator) {
  // Exactly the pixels asked: the layout is the file's size over the scale.
  QImage image(options.size, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&image);
    const double scale = ExportScale(options);
    painter.scale(scale, scale);
    PaintChart(painter, LayoutSize(options), model, separator, options.paint);
  }
  const int dotsPerMetre = static_cast<int>(options.dpi / kMetresPerInch + 0.5);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

double ExportScale(const ExportOptions& options) {
  const double byDpi = static_cast<double>(options.dpi) / kScreenDpi;
  const double fits = std::min(static_cast<double>(options.size.width()) / kSmallestLayoutWidth,
                               static_cast<double>(options.size.height()) / kSmallestLayoutHeight);
  return std::max(0.5, std::min(byDpi, fits));
}

QSizeF LayoutSize(const ExportOptions& options) {
  return QSizeF(options.size) / ExportScale(options);
}

QString ExportSizeText(const ExportOptions& options) {
  const double mmPerPixel = kMetresPerInch * 1000 / options.dpi;
  return platform::QTr("%1 × %2 mm, text ×%3")
      .arg(options.size.width() * mmPerPixel, 0, 'f', 1)
      .arg(options.size.height() * mmPerPixel, 0, 'f', 1)
      .arg(ExportScale(options), 0, 'f', 2);
}

QImage RenderChartImage(chart::ChartModel& model, QSize size, const QString& separator,
                        double scale, const PaintOptions& paint) {
  const QSize pixels(static_cast<int>(size.width() * scale + 0.5),
                     static_cast<int>(size.height() * scale + 0.5));
  // No fill first: PaintChart lays opaque paper over every pixel.
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.scale(scale, scale);
  PaintChart(painter, QSizeF(size), model, separator, paint);
  painter.end();
  return image;
}

QByteArray ChartFileBytes(chart::ChartModel& model, const ExportOptions& options,
                          const QString& separator, const QString& path) {
  Check(options, path);
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
    return SvgOf(model, options, separator);
  if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    return PdfOf(model, options, separator);
  return PngOf(model, options, separator);
}

void SaveChart(chart::ChartModel& model, const ExportOptions& options, const QString& separator,
               const QString& path, files::NotRegular others) {
  const QByteArray bytes = ChartFileBytes(model, options, separator, path);
  if (bytes.isEmpty()) Fail(path, platform::QTr("cannot make the picture"));
  // Written whole or not at all: an existing file stays as it was on
  // failure, and only a file is ever replaced.
  try {
    files::ReplaceOptions replace;
    replace.others = others;
    files::FileReplacement file(QFile::encodeName(path).toStdString(), replace);
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.Commit();
  } catch (const files::FileError& e) {
    Fail(path, QString::fromLocal8Bit(e.reason().c_str()));
  }
}

void PrintChart(chart::ChartModel& model, QSize size, const QString& separator,
                QPrinter& printer, const PaintOptions& paint) {
  QPainter painter;
  if (!painter.begin(&printer))
    throw std::runtime_error(platform::QTr("Could not print").toStdString());
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const double scale = std::min(page.width() / size.width(), page.height() / size.height());
  painter.scale(scale, scale);
  PaintChart(painter, QSizeF(size), model, separator, paint);
  painter.end();
}

}  // namespace vaporin::chartview
