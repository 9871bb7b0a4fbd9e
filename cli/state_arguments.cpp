#include "cli/state_arguments.h"

#include "cli/exit_status.h"
#include "cli/one_state.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "rows/named_states.h"
#include "text/message_catalog.h"

namespace vaporin::cli {

std::optional<rows::RowResult> SolveArguments(const Options& options, const std::string& separator,
                                              double pressure, bool extras, CalcStreams& streams,
                                              std::stop_token stop, int& status) {
  rows::EnteredPair pair;
  try {
    pair = rows::ReadNamedStates(options.states, separator, true, options.units);
  } catch (const rows::NamedStateError& e) {
    status = Exit(streams.err, ExitStatus::kUsage, e.what());
    return std::nullopt;
  }
  MoistAirState initialized{};
  InitializeMoistAir(initialized, pressure);
  SolveControl control;
  control.stop = stop;
  rows::RowResult result;
  try {
    result = rows::SolveRow(initialized, pair, options.units, control,
                            extras ? rows::ExtraSet::Of(options.extras) : rows::ExtraSet());
  } catch (const SolveCancelled&) {
    status = Exit(streams.err, ExitStatus::kInterrupted, text::Tr("interrupted"));
    return std::nullopt;
  }
  if (result.status == rows::RowStatus::kError) {
    status = Exit(streams.err, ExitStatus::kFailed, result.error);
    return std::nullopt;
  }
  return result;
}

}  // namespace vaporin::cli
