#include "cli/process_command.h"

#include <cstdio>
#include <memory>


#include "cli/air_command.h"
#include "cli/exit_status.h"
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
#include "rows/system_units.h"
#include "rows/time_column.h"
#include "text/message_catalog.h"

namespace vaporin::cli {
namespace {


Format FormatNamed(const std::string& name) {
  if (name == "csv") return Format::kCsv;
  if (name == "tsv") return Format::kTsv;
  if (name == "json") return Format::kJson;
  return Format::kText;
}

int Usage(CalcStreams& streams, const std::string& command, const std::string& message) {
  streams.err.Write("vaporin-calc " + command + ": " + message + "\n");
  return kExitUsage;
}

// "--format: "x" is none of text, csv, tsv, json", in the run's language.
std::string FormatRefusal(const std::string& format, std::string_view formats) {
  return "--format: " + text::Fill(text::Tr("\"{1}\" is none of {2}"), {format, formats});
}

text::UnitSystem UnitsOf(const AirOptions& c) {
  if (c.si) return text::UnitSystem::kSI;
  return c.units.empty() ? text::UnitSystem::kConventional : *text::UnitSystemNamed(c.units);
}

// A state from two NAME=VALUE arguments in the run's units, in the engine's.
rows::EnteredPair ReadPair(const std::vector<std::string>& states, const std::string& separator,
                           text::UnitSystem units, const MoistAirState& s) {
  rows::EnteredPair pair = ReadStates(states, separator, false, units);
  const bool si = rows::SolvesInKilojoules(units);
  pair.first = rows::EngineValue(s, pair.code / 10, pair.first, pair.firstUnit, si);
  pair.second = rows::EngineValue(s, pair.code % 10, pair.second, pair.secondUnit, si);
  return pair;
}

}  // namespace

int RunMix(const MixOptions& options, CalcStreams& streams, std::stop_token stop) {
  const AirOptions& common = options.air;
  const std::optional<double>& fraction = options.fraction;
  const std::optional<double>& volumeFraction = options.volumeFraction;
  if (!fraction && !volumeFraction) {
    return Usage(streams, "mix", std::string(text::Tr("give --fraction or --volume-fraction (see --help)")));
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
    return Usage(streams, "mix", FormatRefusal(common.format, "text, csv, tsv, json"));
  }
  const std::string separator = RunSeparator(common.decimal, common.locale, streams);
  process::StepContext c;
  const std::optional<MoistAirState> record =
      RunRecord(common.pressure, common.altitude, separator, "vaporin-calc mix", streams);
  if (!record) return kExitUsage;
  c.initialized = *record;
  c.control.stop = stop;
  c.units = UnitsOf(common);
  rows::EnteredPair a, b;
  try {
    a = ReadPair(options.first, separator, UnitsOf(common), c.initialized);
    b = ReadPair(options.second, separator, UnitsOf(common), c.initialized);
  } catch (const StateUsageError& e) {
    return Usage(streams, "mix", e.what());
  }
  try {
    const process::AirPoint pa = process::SolvePoint(c.initialized, a.code, a.first, a.second,
                                                     c.control, text::Tr("the first stream"),
                                                     UnitsOf(common));
    const process::AirPoint pb = process::SolvePoint(c.initialized, b.code, b.first, b.second,
                                                     c.control, text::Tr("the second stream"),
                                                     UnitsOf(common));
    const double share = volumeFraction
                             ? process::MassFractionOfVolumeFraction(pa, pb, *volumeFraction)
                             : *fraction;
    const process::AirPoint mixed = process::Mix(c, pa, share, pb, 1 - share);
    const text::UnitSystem units = UnitsOf(common);
    streams.out.Write(StateOutput(RowOfPoint(mixed, rows::SolvesInKilojoules(units)),
                                  FormatNamed(common.format),
                                  common.digits == "full" ? Digits::kFull : Digits::kDisplay,
                                  separator, units));
    return kExitDone;
  } catch (const process::ProcessError& e) {
    streams.err.Write(std::string("vaporin-calc mix: ") + e.what() + "\n");
    return kExitFailed;
  } catch (const SolveCancelled&) {
    streams.err.Write(MessageLine(text::Tr("interrupted")));
    return kExitInterrupted;
  }
}

namespace {

int RunChainBatch(const std::string& name, const std::optional<std::string>& output,
                  ProcessBatchSettings settings, const process::PreparedChain& chain,
                  const MoistAirState& initialized, CalcStreams& streams, std::stop_token stop) {
  settings.sourceName = name == "-" ? "stdin" : name;
  BatchInput input;
  if (!OpenBatchInput(input, name, {&output}, "process", streams)) return kExitUsage;
  try {
    std::unique_ptr<OutputFile> file;
    if (output) file = std::make_unique<OutputFile>(*output, streams.stopFd);
    FileSource source(input.fd, settings.sourceName, streams.stopFd);
    ByteSink& sink = file ? static_cast<ByteSink&>(*file) : streams.out;
    const ProcessBatchCounts counts =
        RunProcessBatch(source, sink, settings, chain, initialized, stop);
    if (counts.rows.stopped) {
      streams.err.Write(MessageLine(text::Tr("interrupted")));
      return kExitInterrupted;
    }
    if (file) file->Commit();
    for (const std::string& notice : counts.rows.readingNotices)
      streams.err.Write("vaporin-calc process: " + notice + "\n");
    if (!counts.rows.timeNotice.empty())
      streams.err.Write("vaporin-calc process: " + counts.rows.timeNotice + "\n");
    streams.err.Write("vaporin-calc process: " + settings.sourceName + ": " +
                      ProcessBatchSummary(counts, chain, settings.units) + "\n");
    if (counts.rows.failed > 0) {
      streams.err.Write("vaporin-calc process: " + FailedRowsText(counts.rows, settings.sourceName) +
                        "\n");
      return kExitFailed;
    }
    return kExitDone;
  } catch (const BatchUsageError& e) {
    return Usage(streams, "process", e.what());
  } catch (const StreamStopped&) {
    streams.err.Write(MessageLine(text::Tr("interrupted")));
    return kExitInterrupted;
  } catch (const rows::CsvFileError& e) {
    return Usage(streams, "process", settings.sourceName + ": " + e.what());
  } catch (const StreamError& e) {
    return Usage(streams, "process", e.what());
  }
}

}  // namespace

int RunProcess(const ProcessOptions& options, CalcStreams& streams, std::stop_token stop) {
  const AirOptions& common = options.air;
  const std::string& chainFile = options.chainFile;
  const std::vector<std::string>& states = options.states;
  const std::optional<std::string>& batch = options.batch;
  const std::string& fmt = common.format;
  if (batch) {
    if (!fmt.empty() && fmt != "csv" && fmt != "tsv" && fmt != "jsonl") {
      return Usage(streams, "process", std::string(text::Tr("--batch writes csv, tsv or jsonl")));
    }
    if (!states.empty()) {
      return Usage(streams, "process", std::string(text::Tr("--batch takes no NAME=VALUE states")));
    }
  } else {
    if (!fmt.empty() && fmt != "text" && fmt != "csv" && fmt != "tsv" && fmt != "json") {
      return Usage(streams, "process", FormatRefusal(fmt, "text, csv, tsv, json"));
    }
    if (states.size() != 0 && states.size() != 2) {
      return Usage(streams, "process", std::string(text::Tr("give two states NAME=VALUE, or none")));
    }
  }
  const std::string separator = RunSeparator(common.decimal, common.locale, streams);
  process::StepContext c;
  const std::optional<MoistAirState> record =
      RunRecord(common.pressure, common.altitude, separator, "vaporin-calc process", streams);
  if (!record) return kExitUsage;
  c.initialized = *record;
  c.control.stop = stop;
  c.units = UnitsOf(common);

  const std::optional<std::string> text = ReadSettingsText(chainFile, "process", streams);
  if (!text) return kExitUsage;
  process::Chain chain;
  try {
    chain = process::ReadChain(*text, c.initialized);
  } catch (const process::ChainFileError& e) {
    return Usage(streams, "process", chainFile + ": " + e.what());
  }
  if (!states.empty()) {
    try {
      const rows::EnteredPair pair = ReadPair(states, separator, UnitsOf(common), c.initialized);
      chain.entering = process::OtherStream{pair.code, pair.first, pair.second};
    } catch (const StateUsageError& e) {
      return Usage(streams, "process", e.what());
    }
  }
  if (!batch && !chain.entering) {
    return Usage(streams, "process",
                 text::Fill(text::Tr("{1}: no \"entering\" air; give it in the file or as NAME=VALUE "
                                     "states"),
                            {chainFile}));
  }
  try {
    const process::PreparedChain prepared = process::Prepare(c, chain);
    if (batch) {
      ProcessBatchSettings settings;
      const std::string& delimiter = options.delimiter;
      if (!delimiter.empty()) settings.delimiter = delimiter == "tab" ? '\t' : delimiter[0];
      if (fmt == "csv") settings.outputDelimiter = ',';
      if (fmt == "tsv") settings.outputDelimiter = '\t';
      settings.jsonLines = fmt == "jsonl";
      settings.units = UnitsOf(common);
      settings.digits = common.digits == "full" ? Digits::kFull : Digits::kDisplay;
      settings.separator = separator;
      settings.separatorNamed = common.locale || !common.decimal.empty();
      settings.threads = options.threads;
      settings.pressureGiven = common.pressure.has_value() || common.altitude.has_value();
      if (!options.dateOrder.empty()) {
        const std::optional<rows::DateOrder> order = rows::DateOrderNamed(options.dateOrder);
        if (!order) {
          return Usage(streams, "process", rows::DateOrderRefusal(options.dateOrder));
        }
        settings.dateOrder = *order;
      }
      return RunChainBatch(*batch, options.output, settings, prepared, c.initialized, streams, stop);
    }
    const process::OtherStream& e = *chain.entering;
    const process::AirPoint entering =
        process::SolvePoint(c.initialized, e.pairCode, e.first, e.second, c.control,
                            text::Tr("the entering air"), UnitsOf(common));
    const process::ChainOutcome outcome = process::RunChain(c, prepared, entering);
    ProcessFormat f;
    f.format = FormatNamed(fmt);
    f.digits = common.digits == "full" ? Digits::kFull : Digits::kDisplay;
    f.separator = separator;
    f.units = UnitsOf(common);
    streams.out.Write(ChainOutput(outcome, f));
    return kExitDone;
  } catch (const process::ProcessError& e) {
    streams.err.Write(std::string("vaporin-calc process: ") + e.what() + "\n");
    return kExitFailed;
  } catch (const SolveCancelled&) {
    streams.err.Write(MessageLine(text::Tr("interrupted")));
    return kExitInterrupted;
  }
}

}  // namespace vaporin::cli
