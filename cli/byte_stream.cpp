#include "cli/byte_stream.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "files/file_error.h"
#include "text/message_catalog.h"

namespace vaporin::cli {

std::size_t FileSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    if (wakeFd_ >= 0) {
      pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        throw StreamError(
            text::Fill(text::Tr("{1}: cannot read: {2}"), {name_, std::strerror(errno)}));
      }
      if (fds[1].revents != 0) throw StreamStopped();
    }
    const ssize_t got = read(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    throw StreamError(text::Fill(text::Tr("{1}: cannot read: {2}"), {name_, std::strerror(errno)}));
  }
}

void FileSink::Write(std::string_view bytes) {
  try {
    if (const int error = writer_.Write(bytes)) {
      throw StreamError(
          text::Fill(text::Tr("{1}: cannot write: {2}"), {name_, std::strerror(error)}));
    }
  } catch (const files::WaitEnded&) {
    throw StreamStopped();
  }
}

}  // namespace vaporin::cli
