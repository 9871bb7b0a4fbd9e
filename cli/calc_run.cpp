#include "cli/calc_run.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/batch.h"
#include "cli/comfort_command.h"
#include "cli/state_arguments.h"
#include "cli/exit_status.h"
#include "cli/one_state.h"
#include "cli/output_file.h"
#include "cli/progress_bar.h"
#include "engine/moist_air.h"
#include "engine/total_pressure.h"
#include "rows/csv_reader.h"
#include "rows/pressure_entry.h"
#include "rows/row_solver.h"
#include "rows/system_units.h"
#include "text/message_catalog.h"

namespace vaporin::cli {
namespace {

int RunOneState(const Options& options, const std::string& separator, double pressure,
                CalcStreams& streams, std::stop_token stop) {
  int status = 0;
  const std::optional<rows::RowResult> result =
      SolveArguments(options, separator, pressure, !options.extras.empty(), streams, stop, status);
  if (!result) return status;
  streams.out.Write(StateOutput(*result, options.format.value_or(Format::kText), options.digits,
                                separator, options.units, options.extras));
  if (result->status == rows::RowStatus::kOk) return static_cast<int>(ExitStatus::kDone);
  return Exit(streams.err, options.strict ? ExitStatus::kWarned : ExitStatus::kDone,
              text::Fill(text::Tr("warning: {1}"), {rows::WarningOf(*result)}));
}

BatchSettings SettingsOf(const Options& options, const std::string& separator,
                         double pressure) {
  BatchSettings settings;
  settings.sourceName = *options.batch == "-" ? "stdin" : *options.batch;
  settings.delimiter = options.delimiter;
  if (options.format == Format::kCsv) settings.outputDelimiter = ',';
  if (options.format == Format::kTsv) settings.outputDelimiter = '\t';
  settings.jsonLines = options.format == Format::kJsonLines;
  settings.columns = options.columns;
  settings.units = options.units;
  settings.digits = options.digits;
  settings.separator = separator;
  settings.separatorNamed = options.locale || options.decimal.has_value();
  settings.threads = options.threads;
  settings.pressure = pressure;
  settings.pressureGiven = options.pressure.has_value() || options.altitude.has_value();
  settings.extras = options.extras;
  settings.dateOrder = options.dateOrder;
  settings.format = options.formatIn;
  settings.keep = options.keep;
  return settings;
}

// The batch's input: the named file, opened here, or the standard input.
class BatchInput {
 public:
  BatchInput() = default;
  ~BatchInput() {
    if (owned_) close(fd_);
  }
  BatchInput(const BatchInput&) = delete;
  BatchInput& operator=(const BatchInput&) = delete;

  // Opens the input and checks that it can be read from and written beside;
  // an error message otherwise.
  std::optional<std::string> Open(const Options& options, int standardInput) {
    const std::string& name = *options.batch;
    fd_ = standardInput;
    if (name != "-") {
      // Non-blocking: a FIFO's open would otherwise wait for a writer past a
      // stop. The reads then wait in poll, which watches the stop too.
      fd_ = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
      if (fd_ < 0) return text::Fill(text::Tr("{1}: cannot open: {2}"), {name, std::strerror(errno)});
      owned_ = true;
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    }
    struct stat info {};
    if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) size_ = info.st_size;
    if (S_ISDIR(info.st_mode)) return text::Fill(text::Tr("{1}: is a directory"), {name});
    // Writing the results over the rows being read would lose the input.
    if (options.output) {
      struct stat target {};
      if (stat(options.output->c_str(), &target) == 0 && target.st_dev == info.st_dev &&
          target.st_ino == info.st_ino)
        return text::Fill(text::Tr("{1}: is the input file; write the results to another file"),
                          {*options.output});
    }
    return std::nullopt;
  }

  int fd() const { return fd_; }
  std::uint64_t size() const { return size_; }  // 0 where not a regular file

 private:
  int fd_ = -1;
  bool owned_ = false;
  std::uint64_t size_ = 0;
};

// Every row of `input` to `sink`, with the progress on a terminal. Throws
// BatchUsageError, StreamStopped, CsvFileError and StreamError.
BatchCounts RunRows(const BatchSettings& settings, const BatchInput& input, ByteSink& sink,
                    CalcStreams& streams, std::stop_token stop) {
  FileSource source(input.fd(), settings.sourceName, streams.stopFd);
  std::optional<ProgressBar> bar;
  if (streams.progressBar) bar.emplace(streams.err, input.size());
  return RunBatch(source, sink, settings, stop, [&](std::uint64_t rows, std::uint64_t bytes) {
    if (bar) bar->Update(rows, bytes);
  });
}

// The run's one summary line, and its status.
int ReportBatch(const BatchCounts& counts, const BatchSettings& settings, const Options& options,
                CalcStreams& streams) {
  if (counts.stopped) return Exit(streams.err, ExitStatus::kInterrupted, text::Tr("interrupted"));
  for (const std::string& notice : counts.readingNotices) streams.err.Write(MessageLine(notice));
  if (!counts.timeNotice.empty()) streams.err.Write(MessageLine(counts.timeNotice));
  if (!counts.pressureNotice.empty()) streams.err.Write(MessageLine(counts.pressureNotice));
  if (counts.failed > 0) {
    return Exit(streams.err, ExitStatus::kFailed,
                text::Fill(text::Tr("{1}: {2} of {3} rows failed; first at line {4}: {5}"),
                           {settings.sourceName, std::to_string(counts.failed),
                            std::to_string(counts.rows), std::to_string(counts.firstFailedLine),
                            counts.firstFailure}));
  }
  if (counts.warned > 0) {
    return Exit(streams.err, options.strict ? ExitStatus::kWarned : ExitStatus::kDone,
                text::Fill(text::Tr("warning: {1}: {2} of {3} rows have no solution or are not "
                                    "real air; first at line {4}: {5}"),
                           {settings.sourceName, std::to_string(counts.warned),
                            std::to_string(counts.rows), std::to_string(counts.firstWarnedLine),
                            counts.firstWarning}));
  }
  if (counts.addedWarned > 0) {
    return Exit(streams.err, options.strict ? ExitStatus::kWarned : ExitStatus::kDone,
                text::Fill(text::Tr("warning: {1}: {2} of {3} rows have comfort figures with a "
                                    "warning; first at line {4}: {5}"),
                           {settings.sourceName, std::to_string(counts.addedWarned),
                            std::to_string(counts.rows), std::to_string(counts.firstAddedWarnedLine),
                            counts.firstAddedWarning}));
  }
  return static_cast<int>(ExitStatus::kDone);
}

// One file, or several written as one table with a file column: each is
// opened, run and reported in turn; the output file replaces its target only
// when every one was run to its end.
int RunFile(const Options& options, const std::string& separator, double pressure,
            CalcStreams& streams, std::stop_token stop, AddedColumns* added = nullptr) {
  std::vector<std::string> files = {*options.batch};
  files.insert(files.end(), options.moreBatch.begin(), options.moreBatch.end());
  std::string sharedHeader;
  std::unique_ptr<OutputFile> file;
  int worst = static_cast<int>(ExitStatus::kDone);
  for (const std::string& name : files) {
    Options one = options;
    one.batch = name;
    BatchSettings settings = SettingsOf(one, separator, pressure);
    settings.added = added;
    if (files.size() > 1) {
      settings.fileColumn = true;
      settings.sharedHeader = &sharedHeader;
    }
    BatchInput input;
    if (const std::optional<std::string> problem = input.Open(one, streams.in)) {
      return Exit(streams.err, ExitStatus::kUsage, *problem);
    }
    BatchCounts counts;
    try {
      if (options.output && !file) file = std::make_unique<OutputFile>(*options.output, streams.stopFd);
      ByteSink& sink = file ? static_cast<ByteSink&>(*file) : streams.out;
      counts = RunRows(settings, input, sink, streams, stop);
    } catch (const BatchUsageError& e) {
      return Exit(streams.err, ExitStatus::kUsage, e.what());
    } catch (const StreamStopped&) {
      // Whatever was waiting (the header, a row, room in a pipe): a stop.
      return Exit(streams.err, ExitStatus::kInterrupted, text::Tr("interrupted"));
    } catch (const rows::CsvFileError& e) {
      return Exit(streams.err, ExitStatus::kUsage, settings.sourceName + ": " + e.what());
    } catch (const StreamError& e) {
      return Exit(streams.err, ExitStatus::kUsage, e.what());
    }
    const int status = ReportBatch(counts, settings, options, streams);
    if (counts.stopped) return status;
    // The gravest outcome of the files: a failed row before a warning.
    if (status == static_cast<int>(ExitStatus::kFailed) ||
        worst == static_cast<int>(ExitStatus::kDone))
      worst = status;
  }
  // A stopped run leaves the target as it was: the temporary file goes with
  // `file`.
  if (file) file->Commit();
  return worst;
}

// The user's decimal separator from the C library's locale (LC_NUMERIC of
// the environment), "." where it names none; nullopt when the locale the
// environment names is not installed. The process's locale is left as it was.
std::optional<std::string> LocaleDecimalSeparator() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = current ? current : "C";
  std::optional<std::string> separator;
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    separator = ".";
    const std::lconv* conventions = std::localeconv();
    if (conventions && conventions->decimal_point && *conventions->decimal_point) {
      separator = conventions->decimal_point;
    }
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  return separator;
}

// The total pressure [mmHg] that --pressure or --altitude gives, 760 mmHg
// without either; nothing, after the usage error is written, when the text
// does not read or lies outside the range.
std::optional<double> PressureOf(const Options& options, const std::string& separator,
                                 CalcStreams& streams) {
  const rows::PressureReading reading =
      rows::ReadPressureOption(options.pressure, options.altitude, separator, options.units);
  if (reading.mmHg) return reading.mmHg;
  streams.err.Write(MessageLine(text::Fill(
      text::Tr("{1} (see --help)"),
      {std::string(options.pressure ? "--pressure: " : "--altitude: ") + reading.problem})));
  return std::nullopt;
}

}  // namespace

int RunCalc(const Options& options, CalcStreams& streams, std::stop_token stop) {
  std::string separator = options.decimal.value_or(".");
  if (options.locale) {
    const std::optional<std::string> local = LocaleDecimalSeparator();
    if (local) {
      separator = *local;
    } else {
      streams.err.Write(
          MessageLine(text::Tr("warning: the locale of the environment is not installed; numbers "
                               "are read and written with \".\"")));
    }
  }
  const std::optional<double> pressure = PressureOf(options, separator, streams);
  if (!pressure) return static_cast<int>(ExitStatus::kUsage);
  if (options.comfort) {
    if (options.comfort->adaptive) return RunAdaptive(options, separator, *pressure, streams, stop);
    if (!options.batch) return RunComfortState(options, separator, *pressure, streams, stop);
    const std::unique_ptr<AddedColumns> pmv = PmvColumns(*options.comfort, options.digits);
    return RunFile(options, separator, *pressure, streams, stop, pmv.get());
  }
  if (options.batch) return RunFile(options, separator, *pressure, streams, stop);
  return RunOneState(options, separator, *pressure, streams, stop);
}

}  // namespace vaporin::cli
