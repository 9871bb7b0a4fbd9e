#include "desktop_seams.h"

#include <stdexcept>

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace vaporin::platform {

void QtClipboard::SetText(const QString& text) {
  // Without a GUI application object there is no clipboard to open.
  QClipboard* clipboard =
      qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
          ? QGuiApplication::clipboard()
          : nullptr;
  if (clipboard == nullptr) {
    throw std::runtime_error("Cannot open clipboard");
  }
  clipboard->setText(text, QClipboard::Clipboard);
}

void QtUrlOpener::Open(const QString& address) {
  QDesktopServices::openUrl(QUrl(address));
}

}  // namespace vaporin::platform
