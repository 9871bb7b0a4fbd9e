#include "form_window.h"

#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "desktop_seams.h"
#include "fake_settings_store.h"
#include "main_window.h"
#include "qt_settings_store.h"
#include "recording_seams.h"
#include "shell.h"
#include "solver_seam.h"

namespace vaporin::app {
namespace {

using testing_support::RecordingBoxes;

class NoClipboard final : public platform::ClipboardSeam {
 public:
  void SetText(const QString&) override {}
};
class NoUrls final : public platform::UrlOpenerSeam {
 public:
  bool Open(const QString&) override { return true; }
};

// The app layer's fixture: a window with the real shell on a settings file
// of its own, and recording seams for the rest.
class AppShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("Vaporin.conf");
  }

  std::unique_ptr<TForm1> MakeForm() {
    return std::make_unique<TForm1>(FormSeams{boxes_, clipboard_, urls_, shell_, solver_});
  }

  void Store(const WindowSettings& s) {
    platform::QtSettingsStore store(path_);
    SaveSettings(store, s);
  }

  QTemporaryDir dir_;
  QString path_;
  RecordingBoxes boxes_;
  NoClipboard clipboard_;
  NoUrls urls_;
  EngineSolver solver_;
  std::vector<int> ended_;
  AppShell shell_{boxes_,
                  [this] {
                    return std::make_unique<platform::QtSettingsStore>(path_);
                  },
                  [this](int status) { ended_.push_back(status); }};
};

TEST_F(AppShellTest, RestoreAppliesStoredValuesAndSaveWritesThemBack) {
  Store({40, 50, 200, 150, 1, true});
  auto form = MakeForm();

  shell_.RestoreSettings(*form);

  EXPECT_EQ(form->pos(), QPoint(50, 40));
  EXPECT_TRUE(form->SIMode);
  EXPECT_EQ(form->SI->ItemIndex(), 1);
  EXPECT_TRUE(form->DisTop->isChecked());
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const WindowSettings now = CurrentSettings(*form);
  EXPECT_EQ(now.top, 40);
  EXPECT_EQ(now.left, 50);
  // The stored size is never applied: the window's own size is saved.
  EXPECT_EQ(now.width, form->frameGeometry().width());
  EXPECT_EQ(now.height, form->frameGeometry().height());
  EXPECT_EQ(now.unitIndex, 1);
  EXPECT_TRUE(now.stayTop);
}

TEST_F(AppShellTest, FirstRunCentresOnPrimaryScreenAndWritesNothing) {
  auto form = MakeForm();

  shell_.RestoreSettings(*form);

  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const QSize outer = form->frameGeometry().size();
  EXPECT_EQ(form->pos(), QPoint((screen.width() - outer.width()) / 2,
                                (screen.height() - outer.height()) / 2));
  EXPECT_FALSE(form->SIMode);
  EXPECT_FALSE(form->DisTop->isChecked());
  EXPECT_FALSE(QFile::exists(path_));
}

TEST_F(AppShellTest, GarbageFileStartsAsIfNothingStored) {
  {
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\xff[General\nTop=1\x00Left", 20);
  }
  auto form = MakeForm();
  const QPoint designed = form->pos();

  shell_.RestoreSettings(*form);

  EXPECT_EQ(form->pos(), designed);
  EXPECT_FALSE(form->SIMode);
  EXPECT_FALSE(form->DisTop->isChecked());
}

}  // namespace
}  // namespace vaporin::app
