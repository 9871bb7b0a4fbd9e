#include "platform/qt_translations.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>

#include "tests/support/recording_seams.h"

namespace vaporin::platform {
namespace {

QStringList MenuTexts() {
  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  return texts;
}

TEST(QtTranslations, FieldEditMenuInJapanese) {
  const QStringList english = MenuTexts();
  ASSERT_TRUE(english.contains(QStringLiteral("&Undo"))) << english.join('|').toStdString();
  QTranslator* translator = InstallJapaneseQtTranslations(*qApp);
  ASSERT_NE(translator, nullptr) << "qtbase_ja is missing (Debian qt6-translations-l10n)";
  const QStringList japanese = MenuTexts();
  QCoreApplication::removeTranslator(translator);
  delete translator;
  ASSERT_EQ(japanese.size(), english.size());
  for (const QString& text : japanese) {
    EXPECT_FALSE(english.contains(text)) << text.toStdString();
  }
  EXPECT_TRUE(japanese.contains(QStringLiteral("元に戻す(&U)")))
      << japanese.join('|').toStdString();
}

}  // namespace
}  // namespace vaporin::platform
