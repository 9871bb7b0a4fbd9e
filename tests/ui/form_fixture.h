// A window wired to recording seams, shown offscreen and active, so tests can
// drive it by keyboard and mouse and read what it did to the outside.
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "desktop_seams.h"
#include "form_shell.h"
#include "main_window.h"
#include "message_box.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace vaporin::testing_support {

struct ShownBox {
  QString text;
  QString caption;
  platform::MessageIcon icon;
  platform::MessageButtons buttons;
};

class RecordingBoxes final : public platform::MessageBoxSeam {
 public:
  platform::MessageAnswer Show(QWidget*, const QString& text, const QString& caption,
                               platform::MessageIcon icon,
                               platform::MessageButtons buttons) override {
    shown.push_back({text, caption, icon, buttons});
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
  void Open(const QString& address) override { opened << address; }
  QStringList opened;
};

class RecordingShell final : public FormShell {
 public:
  void RestoreSettings(TForm1& form) override {
    ++restores;
    if (restoreSI) form.SI->SetItemIndex(1);
  }
  void SaveSettings(TForm1&) override {
    ++saves;
    if (failSave) throw std::runtime_error("Cannot write the settings file");
  }
  void EndProcess(int status) override { endStatuses.push_back(status); }
  int restores = 0;
  int saves = 0;
  bool restoreSI = false;
  bool failSave = false;
  std::vector<int> endStatuses;
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds, creates and shows the window (after any settings of the test).
  void Open(const QString& decimalSeparator = QStringLiteral("."));

  // Keys into the focused control, as the user would type them.
  void Type(const QString& keys);
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(QWidget* widget);
  QWidget* Focused() const;
  // The six field texts in index order.
  QStringList Texts() const;
  void SetTexts(const QStringList& texts);
  // Types DB 25, Tab, RH 50, Enter: the full display of the calculator.
  void CalculateRoomAir();

  RecordingBoxes boxes;
  RecordingClipboard clipboard;
  RecordingUrls urls;
  RecordingShell shell;
  std::unique_ptr<TForm1> form;
};

}  // namespace vaporin::testing_support
