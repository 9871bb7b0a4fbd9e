// The ui layer's fixture: a window wired to recording seams and a solver that
// can be held open, shown offscreen and active, so tests can drive it by
// keyboard and mouse and read what it did to the outside.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>

#include "tests/support/recording_seams.h"
#include "tests/ui/form_controls.h"
#include "tests/ui/held_solver.h"
#include "ui/form_shell.h"
#include "ui/main_window.h"

namespace vaporin::testing_support {

class RecordingShell final : public ui::FormShell {
 public:
  void RestoreSettings(ui::TForm1& form) override {
    ++restores;
    if (restoreSI) ControlNamed<ui::RadioGroup>(form, "SI")->SetItemIndex(1);
  }
  // A failing save is reported inside the shell and returns, as the real
  // shell's does; it never throws into the window.
  bool SaveSettings(ui::TForm1&) override {
    ++saves;
    if (failSave) ++failedSaves;
    return !failSave;
  }
  void EndProcess(int status) override { endStatuses.push_back(status); }
  int restores = 0;
  int saves = 0;
  bool restoreSI = false;
  bool failSave = false;
  int failedSaves = 0;
  std::vector<int> endStatuses;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds, creates and shows the window (after any settings of the test).
  void Open(const QString& decimalSeparator = QStringLiteral("."));

  // Keys into the focused control, as the user would type them, and clicks.
  // Unless the solver is held, each waits for a calculation it started to be
  // shown.
  void Type(const QString& keys);
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(QWidget* widget);
  // Waits (with the event loop running) until no calculation runs.
  void Settle();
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
  HeldSolver solver;
  std::unique_ptr<ui::TForm1> form;
  // Its controls, found by name once it is open.
  FormControls controls;
};

}  // namespace vaporin::testing_support
