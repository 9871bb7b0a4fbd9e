/*
 * Describes the command lines of vaporin-calc and vaporin-chart as constant tables and looks
 * entries up in them by exact name. Entries that several commands take are written once, as a
 * constant or in a macro, and copied into the option array of each command; kCommands then ties
 * each array to its texts. A parser is built by picking the command with CalcCommand, then each
 * option with Option, and CheckAgainstTable compares the finished parser with the same array. The
 * tables view constants only, so references and views into them stay valid for the whole run. A
 * lookup that fails throws, because the names asked for come from the program.
 */
#include "text/command_table.h"

#include <stdexcept>
#include <string>

#include "text/ascii_text.h"
#include "text/calc_help.h"

namespace vaporin::text {
namespace {

using K = ValueKind;

// Split at spaces by Words(), so a list like this cannot hold a word that itself contains a space.
// For kState entries AddOption checks nothing against the list: a name outside it still reaches
// the code that reads the state.
constexpr std::string_view kQuantities = "DB RH X H WB V DP";
// The same list without DP, for the chart's --state. A quantity added to kQuantities does not
// appear there by itself.
constexpr std::string_view kChartQuantities = "DB RH X H WB V";
// Shared by every --pressure entry. Kind kPressure gets no ChoiceCheck, because the value is a
// number with a unit, as in "101.325kPa", and would never equal a bare word of this list.
constexpr std::string_view kPressureUnits = "kPa hPa Pa mmHg inHg psi atm";
// --altitude has the kind kPressure too: that kind means a number followed by a unit, and only
// this list tells the two options apart.
constexpr std::string_view kAltitudeUnits = "m ft";

// The kind kHelp sends this entry to set_help_flag in SetUpCommand, after the parser's own help
// flag has been removed. It is not for AddOption, which accepts only kFlag for a bool. A command
// whose array omits it has no help flag at all.
constexpr OptionEntry kHelpOption{"-h,--help", "", "Print this help message and exit", K::kHelp, ""};
// SetUpCommand prints the command's `program` and kVersion for it, so comfort answers with
// "vaporin-calc" and chart with "vaporin-chart". The arrays of mix, process and modes leave it
// out, and those commands therefore have no --version.
constexpr OptionEntry kVersionOption{"--version", "", "Print the version and exit", K::kVersion, ""};
// The adjacent literals join into one string, and that whole string is the key by which Tr finds
// the translation. Changing a single character here, as in any help text of these tables, needs
// the same change in the catalogue. The kind is kWords, so AddOption lets other values through and
// the command has to judge them.
constexpr OptionEntry kDateOrderOption{
    "--date-order", "dmy|mdy|ymd",
    "Batch time column: dates with the year last are dmy or mdy (default: as the file's dates "
    "decide); ymd for year first only",
    K::kWords, "dmy mdy ymd"};

// clang-format off
// The program's own options, which `comfort` takes too.
#define VAPORIN_CALC_OPTIONS \
    {"state", "NAME=VALUE", "Two entered values, NAME=VALUE", K::kState, kQuantities}, \
    {"--units", "SYSTEM", \
     "Unit system, in and out: conventional (default; H in kcal/kg), si (H in kJ/kg) or ip " \
     "(°F, lb/lb, Btu/lb, ft3/lb; typed values and cells without a unit too)", \
     K::kChoice, "conventional si ip"}, \
    {"--si", "", "The same as --units si", K::kFlag, ""}, \
    {"--format", "FORMAT", \
     "Output format: text (default), csv, tsv, json; with --batch csv, tsv (default: the input's " \
     "delimiter) or jsonl, one JSON object a row (json is the same)", \
     K::kChoice, "text csv tsv json jsonl"}, \
    {"--digits", "DIGITS", \
     "display: the window's decimals (default); full: the shortest text of each double that " \
     "reads back exactly", \
     K::kChoice, "display full"}, \
    {"--locale", "", \
     "Read and write numbers with the decimal separator of your locale instead of \".\"", \
     K::kFlag, ""}, \
    {"--decimal", "SEP", \
     "The decimal separator of the numbers, in and out: , or . (default: . ; a --batch file " \
     "delimited by ; whose numbers read only with , is read and written with ,)", \
     K::kChoice, ", ."}, \
    {"--strict", "", "Exit status 3 when a state has no solution or is not real air", K::kFlag, ""}, \
    {"--batch", "FILE", \
     "Solve every row of a CSV or weather file (- for stdin); files named after it are read in " \
     "turn, with a file column", \
     K::kFile, "-"}, \
    {"-o,--output", "FILE", "Batch output file, written whole or not at all (default: stdout)", \
     K::kFile, "-"}, \
    {"--delimiter", "CHAR", "Batch input delimiter: , ; or tab (default: detected)", K::kWords, \
     ", ; tab"}, \
    {"--columns", "NAME=COLUMN,NAME=COLUMN", \
     "Batch input columns by header, where the header names more than two: DB=Temp_1,RH=Hum_1 " \
     "(a unit may follow the name: DB[°F]=Temp_1)", \
     K::kText, ""}, \
    kDateOrderOption, \
    {"--format-in", "FORMAT", \
     "Batch input format: csv, or epw for a weather file (default: a weather file is known by " \
     "its first line)", \
     K::kChoice, "csv epw"}, \
    {"--keep", "LIST", \
     "Weather file fields carried to the output by name, after the time and the inputs: " \
     "\"Wind Speed,Global Horizontal Radiation\"", \
     K::kText, ""}, \
    {"--threads", "N", "Threads for batch rows (default: every core)", K::kThreads, ""}, \
    {"--pressure", "P", \
     "Total pressure, 400 to 1,100 hPa, with a unit: kPa, hPa, Pa, mmHg, inHg, psi or atm; a " \
     "bare number is kPa, psi with --units ip (default: 760 mmHg)", \
     K::kPressure, kPressureUnits}, \
    {"--altitude", "Z", \
     "Altitude above sea level in metres (or with ft; a bare number is feet with --units ip), " \
     "for the pressure of the standard atmosphere there", \
     K::kPressure, kAltitudeUnits}, \
    {"--extra", "LIST", "Extra outputs after the six: DP,PV,MU,RHO,XG or all", K::kList, \
     "DP PV MU RHO XG all"}

// The macro ends without a comma; the one after its name here separates it from whatever follows.
// An entry added to the macro lands in this array and in kComfortOptions, so both parsers must
// bind it or CheckAgainstTable throws for the one that does not.
constexpr OptionEntry kCalcOptions[] = {
    kHelpOption,
    kVersionOption,
    VAPORIN_CALC_OPTIONS,
};

// The defaults named in these help texts are wording only: an entry has no field for a default, so
// a changed default must be changed here and where the variable is set. The check on --class sees
// that option alone: "II" passes whatever --adaptive says, as the table cannot tie one option's
// words to another's value.
constexpr OptionEntry kComfortOptions[] = {
    kHelpOption,
    kVersionOption,
    VAPORIN_CALC_OPTIONS,
    {"--tr", "T", "Mean radiant temperature [°C] (default: the dry bulb)", K::kText, ""},
    {"--speed", "V", "Air speed [m/s] (default 0.1)", K::kText, ""},
    {"--met", "M", "Metabolic rate [met] (default 1.2)", K::kText, ""},
    {"--clo", "C", "Clothing insulation [clo] (default 0.5)", K::kText, ""},
    {"--work", "W", "External work [met] (default 0)", K::kText, ""},
    {"--limit", "L", "|PMV| at most this is comfortable (default 0.5)", K::kText, ""},
    {"--adaptive", "MODEL",
     "The adaptive model over a batch file's days: ashrae (ASHRAE 55) or en (EN 16798-1)",
     K::kChoice, "ashrae en"},
    {"--class", "CLASS",
     "Adaptive limits: 80 or 90 (% acceptable, ashrae; default 80), I, II or III (en; default II)",
     K::kChoice, "80 90 I II III"},
    {"--days", "N",
     "ASHRAE 55's prevailing mean outdoor temperature over this many days, 7 to 30 (default 7)",
     K::kText, ""},
    {"--to", "T",
     "Adaptive: the indoor operative temperature [°C] of every row (default: a column named to, "
     "else the row's dry bulb)",
     K::kText, ""},
};

#undef VAPORIN_CALC_OPTIONS

// The options every air-handling command shares, in the order of its help.
#define VAPORIN_AIR_OPTIONS(formatHelp, formats)                                                \
  {"--units", "SYSTEM",                                                                        \
   "Unit system, in and out: conventional (default), si or ip (states in IP, powers in Btu/h " \
   "and tons, flows in lb/h)",                                                                 \
   K::kChoice, "conventional si ip"},                                                          \
  {"--si", "", "The same as --units si", K::kFlag, ""},                                       \
  {"--format", "FORMAT", formatHelp, K::kWords, formats},                                     \
  {"--digits", "DIGITS", "display (default) or full", K::kChoice, "display full"},            \
  {"--locale", "", "Numbers with the decimal separator of your locale", K::kFlag, ""},        \
  {"--decimal", "SEP",                                                                         \
   "The decimal separator of the numbers, in and out: , or . (default: . ; a batch file "      \
   "delimited by ; whose numbers read only with , is read with ,)",                            \
   K::kChoice, ", ."},                                                                         \
  {"--pressure", "P",                                                                          \
   "Total pressure, 400 to 1,100 hPa, with a unit (kPa when none, psi with --units ip; "       \
   "default: 760 mmHg)",                                                                       \
   K::kPressure, kPressureUnits},                                                              \
  {"--altitude", "Z",                                                                          \
   "Altitude in metres (or with ft; feet when none with --units ip), for the standard "        \
   "atmosphere's pressure there",                                                              \
   K::kPressure, kAltitudeUnits}

// An entry has no field for how many values an option takes, so the two NAME=VALUE of each stream
// are up to the code that binds them. An entry added to VAPORIN_AIR_OPTIONS must be bound by three
// parsers: mix, process and modes.
constexpr OptionEntry kMixOptions[] = {
    kHelpOption,
    {"state", "NAME=VALUE", "The first stream, NAME=VALUE NAME=VALUE", K::kState, kQuantities},
    {"--with", "NAME=VALUE", "The second stream, NAME=VALUE NAME=VALUE", K::kState, kQuantities},
    {"--fraction", "SHARE", "The first stream's share of the dry-air mass", K::kText, ""},
    {"--volume-fraction", "SHARE", "The first stream's share of the volume flow", K::kText, ""},
    VAPORIN_AIR_OPTIONS("Output format: text (default), csv, tsv, json", "text csv tsv json"),
};

// Two positionals stand here, `chain` and `state`, known by having no leading dash. Which one
// takes the first bare argument follows from the order in which the parser adds them, not from
// their order in this array.
constexpr OptionEntry kProcessOptions[] = {
    kHelpOption,
    {"chain", "CHAIN.json", "The chain file (JSON)", K::kFile, ""},
    {"state", "NAME=VALUE", "The entering air instead of the chain's, NAME=VALUE NAME=VALUE",
     K::kState, kQuantities},
    {"--batch", "FILE", "Every row of a CSV file as entering air (- for stdin)", K::kFile, "-"},
    {"-o,--output", "FILE", "Batch output file, written whole or not at all (default: stdout)",
     K::kFile, "-"},
    {"--delimiter", "CHAR", "Batch input delimiter: , ; or tab (default: detected)", K::kWords,
     ", ; tab"},
    kDateOrderOption,
    {"--threads", "N", "Threads for batch rows (default: every core)", K::kThreads, ""},
    VAPORIN_AIR_OPTIONS("Output format: text (default), csv, tsv, json; with --batch csv, tsv, jsonl",
                        "text csv tsv json jsonl"),
};

// The macro's two arguments let --format differ by command: here it has neither text nor json,
// while mix has both but no jsonl. Its kind is kWords, so AddOption does not refuse a format
// outside the list, unlike the kChoice --format of kCalcOptions.
constexpr OptionEntry kModesOptions[] = {
    kHelpOption,
    {"modes", "MODES.json", "The modes file (JSON)", K::kFile, ""},
    {"--batch", "FILE", "The weather or logger file, one row an hour (- for stdin)", K::kFile, "-"},
    {"-o,--output", "FILE", "The hours' file, written whole or not at all (default: stdout)",
     K::kFile, "-"},
    {"--summary", "FILE", "The summary as .csv or .json instead of the table on stderr", K::kFile,
     ""},
    {"--delimiter", "CHAR", "Batch input delimiter: , ; or tab (default: detected)", K::kWords,
     ", ; tab"},
    kDateOrderOption,
    {"--format-in", "FORMAT",
     "Batch input format: csv, or epw for a weather file (default: a weather file is known by "
     "its first line)",
     K::kChoice, "csv epw"},
    {"--threads", "N", "Threads for batch rows (default: every core)", K::kThreads, ""},
    VAPORIN_AIR_OPTIONS("Output format: csv (default: the input's delimiter), tsv, jsonl",
                        "csv tsv jsonl"),
};

#undef VAPORIN_AIR_OPTIONS

// The chart writes its own entries instead of using the macros, so a change to a shared option
// there does not reach it. Kinds can differ as well: --delimiter is kChoice here and refused by
// the parser outside its three words, but kWords in the other commands. A state is the option
// "--state" here, so Option("state") throws for this command.
constexpr OptionEntry kChartOptions[] = {
    kHelpOption,
    kVersionOption,
    {"-o,--output", "FILE",
     "The chart file: .svg, .png or .pdf; - writes SVG to stdout in place of the statistics",
     K::kFile, "-"},
    {"--batch", "FILE", "A table of states (CSV as --batch of vaporin-calc; - for stdin)",
     K::kFile, "-"},
    {"--delimiter", "CHAR", "The delimiter of --batch: , ; or tab (default: detected)",
     K::kChoice, ", ; tab"},
    {"--decimal", "SEP",
     "The decimal separator of --batch's numbers: , or . (default: . unless a file delimited "
     "by ; has numbers that read only with ,)",
     K::kChoice, ", ."},
    {"--columns", "NAME=COLUMN,NAME=COLUMN",
     "The two input columns of --batch by header (as vaporin-calc --columns)", K::kText, ""},
    {"--pressure", "P",
     "Total pressure, 400 to 1,100 hPa, with a unit: kPa (default; psi with --units ip), hPa, "
     "Pa, mmHg, inHg, psi, "
     "atm; the chart, its data and states are drawn at it (default 101.325 kPa)",
     K::kPressure, kPressureUnits},
    {"--altitude", "Z",
     "Altitude in m (default; ft with --units ip) or ft: the pressure of the standard atmosphere "
     "there",
     K::kPressure, kAltitudeUnits},
    {"--range", "DB_MIN:DB_MAX,X_MIN:X_MAX",
     "The range on show, in degC and kg/kg' (default: room air, widened for the data and states)",
     K::kText, ""},
    {"--title", "TEXT", "The chart's title in place of its name", K::kText, ""},
    {"--style", "STYLE",
     "screen: the window's colours (default); report: grey lines for print, the enthalpy scale "
     "beyond the saturation curve",
     K::kChoice, "screen report"},
    {"--process", "CHAIN.json",
     "A chain of air-handling steps (JSON, as vaporin-calc process) drawn from its entering air, "
     "or from the last --state",
     K::kFile, ""},
    {"--modes", "MODES.json",
     "A modes file (JSON, as vaporin-calc modes): the rows of --batch coloured by the mode of "
     "each hour, and the modes' summary on stdout after the statistics",
     K::kFile, ""},
    {"--readout", "", "The current state's box of values, as on screen (default: its mark with DB and RH)",
     K::kFlag, ""},
    {"--zones", "FILE", "A zone file (JSON), or builtin for the built-in zones", K::kFile,
     "builtin"},
    {"--state", "NAME=VALUE", "A state to mark, as two of DB RH X H WB V in the chart's units (repeatable)", K::kState,
     kChartQuantities},
    {"--size", "WIDTHxHEIGHT",
     "The file's size in pixels (the PNG's pixels, the PDF's page and the SVG's canvas at --dpi)",
     K::kText, ""},
    {"--dpi", "N",
     "Resolution: the file's physical size and the scale of its text (96: as on screen; a file "
     "too small for the chart at its dpi has smaller text)",
     K::kText, ""},
    {"--si", "", "H in kJ/kg, in the data and on the chart", K::kFlag, ""},
    {"--units", "SYSTEM",
     "The chart's units: conventional (default), si (as --si) or ip: DB, WB and DP in degF, W in "
     "gr/lb, H in Btu/lb, V in ft3/lb",
     K::kChoice, "conventional si ip"},
    {"--format", "FORMAT", "The zone statistics on stdout: csv, json or none", K::kChoice,
     "csv json none"},
    {"--month", "M", "Only the rows of this month (1-12; needs a time column)", K::kWords,
     "1 2 3 4 5 6 7 8 9 10 11 12"},
    {"--hours", "FROM-TO", "Only the rows of these hours (0-23; across midnight)", K::kText, ""},
    kDateOrderOption,
};
// clang-format on

constexpr CommandEntry kCommands[] = {
    {"", "vaporin-calc", "moist air from any two of DB, RH, X, H, WB, V", kCalcDescription,
     kCalcHelpFooter, kCalcOptions},
    {kComfortCommand, "vaporin-calc", "thermal comfort of moist air: PMV, PPD and the adaptive models",
     kComfortDescription, kComfortHelpFooter, kComfortOptions},
    {kMixCommand, "vaporin-calc", "two streams of moist air mixed", kMixDescription,
     kMixHelpFooter, kMixOptions},
    {kProcessCommand, "vaporin-calc", "a chain of air-handling steps and their loads",
     kProcessDescription, kProcessHelpFooter, kProcessOptions},
    {kModesCommand, "vaporin-calc", "an air handler's modes over the hours of a weather file",
     kModesDescription, kModesHelpFooter, kModesOptions},
    {kChartCommand, "vaporin-chart", "the psychrometric chart drawn to SVG, PNG or PDF",
     kChartDescription, kChartHelpFooter, kChartOptions},
};

}  // namespace

// Takes the last name written and measures nothing, so the long form must come last, with no space
// after the comma.
std::string_view OptionEntry::LongName() const {
  // For "-o,--output" the last comma is at 2, and the text from 3 on is "--output". Without a
  // comma, as in "--si" or "state", the whole of `names` is the answer.
  const std::size_t comma = names.rfind(',');
  return comma == std::string_view::npos ? names : names.substr(comma + 1);
}

// The pieces are views into `names`, not copies, and keep their dashes; Option() compares against
// them in that form.
std::vector<std::string_view> OptionEntry::Names() const { return SplitOn(names, ','); }

// Keeps the order written, so ", ; tab" gives ",", ";" and "tab". AddOption copies these into the
// choices of a kChoice entry.
std::vector<std::string_view> OptionEntry::Words() const {
  std::vector<std::string_view> out;
  for (std::string_view word : SplitOn(words, ' ')) {
    // Without this test, two spaces in a row could put an empty word among the choices.
    if (!word.empty()) out.push_back(word);
  }
  return out;
}

// Returns a reference into the command's own array, so for entries of kCommands it may be kept.
const OptionEntry& CommandEntry::Option(std::string_view name) const {
  for (const OptionEntry& option : options) {
    for (std::string_view n : option.Names()) {
      // The comparison is exact, dashes and case included: "-o" and "--output" both find the
      // output entry, "output" finds none. The first match wins, so a name repeated in one array
      // would hide the later entry.
      if (n == name) return option;
    }
  }
  // `this->name` is the command's name; the plain `name` is the parameter, which hides the member.
  throw std::logic_error("the command table has no option " + std::string(name) + " for \"" +
                         std::string(this->name) + "\"");
}

// The array converts to a span with its length, so a new command needs no count changed. The last
// entry, chart, has vaporin-chart as its `program`; a caller that wants one program's commands has
// to look at that field.
std::span<const CommandEntry> CalcCommands() { return kCommands; }

// Also finds chart, although another program runs it, because the search goes by `name` alone and
// ignores `program`.
const CommandEntry& CalcCommand(std::string_view name) {
  for (const CommandEntry& command : kCommands) {
    if (command.name == name) return command;
  }
  // Meant for a name fixed in the program, such as kMixCommand. A word typed by the user would end
  // here as std::logic_error, not as a message about usage.
  throw std::logic_error("the command table has no command \"" + std::string(name) + "\"");
}

}  // namespace vaporin::text
