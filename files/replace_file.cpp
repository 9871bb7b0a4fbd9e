#include "files/replace_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vaporin::files {
namespace {

// Symbolic links followed before the path counts as a loop, as the kernel's
// own limit.
constexpr int kMaxLinks = 40;
// How often a FIFO without a reader is tried again while waiting for one.
constexpr int kReaderPollMs = 20;

std::string Reason(int error) { return std::strerror(error); }

// A fresh name for a temporary file beside `name`.
std::string TemporaryName(const std::string& name) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string temporary = "." + name + ".tmp-";
  for (int k = 0; k < 6; ++k) temporary += kLetters[random() % (sizeof kLetters - 1)];
  return temporary;
}

// Where an O_TMPFILE file can be given a name: linkat through /proc needs
// no privilege, AT_EMPTY_PATH would.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether `info` is the file of one of the process's own standard output
// streams (-o /dev/stdout with stdout sent to a file): the stream is written.
int StandardStreamOf(const struct stat& info) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (fstat(fd, &stream) == 0 && stream.st_dev == info.st_dev && stream.st_ino == info.st_ino) {
      return fd;
    }
  }
  return -1;
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path, const ReplaceOptions& options)
    : path_(path) {
  try {
    Open(options);
  } catch (...) {
    Release();
    throw;
  }
}

void FileReplacement::Open(const ReplaceOptions& options) {
  if (path_.empty()) throw NotAFileError("\"\"", "is no file name");
  // What the kernel finds at the path, every link followed (/dev/stdout's
  // magic link to a pipe included): a FIFO, device or socket is opened by
  // the path itself, a standard stream is written where it goes.
  struct stat followed {};
  if (stat(path_.c_str(), &followed) == 0 && !S_ISDIR(followed.st_mode)) {
    const bool regular = S_ISREG(followed.st_mode);
    const int stream = regular ? StandardStreamOf(followed) : -1;
    if (options.others == NotRegular::kWriteThrough && stream >= 0) {
      through_ = true;
      fd_ = fcntl(stream, F_DUPFD_CLOEXEC, 0);
      if (fd_ < 0) Fail("cannot open", errno);
      writer_ = FdWriter(fd_, options.wakeFd);
      return;
    }
    if (!regular) {
      existed_ = true;
      old_ = followed;
      CheckNotRegular(options);
      OpenThrough(followed.st_mode & S_IFMT, options);
      writer_ = FdWriter(fd_, options.wakeFd);
      return;
    }
  }
  // Follow the path to the file it names: each symbolic link's text is read
  // relative to the directory that holds the link.
  std::string current = path_;
  for (int links = 0;; ++links) {
    const std::size_t slash = current.rfind('/');
    const std::string head = slash == std::string::npos ? "." : current.substr(0, slash + 1);
    name_ = slash == std::string::npos ? current : current.substr(slash + 1);
    if (name_.empty() || name_ == "." || name_ == "..") {
      throw NotAFileError(path_, "is a directory");
    }
    const int dir = openat(dir_ >= 0 ? dir_ : AT_FDCWD, head.c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    if (dir_ >= 0) close(dir_);
    dir_ = dir;
    if (dir_ < 0) Fail("cannot open its directory", error);
    struct stat info {};
    if (fstatat(dir_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) Fail("cannot look at it", errno);
      if (links > 0) throw NotAFileError(path_, "is a symbolic link to nothing");
      break;
    }
    if (!S_ISLNK(info.st_mode)) {
      existed_ = true;
      old_ = info;
      break;
    }
    if (links == kMaxLinks) Fail("cannot follow it", ELOOP);
    std::string target(PATH_MAX, '\0');
    const ssize_t size = readlinkat(dir_, name_.c_str(), target.data(), target.size());
    if (size < 0) Fail("cannot follow it", errno);
    target.resize(static_cast<std::size_t>(size));
    current = std::move(target);
  }
  if (!existed_ || S_ISREG(old_.st_mode)) {
    OpenTemporary(options);
  } else {
    // Changed between the two looks.
    CheckNotRegular(options);
    Fail("cannot open", EAGAIN);
  }
  writer_ = FdWriter(fd_, options.wakeFd);
}

void FileReplacement::CheckNotRegular(const ReplaceOptions& options) const {
  if (S_ISDIR(old_.st_mode)) {
    throw NotAFileError(path_, "is a directory");
  } else if (S_ISBLK(old_.st_mode)) {
    throw NotAFileError(path_, "is a block device; it is neither replaced nor written");
  } else if (options.others == NotRegular::kRefuse) {
    throw NotAFileError(path_, "is not a regular file; it is neither replaced nor written");
  }
}

void FileReplacement::OpenTemporary(const ReplaceOptions& options) {
  // A new file gets the usual mode (the umask applies); a replaced one is
  // private until it has the old file's mode, which may be narrower.
  const mode_t mode = existed_ ? 0600 : 0666;
  if (options.unnamedTemporary && access("/proc/self/fd", X_OK) == 0) {
    fd_ = openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  }
  for (int tries = 0; fd_ < 0 && tries < 100; ++tries) {
    temporary_ = TemporaryName(name_);
    fd_ = openat(dir_, temporary_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW,
                 mode);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    Fail("cannot create a file beside it", errno);
  }
  if (!existed_) return;
  // Owner and group first: a change of owner clears the set-user-ID bits.
  bool owner = fchown(fd_, old_.st_uid, old_.st_gid) == 0;
  const bool group = owner || fchown(fd_, static_cast<uid_t>(-1), old_.st_gid) == 0;
  struct stat now {};
  if (!owner && fstat(fd_, &now) == 0) owner = now.st_uid == old_.st_uid;
  mode_t keep = old_.st_mode & 07777;
  if (!owner) keep &= ~S_ISUID;
  if (!group) keep &= ~S_ISGID;
  fchmod(fd_, keep);
}

void FileReplacement::OpenThrough(mode_t type, const ReplaceOptions& options) {
  through_ = true;
  if (type == S_IFSOCK) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) Fail("cannot connect", errno);
    const std::string& at = path_;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (at.size() >= sizeof address.sun_path) Fail("cannot connect", ENAMETOOLONG);
    std::memcpy(address.sun_path, at.c_str(), at.size() + 1);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      Fail("cannot connect", errno);
    }
    return;
  }
  // Non-blocking: a FIFO without a reader fails the open at once instead
  // of holding it, so the wait for one can watch the stop.
  for (;;) {
    fd_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ >= 0) break;
    if (errno != ENXIO || type != S_IFIFO) Fail("cannot open", errno);
    pollfd wake{options.wakeFd, POLLIN, 0};
    if (poll(&wake, 1, kReaderPollMs) > 0) throw WaitEnded();
  }
  struct stat info {};
  if (fstat(fd_, &info) != 0 || (info.st_mode & S_IFMT) != type) {
    Fail("cannot open", EAGAIN);  // replaced by something else meanwhile
  }
}

FileReplacement::~FileReplacement() { Release(); }

void FileReplacement::Release() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlinkat(dir_, temporary_.c_str(), 0);
  if (dir_ >= 0) close(dir_);
  fd_ = dir_ = -1;
  temporary_.clear();
}

void FileReplacement::Fail(const std::string& action, int error) {
  throw FileError(path_, action, Reason(error));
}

void FileReplacement::Write(std::string_view bytes) {
  if (const int error = writer_.Write(bytes)) Fail("cannot write", error);
}

void FileReplacement::Commit() {
  if (through_) {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) Fail("cannot write", errno);
    return;
  }
  if (fsync(fd_) != 0) Fail("cannot write", errno);
  Link();
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR) Fail("cannot write", errno);
  // The rename itself on disk; a file system without directory sync is no fault.
  fsync(dir_);
}

void FileReplacement::Link() {
  if (temporary_.empty()) {
    // Straight to the name where none stands; linkat never replaces.
    const std::string self = ProcPath(fd_);
    if (!existed_ &&
        linkat(AT_FDCWD, self.c_str(), dir_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return;
    }
    if (!existed_ && errno != EEXIST) Fail("cannot create", errno);
    // A name for the moment of the rename only.
    for (int tries = 0; tries < 100; ++tries) {
      const std::string temporary = TemporaryName(name_);
      if (linkat(AT_FDCWD, self.c_str(), dir_, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temporary_ = temporary;
        break;
      }
      if (errno != EEXIST) Fail("cannot create a file beside it", errno);
    }
    if (temporary_.empty()) Fail("cannot create a file beside it", EEXIST);
  }
  if (renameat(dir_, temporary_.c_str(), dir_, name_.c_str()) != 0) {
    Fail("cannot replace", errno);  // the destructor removes the temporary name
  }
  temporary_.clear();
}

void ReplaceFile(const std::string& path, std::string_view content) {
  FileReplacement file(path);
  file.Write(content);
  file.Commit();
}

}  // namespace vaporin::files
