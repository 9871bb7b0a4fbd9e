/*
 * Runs one `modes` batch from parsed options and turns its result into files, messages and an exit
 * status. The options, the pressure record and the modes file are checked first, then the batch
 * input is opened, so a refusal up to there returns before an output file is constructed.
 * RunModesBatch streams the rows to the chosen sink, and its totals per case become the summary.
 * Output files are committed only once both have their full content. Notices and the closing line
 * go to the error stream, apart from the rows.
 */
#include "cli/modes_command.h"

#include <memory>


#include "cli/air_command.h"
#include "cli/exit_status.h"
#include "cli/modes_batch.h"
#include "cli/output_file.h"
#include "modes/mode_summary.h"
#include "rows/csv_reader.h"
#include "text/message_catalog.h"
#include "text/unit_systems.h"

namespace vaporin::cli {
namespace {



int Usage(CalcStreams& streams, const std::string& message) {
  streams.err.Write("vaporin-calc modes: " + message + "\n");
  return kExitUsage;
}

// The length test must come first: for ".js" against ".csv", 3 - 4 would wrap around in the
// unsigned subtraction. The match is case-sensitive, so "x.CSV" does not end in ".csv".
bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int RunModes(const ModesOptions& o, CalcStreams& streams, std::stop_token stop) {
  const std::string& fmt = o.air.format;
  // An empty format passes: it leaves the batch's own default for the output in force, as none of
  // the three format assignments further down then applies.
  if (!fmt.empty() && fmt != "csv" && fmt != "tsv" && fmt != "jsonl") {
    return Usage(streams, text::Fill(text::Tr("--format: \"{1}\" is none of csv, tsv, jsonl"), {fmt}));
  }
  if (o.summary && !EndsWith(*o.summary, ".csv") && !EndsWith(*o.summary, ".json")) {
    return Usage(streams, text::Fill(text::Tr("--summary: \"{1}\" ends in neither .csv nor .json"),
                                     {*o.summary}));
  }
  const std::string separator = RunSeparator(o.air.decimal, o.air.locale, streams);
  const std::optional<MoistAirState> record =
      RunRecord(o.air.pressure, o.air.altitude, separator, "vaporin-calc modes", streams,
                UnitsOf(o.air));
  if (!record) return kExitUsage;
  const std::optional<std::string> text = ReadSettingsText(o.modesFile, "modes", streams);
  if (!text) return kExitUsage;
  // The file's numbers, the input's cells without a unit and every figure
  // written are in the run's unit system.
  const text::UnitSystem units =
      o.air.si ? text::UnitSystem::kSI
      : o.air.units.empty() ? text::UnitSystem::kConventional
                            : text::UnitSystemNamed(o.air.units).value_or(text::UnitSystem::kConventional);
  std::vector<modes::ModesCase> cases;
  // The result of EnvelopeTest in the loop below is discarded; the call is made for the
  // ProcessError it may throw. Both handlers put the modes file's name before the message.
  try {
    cases = modes::ReadModesFile(*text, *record, units);
    // An envelope whose limits are out of range at this pressure is the
    // file's fault, found before any row is read.
    for (const modes::ModesCase& c : cases) modes::EnvelopeTest(*record, c.envelope, units);
  } catch (const process::SettingsFileError& e) {
    return Usage(streams, o.modesFile + ": " + e.what());
  } catch (const process::ProcessError& e) {
    return Usage(streams, o.modesFile + ": " + e.what());
  }

  ModesBatchSettings settings;
  settings.sourceName = o.batch == "-" ? "stdin" : o.batch;
  // The word "tab" has to be tested before the first character is taken, or it would give 't' as
  // the delimiter.
  if (!o.delimiter.empty()) settings.delimiter = o.delimiter == "tab" ? '\t' : o.delimiter[0];
  if (fmt == "csv") settings.outputDelimiter = ',';
  if (fmt == "tsv") settings.outputDelimiter = '\t';
  settings.jsonLines = fmt == "jsonl";
  settings.units = units;
  settings.digits = o.air.digits == "full" ? Digits::kFull : Digits::kDisplay;
  settings.separator = separator;
  // True as soon as the user asked for a separator in either way, even if the one found equals the
  // default.
  settings.separatorNamed = o.air.locale || !o.air.decimal.empty();
  // `record` holds a state whether or not a pressure was typed, so the batch has to be told
  // separately that one was.
  settings.pressureGiven = o.air.pressure.has_value() || o.air.altitude.has_value();
  settings.threads = o.threads;
  if (o.formatIn == "csv") settings.format = rows::TableFormat::kCsv;
  if (o.formatIn == "epw") settings.format = rows::TableFormat::kWeather;
  if (!o.dateOrder.empty()) {
    const std::optional<rows::DateOrder> order = rows::DateOrderNamed(o.dateOrder);
    if (!order) return Usage(streams, rows::DateOrderRefusal(o.dateOrder));
    settings.dateOrder = *order;
  }

  BatchInput input;
  if (!OpenBatchInput(input, o.batch, {&o.output, &o.summary}, "modes", streams)) return kExitUsage;
  if (o.output && o.summary && *o.output == *o.summary) {
    return Usage(streams, text::Fill(text::Tr("{1}: named for both -o and --summary"), {*o.output}));
  }
  try {
    // Declared inside the try, so that an exception or an early return destroys them without
    // Commit().
    std::unique_ptr<OutputFile> file, summaryFile;
    if (o.output) file = std::make_unique<OutputFile>(*o.output, streams.stopFd);
    if (o.summary) summaryFile = std::make_unique<OutputFile>(*o.summary, streams.stopFd);
    FileSource source(input.fd, settings.sourceName, streams.stopFd);
    // The cast gives both arms of the conditional the type ByteSink&; the sink is only borrowed,
    // and `file` must outlive the run.
    ByteSink& sink = file ? static_cast<ByteSink&>(*file) : streams.out;
    const ModesBatchCounts counts = RunModesBatch(source, sink, settings, cases, *record, stop);
    // A stop arrives either as this flag or as StreamStopped from a stream; both end with the same
    // message and status, and neither reaches Commit().
    if (counts.rows.stopped) {
      streams.err.Write(MessageLine(text::Tr("interrupted")));
      return kExitInterrupted;
    }
    modes::RunSummary summary;
    summary.source = settings.sourceName;
    summary.hoursPerRow = counts.HoursPerRow();
    summary.units = units;
    for (std::size_t k = 0; k < cases.size(); ++k) {
      // Totals are matched to cases by index, so the batch must return them in the order of
      // `cases`. They count a row as one hour: at 0.25 hours a row, 8 rows in a mode become 2
      // hours.
      summary.cases.push_back({cases[k].name, modes::Scaled(counts.totals[k], summary.hoursPerRow)});
    }
    if (summaryFile) {
      summaryFile->Write(EndsWith(*o.summary, ".json") ? modes::SummaryJson(summary)
                                                       : modes::SummaryCsv(summary));
    }
    // Both commits wait for the summary to be written, so a StreamError from that write leaves
    // neither file committed.
    if (file) file->Commit();
    if (summaryFile) summaryFile->Commit();
    for (const std::string& notice : counts.rows.readingNotices)
      streams.err.Write("vaporin-calc modes: " + notice + "\n");
    if (!counts.rows.pressureNotice.empty())
      streams.err.Write("vaporin-calc modes: " + counts.rows.pressureNotice + "\n");
    if (!counts.rows.timeNotice.empty())
      streams.err.Write("vaporin-calc modes: " + counts.rows.timeNotice + "\n");
    // The order of the tests matters: a known interval wins, then a time column that gave no
    // interval, and last no time column at all.
    const std::string interval =
        counts.interval     ? text::Fill(text::Tr("{1} a row (the time column)"),
                                         {rows::IntervalText(*counts.interval)})
        : counts.timeColumn ? std::string(text::Tr("1 h a row (too few times for an interval)"))
                            : std::string(text::Tr("1 h a row (no time column read)"));
    streams.err.Write("vaporin-calc modes: " +
                      text::Fill(text::Tr("{1}: {2} rows, {3}"),
                                 {settings.sourceName, std::to_string(counts.rows.rows), interval}) +
                      "\n");
    if (!summaryFile) streams.err.Write(modes::SummaryText(summary, separator));
    // Failed rows change only the exit status: the files are already committed, and the summary is
    // already shown or saved.
    if (counts.rows.failed > 0) {
      streams.err.Write("vaporin-calc modes: " + FailedRowsText(counts.rows, settings.sourceName) +
                        "\n");
      return kExitFailed;
    }
    return kExitDone;
  } catch (const BatchUsageError& e) {
    return Usage(streams, e.what());
  } catch (const StreamStopped&) {
    streams.err.Write(MessageLine(text::Tr("interrupted")));
    return kExitInterrupted;
  } catch (const rows::CsvFileError& e) {
    return Usage(streams, settings.sourceName + ": " + e.what());
  } catch (const StreamError& e) {
    return Usage(streams, e.what());
  } catch (const process::ProcessError& e) {
    // Settings out of their ranges, found by the first chooser.
    return Usage(streams, o.modesFile + ": " + e.what());
  }
}

}  // namespace vaporin::cli
