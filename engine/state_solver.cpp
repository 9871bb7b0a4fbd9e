#include "engine/state_solver.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/arithmetic_error.h"
#include "engine/detail/calculator_constants.h"
#include "engine/detail/monotone_courses.h"
#include "engine/detail/monotone_scan.h"
#include "engine/detail/parallel_scan.h"
#include "engine/detail/plain_scan.h"
#include "engine/detail/scan_watch.h"
#include "engine/detail/solve_cases.h"
#include "engine/detail/wet_bulb_at_trial.h"
#include "engine/detail/wet_bulb_skip.h"
#include "engine/pair_code.h"

namespace vaporin {
namespace {

// Trials run on the record itself, one after another, before the rest of a
// wet-bulb scan is shared out: after the skips the answer is usually a few
// trials away, and a trial met on the record need not run again.
constexpr std::int32_t kTrialsOnRecord = 32;

// The trials first..end - 1 of a wet-bulb scan, as the plain scan runs them
// from `first` on (`s` holding what it leaves before that trial).
template <class Test>
bool ScanTheRest(MoistAirState& s, const detail::ScanGrid& g, std::int32_t first,
                 std::int32_t end, bool writesX, Test test, detail::ScanWatch& watch,
                 unsigned threads) {
  // Every trial skipped: the plain scan ends at the bound, a trial that
  // writes X leaving that of the last trial.
  if (first >= end) return detail::RerunEnding(s, g, end, end, writesX, 0, test);
  const std::int32_t serialEnd = first + std::min(kTrialsOnRecord, end - first);
  for (std::int32_t n = first; n < serialEnd; ++n) {
    s.*g.member = g.Value(n);
    watch.Poll(n);
    if (test(s)) return true;
  }
  if (serialEnd >= end) {
    s.*g.member = g.Value(end);
    return false;
  }
  return detail::ParallelScan(s, g, serialEnd, end, writesX, detail::ScanTest::To(test), watch,
                              threads);
}

// Each scan by the fastest method proved to end where the plain scan ends,
// with the same record and the same error:
//  - a test proved monotone along the grid: exact bisection (the pairs of
//    ScanStrategy::kBisection; proofs in monotone_courses.h);
//  - a wet-bulb test (ScanStrategy::kWetBulbParallel): the trials proved
//    below the entered WB are skipped (wet_bulb_skip.h; for X with WB also
//    the trials below the dew point, which may fault in the plain scan but
//    can never be its answer, and there a trial ends once its result is
//    proved below WB; for DB with WB a trial beyond saturation ends so too,
//    once nothing can fault any more) and the rest is scanned in parallel
//    (parallel_scan.h);
//  - otherwise, and for a record with other constants: the plain scan.
class FastScans {
 public:
  FastScans(detail::ScanWatch& watch, unsigned threads, detail::WetBulbAtTrial* noted = nullptr)
      : watch_(watch), threads_(threads), noted_(noted) {}

  template <class Test>
  bool Scan(PairCode pair, MoistAirState& s, const detail::ScanGrid& g, Test test) {
    watch_.Poll(0);
    const PairTraits& traits = *TraitsOf(pair);
    const bool writesX = traits.trialWritesX;
    if (!detail::HasCalculatorConstants(s)) return detail::PlainScan(s, g, 0, &watch_, test);
    if (traits.strategy == ScanStrategy::kBisection) {
      if (const std::optional<detail::TestCourse> course = detail::MonotoneCourse(pair, s))
        return detail::MonotoneScan(s, g, *course, writesX, &watch_, test);
    }
    if (traits.strategy == ScanStrategy::kWetBulbParallel) {
      const std::int32_t end = detail::EndOfGrid(g);
      if (end >= 0) {
        if (pair == kPairXWb) {
          detail::DewPointScanBounds bounds{};
          if (detail::DewPointScanBoundsOf(s, bounds)) {
            // The same answer at every trial, the trials beyond saturation
            // ending as soon as their result is proved below WB.
            const auto ends = [&bounds](MoistAirState& r) {
              return detail::DewPointScanTrialReaches(r, r.DB, r.X, bounds);
            };
            return ScanDewPoints(s, g, end, writesX, ends, true);
          }
          return ScanDewPoints(s, g, end, writesX, test, false);
        }
        const std::int32_t first = detail::LastSkippableTrial(pair, s, g, end) + 1;
        if (pair == kPairDbWb) {
          // The same answer and fault at every trial, the trials beyond
          // saturation ending once their result is proved below WB.
          // The wet bulb of a trial on the record is noted as the plain test
          // notes it, where the iteration ran to its own end.
          const auto ends = [this, &s](MoistAirState& r) {
            bool plain = false;
            const double w = detail::HumidityScanTrialWetBulb(r, plain);
            if (plain) detail::NoteWetBulb(noted_, r, s, r.DB, r.X, w);
            return detail::AtLeast(w, r.WB);
          };
          return ScanHumidityStretches(s, g, first, end, writesX, ends);
        }
        return ScanTheRest(s, g, first, end, writesX, test, watch_, threads_);
      }
    }
    return detail::PlainScan(s, g, 0, &watch_, test);
  }

 private:
  // X with WB: the proved prefix (WB above the dew point of X) or, failing
  // that and with the bounds of the entries, the proved stretches below the
  // dew point; then the trials close to the dew point run, and a proved
  // stretch above it is skipped as well.
  template <class Test>
  bool ScanDewPoints(MoistAirState& s, const detail::ScanGrid& g, std::int32_t end,
                     bool writesX, const Test& test, bool withBounds) {
    std::int32_t first = detail::LastSkippableTrial(kPairXWb, s, g, end) + 1;
    if (first == 0 && withBounds) {
      const detail::TrialStretches below = detail::SkippableStretchesBeyondSaturation(s, g, end);
      for (int k = 0; k < below.count; ++k) {
        const detail::TrialStretch& skip = below.items[k];
        if (first < skip.first &&
            ScanTheRest(s, g, first, skip.first, writesX, test, watch_, threads_))
          return true;
        first = skip.last + 1;
      }
    }
    const detail::TrialStretch above = detail::SkippableStretchAboveDewPoint(s, g, first, end);
    if (above.first >= 0) {
      if (ScanTheRest(s, g, first, above.first, writesX, test, watch_, threads_)) return true;
      first = above.last + 1;
    }
    return ScanTheRest(s, g, first, end, writesX, test, watch_, threads_);
  }

  // DB with WB beyond saturation: the proved stretches skipped, the trials
  // between them and after the last one run.
  template <class Test>
  bool ScanHumidityStretches(MoistAirState& s, const detail::ScanGrid& g, std::int32_t first,
                             std::int32_t end, bool writesX, const Test& test) {
    const detail::HumidityScanStretches skips =
        detail::SkippableHumidityStretchesBeyondSaturation(s, g, first, end);
    for (const detail::TrialStretch& skip : skips) {
      if (first < skip.first &&
          ScanTheRest(s, g, first, skip.first, writesX, test, watch_, threads_))
        return true;
      first = skip.last + 1;
    }
    return ScanTheRest(s, g, first, end, writesX, test, watch_, threads_);
  }

  detail::ScanWatch& watch_;
  unsigned threads_;
  detail::WetBulbAtTrial* noted_;
};

SolveOutcome SolveWatched(MoistAirState& s, std::int32_t pairCode, double firstValue,
                          double secondValue, RefusalNotice* notice, const SolveControl& control,
                          detail::WetBulbAtTrial* noted) {
  // Solved on a copy: a cancelled solve leaves the caller's record as it was.
  MoistAirState work = s;
  const PairTraits* traits = TraitsOf(pairCode);
  const bool humidityScan = traits != nullptr && traits->solve == PairSolve::kHumidityScan;
  // Progress counts the trials of the record's own grid, whose bounds follow
  // the total pressure (the calculator's counts where no index reaches them).
  const std::int32_t end =
      detail::EndOfGrid(humidityScan ? detail::HumidityGrid(work) : detail::DryBulbGrid(work));
  detail::ScanWatch watch(
      &control, end > 0 ? end
                        : (humidityScan ? detail::kHumidityTrials : detail::kTemperatureTrials));
  FastScans scans(watch, control.threads, noted);
  try {
    const SolveOutcome outcome =
        detail::SolveCases(work, pairCode, firstValue, secondValue, notice, scans, noted);
    s = work;
    return outcome;
  } catch (const ArithmeticError&) {
    s = work;  // as the plain call leaves it: the members written so far
    throw;
  }
}

}  // namespace

void SolveState(MoistAirState& s, std::int32_t pairCode, double firstValue, double secondValue,
                RefusalNotice* notice) {
  detail::ScanWatch unwatched(nullptr, 1.0);
  FastScans scans(unwatched, 0);
  detail::SolveCases(s, pairCode, firstValue, secondValue, notice, scans);
}

SolveOutcome SolveState(MoistAirState& s, std::int32_t pairCode, double firstValue,
                        double secondValue, RefusalNotice* notice, const SolveControl& control) {
  return SolveWatched(s, pairCode, firstValue, secondValue, notice, control, nullptr);
}

SolveOutcome detail::SolveStateNotingWetBulb(MoistAirState& s, std::int32_t pairCode,
                                             double firstValue, double secondValue,
                                             RefusalNotice* notice, const SolveControl& control,
                                             WetBulbAtTrial& noted) {
  return SolveWatched(s, pairCode, firstValue, secondValue, notice, control, &noted);
}

}  // namespace vaporin
