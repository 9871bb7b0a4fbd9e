#include "cli/options.h"

#include <algorithm>
#include <map>
#include <regex>

#include <CLI/CLI.hpp>

#include "cli/exit_status.h"
#include "rows/extra_quantities.h"
#include "text/calc_help.h"
#include "text/message_catalog.h"
#include "text/version.h"

namespace vaporin::cli {
namespace {


// The parser's own English messages in the run's language; a message of a
// form not listed stays as the parser wrote it.
std::string ParserMessage(const std::string& english) {
  if (text::MessageLanguage() != text::Language::kJapanese) return english;
  static const struct {
    std::regex pattern;
    const char* japanese;
  } kForms[] = {
      {std::regex("The following arguments? (?:was|were) not expected: (.*)"),
       "想定外の引数です: $1"},
      {std::regex("(\\S+) requires (\\S+)"), "$1 には $2 が必要です"},
      {std::regex("(\\S+): Value (.*) not in range (\\S+) to (\\S+)"),
       "$1: 値 $2 は $3 から $4 の範囲にありません"},
      {std::regex("(\\S+): (.*) not in \\{(.*)\\}"), "$1: $2 は {$3} のいずれでもありません"},
      {std::regex("(\\S+): 1 required (\\S+) missing"), "$1: 値 $2 がありません"},
  };
  for (const auto& form : kForms) {
    if (std::regex_match(english, form.pattern)) {
      return std::regex_replace(english, form.pattern, form.japanese);
    }
  }
  return english;
}

}  // namespace

bool IsComfortCommand(std::string_view word) { return word == kComfortCommand; }

ParsedCommandLine ParseCommandLine(int argc, const char* const argv[]) {
  // `comfort` takes every option of a state or a batch, and its own.
  const bool comfort = argc > 1 && IsComfortCommand(argv[1]);
  if (comfort) --argc, ++argv;
  CLI::App app(std::string(text::Tr(comfort ? text::kComfortDescription : text::kCalcDescription)),
               comfort ? "vaporin-calc comfort" : "vaporin-calc");
  app.footer(std::string(text::Tr(text::kCalcHelpFooter)));
  app.option_defaults()->group(std::string(text::Tr("Options")));
  app.set_help_flag("-h,--help", std::string(text::Tr("Print this help message and exit")));
  app.set_version_flag("--version", std::string("vaporin-calc ") + text::kVersion,
                       std::string(text::Tr("Print the version and exit")));
  for (const char* label :
       {"Usage", "OPTIONS", "Options", "Positionals", "Needs", "Excludes"}) {
    app.get_formatter()->label(label, std::string(text::Tr(label)));
  }
  Options options;
  std::string format;
  std::string digits = "display";
  std::string delimiter;
  std::string columns;
  app.add_option("state", options.states, std::string(text::Tr("Two entered values, NAME=VALUE")))
      ->type_name("NAME=VALUE");
  app.add_flag("--si", options.si, std::string(text::Tr("Enthalpy H in kJ/kg, in and out")));
  app.add_option("--format", format,
                 std::string(text::Tr("Output format: text (default), csv, tsv, json; with --batch "
                                      "csv, tsv (default: the input's delimiter) or jsonl, one "
                                      "JSON object a row (json is the same)")))
      ->check(CLI::IsMember({"text", "csv", "tsv", "json", "jsonl"}))
      ->type_name("FORMAT");
  app.add_option("--digits", digits,
                 std::string(text::Tr("display: the window's decimals (default); full: the shortest "
                                      "text of each double that reads back exactly")))
      ->check(CLI::IsMember({"display", "full"}))
      ->type_name("DIGITS");
  app.add_flag("--locale", options.locale,
               std::string(text::Tr("Read and write numbers with the decimal separator of your "
                                    "locale instead of \".\"")));
  app.add_flag("--strict", options.strict,
               std::string(text::Tr("Exit status 3 when a state has no solution or is not real air")));
  auto* batch =
      app.add_option("--batch", options.batch, std::string(text::Tr("Solve every row of a CSV or weather file (- for stdin); files named after it are read in turn, with a file column")))
          ->type_name("FILE");
  app.add_option("-o,--output", options.output,
                 std::string(text::Tr("Batch output file, written whole or not at all (default: stdout)")))
      ->type_name("FILE")
      ->needs(batch);
  app.add_option("--delimiter", delimiter, std::string(text::Tr("Batch input delimiter: , ; or tab (default: detected)")))
      ->check(CLI::Validator(
          [](std::string& value) {
            return value == "," || value == ";" || value == "tab" || value == "\t"
                       ? std::string()
                       : text::Fill(text::Tr("\"{1}\" is none of , ; tab"), {value});
          },
          "", "delimiter"))
      ->type_name("CHAR")
      ->needs(batch);
  app.add_option("--columns", columns,
                 std::string(text::Tr("Batch input columns by header, where the header names more "
                                      "than two: DB=Temp_1,RH=Hum_1 (a unit may follow the name: "
                                      "DB[°F]=Temp_1)")))
      ->type_name("NAME=COLUMN,NAME=COLUMN")
      ->needs(batch);
  std::string dateOrder;
  app.add_option("--date-order", dateOrder,
                 std::string(text::Tr("Batch time column: dates with the year last are dmy or "
                                      "mdy (default: as the file's dates decide); ymd for year "
                                      "first only")))
      ->type_name("dmy|mdy|ymd")
      ->needs(batch);
  std::string formatIn;
  app.add_option("--format-in", formatIn,
                 std::string(text::Tr("Batch input format: csv, or epw for a weather file "
                                      "(default: a weather file is known by its first line)")))
      ->check(CLI::IsMember({"csv", "epw"}))
      ->type_name("FORMAT")
      ->needs(batch);
  std::string keep;
  app.add_option("--keep", keep,
                 std::string(text::Tr("Weather file fields carried to the output by name, after "
                                      "the time and the inputs: \"Wind Speed,Global Horizontal "
                                      "Radiation\"")))
      ->type_name("LIST")
      ->needs(batch);
  app.add_option("--threads", options.threads, std::string(text::Tr("Threads for batch rows (default: every core)")))
      ->check(CLI::Range(1u, 4096u))
      ->type_name("N");
  auto* pressure =
      app.add_option("--pressure", options.pressure,
                     std::string(text::Tr("Total pressure, 400 to 1,100 hPa, with a unit: kPa, "
                                          "hPa, Pa, mmHg, inHg, psi or atm; a bare number is kPa "
                                          "(default: 760 mmHg)")))
          ->type_name("P");
  app.add_option("--altitude", options.altitude,
                 std::string(text::Tr("Altitude above sea level in metres (or with ft), for the "
                                      "pressure of the standard atmosphere there")))
      ->type_name("Z")
      ->excludes(pressure);
  std::string extras;
  app.add_option("--extra", extras,
                 std::string(text::Tr("Extra outputs after the six: DP,PV,MU,RHO,XG or all")))
      ->type_name("LIST");
  ComfortOptions comfortOptions;
  if (comfort) {
    const std::string group(text::Tr("Comfort"));
    const auto add = [&](const char* name, auto& value, const char* help, const char* type) {
      return app.add_option(name, value, std::string(text::Tr(help)))
          ->type_name(type)
          ->group(group)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    add("--tr", comfortOptions.tr, "Mean radiant temperature [°C] (default: the dry bulb)", "T");
    add("--speed", comfortOptions.speed, "Air speed [m/s] (default 0.1)", "V");
    add("--met", comfortOptions.met, "Metabolic rate [met] (default 1.2)", "M");
    add("--clo", comfortOptions.clo, "Clothing insulation [clo] (default 0.5)", "C");
    add("--work", comfortOptions.work, "External work [met] (default 0)", "W");
    add("--limit", comfortOptions.limit, "|PMV| at most this is comfortable (default 0.5)", "L")
        ->check(CLI::Range(0.0, 3.0));
    add("--adaptive", comfortOptions.adaptive,
        "The adaptive model over a batch file's days: ashrae (ASHRAE 55) or en (EN 16798-1)",
        "MODEL")
        ->check(CLI::IsMember({"ashrae", "en"}))
        ->needs(batch);
    add("--class", comfortOptions.acceptability,
        "Adaptive limits: 80 or 90 (% acceptable, ashrae; default 80), I, II or III (en; "
        "default II)",
        "CLASS")
        ->check(CLI::IsMember({"80", "90", "I", "II", "III"}));
    add("--days", comfortOptions.days,
        "ASHRAE 55's prevailing mean outdoor temperature over this many days, 7 to 30 (default 7)",
        "N")
        ->check(CLI::Range(7, 30));
    add("--to", comfortOptions.operative,
        "Adaptive: the indoor operative temperature [°C] of every row (default: a column named "
        "to, else the row's dry bulb)",
        "T");
  }

  ParsedCommandLine parsed;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.out = app.help();
    return parsed;
  } catch (const CLI::CallForVersion& e) {
    parsed.out = std::string(e.what()) + "\n";
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.exitStatus = static_cast<int>(ExitStatus::kUsage);
    parsed.err = MessageLine(text::Fill(text::Tr("{1} (see --help)"), {ParserMessage(e.what())}));
    return parsed;
  }
  static const std::map<std::string, Format> formats = {{"text", Format::kText},
                                                        {"csv", Format::kCsv},
                                                        {"tsv", Format::kTsv},
                                                        {"json", Format::kJson},
                                                        {"jsonl", Format::kJsonLines}};
  if (!format.empty()) options.format = formats.at(format);
  options.digits = digits == "full" ? Digits::kFull : Digits::kDisplay;
  if (!delimiter.empty()) options.delimiter = delimiter == "tab" ? '\t' : delimiter[0];

  const auto usage = [&](const std::string& message) {
    parsed.exitStatus = static_cast<int>(ExitStatus::kUsage);
    parsed.err = MessageLine(text::Fill(text::Tr("{1} (see --help)"), {message}));
    return parsed;
  };
  if (!extras.empty()) {
    std::string problem;
    const std::optional<std::vector<int>> chosen = rows::ParseExtraList(extras, problem);
    if (!chosen) return usage(problem);
    options.extras = *chosen;
  }
  if (!dateOrder.empty()) {
    const std::optional<rows::DateOrder> order = rows::DateOrderNamed(dateOrder);
    if (!order) {
      return usage(rows::DateOrderRefusal(dateOrder));
    }
    options.dateOrder = *order;
  }
  if (formatIn == "csv") options.formatIn = rows::TableFormat::kCsv;
  if (formatIn == "epw") options.formatIn = rows::TableFormat::kWeather;
  for (std::size_t start = 0; !keep.empty() && start <= keep.size();) {
    const std::size_t comma = std::min(keep.find(',', start), keep.size());
    const std::string name = keep.substr(start, comma - start);
    if (name.find_first_not_of(' ') != std::string::npos) options.keep.push_back(name);
    start = comma + 1;
  }
  if (!columns.empty()) {
    try {
      options.columns = rows::ParseColumnChoices(columns);
    } catch (const rows::ColumnsError& e) {
      return usage(e.what());
    }
  }
  if (options.batch) {
    // --batch a.epw b.epw …: the words after the first file are files too.
    const bool files = std::none_of(options.states.begin(), options.states.end(),
                                    [](const std::string& w) { return w.find('=') != std::string::npos; });
    if (files) options.moreBatch = std::move(options.states), options.states.clear();
    if (!options.states.empty()) return usage(std::string(text::Tr("--batch takes no NAME=VALUE states")));
    if (options.format == Format::kText) return usage(std::string(text::Tr("--batch writes csv, tsv or jsonl")));
    // A batch streams: one object a row, never one array holding them all.
    if (options.format == Format::kJson) options.format = Format::kJsonLines;
  } else if (options.format == Format::kJsonLines) {
    return usage(std::string(text::Tr("--format jsonl is for --batch; one state writes json")));
  } else if (options.states.size() != 2) {
    return usage(
        std::string(text::Tr("give exactly two states NAME=VALUE, for example DB=25 RH=50")));
  }
  if (comfort) {
    const bool en = comfortOptions.adaptive == "en";
    const std::string& c = comfortOptions.acceptability;
    if (!c.empty() && comfortOptions.adaptive && en != (c == "I" || c == "II" || c == "III"))
      return usage(std::string(text::Tr("--class: 80 or 90 for ashrae, I, II or III for en")));
    options.comfort = comfortOptions;
  }
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace vaporin::cli
