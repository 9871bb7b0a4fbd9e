// The command line of vaporin-calc: the program's own options for one state
// or a file, or one of its commands with theirs. Every command and option
// comes from the command table (text/command_table.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/modes_command.h"
#include "cli/process_command.h"

namespace vaporin::cli {

// What parsing the command line ended with: one thing to run, or the text
// to print (help on stdout with status 0, a one-line usage error on stderr
// with status 2).
struct ParsedCommandLine {
  std::optional<Options> options;
  std::optional<MixOptions> mix;
  std::optional<ProcessOptions> process;
  std::optional<ModesOptions> modes;
  std::optional<std::vector<std::string>> chart;  // the arguments for vaporin-chart
  int exitStatus = 0;
  std::string out;
  std::string err;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const argv[]);

}  // namespace vaporin::cli
