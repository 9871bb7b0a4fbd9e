// Modal message boxes through a seam, so tests can answer them without
// blocking.
#pragma once

#include <QString>

class QWidget;

namespace vaporin::platform {

enum class MessageIcon { None, Information, Error };
enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

class MessageBoxSeam {
 public:
  virtual ~MessageBoxSeam() = default;
  // Shows a modal box and returns the button chosen; closing the box counts as
  // Cancel (as Ok when Ok is the only button).
  virtual MessageAnswer Show(QWidget* parent, const QString& text, const QString& caption,
                             MessageIcon icon, MessageButtons buttons) = 0;
};

// The real boxes, on QMessageBox.
class QtMessageBox final : public MessageBoxSeam {
 public:
  MessageAnswer Show(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                     MessageButtons buttons) override;
};

}  // namespace vaporin::platform
