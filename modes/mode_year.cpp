#include "modes/mode_year.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/solver_threads.h"
#include "text/message_catalog.h"

namespace vaporin::modes {
HourChooser::HourChooser(const Envelope& envelope, const ModeSettings& settings,
                         const ReturnAir& back)
    : envelope_(envelope), settings_(settings), back_(back) {
  CheckSettings(settings_);
}

HourChoice HourChooser::Choose(const process::AirPoint& outdoor, std::stop_token stop) {
  // The outdoor state carries the constants and the pressure it was solved
  // at: it serves as the hour's initialized record. Scans stay on this thread.
  process::StepContext c{outdoor.state, SolveControl{}, settings_.units};
  c.control.threads = 1;
  c.control.stop = std::move(stop);
  if (pressure_ != outdoor.state.Pressure) {
    test_.emplace(outdoor.state, envelope_, settings_.units);
    backAir_ = process::SolvePoint(outdoor.state, back_.pairCode, back_.first, back_.second,
                                   c.control, text::Tr("the return air"), settings_.units);
    pressure_ = outdoor.state.Pressure;
  }
  return ChooseMode(c, *test_, settings_, outdoor, backAir_);
}

void YearTotals::Add(const HourInput& in, const HourChoice& h) {
  const int column = h.served ? static_cast<int>(h.mode) : kUnservedColumn;
  if (h.served) {
    ModeTally& t = byMode[static_cast<std::size_t>(h.mode)];
    t.hours += in.hours;
    t.coilKWh += h.loads.coil * in.hours;
    t.heatingKWh += h.loads.heating * in.hours;
    t.humidifierKg += h.loads.humidifier * in.hours;
    t.evaporativeKg += h.loads.evaporative * in.hours;
  } else {
    unservedHours += in.hours;
  }
  if (in.month >= 1 && in.month <= 12) hoursByMonth[in.month - 1][column] += in.hours;
  if (in.hourOfDay >= 0 && in.hourOfDay <= 23) hoursByHourOfDay[in.hourOfDay][column] += in.hours;
}

YearResult RunYear(const std::vector<HourInput>& hours, const Envelope& envelope,
                   const ModeSettings& settings, const ReturnAir& back, unsigned threads) {
  CheckSettings(settings);
  YearResult result;
  result.hours.resize(hours.size());

  // Hours in blocks of kHourBlock, taken in turn by the threads; each keeps
  // its own chooser.
  constexpr std::size_t kHourBlock = 64;
  std::atomic<std::size_t> nextBlock{0};
  const auto work = [&](unsigned) {
    HourChooser chooser(envelope, settings, back);
    for (;;) {
      const std::size_t begin = nextBlock.fetch_add(1) * kHourBlock;
      if (begin >= hours.size()) return;
      const std::size_t end = std::min(begin + kHourBlock, hours.size());
      for (std::size_t i = begin; i != end; ++i) result.hours[i] = chooser.Choose(hours[i].outdoor);
    }
  };
  const unsigned slots = threads == 0 ? AllowedThreads() : threads;
  RunOnWorkers(hours.size() < 2 ? 1 : slots, work);

  // Sums in the hours' order: the same bytes on any number of threads.
  for (std::size_t i = 0; i < hours.size(); ++i) result.Add(hours[i], result.hours[i]);
  return result;
}

}  // namespace vaporin::modes
