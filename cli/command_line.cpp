#include "cli/command_line.h"

#include <map>
#include <regex>

#include <CLI/CLI.hpp>

#include "cli/exit_status.h"
#include "rows/extra_quantities.h"
#include "rows/time_column.h"
#include "text/command_options.h"
#include "text/command_table.h"
#include "text/message_catalog.h"

namespace vaporin::cli {
namespace {

using text::AddOption;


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

// The delimiter of a batch's input: "," ";" or a tab.
CLI::Validator DelimiterCheck() {
  return CLI::Validator(
      [](std::string& value) {
        return value == "," || value == ";" || value == "tab" || value == "\t"
                   ? std::string()
                   : text::Fill(text::Tr("\"{1}\" is none of , ; tab"), {value});
      },
      "", "delimiter");
}

void AddAirOptions(CLI::App& app, const text::CommandEntry& command, AirOptions& air) {
  AddOption(app, command, "--si", air.si);
  AddOption(app, command, "--format", air.format);
  AddOption(app, command, "--digits", air.digits);
  AddOption(app, command, "--locale", air.locale);
  auto* pressure = AddOption(app, command, "--pressure", air.pressure);
  AddOption(app, command, "--altitude", air.altitude)->excludes(pressure);
}

CLI::App& AddMix(CLI::App& app, MixOptions& mix) {
  const text::CommandEntry& command = text::CalcCommand(text::kMixCommand);
  CLI::App& sub = *app.add_subcommand(std::string(command.name));
  text::SetUpCommand(sub, command);
  AddOption(sub, command, "state", mix.first)->expected(2)->required();
  AddOption(sub, command, "--with", mix.second)->expected(2)->required();
  auto* f = AddOption(sub, command, "--fraction", mix.fraction);
  f->excludes(AddOption(sub, command, "--volume-fraction", mix.volumeFraction));
  AddAirOptions(sub, command, mix.air);
  text::CheckAgainstTable(sub, command);
  return sub;
}

CLI::App& AddProcess(CLI::App& app, ProcessOptions& process) {
  const text::CommandEntry& command = text::CalcCommand(text::kProcessCommand);
  CLI::App& sub = *app.add_subcommand(std::string(command.name));
  text::SetUpCommand(sub, command);
  AddOption(sub, command, "chain", process.chainFile)->required();
  AddOption(sub, command, "state", process.states);
  auto* batch = AddOption(sub, command, "--batch", process.batch);
  AddOption(sub, command, "--output", process.output)->needs(batch);
  AddOption(sub, command, "--delimiter", process.delimiter)->check(DelimiterCheck())->needs(batch);
  AddOption(sub, command, "--date-order", process.dateOrder)->needs(batch);
  AddOption(sub, command, "--threads", process.threads)->check(CLI::Range(1u, 4096u));
  AddAirOptions(sub, command, process.air);
  text::CheckAgainstTable(sub, command);
  return sub;
}

// `chart` is drawn by vaporin-chart, which reads its options: they are taken
// here as they come, the help flag among them.
CLI::App& AddChart(CLI::App& app) {
  const text::CommandEntry& command = text::CalcCommand(text::kChartCommand);
  CLI::App& sub = *app.add_subcommand(std::string(command.name), std::string(text::Tr(command.description)));
  sub.set_help_flag();
  sub.prefix_command();
  return sub;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const argv[]) {
  const text::CommandEntry& calc = text::CalcCommand("");
  CLI::App app("", std::string(calc.program));
  text::SetUpCommand(app, calc);
  Options options;
  std::string format;
  std::string digits = "display";
  std::string delimiter;
  std::string columns;
  std::string extras;
  AddOption(app, calc, "state", options.states);
  AddOption(app, calc, "--si", options.si);
  AddOption(app, calc, "--format", format);
  AddOption(app, calc, "--digits", digits);
  AddOption(app, calc, "--locale", options.locale);
  AddOption(app, calc, "--strict", options.strict);
  auto* batch = AddOption(app, calc, "--batch", options.batch);
  AddOption(app, calc, "--output", options.output)->needs(batch);
  AddOption(app, calc, "--delimiter", delimiter)->check(DelimiterCheck())->needs(batch);
  AddOption(app, calc, "--columns", columns)->needs(batch);
  std::string dateOrder;
  AddOption(app, calc, "--date-order", dateOrder)->needs(batch);
  AddOption(app, calc, "--threads", options.threads)->check(CLI::Range(1u, 4096u));
  auto* pressure = AddOption(app, calc, "--pressure", options.pressure);
  AddOption(app, calc, "--altitude", options.altitude)->excludes(pressure);
  AddOption(app, calc, "--extra", extras);
  text::CheckAgainstTable(app, calc);

  MixOptions mix;
  ProcessOptions process;
  CLI::App& mixCommand = AddMix(app, mix);
  CLI::App& processCommand = AddProcess(app, process);
  CLI::App& chartCommand = AddChart(app);
  CLI::App* const commands[] = {&mixCommand, &processCommand, &chartCommand};
  for (CLI::App* command : commands) command->group(std::string(text::Tr("Commands")));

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
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (!chosen.empty()) {
      // A command's own usage errors name it.
      const std::string name = app.get_name() + " " + chosen.front()->get_name();
      parsed.err = name + ": " + e.what() + " (see " + name + " --help)\n";
      return parsed;
    }
    parsed.err = MessageLine(text::Fill(text::Tr("{1} (see --help)"), {ParserMessage(e.what())}));
    return parsed;
  }
  // The program's own options and states mean nothing to a command: given
  // before it, they would be dropped unseen.
  for (CLI::App* command : commands) {
    if (!command->parsed()) continue;
    for (const CLI::Option* option : app.get_options()) {
      if (option->count() == 0 || option == app.get_help_ptr()) continue;
      const std::string word = option->get_positional() ? option->results().front() : option->get_name();
      parsed.exitStatus = static_cast<int>(ExitStatus::kUsage);
      parsed.err = MessageLine(text::Fill(
          text::Tr("{1} goes after the command: vaporin-calc {2} {1} (see vaporin-calc {2} --help)"),
          {word, command->get_name()}));
      return parsed;
    }
  }
  if (mixCommand.parsed()) {
    parsed.mix = std::move(mix);
    return parsed;
  }
  if (processCommand.parsed()) {
    if (process.output == "-") process.output.reset();
    parsed.process = std::move(process);
    return parsed;
  }
  if (chartCommand.parsed()) {
    parsed.chart = chartCommand.remaining();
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
    if (!order) return usage(rows::DateOrderRefusal(dateOrder));
    options.dateOrder = *order;
  }
  if (!columns.empty()) {
    try {
      options.columns = rows::ParseColumnChoices(columns);
    } catch (const rows::ColumnsError& e) {
      return usage(e.what());
    }
  }
  if (options.batch) {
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
  // -o - is stdout, as no -o is; a file named "-" is ./-.
  if (options.output == "-") options.output.reset();
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace vaporin::cli
