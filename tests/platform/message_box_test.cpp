#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vaporin::platform {
namespace {

// What the box looked like while it was open.
struct SeenBox {
  bool seen = false;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Shows a real box and answers it from a timer once it is the active modal
// window.
MessageAnswer ShowAndAnswer(MessageIcon icon, MessageButtons buttons,
                            const std::function<void(QMessageBox&)>& answer, SeenBox& seen) {
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      return;
    }
    poll.stop();
    seen = {true, box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
    answer(*box);
  });
  poll.start();
  QtMessageBox boxes;
  return boxes.Show(nullptr, QStringLiteral("Open the home page?"), QStringLiteral("Vaporin"), icon,
                    buttons);
}

void Click(QMessageBox& box, QMessageBox::StandardButton which) { box.button(which)->click(); }

TEST(QtMessageBox, ReturnsTheButtonChosen) {
  const struct {
    const char* what;
    MessageButtons buttons;
    std::function<void(QMessageBox&)> answer;
    MessageAnswer expected;
  } cases[] = {
      {"OK clicked", MessageButtons::OkCancel, [](QMessageBox& b) { Click(b, QMessageBox::Ok); },
       MessageAnswer::Ok},
      {"Cancel clicked", MessageButtons::OkCancel,
       [](QMessageBox& b) { Click(b, QMessageBox::Cancel); }, MessageAnswer::Cancel},
      {"Escape", MessageButtons::OkCancel,
       [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, MessageAnswer::Cancel},
      {"closed", MessageButtons::OkCancel, [](QMessageBox& b) { b.close(); },
       MessageAnswer::Cancel},
      {"Enter takes the default OK", MessageButtons::OkCancel,
       [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, MessageAnswer::Ok},
      {"Escape with OK alone", MessageButtons::Ok,
       [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, MessageAnswer::Ok},
  };
  for (const auto& c : cases) {
    SeenBox seen;
    EXPECT_EQ(ShowAndAnswer(MessageIcon::None, c.buttons, c.answer, seen), c.expected) << c.what;
    EXPECT_TRUE(seen.seen) << c.what;
  }
}

TEST(QtMessageBox, ShowsTextCaptionIconAndButtons) {
  const struct {
    MessageIcon icon;
    MessageButtons buttons;
    QMessageBox::Icon qtIcon;
    QMessageBox::StandardButtons qtButtons;
  } cases[] = {
      {MessageIcon::None, MessageButtons::OkCancel, QMessageBox::NoIcon,
       QMessageBox::Ok | QMessageBox::Cancel},
      {MessageIcon::Information, MessageButtons::Ok, QMessageBox::Information, QMessageBox::Ok},
      {MessageIcon::Error, MessageButtons::Ok, QMessageBox::Critical, QMessageBox::Ok},
  };
  for (const auto& c : cases) {
    SeenBox seen;
    ShowAndAnswer(
        c.icon, c.buttons, [](QMessageBox& b) { Click(b, QMessageBox::Ok); }, seen);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, QStringLiteral("Open the home page?"));
    EXPECT_EQ(seen.title, QStringLiteral("Vaporin"));
    EXPECT_EQ(seen.icon, c.qtIcon);
    EXPECT_EQ(seen.buttons, c.qtButtons);
  }
}

}  // namespace
}  // namespace vaporin::platform
