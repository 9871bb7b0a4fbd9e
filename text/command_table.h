// The commands of vaporin-calc and vaporin-chart and their options, once:
// the parsers are built from these entries, and the manual pages and the bash
// completion are written from them, so that none of the three can name an
// option the others lack. The texts are English; the message catalogue gives
// their Japanese by the same text.
//
// A new option is one entry in its command's list here, then the one line in
// the parser that binds it to a variable (text/command_options.h); a new
// command is one more list and one more CommandEntry.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vaporin::text {

// What a value is, for the completion (and, for kChoice, the parser).
enum class ValueKind {
  kFlag,      // no value
  kHelp,      // the help flag
  kVersion,   // the version flag
  kText,      // free text: nothing to offer
  kFile,      // a path; `words` (e.g. "-" or "builtin") offered beside the files
  kChoice,    // one of `words`, refused otherwise
  kWords,     // `words` offered, other values read (and judged) by the command
  kList,      // a comma-separated list of `words`
  kState,     // NAME=VALUE, NAME one of `words`
  kPressure,  // a number followed by one of the units in `words`
  kThreads,   // a count of threads: the completion offers 1 to the machine's cores
};

struct OptionEntry {
  std::string_view names;  // as the parser takes them: "-o,--output"; a positional's name
  std::string_view value;  // the value's name in the help ("FILE"); empty for a flag
  std::string_view help;   // English, the catalogue's key
  ValueKind kind;
  std::string_view words;  // space-separated, see ValueKind
  bool positional() const { return !names.starts_with("-"); }
  // The longest name ("--output"), or a positional's name.
  std::string_view LongName() const;
  // Every name, in the order written: {"-o", "--output"}.
  std::vector<std::string_view> Names() const;
  std::vector<std::string_view> Words() const;
};

struct CommandEntry {
  std::string_view name;         // "" for the program itself
  std::string_view program;      // the program that runs it: vaporin-calc or vaporin-chart
  std::string_view summary;      // one line: the list of commands, the manual page's NAME
  std::string_view description;  // the help's first paragraph
  std::string_view footer;       // the help's end: notes and examples, one a line
  std::span<const OptionEntry> options;
  // The entry of the option `name` (any of its names, or a positional's
  // name); std::logic_error when the command has none, a fault of the program.
  const OptionEntry& Option(std::string_view name) const;
};

// vaporin-calc itself first, then its commands in the order of its help.
std::span<const CommandEntry> CalcCommands();
// The command `name` of vaporin-calc ("" for the program itself);
// std::logic_error when there is none.
const CommandEntry& CalcCommand(std::string_view name);

inline constexpr std::string_view kComfortCommand = "comfort";
inline constexpr std::string_view kMixCommand = "mix";
inline constexpr std::string_view kProcessCommand = "process";
inline constexpr std::string_view kModesCommand = "modes";
inline constexpr std::string_view kChartCommand = "chart";

}  // namespace vaporin::text
