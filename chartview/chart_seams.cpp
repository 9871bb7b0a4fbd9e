#include "chartview/chart_seams.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>

namespace vaporin::chartview {

QString QtSavePath::AskSavePath(QWidget* parent, const QString& suggested) {
  QString filter = QStringLiteral("PNG 画像 (*.png)");
  QString path =
      QFileDialog::getSaveFileName(parent, QStringLiteral("湿り空気線図を保存"), suggested,
                                   QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg)"), &filter);
  // A name without a suffix takes the one of the chosen type.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path +=
        filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
  return path;
}

void QtImageClipboard::SetImage(const QImage& image) { QApplication::clipboard()->setImage(image); }

}  // namespace vaporin::chartview
