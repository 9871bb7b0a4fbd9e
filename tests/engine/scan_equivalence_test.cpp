// The fast scans end where the plain scan ends: the same record bit for bit,
// the same error text, the same outcome, for every count of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "engine/wet_bulb.h"
#include "tests/engine/scan_equivalence_support.h"

namespace vaporin {
namespace {

using test::ByFastScans;
using test::ByReference;
using test::SameBits;
using test::SolveEnd;

struct Entry {
  std::int32_t pair;
  double first, second;
};

// Compares the fast ways of solving `e` (the four-argument call on every
// core, the watched one on one and on two threads) with the reference;
// returns false on the first difference (reported through gtest).
bool MatchesReference(const Entry& e, std::initializer_list<int> threadCounts = {-1, 1, 2},
                      double mmHg = 760.0) {
  const SolveEnd reference = ByReference(e.pair, e.first, e.second, mmHg);
  // X with WB: where the plain scan faults below the dew point of X, the
  // fast scans may give the state found after that trial instead.
  const bool faultBelowDewPoint = e.pair == 24 && !reference.error.empty();
  const SolveEnd pastFaults =
      faultBelowDewPoint
          ? test::ByReferencePastFaultsBelowDewPoint(reference, e.first, e.second, mmHg)
          : reference;
  const auto matches = [&](const SolveEnd& fast, const SolveEnd& r, int threads) {
    return SameBits(fast.record, r.record) && fast.error == r.error &&
           (threads < 0 || fast.outcome == r.outcome);
  };
  for (int threads : threadCounts) {
    const SolveEnd fast = ByFastScans(e.pair, e.first, e.second, threads, mmHg);
    const bool same = matches(fast, reference, threads) ||
                      (faultBelowDewPoint && matches(fast, pastFaults, threads));
    EXPECT_TRUE(same) << mmHg << " mmHg, pair " << e.pair << " (" << e.first << ", " << e.second << "), threads "
                      << threads << ": DB " << fast.record.DB << " vs " << reference.record.DB
                      << ", X " << fast.record.X << " vs " << reference.record.X << ", error '"
                      << fast.error << "' vs '" << reference.error << "'";
    if (!same) return false;
  }
  return true;
}

// The wet-bulb temperature at trial n of the humidity grid for DB: as an
// entered WB it makes trial n the first candidate of the scan for DB with WB.
double WetBulbAtHumidityTrial(double db, std::int32_t n) {
  const MoistAirState s = test::Initialized();
  return WetBulbOf(s, db, static_cast<double>(static_cast<Extended>(n) * 0.000005 + 0.0));
}

TEST(ScanEquivalence, MatchesThePlainScanOnChosenEntries) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  std::vector<Entry> entries = {
      // The states this calculator has always shown, and grid cases.
      {14, 50, 17.88}, {12, 50, 0.00987}, {3, 25, 12.01}, {45, 17.88, 0.858}, {24, 0.003, 5},
      {24, 0.05575, 43.25}, {13, 50, 12.0045}, {13, 50, 12.008}, {12, 0, 0.01},
      {13, 50, 1000000}, {24, 0.00987, 17.88}, {4, 25, 17.88}, {5, 25, 0.858},
      {15, 50, 0.858}, {25, 0.00987, 0.858}, {35, 12.01, 0.858},
      // Hits at the first trial.
      {3, 25, 5}, {12, 100, 0.000001}, {4, 25, -300}, {5, 25, 1e6}, {14, 50, -100},
      {24, 0.01, -100}, {45, -300, 0.85}, {13, 50, -1e300}, {15, 50, 0}, {25, 0.01, 0},
      {35, 12, 0},
      // The first trial that meets the test around the start of the parallel
      // part (after 32 trials on the calling thread) and its chunk borders.
      {4, 5, WetBulbAtHumidityTrial(5, 31)}, {4, 5, WetBulbAtHumidityTrial(5, 32)},
      {4, 5, WetBulbAtHumidityTrial(5, 39)}, {4, 5, WetBulbAtHumidityTrial(5, 40)},
      {4, 5, WetBulbAtHumidityTrial(5, 41)}, {4, 5, WetBulbAtHumidityTrial(5, 200)},
      // Around the ice branch and the gap of the balance at 0 degC.
      {4, 10, 0.0}, {4, 10, 1e-9}, {4, 2, 0.0001}, {4, 0.5, -0.2}, {14, 50, 0.0},
      {14, 50, 0.01}, {14, 80, -0.01}, {24, 0.003, 0.0}, {24, 0.003, 1e-300},
      {24, 0.0045, 2}, {45, 0.0, 0.78}, {45, 0.01, 0.80}, {4, -20, -20.74},
      {14, 60, -20.74}, {45, -20.74, 0.7177}, {14, 80, -0.2}, {4, -0.001, -0.5},
      {4, -0.0005, -1}, {14, 99, -0.01}, {45, -0.3, 0.775},
      // An entered WB at or below 0 degC with the trials above 0 degC.
      {4, 3, -1}, {4, 2, -0.5}, {4, -0.0005, -5}, {4, 5, -0.01}, {14, 20, -2}, {14, 60, -0.5},
      {14, 5, -3},
      // X with WB: WB close to the dew point of X (trials run between the
      // two skips), below it (no skip), at TempMax, across 0 degC, dry air.
      {24, 0.01475, 19.98}, {24, 0.01475, 20}, {24, 0.01475, 20.02}, {24, 0.01475, 20.1},
      {24, 0.01, 13.9}, {24, 0.01, 100}, {24, 0.003, -0.5}, {24, 0.0005, -10}, {24, 0.0, 30},
      {24, 0.0, -5}, {24, 0.3, 72}, {24, 0.11608, 55.6},
      // X with WB at or just below the dew point of X: trials below it
      // skipped in stretches from the first false-position step, from an
      // upper end that never moves, and ending early once their bracket
      // proves the result below WB; humid air whose iterations pass 597.5
      // degC.
      {24, 0.04931, 40.17}, {24, 0.05287, 41.38}, {24, 0.05287, 41.37}, {24, 0.08236, 49.18},
      {24, 0.12209, 56.14}, {24, 0.12209, 56.13}, {24, 0.01475, 19.98}, {24, 0.0045, 0.5},
      {24, 0.85136, 85.32}, {24, 0.3, 71.5}, {24, 0.00272, -4.41}, {24, 0.00272, -4.42},
      {24, 0.0002, -34.84},
      // H with V: the lowest enthalpy of the bisection and just below it (the
      // plain scan), dry and very humid air, a volume that no state reaches.
      {35, -100, 0.6}, {35, -100, 0.7}, {35, -100.5, 0.7}, {35, -14.4, 0.7},
      {35, 0, 0.78}, {35, 60, 0.95}, {35, 422.68, 1.7}, {35, 1e6, 3000},
      {35, 1e300, 1e297}, {35, 12.01, 0.85802},
      // No trial meets the test: the scan ends at its bound.
      {24, 0.003, 150}, {14, 50, 150}, {15, 50, 10}, {25, 0.01, 10}, {35, 12, 10},
      {12, 50, 1e-9}, {14, 99.5, 99.9}, {14, 100, 99.99},
      // A fault before any trial meets the test: at the first trial ...
      {3, inf, 10}, {3, 25, nan}, {5, nan, 0.85}, {12, nan, 0.01}, {12, 50, -18.015 / 28.966},
      {24, nan, 5}, {4, 25, nan}, {14, nan, 17.88}, {45, 17.88, nan}, {13, 50, nan},
      {15, 50, nan}, {25, nan, 0.85}, {35, nan, 0.85}, {24, 0.003, nan},
      // ... and within the scan (a vapour pressure past the double range
      // near 64 degC; wet-bulb iterations that fail far beyond saturation).
      {13, 1e308, 1e300}, {15, 1e308, 1e300}, {13, 3e307, 1e300}, {4, 25, 1e300},
      {45, 1e300, 0.85},
      // A fault after the first trial that meets the test never shows.
      {4, 25, 20}, {13, 1e308, -1e300}, {15, 1e308, -1},
      // Outside the bounds and beyond saturation.
      {4, -100, 5}, {4, 120, 30}, {14, 200, 50}, {14, 1000, 30}, {24, -0.01, 5},
      {24, 2, 50}, {45, 5, 0.5}, {35, -50, 0.9}, {35, 1e308, 0.9}, {14, 1e308, 200},
  };
  // clang-format on
  for (const Entry& e : entries) {
    if (!MatchesReference(e)) break;
  }
}

// DB with WB in hot air, WB just above DB: no state; the scan passes the
// saturation humidity at DB and runs through trials whose iterations
// extrapolate beyond the pole of Xs, skipped in stretches proved from the
// boxes of their first steps or ending early, up to the first trial whose
// iteration gives up on an iterate above WB. At the standard pressure and
// at the highest, where the pole lies higher.
TEST(ScanEquivalence, MatchesThePlainScanForHotAirBeyondSaturation) {
  for (const Entry& e : std::initializer_list<Entry>{{4, 90, 90.5}, {4, 95, 95.5}}) {
    if (!MatchesReference(e)) return;
  }
  MatchesReference({4, 95, 95.5}, {-1, 1, 2}, 1100.0 * 760.0 / 1013.25);
}

// An entry as the window takes it: the values of a random state (below
// `dbMax`) rounded to the displayed decimals; every fourth one is moved off
// the display grid by a relative 1e-6 at most.
Entry RandomEntry(std::mt19937_64& random, std::int32_t pair, int i, double dbMax,
                  double mmHg = 760.0) {
  const double decimals[] = {100, 100, 100000, 100, 100, 10000};  // DB RH X H WB V
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double db = -60.0 + unit(random) * (dbMax + 60.0);
  const double rh = unit(random) * 100.0;
  const SolveEnd state = ByReference(1, db, rh, mmHg);
  const MoistAirState& r = state.record;
  const double values[] = {r.DB, r.RH, r.X, r.H, r.WB, r.V};
  double first = values[pair / 10];
  double second = values[pair % 10];
  if (i % 4 == 3) {
    second *= 1.0 + (unit(random) - 0.5) * 1e-6;
  } else {
    first = std::round(first * decimals[pair / 10]) / decimals[pair / 10];
    second = std::round(second * decimals[pair % 10]) / decimals[pair % 10];
  }
  return {pair, first, second};
}

constexpr std::int32_t kScanningPairs[] = {3, 4, 5, 12, 13, 14, 15, 24, 25, 35, 45};

TEST(ScanEquivalence, MatchesThePlainScanOnRandomEntries) {
  std::mt19937_64 random(20261220);
  for (std::int32_t pair : kScanningPairs) {
    // The humidity scans with a wet-bulb trial cost the reference about a
    // millisecond per 300 trials: their states stay below 40 degC here.
    const double dbMax = pair == 4 || pair == 45 ? 40.0 : 100.0;
    for (int i = 0; i < 12; ++i) {
      if (!MatchesReference(RandomEntry(random, pair, i, dbMax))) return;
    }
  }
}

// X with WB from saturated states as the window shows them: WB at the dew
// point of X and 0.01 below it, where the trials below the dew point are
// skipped or end early by the proofs of that region; at the ends of the
// pressure range too.
TEST(ScanEquivalence, MatchesThePlainScanWithWetBulbAtTheDewPoint) {
  std::mt19937_64 random(40);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (double hPa : {1013.25, 400.0, 1100.0}) {
    const double mmHg = hPa * 760.0 / 1013.25;
    for (int i = 0; i < (hPa == 1013.25 ? 8 : 2); ++i) {
      const double db = unit(random) * 95.0;
      const MoistAirState& r = ByReference(1, db, 100.0, mmHg).record;
      const double X = std::round(r.X * 1e5) / 1e5;
      const double WB = std::round(r.WB * 1e2) / 1e2 - (i % 2 == 1 ? 0.01 : 0.0);
      if (!MatchesReference({24, X, WB}, {-1, 1, 2}, mmHg)) return;
    }
  }
}

// The proofs hold at every supported total pressure: the same comparison at
// the ends of the range and between, on entries that reach the ends of the
// grid (TempMax follows the pressure), the ice side, faults, and random states
// of the pressure itself.
TEST(ScanEquivalence, MatchesThePlainScanAtOtherPressures) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937_64 random(18);
  for (double hPa : {400.0, 610.0, 840.0, 1100.0}) {
    const double mmHg = hPa * 760.0 / 1013.25;
    const double top = test::Initialized(mmHg).TempMax;
    // clang-format off
    const std::vector<Entry> chosen = {
        {14, 50, 17.88}, {12, 50, 0.00987}, {3, 25, 12.01}, {45, 17.88, 0.95}, {24, 0.003, 5},
        {13, 50, 12.0045}, {4, 25, 17.88}, {5, 25, 0.95}, {15, 50, 0.95}, {25, 0.00987, 0.95},
        {35, 12.01, 0.95}, {4, 10, 0.0}, {14, 50, 0.01}, {14, 80, -0.2}, {4, -20, -20.74},
        {45, -20.74, 0.9}, {4, 50, 30}, {14, 99, top - 0.1}, {24, 0.01475, 20.02},
        {24, 0.003, -0.5}, {24, 0.05287, 41.38}, {24, 0.12209, 56.13}, {24, 0.08236, 49.18},
        {14, 50, 150}, {24, 0.003, 150}, {15, 50, 10}, {12, 100, top}, {13, 100, 1e6},
        {3, inf, 10}, {4, 25, nan}, {45, 17.88, nan}, {13, 1e308, 1e300}, {4, 120, 30},
    };
    // clang-format on
    for (const Entry& e : chosen) {
      if (!MatchesReference(e, {-1, 2}, mmHg)) return;
    }
    for (std::int32_t pair : kScanningPairs) {
      const double dbMax = pair == 4 || pair == 45 ? 40.0 : top;
      for (int i = 0; i < 3; ++i) {
        if (!MatchesReference(RandomEntry(random, pair, i, dbMax, mmHg), {-1, 2}, mmHg)) return;
      }
    }
  }
}

// The long comparison, run by hand: VAPORIN_LONG_SCAN_STATES entries per
// pair (of VAPORIN_LONG_SCAN_PAIRS, a comma-separated list, all eleven when
// unset) from the random stream VAPORIN_LONG_SCAN_STREAM, on one thread and, for every
// sixteenth entry, on every core. Prints the count of entries and of
// mismatches, also every 1000 entries on the way.
TEST(ScanEquivalence, LongRunFromTheEnvironment) {
  const char* count = std::getenv("VAPORIN_LONG_SCAN_STATES");
  if (count == nullptr) GTEST_SKIP() << "set VAPORIN_LONG_SCAN_STATES to run";
  const char* stream = std::getenv("VAPORIN_LONG_SCAN_STREAM");
  const char* pairList = std::getenv("VAPORIN_LONG_SCAN_PAIRS");
  std::vector<std::int32_t> pairs;
  if (pairList != nullptr) {
    for (const char* p = pairList; *p != '\0';) {
      char* next = nullptr;
      pairs.push_back(static_cast<std::int32_t>(std::strtol(p, &next, 10)));
      p = *next == ',' ? next + 1 : next;
    }
  } else {
    pairs.assign(std::begin(kScanningPairs), std::end(kScanningPairs));
  }
  std::mt19937_64 random(stream != nullptr ? std::strtoull(stream, nullptr, 10) : 1);
  const long perPair = std::strtol(count, nullptr, 10);
  long entries = 0;
  long mismatches = 0;
  for (long i = 0; i < perPair; ++i) {
    for (std::int32_t pair : pairs) {
      const Entry e = RandomEntry(random, pair, static_cast<int>(i), 100.0);
      ++entries;
      if (!(i % 16 == 0 ? MatchesReference(e, {1, -1}) : MatchesReference(e, {1}))) {
        ++mismatches;
      }
      if (entries % 1000 == 0) {
        std::printf("after %ld entries: %ld mismatches\n", entries, mismatches);
        std::fflush(stdout);
      }
    }
  }
  std::printf("long scan comparison: %ld entries, %ld mismatches\n", entries, mismatches);
}

}  // namespace
}  // namespace vaporin
