#include "platform/qt_settings_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/test_files.h"

namespace vaporin::platform {
namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

const QString kKey = QString::fromLatin1(kSettingsKey);

// Each test gets its own directory, so QSettings' process-wide cache of
// parsed files never carries one test's file into another.
class QtSettingsStoreTest : public ::testing::Test {
 protected:
  QString Path(const QString& name = QStringLiteral("Vaporin.conf")) const {
    return dir_.filePath(name);
  }
  QTemporaryDir dir_;
};

TEST_F(QtSettingsStoreTest, OpenWithoutCreationFailsBeforeTheFirstSave) {
  {
    QtSettingsStore store(Path());
    EXPECT_FALSE(store.OpenKey(kKey, false));
    EXPECT_THROW(store.ReadInteger(QStringLiteral("Top")), SettingsError);
    EXPECT_THROW(store.WriteInteger(QStringLiteral("Top"), 1), SettingsError);
    store.Close();
  }
  EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(QtSettingsStoreTest, SavedValuesReadBack) {
  const struct {
    const char* name;
    std::int32_t value;
  } values[] = {{"Top", 124},
                {"Left", -212},
                {"Width", std::numeric_limits<std::int32_t>::max()},
                {"Height", std::numeric_limits<std::int32_t>::min()},
                {"SI", 1},
                {"StayTop", 0}};
  {
    QtSettingsStore store(Path());
    ASSERT_TRUE(store.OpenKey(kKey, true));
    for (const auto& v : values) {
      store.WriteInteger(QString::fromLatin1(v.name), v.value);
    }
    store.Close();
  }
  QtSettingsStore store(Path());
  ASSERT_TRUE(store.OpenKey(kKey, false));
  for (const auto& v : values) {
    EXPECT_EQ(store.ReadInteger(QString::fromLatin1(v.name)), v.value) << v.name;
  }
  EXPECT_FALSE(store.ReadBool(QStringLiteral("StayTop")));
  EXPECT_TRUE(store.ReadBool(QStringLiteral("SI")));
}

TEST_F(QtSettingsStoreTest, OpensOnlyTheSettingsKey) {
  QtSettingsStore store(Path());
  EXPECT_TRUE(store.OpenKey(QStringLiteral("software/tessaro/VAPORIN"), true));
  EXPECT_FALSE(store.OpenKey(QStringLiteral("Software\\Other"), true));
}

TEST_F(QtSettingsStoreTest, ReadsOnlyPlainIntegersInRange) {
  const struct {
    const char* line;  // the value "Top" as it stands in the file
    bool reads;
    std::int32_t value;
  } cases[] = {
      {"Top=5", true, 5},
      {"Top=-7", true, -7},
      {"Top=+7", true, 7},
      {"Top=2147483647", true, 2147483647},
      {"Top=2147483648", false, 0},
      {"Top=-2147483649", false, 0},
      {"Top=99999999999999999999", false, 0},
      {"Top=1.5", false, 0},
      {"Top=1e3", false, 0},
      {"Top=0x10", false, 0},
      {"Top=abc", false, 0},
      {"Top=", false, 0},
      {"Top=1, 2", false, 0},
      {"Top=\"12\"", true, 12},
      {"Left=5", false, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString path = Path(QStringLiteral("case%1.conf").arg(n++));
    WriteFile(path, QByteArray("[General]\n") + c.line + '\n');
    QtSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(kKey, false));
    if (c.reads) {
      EXPECT_EQ(store.ReadInteger(QStringLiteral("Top")), c.value) << c.line;
    } else {
      EXPECT_THROW(store.ReadInteger(QStringLiteral("Top")), SettingsError) << c.line;
    }
  }
}

TEST_F(QtSettingsStoreTest, DamagedFilesReadAsMissingValues) {
  const char bytes[] = "\x00\x01\xff\xfe\x80\x81 =\n[[[\x00[General\nTop=1";
  const QByteArray garbage(bytes, sizeof bytes - 1);
  WriteFile(Path(QStringLiteral("garbage.conf")), garbage);
  {
    QtSettingsStore store(Path(QStringLiteral("garbage.conf")));
    ASSERT_TRUE(store.OpenKey(kKey, false));
    EXPECT_THROW(store.ReadInteger(QStringLiteral("Top")), SettingsError);
  }
  // Cut short in the middle of a value name: what precedes still reads.
  WriteFile(Path(QStringLiteral("cut.conf")), "[General]\nHeight=180\nLef");
  QtSettingsStore store(Path(QStringLiteral("cut.conf")));
  ASSERT_TRUE(store.OpenKey(kKey, false));
  EXPECT_EQ(store.ReadInteger(QStringLiteral("Height")), 180);
  EXPECT_THROW(store.ReadInteger(QStringLiteral("Left")), SettingsError);
}

TEST_F(QtSettingsStoreTest, ASaveReplacesADamagedFile) {
  const char damaged[] = "\x00\xff[General\nTop=1\n=\n";
  WriteFile(Path(), QByteArray(damaged, sizeof damaged - 1));
  {
    QtSettingsStore store(Path());
    ASSERT_TRUE(store.OpenKey(kKey, true));
    store.WriteInteger(QStringLiteral("Top"), 30);
    store.WriteInteger(QStringLiteral("SI"), 1);
    EXPECT_NO_THROW(store.Close());
  }
  // Read back through a path of its own, past QSettings' cache.
  ASSERT_TRUE(QFile::copy(Path(), Path(QStringLiteral("copy.conf"))));
  QtSettingsStore store(Path(QStringLiteral("copy.conf")));
  ASSERT_TRUE(store.OpenKey(kKey, false));
  EXPECT_EQ(store.ReadInteger(QStringLiteral("Top")), 30);
  EXPECT_EQ(store.ReadInteger(QStringLiteral("SI")), 1);
}

// A file that is not a settings file at all (a binary, random bytes, text
// of which no line reads) holds no values: the save writes a file of the
// values saved now, and the old file is kept beside it.
TEST_F(QtSettingsStoreTest, AFileThatIsNoSettingsTextIsReplacedByACleanOne) {
  const char binary[] =
      "\x7f"
      "ELF\x02\x01\x01\x00Top=5\nLeft=6\n";
  const char random[] = "\x93\x00\x17Top=5\x00\xff";
  const struct {
    const char* what;
    QByteArray content;
  } cases[] = {
      {"a binary", QByteArray(binary, sizeof binary - 1)},
      {"random bytes", QByteArray(random, sizeof random - 1)},
      {"no line reads", QByteArray("Dear reader,\nthis is a letter\n\xff\xfe\n")},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString path = Path(QStringLiteral("case%1.conf").arg(n++));
    WriteFile(path, c.content);
    QtSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(kKey, true)) << c.what;
    EXPECT_THROW(store.ReadInteger(QStringLiteral("Top")), SettingsError) << c.what;
    store.WriteInteger(QStringLiteral("Top"), 30);
    EXPECT_NO_THROW(store.Close()) << c.what;
    EXPECT_EQ(ReadFile(path), QByteArray("[General]\nTop=30\n")) << c.what;
    EXPECT_EQ(ReadFile(path + QStringLiteral(".bak")), c.content) << c.what;
  }
}

// A line that does not read (a byte that is not UTF-8, control characters,
// no "=") is skipped: the other values count, and a save keeps every line
// and every section as it stands.
TEST_F(QtSettingsStoreTest, UnreadableLinesAreSkippedAndKept) {
  const char* bad[] = {
      "; caf\xe9",
      "\x01\x02junk=1",
      "\xff\xfe=\xc3",
      "this is a letter",
      "[General",
  };
  int n = 0;
  for (const char* line : bad) {
    const QString path = Path(QStringLiteral("case%1.conf").arg(n++));
    const QByteArray before = QByteArray("[General]\nTop=5\n") + line +
                              "\nLeft=6\nFoo=bar\n\n[Other]\nKeep=me\n";
    WriteFile(path, before);
    {
      QtSettingsStore store(path);
      ASSERT_TRUE(store.OpenKey(kKey, false)) << line;
      EXPECT_EQ(store.ReadInteger(QStringLiteral("Top")), 5) << line;
      EXPECT_EQ(store.ReadInteger(QStringLiteral("Left")), 6) << line;
      store.WriteInteger(QStringLiteral("Top"), 30);
      EXPECT_NO_THROW(store.Close()) << line;
    }
    QByteArray after = before;
    after.replace("Top=5", "Top=30");
    EXPECT_EQ(ReadFile(path), after) << line;
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak"))) << line;
  }
}

// Other versions may keep values of their own in the file: a readable file
// keeps every key, comment and section it has, in its order; a value not
// there yet joins the top-level section.
TEST_F(QtSettingsStoreTest, ASaveKeepsEveryOtherKeyOfAReadableFile) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"; written by another version\n[General]\nTop=1\nTheme=dark\n\n[Window]\nZoom=1.5\n",
       "; written by another version\n[General]\nTop=30\nTheme=dark\nSI=1\n\n[Window]\nZoom=1.5\n"},
      {"Top=1\n[Window]\nTop=7\n", "Top=30\nSI=1\n[Window]\nTop=7\n"},
      {"[Window]\nZoom=1.5\n", "[General]\nTop=30\nSI=1\n\n[Window]\nZoom=1.5\n"},
      {"[General]\r\nTop = 1\r\nTheme=dark", "[General]\r\nTop=30\r\nTheme=dark\nSI=1\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString path = Path(QStringLiteral("case%1.conf").arg(n++));
    WriteFile(path, c.before);
    {
      QtSettingsStore store(path);
      ASSERT_TRUE(store.OpenKey(kKey, true));
      store.WriteInteger(QStringLiteral("Top"), 30);
      store.WriteInteger(QStringLiteral("SI"), 1);
      store.Close();
    }
    EXPECT_EQ(ReadFile(path), QByteArray(c.after)) << c.before;
  }
}

// Escapes and a raw DEL stand in the file as they were written, and the file
// reads as settings again.
TEST_F(QtSettingsStoreTest, AFileAsQSettingsRewroteItStaysReadable) {
  WriteFile(Path(), "[General]\nTop=1\nName=a\\x7f\nRaw=a\x7f\n");
  {
    QtSettingsStore store(Path());
    ASSERT_TRUE(store.OpenKey(kKey, true));
    store.WriteInteger(QStringLiteral("Top"), 30);
    store.Close();
  }
  EXPECT_EQ(ReadFile(Path()), QByteArray("[General]\nTop=30\nName=a\\x7f\nRaw=a\x7f\n"));
  QtSettingsStore store(Path());
  ASSERT_TRUE(store.OpenKey(kKey, false));
  EXPECT_EQ(store.ReadInteger(QStringLiteral("Top")), 30);
}

TEST_F(QtSettingsStoreTest, FailedSaveThrowsAndLeavesTheOldFile) {
  // A name at the length limit: the file itself exists, but neither the
  // lock file nor the temporary file beside it can be created. This holds
  // for every user, root included.
  const QString path = Path(QString(250, u'v'));
  {
    QFile probe(path + QStringLiteral(".probe1"));
    if (probe.open(QIODevice::WriteOnly)) {
      probe.remove();
      GTEST_SKIP() << "this file system takes names longer than 255 bytes";
    }
  }
  const QByteArray old("[General]\nLeft=10\nTop=20\n");
  const struct {
    const char* what;
    QByteArray content;
  } cases[] = {{"good file", old}, {"damaged file", QByteArray("[General\nTop=20\n")}};
  for (const auto& c : cases) {
    WriteFile(path, c.content);
    QtSettingsStore store(path);
    ASSERT_TRUE(store.OpenKey(kKey, true));
    store.WriteInteger(QStringLiteral("Top"), 99);
    try {
      store.Close();
      ADD_FAILURE() << c.what << ": the save reported success";
    } catch (const SettingsError& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()),
                QStringLiteral("The settings could not be saved to %1.").arg(path))
          << c.what;
    }
    EXPECT_EQ(ReadFile(path), c.content) << c.what;
    const QStringList left = QDir(dir_.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QString(250, u'v')}) << c.what;
  }
}

TEST_F(QtSettingsStoreTest, SaveIntoAMissingPlaceThrows) {
  // The settings directory cannot be created where a file stands.
  WriteFile(Path(QStringLiteral("Tessaro")), "not a directory");
  const QString path = Path(QStringLiteral("Tessaro/Vaporin.conf"));
  QtSettingsStore store(path);
  ASSERT_TRUE(store.OpenKey(kKey, true));
  store.WriteInteger(QStringLiteral("Top"), 1);
  EXPECT_THROW(store.Close(), SettingsError);
}

TEST_F(QtSettingsStoreTest, FirstSaveCreatesTheDirectory) {
  const QString path = Path(QStringLiteral("Tessaro/Vaporin.conf"));
  {
    QtSettingsStore store(path);
    EXPECT_FALSE(store.OpenKey(kKey, false));
  }
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("Tessaro"))));
  QtSettingsStore store(path);
  ASSERT_TRUE(store.OpenKey(kKey, true));
  store.WriteInteger(QStringLiteral("StayTop"), 1);
  store.Close();
  EXPECT_EQ(ReadFile(path), QByteArray("[General]\nStayTop=1\n"));
}

TEST(QtSettingsStore, UserStoreLivesInTheConfigurationDirectory) {
  // The test runner points XDG_CONFIG_HOME at a temporary directory.
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(config.isEmpty());
  QtSettingsStore store;
  EXPECT_EQ(store.Location(), QDir(config).filePath(QStringLiteral("Tessaro/Vaporin.conf")));
  EXPECT_FALSE(store.OpenKey(kKey, false));
}

}  // namespace
}  // namespace vaporin::platform
