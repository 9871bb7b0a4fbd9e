// What the chart window does to the desktop, behind seams that tests answer:
// asking where to save and at what size, printing, asking for a file to
// open, and putting an image on the clipboard.
#pragma once

#include <optional>

#include <QImage>
#include <QString>

#include "chart/chart_pmv_zone.h"
#include "chartview/chart_export.h"

class QPrinter;
class QWidget;

namespace vaporin::chartview {

class SavePathSeam {
 public:
  virtual ~SavePathSeam() = default;
  // The file the user chose for the chart, or empty when cancelled.
  virtual QString AskSavePath(QWidget* parent, const QString& suggested) = 0;
};

class ImageClipboardSeam {
 public:
  virtual ~ImageClipboardSeam() = default;
  virtual void SetImage(const QImage& image) = 0;
};

class ExportOptionsSeam {
 public:
  virtual ~ExportOptionsSeam() = default;
  // The size and resolution for a file of `path`, starting from
  // `suggested`; none when cancelled.
  virtual std::optional<ExportOptions> AskExportOptions(QWidget* parent, const QString& path,
                                                        const ExportOptions& suggested) = 0;
};

class PrintSeam {
 public:
  virtual ~PrintSeam() = default;
  // Lets the user set up `printer`; false when cancelled.
  virtual bool AskPrinter(QWidget* parent, QPrinter& printer) = 0;
};

class OpenPathSeam {
 public:
  virtual ~OpenPathSeam() = default;
  // The file the user chose to open, or empty when cancelled. `filter` as
  // for a file dialog.
  virtual QString AskOpenPath(QWidget* parent, const QString& title, const QString& filter) = 0;
};

// The real ones: a save dialog offering PNG, SVG and PDF, the system
// clipboard, a small dialog for size and resolution, the print dialog and an
// open dialog.
class QtSavePath final : public SavePathSeam {
 public:
  QString AskSavePath(QWidget* parent, const QString& suggested) override;
};
class QtImageClipboard final : public ImageClipboardSeam {
 public:
  void SetImage(const QImage& image) override;
};
class QtExportOptions final : public ExportOptionsSeam {
 public:
  std::optional<ExportOptions> AskExportOptions(QWidget* parent, const QString& path,
                                                const ExportOptions& suggested) override;
};
class QtPrint final : public PrintSeam {
 public:
  bool AskPrinter(QWidget* parent, QPrinter& printer) override;
};
class QtOpenPath final : public OpenPathSeam {
 public:
  QString AskOpenPath(QWidget* parent, const QString& title, const QString& filter) override;
};

// The parameters of a PMV comfort zone, starting from `suggested`; nothing
// when cancelled.
class PmvZoneSeam {
 public:
  virtual ~PmvZoneSeam() = default;
  virtual std::optional<chart::PmvZoneParameters> AskPmvZone(
      QWidget* parent, const chart::PmvZoneParameters& suggested) = 0;
};
class QtPmvZone final : public PmvZoneSeam {
 public:
  std::optional<chart::PmvZoneParameters> AskPmvZone(
      QWidget* parent, const chart::PmvZoneParameters& suggested) override;
};

}  // namespace vaporin::chartview
