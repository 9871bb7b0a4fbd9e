// The two air-handling commands of vaporin-calc: `mix`, the state of two
// streams mixed, printed like a single state; and `process`, a chain file
// for one entering state or for every row of a CSV file. Their command lines
// are read by the program's parser (cli/command_line.h).
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "cli/calc_run.h"

namespace vaporin::cli {

// The options both commands share, as typed.
struct AirOptions {
  bool si = false;
  std::string units;    // --units: conventional, si or ip; empty: conventional (or --si)
  std::string decimal;  // --decimal: "," or "."; empty: "." (or the locale's)
  std::string format;
  std::string digits = "display";
  bool locale = false;
  std::optional<std::string> pressure;  // as typed: "84.5kPa"
  std::optional<std::string> altitude;  // as typed: "1600", "5250ft"
};

struct MixOptions {
  AirOptions air;
  std::vector<std::string> first, second;  // NAME=VALUE NAME=VALUE each
  std::optional<double> fraction, volumeFraction;
};

struct ProcessOptions {
  AirOptions air;
  std::string chainFile;
  std::vector<std::string> states;  // the entering air instead of the chain's
  std::optional<std::string> batch, output;
  std::string delimiter;
  std::string dateOrder;  // as typed: dmy, mdy or ymd
  unsigned threads = 0;
};

// Exit status as RunCalc: 0 done, 1 a step that cannot be done or failed
// rows, 2 usage error (the chain file included), 130 stopped.
int RunMix(const MixOptions& options, CalcStreams& streams, std::stop_token stop);
int RunProcess(const ProcessOptions& options, CalcStreams& streams, std::stop_token stop);

}  // namespace vaporin::cli
