#include "chartview/chart_seams.h"
#include "platform/words.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QDoubleSpinBox>

namespace vaporin::chartview {

QString QtSavePath::AskSavePath(QWidget* parent, const QString& suggested) {
  QString filter = platform::QTr("PNG image (*.png)");
  QString path = QFileDialog::getSaveFileName(
      parent, platform::QTr("Save the psychrometric chart"), suggested,
      platform::QTr("PNG image (*.png);;SVG image (*.svg);;PDF document (*.pdf)"), &filter);
  // A name without a suffix takes the one of the chosen type.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
    if (filter.contains(QStringLiteral("svg")))
      path += QStringLiteral(".svg");
    else if (filter.contains(QStringLiteral("pdf")))
      path += QStringLiteral(".pdf");
    else
      path += QStringLiteral(".png");
  }
  return path;
}

void QtImageClipboard::SetImage(const QImage& image) { QApplication::clipboard()->setImage(image); }

std::optional<ExportOptions> QtExportOptions::AskExportOptions(QWidget* parent,
                                                               const QString& path,
                                                               const ExportOptions& suggested) {
  QDialog dialog(parent);
  dialog.setWindowTitle(platform::QTr("Size and resolution"));
  auto* form = new QFormLayout(&dialog);
  const auto spin = [&](int lo, int hi, int value, const QString& suffix) {
    auto* box = new QSpinBox(&dialog);
    box->setRange(lo, hi);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
  };
  // The size is the file's pixels; the resolution sets how large it prints
  // and how large its text is against them.
  QSpinBox* width = spin(kSmallestExport, kLargestExport, suggested.size.width(), " px");
  QSpinBox* height = spin(kSmallestExport, kLargestExport, suggested.size.height(), " px");
  QSpinBox* dpi = spin(kLowestDpi, kHighestDpi, suggested.dpi, " dpi");
  width->setObjectName(QStringLiteral("exportWidth"));
  height->setObjectName(QStringLiteral("exportHeight"));
  dpi->setObjectName(QStringLiteral("exportDpi"));
  form->addRow(platform::QTr("Width (file pixels)"), width);
  form->addRow(platform::QTr("Height (file pixels)"), height);
  form->addRow(platform::QTr("Resolution"), dpi);
  auto* physical = new QLabel(&dialog);
  physical->setObjectName(QStringLiteral("exportPhysical"));
  const auto describe = [=] {
    ExportOptions options = suggested;
    options.size = QSize(width->value(), height->value());
    options.dpi = dpi->value();
    physical->setText(ExportSizeText(options));
  };
  describe();
  for (QSpinBox* box : {width, height, dpi})
    QObject::connect(box, &QSpinBox::valueChanged, &dialog, describe);
  form->addRow(platform::QTr("Printed size"), physical);
  auto* look = new QComboBox(&dialog);
  look->setObjectName(QStringLiteral("exportLook"));
  look->addItem(platform::QTr("As on screen"), static_cast<int>(ChartLook::kScreen));
  look->addItem(platform::QTr("Report (grey lines, slanted enthalpy scale)"), static_cast<int>(ChartLook::kReport));
  look->setCurrentIndex(suggested.paint.look == ChartLook::kReport ? 1 : 0);
  form->addRow(platform::QTr("Style"), look);
  form->addRow(new QLabel(QFileInfo(path).fileName(), &dialog));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  ExportOptions chosen = suggested;
  chosen.size = QSize(width->value(), height->value());
  chosen.dpi = dpi->value();
  chosen.paint.look = static_cast<ChartLook>(look->currentData().toInt());
  return chosen;
}

bool QtPrint::AskPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

QString QtOpenPath::AskOpenPath(QWidget* parent, const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

std::optional<chart::PmvZoneParameters> QtPmvZone::AskPmvZone(
    QWidget* parent, const chart::PmvZoneParameters& suggested) {
  QDialog dialog(parent);
  dialog.setWindowTitle(platform::QTr("PMV comfort zone"));
  auto* form = new QFormLayout(&dialog);
  const auto box = [&](const char* name, double value, double lo, double hi, double step,
                       const QString& suffix) {
    auto* b = new QDoubleSpinBox(&dialog);
    b->setObjectName(QString::fromUtf8(name));
    b->setRange(lo, hi);
    b->setDecimals(2);
    b->setSingleStep(step);
    b->setValue(value);
    b->setSuffix(suffix);
    return b;
  };
  // The model's own domain; the standard's narrower ranges are not enforced.
  QDoubleSpinBox* met = box("pmvMet", suggested.met, 0.5, 6.0, 0.1, QStringLiteral(" met"));
  QDoubleSpinBox* clo = box("pmvClo", suggested.clo, 0.0, 3.0, 0.1, QStringLiteral(" clo"));
  QDoubleSpinBox* speed = box("pmvSpeed", suggested.speed, 0.0, 2.0, 0.05, QStringLiteral(" m/s"));
  QDoubleSpinBox* limit = box("pmvLimit", suggested.limit, 0.1, 3.0, 0.1, QString());
  auto* sameTr = new QCheckBox(platform::QTr("Same as the dry bulb"), &dialog);
  sameTr->setObjectName(QStringLiteral("pmvTrIsDb"));
  sameTr->setChecked(!suggested.radiant);
  QDoubleSpinBox* tr = box("pmvTr", suggested.radiant.value_or(25.0), -20.0, 60.0, 0.5,
                           QStringLiteral(" ℃"));
  tr->setEnabled(suggested.radiant.has_value());
  QObject::connect(sameTr, &QCheckBox::toggled, tr, [tr](bool same) { tr->setEnabled(!same); });
  form->addRow(platform::QTr("Metabolic rate"), met);
  form->addRow(platform::QTr("Clothing"), clo);
  form->addRow(platform::QTr("Air speed"), speed);
  form->addRow(platform::QTr("Mean radiant temperature"), sameTr);
  form->addRow(QString(), tr);
  form->addRow(platform::QTr("|PMV| at most"), limit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  chart::PmvZoneParameters chosen = suggested;
  chosen.met = met->value();
  chosen.clo = clo->value();
  chosen.speed = speed->value();
  chosen.limit = limit->value();
  chosen.radiant = sameTr->isChecked() ? std::nullopt : std::optional<double>(tr->value());
  return chosen;
}

}  // namespace vaporin::chartview
