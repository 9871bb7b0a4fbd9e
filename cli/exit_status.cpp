#include "cli/exit_status.h"

namespace vaporin::cli {

std::string MessageLine(std::string_view message) {
  std::string line = "vaporin-calc: ";
  line += message;
  line += '\n';
  return line;
}

int Exit(ByteSink& err, ExitStatus status, std::string_view message) {
  err.Write(MessageLine(message));
  return static_cast<int>(status);
}

}  // namespace vaporin::cli
