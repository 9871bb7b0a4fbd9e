#include "cli/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/byte_stream.h"

namespace vaporin::cli {

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  const std::size_t slash = target_.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string pattern = dir + "." + name + ".tmp-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0)
    throw StreamError(target_ + ": cannot create a file beside it: " + std::strerror(errno));
  temporary_ = std::move(pattern);
  // mkstemp makes the file private; a written file gets the usual mode.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    close(fd);
    unlink(temporary_.c_str());
    throw StreamError(target_ + ": cannot write: " + std::strerror(errno));
  }
}

OutputFile::~OutputFile() {
  if (file_ != nullptr) {
    std::fclose(file_);
    unlink(temporary_.c_str());
  }
}

void OutputFile::Commit() {
  std::FILE* file = file_;
  file_ = nullptr;
  const bool written = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const int error = errno;
  if (std::fclose(file) != 0 || !written) {
    unlink(temporary_.c_str());
    throw StreamError(target_ + ": cannot write: " + std::strerror(written ? errno : error));
  }
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int renameError = errno;
    unlink(temporary_.c_str());
    throw StreamError(target_ + ": cannot replace: " + std::strerror(renameError));
  }
}

}  // namespace vaporin::cli
