// How vaporin-calc ends: every exit status in one place, and the one way a
// message that goes with one is written.
#pragma once

#include <string>
#include <string_view>

#include "cli/byte_stream.h"

namespace vaporin::cli {

enum class ExitStatus : int {
  kDone = 0,
  kFailed = 1,        // a refused pair, an arithmetic fault, failed rows
  kUsage = 2,         // the command line, the file's header, a file that cannot be used
  kWarned = 3,        // no solution or not real air, under --strict
  kInterrupted = 130, // a stop; the signal's own status where a signal asked for it
};

// The statuses as the ints a command's run returns.
inline constexpr int kExitDone = static_cast<int>(ExitStatus::kDone);
inline constexpr int kExitFailed = static_cast<int>(ExitStatus::kFailed);
inline constexpr int kExitUsage = static_cast<int>(ExitStatus::kUsage);
inline constexpr int kExitInterrupted = static_cast<int>(ExitStatus::kInterrupted);

// "vaporin-calc: <message>\n", the form of every message the program writes.
std::string MessageLine(std::string_view message);

// Writes MessageLine(message) to `err` and returns `status`, so that
// `return Exit(err, ExitStatus::kUsage, "...");` ends a run.
int Exit(ByteSink& err, ExitStatus status, std::string_view message);

}  // namespace vaporin::cli
