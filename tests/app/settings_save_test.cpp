#include "settings_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "fake_settings_store.h"
#include "qt_settings_store.h"
#include "recording_seams.h"
#include "shell.h"

namespace vaporin::app {
namespace {

using testing::FakeSettingsStore;
using testing_support::RecordingBoxes;

const WindowSettings kSettings{120, 340, 233, 181, 1, true};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Save, WritesSixValuesInOrderThenCloses) {
  FakeSettingsStore store;

  SaveSettings(store, kSettings);

  const std::vector<std::string> expected = {
      "open Software\\Tessaro\\Vaporin create",
      "write Top=120",
      "write Left=340",
      "write Width=233",
      "write Height=181",
      "write SI=1",
      "write StayTop=1",
      "close"};
  EXPECT_EQ(store.log, expected);
}

TEST(Save, FailedWriteStopsBeforeLaterValues) {
  FakeSettingsStore store;
  store.failingWrite = "Height";

  EXPECT_THROW(SaveSettings(store, kSettings), platform::SettingsError);
  EXPECT_EQ(store.log.back(), "write Height=181");
}

// The real store under the temporary XDG_CONFIG_HOME of the test main.
TEST(Save, UserStoreLandsInConfigHomeAndReadsBack) {
  const QString expectedFile =
      qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tessaro/Vaporin.conf";
  QFile::remove(expectedFile);
  RecordingBoxes boxes;
  std::vector<int> ended;
  AppShell shell(
      boxes, [] { return std::make_unique<platform::QtSettingsStore>(); },
      [&](int status) { ended.push_back(status); });

  shell.Save(kSettings, nullptr);

  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(ended.empty());
  ASSERT_TRUE(QFile::exists(expectedFile));
  platform::QtSettingsStore store;
  ASSERT_TRUE(store.OpenKey("Software\\Tessaro\\Vaporin", false));
  EXPECT_EQ(store.ReadInteger("Top"), 120);
  EXPECT_EQ(store.ReadInteger("Left"), 340);
  EXPECT_EQ(store.ReadInteger("Width"), 233);
  EXPECT_EQ(store.ReadInteger("Height"), 181);
  EXPECT_EQ(store.ReadInteger("SI"), 1);
  EXPECT_EQ(store.ReadInteger("StayTop"), 1);
}

// Holds the process's file-size limit low for its lifetime: every write of a
// larger file then fails with EFBIG, which works even for root, where a
// read-only directory would not.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved_;
    low.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &low);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int);
};

TEST(Save, FailureIsShownNamingFileThenEndsWithOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("Vaporin.conf");
  {
    platform::QtSettingsStore old(path);
    SaveSettings(old, WindowSettings{1, 2, 3, 4, 0, false});
  }
  const QByteArray before = ReadAll(path);
  ASSERT_FALSE(before.isEmpty());
  RecordingBoxes boxes;
  std::vector<int> ended;
  AppShell shell(
      boxes,
      [&] { return std::make_unique<platform::QtSettingsStore>(path); },
      [&](int status) { ended.push_back(status); });

  {
    FileSizeLimit limit(8);
    shell.Save(kSettings, nullptr);
  }

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.contains(path)) << boxes.shown[0].text.toStdString();
  EXPECT_TRUE(boxes.shown[0].text.contains("could not be saved"));
  EXPECT_EQ(boxes.shown[0].caption, "Vaporin for Windows(R)");
  EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(ended, std::vector<int>{1});
  EXPECT_EQ(ReadAll(path), before);
}

}  // namespace
}  // namespace vaporin::app
