#include "cli/calc_run.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/batch.h"
#include "rows/csv_reader.h"
#include "cli/one_state.h"
#include "cli/output_file.h"
#include "engine/moist_air.h"
#include "engine/total_pressure.h"
#include "rows/pressure_entry.h"
#include "rows/row_solver.h"

namespace vaporin::cli {
namespace {

constexpr int kInterrupted = 130;

int RunOneState(const Options& options, const std::string& separator, double pressure,
                CalcStreams& streams, std::stop_token stop) {
  rows::EnteredPair pair;
  try {
    pair = ReadStates(options.states, separator, true);
  } catch (const StateUsageError& e) {
    streams.err.Write(std::string("vaporin-calc: ") + e.what() + "\n");
    return 2;
  }
  MoistAirState initialized{};
  InitializeMoistAir(initialized, pressure);
  SolveControl control;
  control.stop = stop;
  rows::RowResult result;
  try {
    result = rows::SolveRow(initialized, pair, options.si, control, !options.extras.empty());
  } catch (const SolveCancelled&) {
    streams.err.Write("vaporin-calc: interrupted\n");
    return kInterrupted;
  }
  if (result.status == rows::RowStatus::kError) {
    streams.err.Write(result.error + "\n");
    return 1;
  }
  streams.out.Write(StateOutput(result, options.format.value_or(Format::kText), options.digits,
                                separator, options.si, options.extras));
  if (result.status == rows::RowStatus::kOk) return 0;
  streams.err.Write("vaporin-calc: warning: " + rows::WarningOf(result) + "\n");
  return options.strict ? 3 : 0;
}

// Rows done, rows per second and the time left, on one line of the terminal.
class ProgressBar {
 public:
  ProgressBar(ByteSink& err, std::uint64_t totalBytes) : err_(err), total_(totalBytes) {}
  ~ProgressBar() {
    try {
      if (shown_) err_.Write("\r\x1b[K");
    } catch (const std::exception&) {
      // stderr gone or stopped: nothing is left to wipe for anyone.
    }
  }
  void Update(std::uint64_t rows, std::uint64_t bytes) {
    const auto now = Clock::now();
    if (now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? rows / seconds : 0;
    std::string line = "\r" + std::to_string(rows) + " rows  " +
                       std::to_string(static_cast<std::uint64_t>(rate)) + " rows/s";
    if (total_ > 0 && bytes > 0 && bytes <= total_) {
      const double share = static_cast<double>(bytes) / total_;
      const int width = 30;
      const int filled = static_cast<int>(share * width);
      line += "  [" + std::string(filled, '#') + std::string(width - filled, '.') + "] ";
      line += std::to_string(static_cast<int>(seconds * (1 - share) / share + 0.5)) + " s left";
    }
    err_.Write(line + "\x1b[K");
    shown_ = true;
  }

 private:
  using Clock = std::chrono::steady_clock;
  ByteSink& err_;
  std::uint64_t total_;
  Clock::time_point start_ = Clock::now();
  // The first update shows at once, later ones every 100 ms.
  Clock::time_point last_ = start_ - std::chrono::seconds(1);
  bool shown_ = false;
};

int RunFile(const Options& options, const std::string& separator, double pressure,
            CalcStreams& streams, std::stop_token stop) {
  const std::string& name = *options.batch;
  BatchSettings settings;
  settings.sourceName = name == "-" ? "stdin" : name;
  settings.delimiter = options.delimiter;
  if (options.format == Format::kCsv) settings.outputDelimiter = ',';
  if (options.format == Format::kTsv) settings.outputDelimiter = '\t';
  settings.si = options.si;
  settings.digits = options.digits;
  settings.separator = separator;
  settings.threads = options.threads;
  settings.pressure = pressure;
  settings.extras = options.extras;

  const auto fail = [&](const std::string& message) {
    streams.err.Write("vaporin-calc: " + message + "\n");
    return 2;
  };
  int in = streams.in;
  if (name != "-") {
    // Non-blocking: a FIFO's open would otherwise wait for a writer past a
    // stop. The reads then wait in poll, which watches the stop too.
    in = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0) return fail(name + ": cannot open: " + std::strerror(errno));
    fcntl(in, F_SETFL, fcntl(in, F_GETFL) & ~O_NONBLOCK);
  }
  const std::unique_ptr<int, void (*)(int*)> closer(name != "-" ? &in : nullptr,
                                                    [](int* fd) { close(*fd); });
  struct stat info {};
  std::uint64_t size = 0;
  if (fstat(in, &info) == 0 && S_ISREG(info.st_mode)) size = info.st_size;
  if (S_ISDIR(info.st_mode)) return fail(name + ": is a directory");
  // Writing the results over the rows being read would lose the input.
  if (options.output) {
    struct stat target {};
    if (stat(options.output->c_str(), &target) == 0 && target.st_dev == info.st_dev &&
        target.st_ino == info.st_ino)
      return fail(*options.output + ": is the input file; write the results to another file");
  }

  try {
    std::unique_ptr<OutputFile> file;
    if (options.output) file = std::make_unique<OutputFile>(*options.output, streams.stopFd);
    FileSource source(in, settings.sourceName, streams.stopFd);
    ByteSink& sink = file ? static_cast<ByteSink&>(*file) : streams.out;
    std::optional<ProgressBar> bar;
    if (streams.progressBar) bar.emplace(streams.err, size);
    BatchCounts counts =
        RunBatch(source, sink, settings, stop, [&](std::uint64_t rows, std::uint64_t bytes) {
          if (bar) bar->Update(rows, bytes);
        });
    bar.reset();
    if (counts.stopped) {
      streams.err.Write("vaporin-calc: interrupted\n");
      return kInterrupted;  // the temporary file goes with `file`
    }
    if (file) file->Commit();
    if (counts.failed > 0) {
      streams.err.Write("vaporin-calc: " + settings.sourceName + ": " +
                        std::to_string(counts.failed) + " of " + std::to_string(counts.rows) +
                        " rows failed; first at line " + std::to_string(counts.firstFailedLine) +
                        ": " + counts.firstFailure + "\n");
      return 1;
    }
    if (counts.warned > 0) {
      streams.err.Write("vaporin-calc: warning: " + settings.sourceName + ": " +
                        std::to_string(counts.warned) + " of " + std::to_string(counts.rows) +
                        " rows have no solution or are not real air; first at line " +
                        std::to_string(counts.firstWarnedLine) + ": " + counts.firstWarning + "\n");
      return options.strict ? 3 : 0;
    }
    return 0;
  } catch (const BatchUsageError& e) {
    return fail(e.what());
  } catch (const StreamStopped&) {
    // Whatever was waiting (the header, a row, room in a pipe): a stop.
    streams.err.Write("vaporin-calc: interrupted\n");
    return kInterrupted;
  } catch (const rows::CsvRecordTooLong& e) {
    return fail(settings.sourceName + ": " + e.what());
  } catch (const StreamError& e) {
    return fail(e.what());
  }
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
  if (!options.pressure && !options.altitude) return kStdAtmMmHg;
  const rows::PressureReading reading =
      options.pressure ? rows::ReadPressureText(*options.pressure, separator)
                       : rows::ReadAltitudeText(*options.altitude, separator);
  if (reading.mmHg) return reading.mmHg;
  streams.err.Write(std::string("vaporin-calc: ") +
                    (options.pressure ? "--pressure: " : "--altitude: ") + reading.problem +
                    " (see --help)\n");
  return std::nullopt;
}

}  // namespace

int RunCalc(const Options& options, CalcStreams& streams, std::stop_token stop) {
  std::string separator = ".";
  if (options.locale) {
    const std::optional<std::string> local = LocaleDecimalSeparator();
    if (local) {
      separator = *local;
    } else {
      streams.err.Write(
          "vaporin-calc: warning: the locale of the environment is not installed; "
          "numbers are read and written with \".\"\n");
    }
  }
  const std::optional<double> pressure = PressureOf(options, separator, streams);
  if (!pressure) return 2;
  if (options.batch) return RunFile(options, separator, *pressure, streams, stop);
  return RunOneState(options, separator, *pressure, streams, stop);
}

}  // namespace vaporin::cli
