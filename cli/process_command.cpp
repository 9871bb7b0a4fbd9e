#include "cli/process_command.h"

#include <cstdio>
#include <memory>

#include <CLI/CLI.hpp>

#include "cli/air_command.h"
#include "cli/exit_status.h"
#include "cli/modes_command.h"
#include "cli/one_state.h"
#include "cli/output_file.h"
#include "cli/process_batch.h"
#include "cli/process_output.h"
#include "cli/table_batch.h"
#include "engine/enthalpy_units.h"
#include "process/chain_file.h"
#include "process/setting_ranges.h"
#include "rows/csv_reader.h"
#include "rows/pressure_entry.h"
#include "rows/time_column.h"
#include "text/message_catalog.h"

namespace vaporin::cli {
namespace {

constexpr int kDone = static_cast<int>(ExitStatus::kDone);
constexpr int kFailed = static_cast<int>(ExitStatus::kFailed);
constexpr int kUsage = static_cast<int>(ExitStatus::kUsage);
constexpr int kInterrupted = static_cast<int>(ExitStatus::kInterrupted);

constexpr const char* kMixFooter = R"(
The fraction is the first stream's share of the dry-air mass; with
--volume-fraction, its share of the volume flow (each at its own specific
volume). The mixed air has the mean X and H of the two, weighted by mass.

Example:
  vaporin-calc mix DB=35 RH=60 --with DB=26 RH=50 --fraction 0.3
)";

constexpr const char* kProcessFooter = R"(
CHAIN.json names the entering air, its flow and the steps (mix, sensible,
coil, steam, evaporative, recovery); the schema is in process/README.md.
NAME=VALUE states replace the chain's entering air. With --batch every row of
the CSV file (two columns of DB, RH, X, H, WB, V) is entering air; each row
stands for the logging interval of its time column (the median step; one hour
without a time column) in the summary on stderr.

Examples:
  vaporin-calc process chain.json
  vaporin-calc process chain.json DB=33 WB=27 --format json
  vaporin-calc process chain.json --batch hours.csv -o loads.csv
)";

struct Common {
  bool si = false;
  std::string format;
  std::string digits = "display";
  bool locale = false;
  std::optional<std::string> pressure;  // as typed: "84.5kPa"
  std::optional<std::string> altitude;  // as typed: "1600", "5250ft"
};

void AddCommon(CLI::App& app, Common& c, const char* formats) {
  app.add_flag("--si", c.si, "Enthalpy H in kJ/kg, in and out");
  app.add_option("--format", c.format, std::string("Output format: ") + formats)->type_name("FORMAT");
  app.add_option("--digits", c.digits, "display (default) or full")
      ->check(CLI::IsMember({"display", "full"}))
      ->type_name("DIGITS");
  app.add_flag("--locale", c.locale, "Numbers with the decimal separator of your locale");
  auto* pressure = app.add_option("--pressure", c.pressure,
                                  "Total pressure, 400 to 1,100 hPa, with a unit (kPa when none; "
                                  "default: 760 mmHg)")
                       ->type_name("P");
  app.add_option("--altitude", c.altitude,
                 "Altitude in metres (or with ft), for the standard atmosphere's pressure there")
      ->type_name("Z")
      ->excludes(pressure);
}

Format FormatNamed(const std::string& name) {
  if (name == "csv") return Format::kCsv;
  if (name == "tsv") return Format::kTsv;
  if (name == "json") return Format::kJson;
  return Format::kText;
}

// Parses `app`; a help text or usage error ends the run with its status.
std::optional<int> Parse(CLI::App& app, int argc, const char* const argv[], CalcStreams& streams) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    streams.out.Write(app.help());
    return kDone;
  } catch (const CLI::ParseError& e) {
    streams.err.Write(app.get_name() + ": " + e.what() + " (see " + app.get_name() + " --help)\n");
    return kUsage;
  }
  return std::nullopt;
}

int Usage(CalcStreams& streams, const std::string& command, const std::string& message) {
  streams.err.Write("vaporin-calc " + command + ": " + message + "\n");
  return kUsage;
}

// A state from two NAME=VALUE arguments, H converted for --si.
rows::EnteredPair ReadPair(const std::vector<std::string>& states, const std::string& separator,
                     bool si, const MoistAirState& s) {
  rows::EnteredPair pair = ReadStates(states, separator);
  if (si && pair.code / 10 == kH) pair.first = KcalFromKilojoules(s, pair.first);
  if (si && pair.code % 10 == kH) pair.second = KcalFromKilojoules(s, pair.second);
  return pair;
}

int RunMix(int argc, const char* const argv[], CalcStreams& streams, std::stop_token stop) {
  CLI::App app("The state of two streams of moist air mixed adiabatically.",
               "vaporin-calc mix");
  app.footer(kMixFooter);
  Common common;
  std::vector<std::string> first, second;
  std::optional<double> fraction, volumeFraction;
  app.add_option("state", first, "The first stream, NAME=VALUE NAME=VALUE")->expected(2)->required();
  app.add_option("--with", second, "The second stream, NAME=VALUE NAME=VALUE")
      ->expected(2)
      ->required();
  auto* f = app.add_option("--fraction", fraction, "The first stream's share of the dry-air mass");
  auto* v = app.add_option("--volume-fraction", volumeFraction,
                           "The first stream's share of the volume flow");
  f->excludes(v);
  AddCommon(app, common, "text (default), csv, tsv, json");
  if (const std::optional<int> status = Parse(app, argc, argv, streams)) return *status;
  if (!fraction && !volumeFraction) {
    return Usage(streams, "mix", "give --fraction or --volume-fraction (see --help)");
  }
  // Either share as the chain file takes it: 0 would leave none of the first stream.
  if (const double given = fraction ? *fraction : *volumeFraction;
      !process::Holds(process::kFractionRange, given)) {
    return Usage(streams, "mix",
                 process::OutsideText(process::kFractionRange,
                                      fraction ? "--fraction" : "--volume-fraction", given));
  }
  if (!common.format.empty() && common.format != "text" && common.format != "csv" &&
      common.format != "tsv" && common.format != "json") {
    return Usage(streams, "mix", "--format: \"" + common.format + "\" is none of text, csv, tsv, json");
  }
  const std::string separator = RunSeparator(common.locale, streams);
  process::StepContext c;
  const std::optional<MoistAirState> record =
      RunRecord(common.pressure, common.altitude, separator, "vaporin-calc mix", streams);
  if (!record) return kUsage;
  c.initialized = *record;
  c.control.stop = stop;
  rows::EnteredPair a, b;
  try {
    a = ReadPair(first, separator, common.si, c.initialized);
    b = ReadPair(second, separator, common.si, c.initialized);
  } catch (const StateUsageError& e) {
    return Usage(streams, "mix", e.what());
  }
  try {
    const process::AirPoint pa = process::SolvePoint(c.initialized, a.code, a.first, a.second,
                                                     c.control, text::Tr("the first stream"));
    const process::AirPoint pb = process::SolvePoint(c.initialized, b.code, b.first, b.second,
                                                     c.control, text::Tr("the second stream"));
    const double share = volumeFraction
                             ? process::MassFractionOfVolumeFraction(pa, pb, *volumeFraction)
                             : *fraction;
    const process::AirPoint mixed = process::Mix(c, pa, share, pb, 1 - share);
    streams.out.Write(StateOutput(RowOfPoint(mixed, common.si), FormatNamed(common.format),
                                  common.digits == "full" ? Digits::kFull : Digits::kDisplay,
                                  separator, common.si));
    return kDone;
  } catch (const process::ProcessError& e) {
    streams.err.Write(std::string("vaporin-calc mix: ") + e.what() + "\n");
    return kFailed;
  } catch (const SolveCancelled&) {
    streams.err.Write(MessageLine(text::Tr("interrupted")));
    return kInterrupted;
  }
}

int RunChainBatch(const std::string& name, const std::optional<std::string>& output,
                  ProcessBatchSettings settings, const process::PreparedChain& chain,
                  const MoistAirState& initialized, CalcStreams& streams, std::stop_token stop) {
  settings.sourceName = name == "-" ? "stdin" : name;
  BatchInput input;
  if (!OpenBatchInput(input, name, {&output}, "process", streams)) return kUsage;
  try {
    std::unique_ptr<OutputFile> file;
    if (output) file = std::make_unique<OutputFile>(*output, streams.stopFd);
    FileSource source(input.fd, settings.sourceName, streams.stopFd);
    ByteSink& sink = file ? static_cast<ByteSink&>(*file) : streams.out;
    const ProcessBatchCounts counts =
        RunProcessBatch(source, sink, settings, chain, initialized, stop);
    if (counts.rows.stopped) {
      streams.err.Write(MessageLine(text::Tr("interrupted")));
      return kInterrupted;
    }
    if (file) file->Commit();
    if (!counts.rows.timeNotice.empty())
      streams.err.Write("vaporin-calc process: " + counts.rows.timeNotice + "\n");
    streams.err.Write("vaporin-calc process: " + settings.sourceName + ": " +
                      ProcessBatchSummary(counts, chain) + "\n");
    if (counts.rows.failed > 0) {
      streams.err.Write("vaporin-calc process: " + FailedRowsText(counts.rows, settings.sourceName) +
                        "\n");
      return kFailed;
    }
    return kDone;
  } catch (const BatchUsageError& e) {
    return Usage(streams, "process", e.what());
  } catch (const StreamStopped&) {
    streams.err.Write(MessageLine(text::Tr("interrupted")));
    return kInterrupted;
  } catch (const rows::CsvFileError& e) {
    return Usage(streams, "process", settings.sourceName + ": " + e.what());
  } catch (const StreamError& e) {
    return Usage(streams, "process", e.what());
  }
}

int RunProcess(int argc, const char* const argv[], CalcStreams& streams, std::stop_token stop) {
  CLI::App app("A chain of air-handling steps: the states after each step and their loads.",
               "vaporin-calc process");
  app.footer(kProcessFooter);
  Common common;
  std::string chainFile;
  std::vector<std::string> states;
  std::optional<std::string> batch, output;
  std::string delimiter;
  unsigned threads = 0;
  app.add_option("chain", chainFile, "The chain file (JSON)")->required()->type_name("CHAIN.json");
  app.add_option("state", states, "The entering air instead of the chain's, NAME=VALUE NAME=VALUE")
      ->type_name("NAME=VALUE");
  auto* b = app.add_option("--batch", batch, "Every row of a CSV file as entering air (- for stdin)")
                ->type_name("FILE");
  app.add_option("-o,--output", output, "Batch output file, written whole or not at all")
      ->type_name("FILE")
      ->needs(b);
  app.add_option("--delimiter", delimiter, "Batch input delimiter: , ; or tab (default: detected)")
      ->check(CLI::Validator(
          [](std::string& value) {
            return value == "," || value == ";" || value == "tab" || value == "\t"
                       ? std::string()
                       : "\"" + value + "\" is none of , ; tab";
          },
          "", "delimiter"))
      ->type_name("CHAR")
      ->needs(b);
  std::string dateOrder;
  app.add_option("--date-order", dateOrder,
                 "Batch time column: dates with the year last are dmy or mdy (default: as the "
                 "file's dates decide); ymd for year first only")
      ->type_name("dmy|mdy|ymd")
      ->needs(b);
  app.add_option("--threads", threads, "Threads for batch rows (default: every core)")
      ->check(CLI::Range(1u, 4096u))
      ->type_name("N");
  AddCommon(app, common, "text (default), csv, tsv, json; with --batch csv, tsv, jsonl");
  if (const std::optional<int> status = Parse(app, argc, argv, streams)) return *status;
  const std::string& fmt = common.format;
  if (batch) {
    if (!fmt.empty() && fmt != "csv" && fmt != "tsv" && fmt != "jsonl") {
      return Usage(streams, "process", "--batch writes csv, tsv or jsonl");
    }
    if (!states.empty()) return Usage(streams, "process", "--batch takes no NAME=VALUE states");
  } else {
    if (!fmt.empty() && fmt != "text" && fmt != "csv" && fmt != "tsv" && fmt != "json") {
      return Usage(streams, "process", "--format: \"" + fmt + "\" is none of text, csv, tsv, json");
    }
    if (states.size() != 0 && states.size() != 2) {
      return Usage(streams, "process", "give two states NAME=VALUE, or none");
    }
  }
  const std::string separator = RunSeparator(common.locale, streams);
  process::StepContext c;
  const std::optional<MoistAirState> record =
      RunRecord(common.pressure, common.altitude, separator, "vaporin-calc process", streams);
  if (!record) return kUsage;
  c.initialized = *record;
  c.control.stop = stop;

  const std::optional<std::string> text = ReadSettingsText(chainFile, "process", streams);
  if (!text) return kUsage;
  process::Chain chain;
  try {
    chain = process::ReadChain(*text, c.initialized);
  } catch (const process::ChainFileError& e) {
    return Usage(streams, "process", chainFile + ": " + e.what());
  }
  if (!states.empty()) {
    try {
      const rows::EnteredPair pair = ReadPair(states, separator, common.si, c.initialized);
      chain.entering = process::OtherStream{pair.code, pair.first, pair.second};
    } catch (const StateUsageError& e) {
      return Usage(streams, "process", e.what());
    }
  }
  if (!batch && !chain.entering) {
    return Usage(streams, "process",
                 chainFile + ": no \"entering\" air; give it in the file or as NAME=VALUE states");
  }
  try {
    const process::PreparedChain prepared = process::Prepare(c, chain);
    if (batch) {
      ProcessBatchSettings settings;
      if (!delimiter.empty()) settings.delimiter = delimiter == "tab" ? '\t' : delimiter[0];
      if (fmt == "csv") settings.outputDelimiter = ',';
      if (fmt == "tsv") settings.outputDelimiter = '\t';
      settings.jsonLines = fmt == "jsonl";
      settings.si = common.si;
      settings.digits = common.digits == "full" ? Digits::kFull : Digits::kDisplay;
      settings.separator = separator;
      settings.threads = threads;
      if (!dateOrder.empty()) {
        const std::optional<rows::DateOrder> order = rows::DateOrderNamed(dateOrder);
        if (!order) {
          return Usage(streams, "process", rows::DateOrderRefusal(dateOrder));
        }
        settings.dateOrder = *order;
      }
      return RunChainBatch(*batch, output, settings, prepared, c.initialized, streams, stop);
    }
    const process::OtherStream& e = *chain.entering;
    const process::AirPoint entering =
        process::SolvePoint(c.initialized, e.pairCode, e.first, e.second, c.control,
                            text::Tr("the entering air"));
    const process::ChainOutcome outcome = process::RunChain(c, prepared, entering);
    ProcessFormat f;
    f.format = FormatNamed(fmt);
    f.digits = common.digits == "full" ? Digits::kFull : Digits::kDisplay;
    f.separator = separator;
    f.si = common.si;
    streams.out.Write(ChainOutput(outcome, f));
    return kDone;
  } catch (const process::ProcessError& e) {
    streams.err.Write(std::string("vaporin-calc process: ") + e.what() + "\n");
    return kFailed;
  } catch (const SolveCancelled&) {
    streams.err.Write(MessageLine(text::Tr("interrupted")));
    return kInterrupted;
  }
}

}  // namespace

bool IsProcessCommand(std::string_view word) {
  return word == "mix" || word == "process" || word == "modes";
}

int RunProcessCommand(int argc, const char* const argv[], CalcStreams& streams,
                      std::stop_token stop) {
  if (std::string_view(argv[0]) == "mix") return RunMix(argc, argv, streams, stop);
  if (std::string_view(argv[0]) == "modes") return RunModesCommand(argc, argv, streams, stop);
  return RunProcess(argc, argv, streams, stop);
}

}  // namespace vaporin::cli
