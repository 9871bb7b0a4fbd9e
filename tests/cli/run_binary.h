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

// The path of the binary under test.
const char* CalcPath();

}  // namespace vaporin::cli::testing_support
