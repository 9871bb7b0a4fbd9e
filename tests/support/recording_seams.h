// Seams that record what the program did to the outside and answer at once,
// so no test blocks on a modal box, a clipboard or a browser.
#pragma once

#include <ostream>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QThread>

#include "platform/desktop_seams.h"
#include "platform/message_box.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace vaporin::testing_support {

struct ShownBox {
  QWidget* parent;
  QString text;
  QString caption;
  platform::MessageIcon icon;
  platform::MessageButtons buttons;
  // Whether the box was asked for on the GUI thread.
  bool onGuiThread;
};

class RecordingBoxes final : public platform::MessageBoxSeam {
 public:
  platform::MessageAnswer Show(QWidget* parent, const QString& text, const QString& caption,
                               platform::MessageIcon icon,
                               platform::MessageButtons buttons) override {
    shown.push_back({parent, text, caption, icon, buttons,
                     QThread::currentThread() == QCoreApplication::instance()->thread()});
    return answer;
  }
  std::vector<ShownBox> shown;
  platform::MessageAnswer answer = platform::MessageAnswer::Ok;
};

class RecordingClipboard final : public platform::ClipboardSeam {
 public:
  void SetText(const QString& text) override { texts << text; }
  QStringList texts;
};

class RecordingUrls final : public platform::UrlOpenerSeam {
 public:
  bool Open(const QString& address) override {
    opened << address;
    return taken;
  }
  QStringList opened;
  bool taken = true;
};

}  // namespace vaporin::testing_support
