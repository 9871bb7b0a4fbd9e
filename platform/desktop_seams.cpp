#include "platform/desktop_seams.h"

#include <stdexcept>

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace vaporin::platform {

void QtClipboard::SetText(const QString& text) {
  // Without a GUI application object there is no clipboard to open.
  QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                              ? QGuiApplication::clipboard()
                              : nullptr;
  if (clipboard == nullptr) {
    throw std::runtime_error("Cannot open clipboard");
  }
  clipboard->setText(text, QClipboard::Clipboard);
}

bool QtUrlOpener::Open(const QString& address) {
  // False when no opener could be started (on X: no xdg-open). An opener
  // that starts and then finds no browser is not seen from here.
  return QDesktopServices::openUrl(QUrl(address));
}

}  // namespace vaporin::platform
