// What the air-handling commands of vaporin-calc (process, modes) share: the
// record of the run's pressure, the decimal separator of --locale, and the
// reading of a settings file.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "cli/calc_run.h"
#include "cli/process_command.h"
#include "engine/moist_air.h"
#include "text/unit_systems.h"

namespace vaporin::cli {

// The unit system of --units or --si (conventional when neither is given);
// the parser has refused any other name.
text::UnitSystem UnitsOf(const AirOptions& options);

// The record for every state of the run, at the pressure of --pressure or
// --altitude (as typed; a bare number in the run's `units`); a usage error
// is written to `streams.err` and nothing is returned.
std::optional<MoistAirState> RunRecord(const std::optional<std::string>& pressure,
                                       const std::optional<std::string>& altitude,
                                       const std::string& separator, const std::string& command,
                                       CalcStreams& streams, text::UnitSystem units);

// The separator --decimal names; else "." or, with --locale, the decimal
// separator of the environment's locale.
std::string RunSeparator(const std::string& decimal, bool locale, CalcStreams& streams);

// The whole text of the settings file `name` (a regular file of at most a
// megabyte); a usage error of `command` is written otherwise.
std::optional<std::string> ReadSettingsText(const std::string& name, const std::string& command,
                                            CalcStreams& streams);

// The input of a batch, `name` or stdin for "-", open for reading (a FIFO's
// open does not wait for a writer); closed when it goes.
class BatchInput {
 public:
  BatchInput() = default;
  BatchInput(const BatchInput&) = delete;
  BatchInput& operator=(const BatchInput&) = delete;
  ~BatchInput();
  int fd = -1;
  bool owned = false;
};

// Opens `name` for `command`; false after a usage error written to
// `streams.err`: it cannot be opened, is a directory, or is one of
// `outputs`, the files the run would write.
bool OpenBatchInput(BatchInput& input, const std::string& name,
                    std::initializer_list<const std::optional<std::string>*> outputs,
                    const std::string& command, CalcStreams& streams);

}  // namespace vaporin::cli
