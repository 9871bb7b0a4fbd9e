// Writes that give way to a stop: a pipe whose reader has stopped reading,
// a terminal on hold or a socket would keep a plain write() in the kernel
// for as long as they like.
#pragma once

#include <string_view>

namespace vaporin::files {

class FdWriter {
 public:
  // `fd` is not owned. `wakeFd` (-1: none) ends every wait once readable;
  // a descriptor with room is written all the same.
  explicit FdWriter(int fd, int wakeFd = -1);

  // Writes all of `bytes`: 0, or the errno of the write that failed. Throws
  // WaitEnded when the wake descriptor ended a wait.
  int Write(std::string_view bytes);

 private:
  int fd_;
  int wakeFd_;
  bool mayWait_;  // not a regular file: poll before each write
};

}  // namespace vaporin::files
