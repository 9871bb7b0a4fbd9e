// Runs a test program inside a QApplication on the offscreen platform, with
// the user's configuration directory moved into a fresh temporary one so that
// no test can reach the real settings. QSettings reads the directory once, so
// it is set before anything else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "text/message_catalog.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QTemporaryDir config;
  if (!config.isValid()) {
    return 2;
  }
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

  // The window's and the chart's language when none is named; a test of
  // English sets it for itself.
  vaporin::text::SetMessageLanguage(vaporin::text::Language::kJapanese);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
