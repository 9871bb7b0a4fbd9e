/*
 * Turns the options of an air-handling command into what its run needs: a unit system, a starting
 * record at the run's pressure, a decimal separator, the text of a settings file and an open batch
 * input. The functions keep no state between calls, but the units and separator have to be settled
 * first, because RunRecord reads the typed pressure or altitude with both. Bad input is reported
 * on the error stream and comes back as an empty optional or false, so the caller has to test the
 * result before going on.
 */
#include "cli/air_command.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/exit_status.h"
#include "process/settings_file.h"
#include "rows/pressure_entry.h"
#include "text/message_catalog.h"

namespace vaporin::cli {

text::UnitSystem UnitsOf(const AirOptions& options) {
  // The SI flag wins even when a unit system is also named.
  if (options.si) return text::UnitSystem::kSI;
  return options.units.empty() ? text::UnitSystem::kConventional
                               : text::UnitSystemNamed(options.units).value_or(text::UnitSystem::kConventional);
}

std::optional<MoistAirState> RunRecord(const std::optional<std::string>& pressure,
                                       const std::optional<std::string>& altitude,
                                       const std::string& separator, const std::string& command,
                                       CalcStreams& streams, text::UnitSystem units) {
  MoistAirState s{};
  // With neither option given, the record keeps the default pressure of InitializeMoistAir, and
  // the separator and units play no part.
  if (!pressure && !altitude) {
    InitializeMoistAir(s);
    return s;
  }
  const rows::PressureReading reading = rows::ReadPressureOption(pressure, altitude, separator, units);
  if (!reading.mmHg) {
    // When both options are given, the message is labelled --pressure.
    streams.err.Write(command + (pressure ? ": --pressure: " : ": --altitude: ") +
                      reading.problem + " (see " + command + " --help)\n");
    return std::nullopt;
  }
  InitializeMoistAir(s, *reading.mmHg);
  return s;
}

std::string RunSeparator(const std::string& decimal, bool locale, CalcStreams& streams) {
  if (!decimal.empty()) return decimal;
  if (!locale) return ".";
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because the next setlocale call may overwrite the buffer behind the
  // returned pointer.
  const std::string saved = current ? current : "C";
  std::string separator = ".";
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conventions = std::localeconv();
    if (conventions && conventions->decimal_point && *conventions->decimal_point) {
      // Copied before the locale is put back, since localeconv's data may change with it. A locale
      // with an empty decimal point keeps ".".
      separator = conventions->decimal_point;
    }
  } else {
    streams.err.Write(
        MessageLine(text::Tr("warning: the locale of the environment is not installed; numbers "
                             "are read and written with \".\"")));
  }
  // LC_NUMERIC belongs to the whole process: left changed, it would alter how C library calls
  // elsewhere read and print numbers.
  std::setlocale(LC_NUMERIC, saved.c_str());
  return separator;
}

std::optional<std::string> ReadSettingsText(const std::string& name, const std::string& command,
                                            CalcStreams& streams) {
  const auto usage = [&](const std::string& message) {
    streams.err.Write("vaporin-calc " + command + ": " + message + "\n");
    return std::nullopt;
  };
  struct stat info {};
  if (stat(name.c_str(), &info) != 0)
    return usage(text::Fill(text::Tr("{1}: cannot open: {2}"), {name, std::strerror(errno)}));
  // Checked before the open, which on a FIFO would wait for a writer.
  if (!S_ISREG(info.st_mode)) return usage(text::Fill(text::Tr("{1}: is not a regular file"), {name}));
  // A file of exactly the limit is still accepted.
  if (static_cast<std::size_t>(info.st_size) > process::kLargestSettingsFile) {
    return usage(text::Fill(command == "process" ? text::Tr("{1}: larger than 1 MB, not a chain file")
                                                 : text::Tr("{1}: larger than 1 MB, not a modes file"),
                            {name}));
  }
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file && !file.eof()) return usage(text::Fill(text::Tr("{1}: cannot read"), {name}));
  return text.str();
}

BatchInput::~BatchInput() {
  // Standard input is borrowed from the streams, so it stays open.
  if (owned) close(fd);
}

bool OpenBatchInput(BatchInput& input, const std::string& name,
                    std::initializer_list<const std::optional<std::string>*> outputs,
                    const std::string& command, CalcStreams& streams) {
  const auto usage = [&](const std::string& message) {
    streams.err.Write("vaporin-calc " + command + ": " + message + "\n");
    return false;
  };
  input.fd = streams.in;
  if (name != "-") {
    // Non-blocking: a FIFO's open would otherwise wait for a writer past a stop.
    input.fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (input.fd < 0) return usage(text::Fill(text::Tr("{1}: cannot open: {2}"), {name, std::strerror(errno)}));
    // Set before the checks below, so that a refused input is still closed by the destructor.
    input.owned = true;
    // Back to blocking, so that later reads wait for data instead of failing with EAGAIN.
    fcntl(input.fd, F_SETFL, fcntl(input.fd, F_GETFL) & ~O_NONBLOCK);
  }
  struct stat info {};
  if (fstat(input.fd, &info) == 0 && S_ISDIR(info.st_mode))
    return usage(text::Fill(text::Tr("{1}: is a directory"), {name}));
  for (const std::optional<std::string>* output : outputs) {
    struct stat target {};
    // Device and inode identify the file itself, so another path, a link or a redirected stdin is
    // caught too. An output that does not exist yet fails stat and passes.
    if (*output && stat((*output)->c_str(), &target) == 0 && target.st_dev == info.st_dev &&
        target.st_ino == info.st_ino)
      return usage(text::Fill(text::Tr("{1}: is the input file; write the results to another file"),
                              {**output}));
  }
  return true;
}

}  // namespace vaporin::cli
