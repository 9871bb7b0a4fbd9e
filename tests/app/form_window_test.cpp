#include "app/form_window.h"

#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/session_signals.h"
#include "app/shell.h"
#include "platform/desktop_seams.h"
#include "platform/qt_settings_store.h"
#include "platform/window_language.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/recording_seams.h"
#include "tests/support/test_files.h"
#include "tests/ui/form_controls.h"
#include "ui/main_window.h"
#include "ui/solver_seam.h"

namespace vaporin::app {
namespace {

using testing_support::FileSizeLimit;
using testing_support::ReadFile;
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
// of its own (or, with userStore_, on the user's store under the test main's
// scratch XDG_CONFIG_HOME), and recording seams for the rest.
class AppShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("Vaporin.conf");
  }

  std::unique_ptr<ui::TForm1> MakeForm() {
    return std::make_unique<ui::TForm1>(ui::FormSeams{boxes_, clipboard_, urls_, shell_, solver_});
  }

  void Store(const WindowSettings& s) {
    platform::QtSettingsStore store(path_);
    PersistSettings(store, s);
  }

  QTemporaryDir dir_;
  QString path_;
  bool userStore_ = false;
  RecordingBoxes boxes_;
  NoClipboard clipboard_;
  NoUrls urls_;
  ui::EngineSolver solver_;
  std::vector<int> ended_;
  AppShell::StoreFactory stores_ = [this]() -> std::unique_ptr<platform::SettingsStore> {
    if (userStore_) return std::make_unique<platform::QtSettingsStore>();
    return std::make_unique<platform::QtSettingsStore>(path_);
  };
  AppShell::ProcessEnd end_ = [this](int status) { ended_.push_back(status); };
  AppShell shell_{boxes_, stores_, end_};
};

TEST_F(AppShellTest, RestoreAppliesStoredValuesAndSaveWritesThemBack) {
  Store({40, 50, 200, 150, 1, true, std::nullopt});
  auto form = MakeForm();

  shell_.RestoreSettings(*form);

  EXPECT_EQ(form->pos(), QPoint(50, 40));
  EXPECT_TRUE(form->SIUnits());
  const testing_support::FormControls controls(*form);
  EXPECT_EQ(controls.SI->ItemIndex(), 1);
  EXPECT_TRUE(controls.DisTop->isChecked());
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

// The language picked on SET is saved for the next start, which speaks it
// whatever the locale; a session that picks none leaves the choice saved.
TEST_F(AppShellTest, TheLanguagePickedIsSavedForTheNextStart) {
  Store({40, 50, 200, 150, 0, false, std::nullopt});
  {
    auto form = MakeForm();
    shell_.RestoreSettings(*form);
    EXPECT_EQ(form->ChosenLanguage(), std::nullopt);
    auto* language = form->findChild<QComboBox*>(QStringLiteral("Language"));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->itemText(1), QStringLiteral("English"));
    language->setCurrentIndex(1);
    emit language->activated(1);
    EXPECT_EQ(form->ChosenLanguage(), 2);
    ASSERT_TRUE(shell_.SaveSettings(*form));
  }
  platform::QtSettingsStore store(path_);
  EXPECT_EQ(platform::WindowLanguage(store), text::Language::kEnglish);
  {
    auto form = MakeForm();
    shell_.RestoreSettings(*form);
    ASSERT_TRUE(shell_.SaveSettings(*form));  // nothing picked: the choice stays
  }
  platform::QtSettingsStore again(path_);
  EXPECT_EQ(platform::WindowLanguage(again), text::Language::kEnglish);
}

// The total pressure is one more optional value: a file without it reads as
// 760 mmHg and gains it only when another pressure is chosen; once there it
// is written back, at 760 mmHg too. It is kept as entered, so the next run
// calculates at the same pressure to the last bit.
TEST_F(AppShellTest, ThePressureIsAnOptionalValue) {
  Store({40, 50, 200, 150, 0, false, std::nullopt});
  auto form = MakeForm();
  shell_.RestoreSettings(*form);
  EXPECT_EQ(TotalPressureOf(form->Pressure()), 760.0);
  EXPECT_FALSE(PressureToSave(*form).has_value());
  ASSERT_TRUE(shell_.SaveSettings(*form));
  EXPECT_FALSE(ReadFile(path_).contains("Pressure"));

  const PressureEntry entries[] = {
      {84.5, PressureUnit::kKPa},         {633.8, PressureUnit::kMmHg},
      {845.123, PressureUnit::kHPa},      {500, PressureUnit::kKPa, true},
      {-123.25, PressureUnit::kKPa, true}, {7184.12345, PressureUnit::kKPa, true},
      {110, PressureUnit::kKPa},         {84512, PressureUnit::kPa},
      {12.3456, PressureUnit::kPsi},     {14.7, PressureUnit::kPsi},
      {29.921, PressureUnit::kInHg},     {24.5, PressureUnit::kInHg},
      // Feet as the window reads them typed, from their digits.
      AltitudeInFeet(5250.1L),           AltitudeInFeet(23000.0L),
      AltitudeInFeet(0.1L),              AltitudeInFeet(-2290.75L),
  };
  for (const PressureEntry& entry : entries) {
    ASSERT_TRUE(form->SetPressure(entry));
    ASSERT_TRUE(shell_.SaveSettings(*form));
    auto again = MakeForm();
    shell_.RestoreSettings(*again);
    EXPECT_EQ(again->CurrentState().Pressure, TotalPressureOf(entry)) << entry.value;
    // Pascals, which the unit list does not offer, come back in kPa; the
    // others in their own unit, feet as feet.
    if (entry.unit != PressureUnit::kPa) {
      EXPECT_EQ(again->Pressure().value, entry.value);
      EXPECT_EQ(again->Pressure().unit, entry.unit);
    }
    EXPECT_EQ(again->Pressure().altitude, entry.altitude);
    EXPECT_EQ(again->Pressure().feet, entry.feet);
  }
  ASSERT_TRUE(form->SetPressure({760, PressureUnit::kMmHg}));
  form->PressureFromFile = true;
  ASSERT_TRUE(PressureToSave(*form).has_value());
  EXPECT_EQ(TotalPressureOf(*PressureToSave(*form)), 760.0);

  // An older file holds whole pascals alone: read as before.
  {
    QSettings old(path_, QSettings::IniFormat);
    old.remove("PressureDigits");
    old.remove("PressureDecimals");
    old.remove("PressureUnit");
    old.setValue("Pressure", 84500);
  }
  auto older = MakeForm();
  shell_.RestoreSettings(*older);
  EXPECT_EQ(older->CurrentState().Pressure, 760.0 * 84.5 / 101.325);

  // A stored pressure outside the range leaves 760 mmHg.
  {
    platform::QtSettingsStore store(path_);
    PersistSettings(store, {40, 50, 200, 150, 0, false, std::nullopt}, PressureEntry{2000, PressureUnit::kKPa});
  }
  auto outside = MakeForm();
  shell_.RestoreSettings(*outside);
  EXPECT_EQ(TotalPressureOf(outside->Pressure()), 760.0);
}

TEST_F(AppShellTest, FirstRunCentresOnPrimaryScreenAndWritesNothing) {
  auto form = MakeForm();

  shell_.RestoreSettings(*form);

  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const QSize outer = form->frameGeometry().size();
  EXPECT_EQ(form->pos(),
            QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
  EXPECT_FALSE(form->SIUnits());
  EXPECT_FALSE(testing_support::FormControls(*form).DisTop->isChecked());
  EXPECT_FALSE(QFile::exists(path_));
}

TEST_F(AppShellTest, GarbageFileStartsAsIfNothingStored) {
  {
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\xff[General\nTop=1\x00Left", 20);
  }
  auto form = MakeForm();
  const QPoint formOwn = form->pos();

  shell_.RestoreSettings(*form);

  EXPECT_EQ(form->pos(), formOwn);
  EXPECT_FALSE(form->SIUnits());
  EXPECT_FALSE(testing_support::FormControls(*form).DisTop->isChecked());
}

TEST_F(AppShellTest, OffSavesTheUserStoreInConfigHomeAndEndsWithOne) {
  userStore_ = true;
  const QString expectedFile = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tessaro/Vaporin.conf";
  QFile::remove(expectedFile);
  auto form = MakeForm();
  form->move(340, 120);

  form->OFFClick(form.get());

  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(ended_, std::vector<int>{1});
  ASSERT_TRUE(QFile::exists(expectedFile));
  platform::QtSettingsStore store;
  ASSERT_TRUE(store.OpenKey("Software\\Tessaro\\Vaporin", false));
  EXPECT_EQ(store.ReadInteger("Top"), 120);
  EXPECT_EQ(store.ReadInteger("Left"), 340);
  EXPECT_EQ(store.ReadInteger("Width"), form->frameGeometry().width());
  EXPECT_EQ(store.ReadInteger("Height"), form->frameGeometry().height());
  EXPECT_EQ(store.ReadInteger("SI"), 0);
  EXPECT_EQ(store.ReadInteger("StayTop"), 0);
}

TEST_F(AppShellTest, FailedSaveIsShownNamingFileThenEndsWithOne) {
  Store(WindowSettings{1, 2, 3, 4, 0, false, std::nullopt});
  const QByteArray before = ReadFile(path_);
  ASSERT_FALSE(before.isEmpty());
  auto form = MakeForm();

  {
    FileSizeLimit limit(8);
    form->OFFClick(form.get());
  }

  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].text.contains(path_)) << boxes_.shown[0].text.toStdString();
  EXPECT_TRUE(boxes_.shown[0].text.contains("could not be saved"));
  EXPECT_EQ(boxes_.shown[0].caption, "Vaporin for Windows(R)");
  EXPECT_EQ(boxes_.shown[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(boxes_.shown[0].parent, form.get());
  EXPECT_EQ(ended_, std::vector<int>{1});
  EXPECT_EQ(ReadFile(path_), before);
}

// A box that, like a modal one, runs its own loop; the session's end arrives
// while it is open.
class SignalWhileShown final : public platform::MessageBoxSeam {
 public:
  platform::MessageAnswer Show(QWidget*, const QString&, const QString&, platform::MessageIcon,
                               platform::MessageButtons) override {
    ++shown;
    std::raise(SIGTERM);
    QEventLoop loop;
    QTimer stuck;
    QObject::connect(&stuck, &QTimer::timeout, [&] { loop.exit(99); });
    stuck.start(5000);
    loopStatus = loop.exec();
    return platform::MessageAnswer::Ok;
  }
  int shown = 0;
  int loopStatus = -1;
};

TEST_F(AppShellTest, SessionEndWhileTheSaveErrorIsShownEndsWithZero) {
  SignalWhileShown boxes;
  AppShell shell(boxes, stores_, end_);
  auto form = std::make_unique<ui::TForm1>(ui::FormSeams{boxes, clipboard_, urls_, shell, solver_});
  SessionSignals sessionEnd(EndMessageLoop);
  QTimer::singleShot(0, [&] {
    FileSizeLimit limit(8);
    form->OFFClick(form.get());
  });
  QTimer stuck;
  QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(98); });
  stuck.start(10000);

  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(boxes.shown, 1);
  EXPECT_EQ(boxes.loopStatus, 0);
  EXPECT_EQ(ended_, std::vector<int>{0});
}

}  // namespace
}  // namespace vaporin::app
