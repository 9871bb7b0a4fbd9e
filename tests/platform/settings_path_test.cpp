// The settings store against what may stand at its path: a symlink, a FIFO,
// a socket, a directory; and saves judged by what reached the disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/qt_settings_store.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_files.h"

namespace vaporin::platform {
namespace {

using testing_support::FileSizeLimit;
using testing_support::ReadFile;
using testing_support::WriteFile;

const QString kKey = QString::fromLatin1(kSettingsKey);

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The file type bits of what stands at `path` itself (symlinks not followed),
// 0 when nothing does.
mode_t TypeAt(const QString& path) {
  struct stat info {};
  return ::lstat(Native(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

void MakeSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = Native(path);
  ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), name.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// Unblocks a reader stuck in opening the FIFO at `path` after a grace time
// and tells whether there was one, so a regression fails instead of hanging.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(const QString& path) : path_(Native(path)), thread_([this] { Watch(); }) {}
  ~FifoWatchdog() { Stop(); }
  // Whether some open of the FIFO for reading had to be unblocked.
  bool Stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return unblocked_;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(1500), [this] { return stop_; })) {
      // Succeeds only while a reader has the FIFO open (or is opening it).
      const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        unblocked_ = true;
        ::close(fd);
      }
    }
  }

  QByteArray path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> unblocked_ = false;
  std::thread thread_;
};

class SettingsPathTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(SettingsPathTest, AFifoReadsAsAStoreNeverSavedWithoutBeingOpened) {
  const QString path = Path(QStringLiteral("Vaporin.conf"));
  ASSERT_EQ(::mkfifo(Native(path).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(path, Path(QStringLiteral("link.conf"))));
  for (const QString& at : {path, Path(QStringLiteral("link.conf"))}) {
    FifoWatchdog watchdog(path);
    {
      QtSettingsStore store(at);
      EXPECT_FALSE(store.OpenKey(kKey, false)) << at.toStdString();
    }
    EXPECT_FALSE(watchdog.Stop()) << "the FIFO was opened through " << at.toStdString();
  }
}

// Whatever stands at the path that is not a regular file, directly or
// through a symlink, is left alone: the save fails as any failed save does.
TEST_F(SettingsPathTest, ASaveReplacesNothingButARegularFile) {
  ASSERT_EQ(::mkfifo(Native(Path("fifo")).constData(), 0600), 0);
  MakeSocket(Path("socket"));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("directory"));
  // A device node of its own (the null device's numbers), never the system's
  // /dev/null: a regression would replace it. Only root may make one.
  const bool device =
      ::mknod(Native(Path("device")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  const struct {
    const char* what;
    QString path;
    std::function<void()> make;
  } cases[] = {
      {"a FIFO", Path("fifo"), [] {}},
      {"a socket", Path("socket"), [] {}},
      {"a directory", Path("directory"), [] {}},
      {"a symlink to a FIFO", Path("to-fifo"), [&] { QFile::link(Path("fifo"), Path("to-fifo")); }},
      {"a symlink to a socket", Path("to-socket"),
       [&] { QFile::link(Path("socket"), Path("to-socket")); }},
      {"a symlink to a directory", Path("to-directory"),
       [&] { QFile::link(Path("directory"), Path("to-directory")); }},
      {"a device", Path("device"), [] {}},
      {"a symlink to a device", Path("to-device"),
       [&] { QFile::link(Path("device"), Path("to-device")); }},
      {"a dangling symlink", Path("dangling"),
       [&] { QFile::link(Path("missing"), Path("dangling")); }},
  };
  for (const auto& c : cases) {
    if (!device && std::strstr(c.what, "device")) continue;
    c.make();
    const mode_t before = TypeAt(c.path);
    ASSERT_NE(before, 0u) << c.what;
    FifoWatchdog watchdog(Path("fifo"));
    QtSettingsStore store(c.path);
    ASSERT_TRUE(store.OpenKey(kKey, true)) << c.what;
    store.WriteInteger(QStringLiteral("Top"), 7);
    try {
      store.Close();
      ADD_FAILURE() << c.what << ": the save reported success";
    } catch (const SettingsError& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()),
                QStringLiteral("The settings could not be saved to %1.").arg(c.path))
          << c.what;
    }
    EXPECT_EQ(TypeAt(c.path), before) << c.what;
    EXPECT_FALSE(watchdog.Stop()) << c.what << ": the FIFO was opened";
  }
  EXPECT_EQ(TypeAt(Path("missing")), 0u);
}

TEST_F(SettingsPathTest, ASymlinkToARegularFileIsFollowedAndKept) {
  const QString target = Path(QStringLiteral("target.conf"));
  const QString link = Path(QStringLiteral("Vaporin.conf"));
  WriteFile(target, "[General]\nTop=5\n");
  ASSERT_TRUE(QFile::link(target, link));
  {
    QtSettingsStore store(link);
    ASSERT_TRUE(store.OpenKey(kKey, false));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Top")), 5);
    store.WriteInteger(QStringLiteral("Top"), 6);
    EXPECT_NO_THROW(store.Close());
  }
  EXPECT_EQ(TypeAt(link), mode_t{S_IFLNK});
  EXPECT_EQ(ReadFile(target), QByteArray("[General]\nTop=6\n"));
}

// Another copy replaced the damaged file after this one loaded it, and this
// one's write then failed: the file now is a different one, but it does not
// hold this copy's values, so the save failed.
TEST_F(SettingsPathTest, ASaveCountsOnlyWhenTheFileHoldsItsValues) {
  const QString path = Path(QStringLiteral("Vaporin.conf"));
  WriteFile(path, "[General\nTop=1\n");
  QtSettingsStore store(path);
  ASSERT_TRUE(store.OpenKey(kKey, true));
  store.WriteInteger(QStringLiteral("Top"), 30);
  const QString other = Path(QStringLiteral("other.conf"));
  WriteFile(other, "[General]\nTop=40\n");
  ASSERT_EQ(std::rename(Native(other).constData(), Native(path).constData()), 0);
  FileSizeLimit limit(8);
  EXPECT_THROW(store.Close(), SettingsError);
}

// Two copies closing one after the other: both saves succeed and the values
// of the copy that ended last remain.
TEST_F(SettingsPathTest, TwoCopiesSavingInTurnBothSucceed) {
  const QString path = Path(QStringLiteral("Vaporin.conf"));
  WriteFile(path, "[General]\nTop=1\n");
  QtSettingsStore first(path);
  QtSettingsStore second(path);
  ASSERT_TRUE(first.OpenKey(kKey, true));
  ASSERT_TRUE(second.OpenKey(kKey, true));
  for (int round = 0; round < 20; ++round) {
    first.OpenKey(kKey, true);
    second.OpenKey(kKey, true);
    first.WriteInteger(QStringLiteral("Top"), 100 + round);
    second.WriteInteger(QStringLiteral("Top"), 200 + round);
    EXPECT_NO_THROW(first.Close()) << round;
    EXPECT_NO_THROW(second.Close()) << round;
    EXPECT_EQ(ReadFile(path), QStringLiteral("[General]\nTop=%1\n").arg(200 + round).toUtf8());
  }
}

}  // namespace
}  // namespace vaporin::platform
