#include "files/fd_writer.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"

namespace vaporin::files {

FdWriter::FdWriter(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {
  struct stat info {};
  mayWait_ = wakeFd_ >= 0 && (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode));
}

int FdWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t size = bytes.size();
    if (mayWait_) {
      pollfd fds[2] = {{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // Room is used even after the stop: the last messages still go out.
      if (!(fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) && fds[1].revents != 0) {
        throw WaitEnded();
      }
      // Room for PIPE_BUF bytes is what a writable pipe promises: a larger
      // write on a descriptor shared in blocking mode (stdout) could still
      // sit in the kernel.
      size = std::min<std::size_t>(size, PIPE_BUF);
    }
    const ssize_t written = write(fd_, bytes.data(), size);
    if (written < 0) {
      if (errno == EAGAIN && !mayWait_) {
        pollfd room{fd_, POLLOUT, 0};
        poll(&room, 1, -1);
      }
      if (errno == EINTR || errno == EAGAIN) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace vaporin::files
