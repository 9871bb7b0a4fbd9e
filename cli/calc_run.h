// vaporin-calc's run after its command line: one state or a whole file, to
// the exit status.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "cli/byte_stream.h"
#include "cli/options.h"

namespace vaporin::cli {

struct CalcStreams {
  ByteSink& out;
  ByteSink& err;
  int in;                    // --batch -
  bool progressBar = false;  // stderr is a terminal
  int stopFd = -1;           // readable once a stop is asked for
};

// Exit status: 0 done, 1 refused / fault / failed rows, 2 usage error, 3 a
// warning under --strict, 130 stopped through `stop`. Messages go to
// `streams.err`, one line each.
int RunCalc(const Options& options, CalcStreams& streams, std::stop_token stop);

// The user's decimal separator from the C library's locale (LC_NUMERIC of
// the environment), "." where it names none; nullopt when the locale the
// environment names is not installed. The process's locale is left as it was.
std::optional<std::string> LocaleDecimalSeparator();

}  // namespace vaporin::cli
