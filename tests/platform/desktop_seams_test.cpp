#include "platform/desktop_seams.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

namespace vaporin::platform {
namespace {

TEST(QtClipboard, PutsTheTextOnTheClipboard) {
  QtClipboard clipboard;
  const QString text = QString::fromUtf8("0,00988 \xE2\x84\x83");
  clipboard.SetText(text);
  EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), text);
  clipboard.SetText(QStringLiteral("25.00"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("25.00"));
}

}  // namespace
}  // namespace vaporin::platform
