// A year (or any run) of hours through the mode choice: each hour's mode,
// supply and loads, and the hours and energy by mode, by month and by hour
// of day. Hours are chosen in parallel and summed in their order, so that
// one thread and many give the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "modes/mode_choice.h"

namespace vaporin::modes {

struct HourInput {
  process::AirPoint outdoor;  // solved at the hour's own total pressure
  int month = 0;              // 1 to 12; 0 where the row has no time
  int hourOfDay = -1;         // 0 to 23; -1 where the row has no time
  double hours = 1;           // what the row is worth (the logging interval)
};

// The return air as an entry: pair code (engine/pair_code.h, H in kcal/kg)
// and its two values, solved again at each hour's pressure.
struct ReturnAir {
  std::int32_t pairCode = 1;
  double first = 35, second = 25;
};

struct ModeTally {
  double hours = 0;
  double coilKWh = 0;        // the coil's energy (negative: heat taken out)
  double heatingKWh = 0;
  double humidifierKg = 0;   // steam
  double evaporativeKg = 0;  // water evaporated
};

// Columns of the by-month and by-hour tables: one per mode, then the hours
// no mode served.
inline constexpr int kUnservedColumn = kModeCount;

// The sums of a run of hours, added one hour at a time in the hours' order.
struct YearTotals {
  std::array<ModeTally, kModeCount> byMode{};
  double unservedHours = 0;
  std::array<std::array<double, kModeCount + 1>, 12> hoursByMonth{};
  std::array<std::array<double, kModeCount + 1>, 24> hoursByHourOfDay{};

  // `choice`, the mode of hour `in`, counted for what the hour is worth.
  void Add(const HourInput& in, const HourChoice& choice);
};

struct YearResult : YearTotals {
  std::vector<HourChoice> hours;  // one per input, in order
};

// The choice of one hour after another, each at its own total pressure: the
// envelope's limits and the return air are made again only when the
// pressure changes, as logger and weather rows keep one for long runs. One
// chooser per thread; its solves stay on the calling thread.
class HourChooser {
 public:
  // Throws ProcessError for settings out of their ranges.
  HourChooser(const Envelope& envelope, const ModeSettings& settings, const ReturnAir& back);

  // The mode of an hour with outdoor air `outdoor` (solved at the hour's
  // pressure; its record serves as the hour's). Throws ProcessError for an
  // envelope out of range or a return air that is no real air at that
  // pressure; SolveCancelled once `stop` is requested.
  HourChoice Choose(const process::AirPoint& outdoor, std::stop_token stop = {});

 private:
  Envelope envelope_;
  ModeSettings settings_;
  ReturnAir back_;
  double pressure_ = -1;  // mmHg of the limits and the return air below
  std::optional<EnvelopeTest> test_;
  process::AirPoint backAir_;
};

// Every hour of `hours` through ChooseMode, on `threads` threads (0: every
// core). Throws ProcessError for settings or an envelope out of range, or a
// return air that is no real air at some hour's pressure (naming it).
YearResult RunYear(const std::vector<HourInput>& hours, const Envelope& envelope,
                   const ModeSettings& settings, const ReturnAir& back, unsigned threads = 0);

}  // namespace vaporin::modes
