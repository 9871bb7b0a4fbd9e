// A message-box seam that records each box and answers it at once.
#pragma once

#include <vector>

#include <QString>

#include "message_box.h"

namespace vaporin::platform::testing {

struct ShownBox {
  QWidget* parent;
  QString text;
  QString caption;
  MessageIcon icon;
  MessageButtons buttons;
};

class RecordingMessageBox final : public MessageBoxSeam {
 public:
  MessageAnswer Show(QWidget* parent, const QString& text,
                     const QString& caption, MessageIcon icon,
                     MessageButtons buttons) override {
    shown.push_back({parent, text, caption, icon, buttons});
    return answer;
  }

  MessageAnswer answer = MessageAnswer::Ok;
  std::vector<ShownBox> shown;
};

}  // namespace vaporin::platform::testing
