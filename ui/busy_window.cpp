#include "ui/busy_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/status_line.h"
#include "platform/words.h"

namespace vaporin::ui {
namespace {

// A calculation shorter than this shows nothing of its own.
constexpr int kQuietMs = 150;
// How often the share in the title is brought up to date.
constexpr int kProgressMs = 100;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

bool IsMouseButton(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick;
}

}  // namespace

BusyWindow::BusyWindow(QWidget& window, std::function<int()> percent, StatusLine* line)
    : window_(window),
      percent_(std::move(percent)),
      delay_(new QTimer(this)),
      progress_(new QTimer(this)),
      line_(line) {
  delay_->setSingleShot(true);
  delay_->setInterval(kQuietMs);
  progress_->setInterval(kProgressMs);
  connect(delay_, &QTimer::timeout, this, &BusyWindow::ShowWorking);
  connect(progress_, &QTimer::timeout, this, &BusyWindow::UpdateTitle);
}

BusyWindow::~BusyWindow() { End(); }

void BusyWindow::Begin(std::vector<QWidget*> clickable, std::function<void()> onEscape) {
  End();
  clickable_ = std::move(clickable);
  onEscape_ = std::move(onEscape);
  active_ = true;
  // On the application: a click's focus change is made before the widget's
  // own filters see the click.
  qApp->installEventFilter(this);
  delay_->start();
}

void BusyWindow::End() {
  if (!active_) return;
  active_ = false;
  qApp->removeEventFilter(this);
  delay_->stop();
  progress_->stop();
  if (shown_) {
    shown_ = false;
    window_.setWindowTitle(title_);
    QApplication::restoreOverrideCursor();
    RestoreInputs();
    if (line_ != nullptr) line_->Hide();
  }
  clickable_.clear();
  onEscape_ = nullptr;
}

void BusyWindow::ShowWorking() {
  if (!active_ || shown_) return;
  shown_ = true;
  title_ = window_.windowTitle();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DimInputs();
  UpdateTitle();
  progress_->start();
}

// Drawn as disabled, not disabled: the focus and the enabled state stay as
// they are, so that the window afterwards is exactly as it was; the input
// itself is dropped by the filter.
void BusyWindow::DimInputs() {
  for (QWidget* widget : window_.findChildren<QWidget*>()) {
    const bool input = qobject_cast<QLineEdit*>(widget) != nullptr ||
                       qobject_cast<QAbstractButton*>(widget) != nullptr;
    if (!input || Clickable(widget)) continue;
    dimmed_.push_back({widget, widget->palette(), widget->testAttribute(Qt::WA_SetPalette)});
    QPalette grey = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      const QColor disabled = grey.color(QPalette::Disabled, r);
      grey.setColor(QPalette::Active, r, disabled);
      grey.setColor(QPalette::Inactive, r, disabled);
    }
    widget->setPalette(grey);
  }
}

void BusyWindow::RestoreInputs() {
  for (const Dimmed& d : dimmed_) {
    if (d.widget.isNull()) continue;
    // An empty palette takes everything from the parent again, as before.
    d.widget->setPalette(d.ownPalette ? d.palette : QPalette());
  }
  dimmed_.clear();
}

void BusyWindow::UpdateTitle() {
  if (!shown_) return;
  const int percent = percent_ ? percent_() : 0;
  window_.setWindowTitle(platform::QTr("%1 — calculating %2%").arg(title_).arg(percent));
  if (line_ != nullptr) line_->ShowFixed(platform::QTr("Calculating %1%  Esc stops").arg(percent));
}

bool BusyWindow::InWindow(const QObject* object) const {
  if (object == window_.windowHandle()) return true;
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget != nullptr && widget->window() == &window_;
}

bool BusyWindow::Clickable(const QWidget* widget) const {
  for (const QWidget* allowed : clickable_)
    if (widget != nullptr && (widget == allowed || allowed->isAncestorOf(widget))) return true;
  return false;
}

bool BusyWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!active_ || !IsInput(event->type()) || !InWindow(watched)) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Dropped where it is first seen (the native window, or the widget a
    // test sends it to), so the cancel runs once.
    if (const auto cancel = onEscape_) cancel();
    return true;
  }
  if (IsMouseButton(type)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == window_.windowHandle()) {
      // A release goes to the widget that had the press; it is judged there.
      if (type == QEvent::MouseButtonRelease) return false;
      // The native window's press, before Qt hands it (and the focus) on.
      const QPoint at = window_.mapFromGlobal(mouse->globalPosition().toPoint());
      return !Clickable(window_.childAt(at));
    }
    return !Clickable(qobject_cast<QWidget*>(watched));
  }
  return true;
}

}  // namespace vaporin::ui
