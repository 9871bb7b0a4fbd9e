#include "ui/status_line.h"

#include <QTimer>

namespace vaporin::ui {
namespace {

// How long a note stays.
constexpr int kNoteMs = 4000;

}  // namespace

StatusLine::StatusLine(QWidget* parent, const QRect& covered)
    : QLabel(parent), expiry_(new QTimer(this)) {
  setObjectName(QStringLiteral("StatusLine"));
  setTextFormat(Qt::PlainText);
  setGeometry(covered);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Its own ground hides the credit line under it.
  setAutoFillBackground(true);
  expiry_->setSingleShot(true);
  expiry_->setInterval(kNoteMs);
  connect(expiry_, &QTimer::timeout, this, &StatusLine::Hide);
  hide();
}

void StatusLine::ShowFixed(const QString& text) {
  expiry_->stop();
  setText(text);
  setAccessibleName(text);
  raise();
  show();
}

void StatusLine::ShowNote(const QString& text) {
  ShowFixed(text);
  expiry_->start();
}

void StatusLine::Hide() {
  expiry_->stop();
  hide();
  setText(QString());
}

}  // namespace vaporin::ui
