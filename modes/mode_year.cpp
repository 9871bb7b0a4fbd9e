#include "modes/mode_year.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace vaporin::modes {
namespace {

// Solves that stay on the calling thread.
SolveControl OneThread() {
  SolveControl control;
  control.threads = 1;
  return control;
}

// What the hours at one total pressure share: the envelope's limits and the
// return air at that pressure. Logger and weather rows keep one pressure for
// long runs, so each worker keeps the last one it made.
struct AtPressure {
  double pressure = -1;  // mmHg
  std::optional<EnvelopeTest> envelope;
  process::AirPoint back;
};

void Prepare(AtPressure& at, const MoistAirState& record, const Envelope& envelope, const ReturnAir& r) {
  if (at.pressure == record.Pressure) return;
  at.envelope.emplace(record, envelope);
  at.back = process::SolvePoint(record, r.pairCode, r.first, r.second, OneThread(),
                                "the return air");
  at.pressure = record.Pressure;
}

}  // namespace

YearResult RunYear(const std::vector<HourInput>& hours, const Envelope& envelope,
                   const ModeSettings& settings, const ReturnAir& back, unsigned threads) {
  CheckSettings(settings);
  YearResult result;
  result.hours.resize(hours.size());

  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&](const tbb::blocked_range<std::size_t>& range) {
    AtPressure at;
    try {
      for (std::size_t i = range.begin(); i != range.end(); ++i) {
        const MoistAirState& record = hours[i].outdoor.state;
        Prepare(at, record, envelope, back);
        // The outdoor state carries the constants and the pressure it was
        // solved at: it serves as the hour's initialized record. Scans stay
        // on this worker.
        const process::StepContext c{record, OneThread()};
        result.hours[i] = ChooseMode(c, *at.envelope, settings, hours[i].outdoor, at.back);
      }
    } catch (...) {
      const std::lock_guard lock(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  const int slots = threads == 0 ? tbb::this_task_arena::max_concurrency() : static_cast<int>(threads);
  if (slots <= 1 || hours.size() < 2) {
    work(tbb::blocked_range<std::size_t>(0, hours.size()));
  } else {
    tbb::task_arena arena(slots);
    arena.execute([&] { tbb::parallel_for(tbb::blocked_range<std::size_t>(0, hours.size(), 64), work); });
  }
  if (failure) std::rethrow_exception(failure);

  // Sums in the hours' order: the same bytes on any number of threads.
  for (std::size_t i = 0; i < hours.size(); ++i) {
    const HourChoice& h = result.hours[i];
    const HourInput& in = hours[i];
    const int column = h.served ? static_cast<int>(h.mode) : kUnservedColumn;
    if (h.served) {
      ModeTally& t = result.byMode[static_cast<std::size_t>(h.mode)];
      t.hours += in.hours;
      t.coilKWh += h.loads.coil * in.hours;
      t.heatingKWh += h.loads.heating * in.hours;
      t.humidifierKg += h.loads.humidifier * in.hours;
      t.evaporativeKg += h.loads.evaporative * in.hours;
    } else {
      result.unservedHours += in.hours;
    }
    if (in.month >= 1 && in.month <= 12) result.hoursByMonth[in.month - 1][column] += in.hours;
    if (in.hourOfDay >= 0 && in.hourOfDay <= 23) result.hoursByHourOfDay[in.hourOfDay][column] += in.hours;
  }
  return result;
}

}  // namespace vaporin::modes
