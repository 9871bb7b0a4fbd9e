#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace vaporin::platform {

namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer QtMessageBox::Show(QWidget* parent, const QString& text, const QString& caption,
                                 MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(QtIcon(icon), caption, text, QMessageBox::NoButton, parent);
  // The text can be selected and copied (a web address to open by hand).
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  box.setDefaultButton(ok);
  if (buttons == MessageButtons::OkCancel) {
    // Escape and the close box then answer Cancel.
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
  } else {
    box.setEscapeButton(ok);
  }
  box.exec();
  return box.clickedButton() == ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace vaporin::platform
