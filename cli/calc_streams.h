// Where a run of vaporin-calc writes and reads: the streams and the stop
// every command shares.
#pragma once

#include "cli/byte_stream.h"

namespace vaporin::cli {

struct CalcStreams {
  ByteSink& out;
  ByteSink& err;
  int in;                    // --batch -
  bool progressBar = false;  // stderr is a terminal
  int stopFd = -1;           // readable once a stop is asked for
};

}  // namespace vaporin::cli
