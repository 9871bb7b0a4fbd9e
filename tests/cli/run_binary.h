// Runs the real vaporin-calc binary with arguments and standard input, and
// collects what it wrote and how it ended.
#pragma once

#include <string>
#include <vector>

namespace vaporin::cli::testing_support {

struct BinaryRun {
  std::string out;
  std::string err;
  int status = -1;  // exit status; 128 + signal when killed
};

// `env` entries ("NAME=value") are added to the environment, which has no
// LC_ALL, LC_MESSAGES or LANG of its own: messages are in English unless
// `env` names a locale.
BinaryRun RunCalc(const std::vector<std::string>& args, const std::string& input = "",
                  const std::vector<std::string>& env = {});

// Starts the binary with `in`, `out` and `err` as its fds 0 to 2 (-1: that
// one closed) and `limit` as its file size limit (0: none).
int StartCalc(const std::vector<std::string>& args, int in, int out, int err,
              unsigned long fileSizeLimit = 0);

// The exit status of a started binary (128 + signal when killed), waiting
// at most 10 s against hangs: -1 when it had to be killed.
int StatusWithin(int pid);

// The path of the binary under test.
const char* CalcPath();

}  // namespace vaporin::cli::testing_support
