#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/support/file_size_limit.h"

namespace vaporin::files {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vaporin-files-test-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    savedMask = umask(022);
  }
  void TearDown() override {
    umask(savedMask);
    fs::remove_all(dir);
  }

  std::string At(const std::string& name) const { return (dir / name).string(); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return At(name);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::vector<std::string> Names(const fs::path& in) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(in)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Names() const { return Names(dir); }
  static struct stat Lstat(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
  }

  fs::path dir;
  mode_t savedMask = 022;
};

// A listening socket in the directory; Received() gives what one connection sent.
class SocketReader {
 public:
  explicit SocketReader(const std::string& path) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    thread_ = std::thread([this] {
      const int peer = accept(listener_, nullptr, nullptr);
      char buffer[4096];
      for (ssize_t n; peer >= 0 && (n = read(peer, buffer, sizeof buffer)) > 0;) text_.append(buffer, n);
      if (peer >= 0) close(peer);
    });
  }
  ~SocketReader() {
    shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  std::string Received() {
    thread_.join();
    return text_;
  }

 private:
  int listener_ = -1;
  std::thread thread_;
  std::string text_;
};

// Reads a FIFO to its end on a thread of its own.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path)
      : thread_([this, path] {
          const int fd = open(path.c_str(), O_RDONLY);
          char buffer[4096];
          for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text_.append(buffer, n);
          close(fd);
        }) {}
  std::string Received() {
    thread_.join();
    return text_;
  }

 private:
  std::string text_;
  std::thread thread_;
};

TEST_F(ReplaceFileTest, FilesAreReplacedWholeAndKeepTheirMode) {
  const std::string fresh = At("new.csv");
  ReplaceFile(fresh, "one\n");
  EXPECT_EQ(Read(fresh), "one\n");
  EXPECT_EQ(Lstat(fresh).st_mode & 07777, 0644u) << "the umask applies to a new file";

  const std::string privy = Write("private.csv", "old\n");
  ASSERT_EQ(chmod(privy.c_str(), 0600), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(privy.c_str(), 4321, 4322), 0);
  }
  const ino_t before = Lstat(privy).st_ino;
  ReplaceFile(privy, "new\n");
  const struct stat after = Lstat(privy);
  EXPECT_EQ(Read(privy), "new\n");
  EXPECT_NE(after.st_ino, before) << "replaced, not written over";
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 4322u);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"new.csv", "private.csv"}));
}

// A symbolic link, relative or absolute, through another directory or a
// chain of links, leads to the file that is replaced; the links stay links.
TEST_F(ReplaceFileTest, SymbolicLinksAreFollowedToTheFile) {
  fs::create_directories(dir / "data");
  const std::string target = Write("data/states.csv", "old\n");
  fs::create_symlink("data/states.csv", dir / "relative");
  fs::create_symlink(target, dir / "absolute");
  fs::create_symlink("relative", dir / "chain");
  fs::create_symlink("../relative", dir / "data" / "up");
  int n = 0;
  for (const char* link : {"relative", "absolute", "chain", "data/up"}) {
    const std::string text = "content " + std::to_string(n++) + "\n";
    ReplaceFile(At(link), text);
    EXPECT_EQ(Read(target), text) << link;
    EXPECT_TRUE(S_ISLNK(Lstat(At(link)).st_mode)) << link;
  }
  EXPECT_EQ(Names(dir / "data"), (std::vector<std::string>{"states.csv", "up"}));
}

// A FIFO, a device node and a socket get the bytes and stay what they are.
TEST_F(ReplaceFileTest, PipesDevicesAndSocketsAreWrittenStraightThrough) {
  ReplaceOptions through;
  through.others = NotRegular::kWriteThrough;

  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
  FifoReader reader(At("fifo"));
  {
    FileReplacement file(At("fifo"), through);
    EXPECT_TRUE(file.WritesThrough());
    file.Write("to the fifo\n");
    file.Commit();
  }
  EXPECT_EQ(reader.Received(), "to the fifo\n");
  EXPECT_TRUE(S_ISFIFO(Lstat(At("fifo")).st_mode));

  {
    SocketReader listener(At("socket"));
    FileReplacement file(At("socket"), through);
    file.Write("to the socket\n");
    file.Commit();
    EXPECT_EQ(listener.Received(), "to the socket\n");
  }
  EXPECT_TRUE(S_ISSOCK(Lstat(At("socket")).st_mode));

  // A null device of this directory's own (only root may make one), never
  // the system's.
  if (mknod(At("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    fs::create_symlink("null", dir / "to-null");
    FileReplacement file(At("to-null"), through);
    file.Write("gone\n");
    file.Commit();
    EXPECT_TRUE(S_ISCHR(Lstat(At("null")).st_mode));
    EXPECT_EQ(Lstat(At("null")).st_rdev, makedev(1, 3));
  }
  std::vector<std::string> expected = {"fifo", "socket"};
  if (fs::exists(dir / "null")) expected = {"fifo", "null", "socket", "to-null"};
  EXPECT_EQ(Names(), expected);
}

TEST_F(ReplaceFileTest, WhatIsNoFileIsRefusedAndLeftAlone) {
  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
  fs::create_directories(dir / "directory");
  fs::create_symlink("missing", dir / "dangling");
  fs::create_symlink("directory", dir / "to-directory");
  const bool block = mknod(At("block").c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0;
  ReplaceOptions through;
  through.others = NotRegular::kWriteThrough;
  const struct {
    std::string path;
    NotRegular others;
    const char* reason;
  } cases[] = {
      {At("directory"), NotRegular::kWriteThrough, "is a directory"},
      {At("to-directory"), NotRegular::kWriteThrough, "is a directory"},
      {At("directory") + "/", NotRegular::kWriteThrough, "is a directory"},
      {At("dangling"), NotRegular::kWriteThrough, "is a symbolic link to nothing"},
      {At("fifo"), NotRegular::kRefuse,
       "is not a regular file; it is neither replaced nor written"},
      {At("block"), NotRegular::kWriteThrough,
       "is a block device; it is neither replaced nor written"},
  };
  for (const auto& c : cases) {
    if (!block && c.path == At("block")) continue;
    ReplaceOptions options;
    options.others = c.others;
    try {
      FileReplacement file(c.path, options);
      ADD_FAILURE() << c.path << " was opened";
    } catch (const NotAFileError& e) {
      EXPECT_EQ(e.what(), c.path + ": " + c.reason);
    }
  }
  EXPECT_THROW(FileReplacement(""), NotAFileError);
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_TRUE(S_ISFIFO(Lstat(At("fifo")).st_mode));
  EXPECT_TRUE(fs::is_empty(dir / "directory"));
}

// Whatever the ending, no temporary file stays; the unnamed one never shows
// in the directory at all.
TEST_F(ReplaceFileTest, NoTemporaryFileIsLeftBehind) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
    ReplaceOptions options;
    options.unnamedTemporary = unnamed;
    const std::string target = Write("out.csv", "old\n");
    {
      FileReplacement file(target, options);
      file.Write("half of it");
      EXPECT_EQ(file.HasTemporaryName(), !unnamed);
      EXPECT_EQ(Names().size(), unnamed ? 1u : 2u);
    }  // never committed
    EXPECT_EQ(Read(target), "old\n");
    {
      const testing_support::FileSizeLimit limit(4);
      FileReplacement file(target, options);
      try {
        file.Write("more than four bytes");
        file.Commit();
        ADD_FAILURE() << "wrote past the file size limit";
      } catch (const FileError& e) {
        EXPECT_EQ(e.what(), target + ": cannot write: " + std::strerror(EFBIG));
      }
    }
    EXPECT_EQ(Read(target), "old\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
  }
}

// A disk too small for the new content (a 64 KiB file system of the test's
// own, where the process may mount one): the reason is the system's, the
// old file stays and no temporary file is left.
TEST_F(ReplaceFileTest, AFullDiskIsNamedAndLeavesTheOldFile) {
  const fs::path small = dir / "small";
  fs::create_directories(small);
  if (mount("vaporin-test", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
    GTEST_SKIP() << "no file system of its own may be mounted here";
  }
  const std::string target = (small / "out.csv").string();
  std::ofstream(target) << "old\n";
  for (const bool unnamed : {true, false}) {
    ReplaceOptions options;
    options.unnamedTemporary = unnamed;
    try {
      FileReplacement file(target, options);
      file.Write(std::string(1 << 20, 'x'));
      file.Commit();
      ADD_FAILURE() << "a megabyte fit into 64 KiB";
    } catch (const FileError& e) {
      EXPECT_EQ(e.reason(), std::strerror(ENOSPC));
    }
    EXPECT_EQ(Read(target), "old\n");
    EXPECT_EQ(Names(small), std::vector<std::string>{"out.csv"});
  }
  umount2(small.c_str(), MNT_DETACH);
}

// The directory is opened once: renamed while the file is written, it takes
// the new file with it and nothing lands under the old name.
TEST_F(ReplaceFileTest, ADirectoryRenamedMidWayTakesTheFileAlong) {
  for (const bool unnamed : {true, false}) {
    fs::create_directories(dir / "before");
    Write("before/out.csv", "old\n");
    ReplaceOptions options;
    options.unnamedTemporary = unnamed;
    FileReplacement file(At("before/out.csv"), options);
    file.Write("new\n");
    fs::rename(dir / "before", dir / "after");
    file.Commit();
    EXPECT_EQ(Read(dir / "after" / "out.csv"), "new\n");
    EXPECT_EQ(Names(dir / "after"), std::vector<std::string>{"out.csv"});
    EXPECT_FALSE(fs::exists(dir / "before"));
    fs::remove_all(dir / "after");
  }
}

// Makes `fd` readable after `ms` milliseconds, on a thread of its own.
std::thread WakeLater(int fd, int ms) {
  return std::thread([fd, ms] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(fd, &one, sizeof one);
  });
}

// Waits for another process end when the wake descriptor fires: a FIFO
// nobody reads, and a pipe that is full.
TEST_F(ReplaceFileTest, WaitsEndOnTheWakeDescriptor) {
  const int wake = eventfd(0, EFD_CLOEXEC);
  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
  ReplaceOptions options;
  options.others = NotRegular::kWriteThrough;
  options.wakeFd = wake;
  std::thread waker = WakeLater(wake, 50);
  EXPECT_THROW(FileReplacement(At("fifo"), options), WaitEnded);
  waker.join();

  const int fresh = eventfd(0, EFD_CLOEXEC);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  waker = WakeLater(fresh, 50);
  FdWriter writer(pipe[1], fresh);
  EXPECT_THROW(writer.Write(std::string(1 << 20, 'x')), WaitEnded);
  waker.join();
  for (const int fd : {wake, fresh, pipe[0], pipe[1]}) close(fd);
}

}  // namespace
}  // namespace vaporin::files
