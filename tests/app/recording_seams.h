// Message boxes that are recorded and answered at once.
#pragma once

#include <vector>

#include <QString>

#include "message_box.h"

namespace vaporin::app::testing {

struct ShownBox {
  QString text;
  QString caption;
  platform::MessageIcon icon;
};

class RecordingBoxes final : public platform::MessageBoxSeam {
 public:
  std::vector<ShownBox> shown;
  platform::MessageAnswer Show(QWidget*, const QString& text,
                               const QString& caption,
                               platform::MessageIcon icon,
                               platform::MessageButtons) override {
    shown.push_back({text, caption, icon});
    return platform::MessageAnswer::Ok;
  }
};

}  // namespace vaporin::app::testing
