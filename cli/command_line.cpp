/*
 * Turns argv into a ParsedCommandLine: one thing to run, or the text and status to end with.
 * ParseCommandLine sets up a CLI11 parser whose Add functions bind the command table's options to
 * fields of the option structs, so that the parse fills those structs in place. Words that need
 * converting or checking against each other land in CalcWords first, and FinishCalc turns them
 * into Options once the whole line is known. A command's options are bound only while the parse is
 * under way, through references to ParseCommandLine's locals, so those must stay alive and unmoved
 * until the parse is over.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <map>

#include <CLI/CLI.hpp>

#include "cli/exit_status.h"
#include "comfort/pmv.h"
#include "rows/extra_quantities.h"
#include "rows/time_column.h"
#include "text/ascii_text.h"
#include "text/command_options.h"
#include "text/command_table.h"
#include "text/message_catalog.h"
#include "text/number_format.h"
#include "text/number_reading.h"
#include "text/parser_messages.h"

namespace vaporin::cli {
namespace {

using text::AddOption;


// The delimiter of a batch's input: "," ";" or a tab.
CLI::Validator DelimiterCheck() {
  // CLI11 takes an empty result as a pass and any other text as the error to report.
  return CLI::Validator(
      [](std::string& value) {
        // Both the word tab and a real tab character pass. FinishCalc maps the word to '\t' and
        // otherwise takes the first character, so a value added here must fit one of those two
        // readings.
        return value == "," || value == ";" || value == "tab" || value == "\t"
                   ? std::string()
                   : text::Fill(text::Tr("\"{1}\" is none of , ; tab"), {value});
      },
      "", "delimiter");
}

// A |PMV| limit: the same range as a comfort zone's.
CLI::Validator PmvLimitCheck() {
  return CLI::Validator(
      [](std::string& value) {
        // Read with a decimal point, independent of --decimal and --locale. Text that gives no
        // number gets the same message as a number out of range.
        const std::optional<double> limit = text::ReadNumber(value, ".");
        return limit && comfort::IsPmvLimit(*limit)
                   ? std::string()
                   : text::Fill(text::Tr("the PMV limit must be above 0 and at most {1}"),
                                {text::FormatFixed(comfort::kMostPmvLimit, 2, ".")});
      },
      "", "PMV limit");
}

// A command of the program whose options are added when the parser meets
// its name: a run builds the parser of its own command only (building all of
// them cost more than the rest of a one-state run). `build` binds the
// options of the table's entry.
template <class Build>
CLI::App& AddCommand(CLI::App& app, std::string_view name, Build build) {
  // The callback below keeps references to this entry and to the subcommand, so both have to last
  // until the parse; `build` is copied into it.
  const text::CommandEntry& command = text::CalcCommand(name);
  CLI::App& sub =
      *app.add_subcommand(std::string(command.name), std::string(text::Tr(command.description)));
  // CLI11 calls this once the command's name is met and before its arguments are read, which is
  // just in time for the options to exist. The check against the table comes last, as it needs the
  // parser with its options already bound.
  sub.preparse_callback([&sub, &command, build](std::size_t) {
    text::SetUpCommand(sub, command);
    build(sub, command);
    text::CheckAgainstTable(sub, command);
  });
  return sub;
}

// Binds the options on units, number format and air pressure that mix, process and modes share.
// Each excludes makes giving both of a pair a usage error: --si with --units, --decimal with
// --locale, --altitude with --pressure. The first of a pair has to be added first, because the
// second needs its pointer.
void AddAirOptions(CLI::App& app, const text::CommandEntry& command, AirOptions& air) {
  auto* units = AddOption(app, command, "--units", air.units);
  AddOption(app, command, "--si", air.si)->excludes(units);
  AddOption(app, command, "--format", air.format);
  AddOption(app, command, "--digits", air.digits);
  auto* locale = AddOption(app, command, "--locale", air.locale);
  AddOption(app, command, "--decimal", air.decimal)->excludes(locale);
  auto* pressure = AddOption(app, command, "--pressure", air.pressure);
  AddOption(app, command, "--altitude", air.altitude)->excludes(pressure);
}

CLI::App& AddMix(CLI::App& app, MixOptions& mix) {
  return AddCommand(app, text::kMixCommand,
                    [&mix](CLI::App& sub, const text::CommandEntry& command) {
                      // Each of the two airs takes exactly two words, and leaving either air out
                      // is a usage error. The two kinds of fraction below shut each other out.
                      AddOption(sub, command, "state", mix.first)->expected(2)->required();
                      AddOption(sub, command, "--with", mix.second)->expected(2)->required();
                      auto* f = AddOption(sub, command, "--fraction", mix.fraction);
                      f->excludes(AddOption(sub, command, "--volume-fraction", mix.volumeFraction));
                      AddAirOptions(sub, command, mix.air);
                    });
}

CLI::App& AddProcess(CLI::App& app, ProcessOptions& process) {
  return AddCommand(
      app, text::kProcessCommand, [&process](CLI::App& sub, const text::CommandEntry& command) {
        AddOption(sub, command, "chain", process.chainFile)->required();
        // Positionals fill in order: the first free word is the chain file, and the words after it
        // are states.
        AddOption(sub, command, "state", process.states);
        auto* batch = AddOption(sub, command, "--batch", process.batch);
        // The options marked needs(batch) are refused without --batch instead of being dropped
        // silently. --threads and the air options stand without it.
        AddOption(sub, command, "--output", process.output)->needs(batch);
        AddOption(sub, command, "--delimiter", process.delimiter)
            ->check(DelimiterCheck())
            ->needs(batch);
        AddOption(sub, command, "--date-order", process.dateOrder)->needs(batch);
        AddOption(sub, command, "--threads", process.threads)->check(text::RangeCheck(1, 4096));
        AddAirOptions(sub, command, process.air);
      });
}

CLI::App& AddModes(CLI::App& app, ModesOptions& modes) {
  return AddCommand(
      app, text::kModesCommand, [&modes](CLI::App& sub, const text::CommandEntry& command) {
        AddOption(sub, command, "modes", modes.modesFile)->required();
        // As --batch is required here, the options below need no needs(batch) of their own, unlike
        // those of process.
        AddOption(sub, command, "--batch", modes.batch)->required();
        AddOption(sub, command, "--output", modes.output);
        AddOption(sub, command, "--summary", modes.summary);
        AddOption(sub, command, "--delimiter", modes.delimiter)->check(DelimiterCheck());
        AddOption(sub, command, "--date-order", modes.dateOrder);
        AddOption(sub, command, "--format-in", modes.formatIn);
        AddOption(sub, command, "--threads", modes.threads)->check(text::RangeCheck(1, 4096));
        AddAirOptions(sub, command, modes.air);
      });
}

// `chart` is drawn by vaporin-chart, which reads its options: they are taken
// here as they come, the help flag among them.
CLI::App& AddChart(CLI::App& app) {
  // Set up at once rather than through AddCommand, as there are no options to bind later.
  const text::CommandEntry& command = text::CalcCommand(text::kChartCommand);
  CLI::App& sub = *app.add_subcommand(std::string(command.name), std::string(text::Tr(command.description)));
  // Without a name this removes the help flag, so `chart --help` reaches vaporin-chart as an
  // ordinary word.
  sub.set_help_flag();
  // Parsing stops at the first word CLI11 does not know. With no option declared that is the first
  // one after `chart`, and remaining() then gives back the words from there on.
  sub.prefix_command();
  return sub;
}

// The words of the program's own options as typed, read into Options once
// the parse is done.
struct CalcWords {
  // An empty string counts as not given, and FinishCalc then leaves the default of Options alone.
  // `digits` is converted in every run, so it starts with a word of its own.
  std::string units;
  bool si = false;
  std::string format;
  std::string digits = "display";
  std::string delimiter;
  std::string columns;
  std::string extras;
  std::string dateOrder;
  std::string formatIn;
  std::string keep;
};

// The program's own options: on the program itself, and on `comfort`,
// which takes every one of them.
CLI::Option* AddCalcOptions(CLI::App& app, const text::CommandEntry& command, Options& options,
                            CalcWords& words) {
  // Options that need no conversion are bound straight to `options`; the rest go to `words` and
  // mean nothing until FinishCalc has read them.
  AddOption(app, command, "state", options.states);
  auto* units = AddOption(app, command, "--units", words.units);
  AddOption(app, command, "--si", words.si)->excludes(units);
  AddOption(app, command, "--format", words.format);
  AddOption(app, command, "--digits", words.digits);
  auto* locale = AddOption(app, command, "--locale", options.locale);
  AddOption(app, command, "--decimal", options.decimal)->excludes(locale);
  AddOption(app, command, "--strict", options.strict);
  auto* batch = AddOption(app, command, "--batch", options.batch);
  AddOption(app, command, "--output", options.output)->needs(batch);
  AddOption(app, command, "--delimiter", words.delimiter)->check(DelimiterCheck())->needs(batch);
  AddOption(app, command, "--columns", words.columns)->needs(batch);
  AddOption(app, command, "--date-order", words.dateOrder)->needs(batch);
  AddOption(app, command, "--format-in", words.formatIn)->needs(batch);
  AddOption(app, command, "--keep", words.keep)->needs(batch);
  AddOption(app, command, "--threads", options.threads)->check(text::RangeCheck(1, 4096));
  auto* pressure = AddOption(app, command, "--pressure", options.pressure);
  AddOption(app, command, "--altitude", options.altitude)->excludes(pressure);
  AddOption(app, command, "--extra", words.extras);
  // Handed back so that comfort can make its --adaptive depend on the same --batch.
  return batch;
}

// Binds the program's options to the `options` and `words` passed in, then comfort's own to
// `comfort`. The lambda runs during the parse, after this function has returned, so the caller's
// objects are what it fills.
CLI::App& AddComfort(CLI::App& app, Options& options, CalcWords& words, ComfortOptions& comfort) {
  return AddCommand(app, text::kComfortCommand,
                    [&](CLI::App& sub, const text::CommandEntry& command) {
                      CLI::Option* batch = AddCalcOptions(sub, command, options, words);
                      const std::string group(text::Tr("Comfort"));
                      // With TakeLast a repeated option is no error: `--met 1 --met 1.2` gives
                      // 1.2.
                      const auto add = [&](const char* name, auto& value) {
                        return AddOption(sub, command, name, value)
                            ->group(group)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
                      };
                      add("--tr", comfort.tr);
                      add("--speed", comfort.speed);
                      add("--met", comfort.met);
                      add("--clo", comfort.clo);
                      add("--work", comfort.work);
                      add("--limit", comfort.limit)->check(PmvLimitCheck());
                      add("--adaptive", comfort.adaptive)->needs(batch);
                      add("--class", comfort.acceptability);
                      add("--days", comfort.days)->check(text::RangeCheck(7, 30));
                      add("--to", comfort.operative);
                    });
}

// The program's own run (or comfort's) from its options and the words of
// the others, or a usage error.
ParsedCommandLine FinishCalc(Options options, const CalcWords& words,
                             const std::optional<ComfortOptions>& comfort) {
  ParsedCommandLine parsed;
  static const std::map<std::string, Format> formats = {{"text", Format::kText},
                                                        {"csv", Format::kCsv},
                                                        {"tsv", Format::kTsv},
                                                        {"json", Format::kJson},
                                                        {"jsonl", Format::kJsonLines}};
  // at() throws for a name that is not in the map, so a format added to the command table needs an
  // entry here too.
  if (!words.format.empty()) options.format = formats.at(words.format);
  options.digits = words.digits == "full" ? Digits::kFull : Digits::kDisplay;
  // The parser refuses --si together with --units, so at most one of these two lines takes effect.
  if (words.si) options.units = text::UnitSystem::kSI;
  if (!words.units.empty()) options.units = *text::UnitSystemNamed(words.units);
  if (!words.delimiter.empty()) options.delimiter = words.delimiter == "tab" ? '\t' : words.delimiter[0];

  // Fills in status and message and returns a copy of `parsed`. Its options are still unset at
  // that point, so a refused line leaves the caller nothing to run.
  const auto usage = [&](const std::string& message) {
    parsed.exitStatus = static_cast<int>(ExitStatus::kUsage);
    parsed.err = MessageLine(text::Fill(text::Tr("{1} (see --help)"), {message}));
    return parsed;
  };
  if (!words.extras.empty()) {
    std::string problem;
    const std::optional<std::vector<int>> chosen = rows::ParseExtraList(words.extras, problem);
    if (!chosen) return usage(problem);
    options.extras = *chosen;
  }
  // Checked here rather than by a validator, so that the refusal can be worded by the rows code
  // that knows the orders.
  if (!words.dateOrder.empty()) {
    const std::optional<rows::DateOrder> order = rows::DateOrderNamed(words.dateOrder);
    if (!order) return usage(rows::DateOrderRefusal(words.dateOrder));
    options.dateOrder = *order;
  }
  if (words.formatIn == "csv") options.formatIn = rows::TableFormat::kCsv;
  if (words.formatIn == "epw") options.formatIn = rows::TableFormat::kWeather;
  // Pieces that are empty or only spaces are skipped: `a,,b` keeps a and b. Trimming serves the
  // test alone; the name is stored as typed.
  for (std::string_view name : text::SplitOn(words.keep, ',')) {
    if (!text::TrimSpaces(name).empty()) options.keep.emplace_back(name);
  }
  if (!words.columns.empty()) {
    try {
      options.columns = rows::ParseColumnChoices(words.columns);
    } catch (const rows::ColumnsError& e) {
      return usage(e.what());
    }
  }
  if (options.batch) {
    // --batch a.epw b.epw …: the words after the first file are files too.
    const bool files = std::none_of(options.states.begin(), options.states.end(),
                                    [](const std::string& w) { return w.find('=') != std::string::npos; });
    // One word with an = makes all of them count as states, which the next line refuses: `--batch
    // a.epw b.epw DB=25` fails, while `--batch a.epw b.epw` leaves b.epw in moreBatch. The clear
    // matters, since a moved-from vector need not be empty and the next test relies on it.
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
    // The class has to fit the model, which is looked at only when both are given. With `en`,
    // class II passes (true on both sides) and 90 is refused (true against false); with `ashrae`
    // it is the other way round.
    const bool en = comfort->adaptive == "en";
    const std::string& c = comfort->acceptability;
    if (!c.empty() && comfort->adaptive && en != (c == "I" || c == "II" || c == "III"))
      return usage(std::string(text::Tr("--class: 80 or 90 for ashrae, I, II or III for en")));
    options.comfort = comfort;
  }
  // -o - is stdout, as no -o is; a file named "-" is ./-.
  if (options.output == "-") options.output.reset();
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace

// The outcomes are tried in a fixed order: help or version, a parse error, program options placed
// before a command, then the command that was parsed. With no command the line is the program's
// own run.
ParsedCommandLine ParseCommandLine(int argc, const char* const argv[]) {
  // The empty name stands for the program itself. Its options are bound right away, while those of
  // the commands wait for their name.
  const text::CommandEntry& calc = text::CalcCommand("");
  CLI::App app("", std::string(calc.program));
  text::SetUpCommand(app, calc);
  Options options;
  CalcWords words;
  AddCalcOptions(app, calc, options, words);
  text::CheckAgainstTable(app, calc);

  // `comfort` reads into options of its own: the program's, given before
  // it, are refused below rather than mixed in.
  Options comfortCalc;
  CalcWords comfortWords;
  ComfortOptions comfort;
  MixOptions mix;
  ProcessOptions process;
  ModesOptions modes;
  CLI::App& comfortCommand = AddComfort(app, comfortCalc, comfortWords, comfort);
  CLI::App& mixCommand = AddMix(app, mix);
  CLI::App& processCommand = AddProcess(app, process);
  CLI::App& modesCommand = AddModes(app, modes);
  CLI::App& chartCommand = AddChart(app);
  CLI::App* const commands[] = {&comfortCommand, &mixCommand, &processCommand, &modesCommand,
                                &chartCommand};
  for (CLI::App* command : commands) command->group(std::string(text::Tr("Commands")));

  ParsedCommandLine parsed;
  try {
    // In CLI11 the help and version requests are ParseErrors as well, so their handlers must stay
    // ahead of the general one, or both would end as usage errors.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CLI11 passes this on to the command that was typed, so `mix --help` prints the help of mix.
    parsed.out = app.help();
    return parsed;
  } catch (const CLI::CallForVersion& e) {
    parsed.out = std::string(e.what()) + "\n";
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.exitStatus = static_cast<int>(ExitStatus::kUsage);
    // Holds only the commands met before the error, so it is empty when the program's own options
    // were at fault.
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    // comfort's errors read as the program's own, whose options it takes.
    if (!chosen.empty() && chosen.front() != &comfortCommand) {
      // A command's own usage errors name it.
      const std::string name = app.get_name() + " " + chosen.front()->get_name();
      parsed.err = text::Fill(text::Tr("{1}: {2} (see {1} --help)"), {name, text::ParseErrorText(e)}) + "\n";
      return parsed;
    }
    parsed.err = MessageLine(text::Fill(text::Tr("{1} (see --help)"), {text::ParseErrorText(e)}));
    return parsed;
  }
  // The program's own options and states mean nothing to a command: given
  // before it, they would be dropped unseen.
  for (CLI::App* command : commands) {
    if (!command->parsed()) continue;
    for (const CLI::Option* option : app.get_options()) {
      if (option->count() == 0 || option == app.get_help_ptr()) continue;
      // A state has no option name to show, so its first word stands for it: `vaporin-calc DB=25
      // mix` is told that DB=25 goes after the command, as in `vaporin-calc mix DB=25`.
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
    // As in FinishCalc, - means stdout, which is what an unset output stands for.
    if (process.output == "-") process.output.reset();
    parsed.process = std::move(process);
    return parsed;
  }
  if (modesCommand.parsed()) {
    if (modes.output == "-") modes.output.reset();
    parsed.modes = std::move(modes);
    return parsed;
  }
  if (chartCommand.parsed()) {
    parsed.chart = chartCommand.remaining();
    return parsed;
  }
  // comfort passes its own structs, and the program's stay unused. The last argument is what tells
  // the two runs apart in FinishCalc.
  if (comfortCommand.parsed()) return FinishCalc(std::move(comfortCalc), comfortWords, comfort);
  return FinishCalc(std::move(options), words, std::nullopt);
}

}  // namespace vaporin::cli
