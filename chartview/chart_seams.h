// What the chart window does to the desktop, behind seams that tests answer:
// asking where to save, and putting an image on the clipboard.
#pragma once

#include <QImage>
#include <QString>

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

// The real ones: a save dialog offering PNG and SVG, and the system clipboard.
class QtSavePath final : public SavePathSeam {
 public:
  QString AskSavePath(QWidget* parent, const QString& suggested) override;
};
class QtImageClipboard final : public ImageClipboardSeam {
 public:
  void SetImage(const QImage& image) override;
};

}  // namespace vaporin::chartview
