#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <stop_token>
#include <thread>
#include <vector>
#include <iomanip>
#include <random>
#include <string>

#include "engine/arithmetic_error.h"
#include "engine/detail/judge_solve.h"
#include "engine/detail/wet_bulb_at_trial.h"
#include "engine/detail/scan_grid.h"
#include "engine/quantity_table.h"
#include "engine/solve_control.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "engine/verdict.h"
#include "engine/wet_bulb.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

using test::Initialized;

constexpr std::int32_t kPairs[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 23, 24, 25, 35, 45};
// A dew point entered with DB, RH, H, WB or V (10 i + kDewPointEntry).
constexpr std::int32_t kDewPointCodes[] = {6, 16, 36, 46, 56};

struct Judged {
  SolveOutcome outcome = SolveOutcome::kIgnored;
  // The pair it was solved as, and its values (a dew point's: X's pair).
  std::int32_t pair = 0;
  double first = 0, second = 0;
  Verdict verdict;
  MoistAirState state{};
  bool fault = false;
  bool stopped = false;  // past the deadline: no result
};

// Solves and judges as every surface does (SolveEntry); a deadline (ms, 0
// for none) stops a scan that runs longer, as the window's Esc would. A
// fault counts as one, also where the engine says it as the entry's range.
Judged Judge(std::int32_t pair, double first, double second, unsigned threads = 0,
             int deadlineMs = 0) {
  Judged j;
  SolveControl control;
  control.threads = threads;
  std::stop_source stop;
  const auto start = std::chrono::steady_clock::now();
  if (deadlineMs > 0) {
    control.stop = stop.get_token();
    control.progress = [&](double) {
      if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(deadlineMs))
        stop.request_stop();
    };
  }
  try {
    const SolvedState solved = SolveEntry(Initialized(), pair, first, second, nullptr, control);
    j = Judged{solved.outcome,  solved.pairCode, solved.firstValue, solved.secondValue,
               solved.verdict,  solved.record,   !solved.Solved()};
  } catch (const ArithmeticError&) {
    j.fault = true;
  } catch (const SolveCancelled&) {
    j.stopped = true;
  }
  return j;
}

// The values of the six quantities of a state in the record's order, for
// forming the entries of every pair.
std::array<double, 6> ValuesOf(const MoistAirState& s) {
  return {s.DB, s.RH, s.X, s.H, s.WB, s.V};
}

TEST(Verdict, NamesWhatIsWrongWithEachNonAnswer) {
  struct Case {
    std::int32_t pair;
    double first, second;
    unsigned reasons;
  };
  const Case cases[] = {
      {1, 25, 50, 0},
      {4, 30, 5, kSecondNotHeld},      // dry air at 30 degC has WB 10.52
      {3, 30, 5, kSecondNotHeld},      // and H 7.20
      {5, 30, 0.80, kSecondNotHeld},   // and V 0.8588
      {15, 50, 0.5, kSecondNotHeld},   // at -60 degC V is 0.60
      {13, 50, -20, kSecondNotHeld},   // at -60 degC H is -14.40
      // RH typed above 100 % gets no grid-step exemption.
      {13, 110, -14, kRelativeHumidityAbove100},
      // The wet-bulb balance's gap at 0 degC, on both pairs of WB with a
      // humidity given as DB or RH.
      {4, 10, 0, kSecondNotHeld},
      {14, 50, 0, kSecondNotHeld},
      {4, 10, 0.5, kSecondNotHeld},
      // Just outside the gap both are found.
      {4, 10, 0.75, 0},
      {4, 10, -0.01, 0},
      // In the gap the state found shows the entered WB 0.00 while its own
      // is 0.06, beyond the wet-bulb solver's tolerance.
      {14, 76, 0, kSecondNotHeld},
      // Pinned at -60 degC, where H is at least -14.39: an entered -14.40
      // lies past what the grid reaches, however little.
      {13, 100, -14.40, kSecondNotHeld},
      {13, 80, -14.40, kSecondNotHeld},
      // X 0 with H -14.40 gives DB one ulp below -60 in closed form: put on
      // the range, it is the dry air at -60 degC.
      {23, 0, -14.40, 0},
      // DB on the range's ends is air; a closed form past them is not.
      {1, -60, 50, 0},
      {1, 100, 5, 0},
      {2, 100.005, 0.01, unsigned{kDryBulbOutOfRange} | kEntryOutOfRange},
      {2, -60.005, 0.0, unsigned{kDryBulbOutOfRange} | kEntryOutOfRange},
      {23, 0.01, 200, unsigned{kDryBulbOutOfRange} | kWetBulbAboveDryBulb},
      // Saturated air found one humidity step past saturation.
      {4, 25, 25, 0},
      // Far beyond the grid: no trial met it.
      {13, 50, 1000, kNoSolution | kSecondNotHeld},
  };
  for (const Case& c : cases) {
    const Judged j = Judge(c.pair, c.first, c.second);
    ASSERT_FALSE(j.fault) << c.pair << " " << c.first << " " << c.second;
    EXPECT_EQ(j.verdict.reasons, c.reasons) << c.pair << " " << c.first << " " << c.second;
  }
}

TEST(Verdict, GivesTheNumbersOfAnEntryNotHeld) {
  // DB 30, WB 5: the scan's first trial, dry air, has WB 10.52 already.
  const Judged dry = Judge(4, 30, 5);
  const EntryCheck& wb = dry.verdict.entries[1];
  EXPECT_EQ(wb.quantity, kWB);
  EXPECT_EQ(wb.entered, 5);
  EXPECT_NEAR(wb.value, 10.52, 0.005);
  EXPECT_TRUE(wb.atScanStart);
  EXPECT_TRUE(dry.verdict.entries[0].held);
  // In the gap the trial found is no first one: WB 0.70 for an entered 0.
  const Judged gap = Judge(4, 10, 0);
  EXPECT_NEAR(gap.verdict.entries[1].value, 0.70, 0.005);
  EXPECT_FALSE(gap.verdict.entries[1].atScanStart);
  // The state's own WB where RH 76 is shown with the entered WB 0.00.
  const Judged shown = Judge(14, 76, 0);
  EXPECT_EQ(shown.state.WB, 0.0);
  EXPECT_EQ(shown.verdict.entries[1].value, WetBulbOf(shown.state, shown.state.DB, shown.state.X));
  EXPECT_NEAR(shown.verdict.entries[1].value, 0.06, 0.005);
  // Pinned at -60 degC: the bound H cannot pass there.
  const Judged pinned = Judge(13, 100, -14.40);
  EXPECT_EQ(pinned.state.DB, -60.0);
  EXPECT_TRUE(pinned.verdict.entries[1].atScanStart);
  EXPECT_NEAR(pinned.verdict.entries[1].value, -14.39, 0.005);
}

TEST(Verdict, EachPairBeyondWhatItCanReachOnBothSidesIsMarked) {
  struct Case {
    std::int32_t pair;
    double first, low, high;  // the second entry below and above its reach
  };
  const Case cases[] = {
      {1, 25, -10, 150},   {2, 25, -0.01, 1.0},   {3, 30, 5, 1000},     {4, 30, 5, 40},
      {5, 30, 0.8, 2},     {12, 50, -0.001, 5},   {13, 50, -20, 1000},  {14, 50, -70, 120},
      {15, 50, 0.5, 5},    {23, 0.01, -30, 200},  {24, 0.01, -70, 120}, {25, 0.01, 0.5, 5},
      {35, 12, 0.5, 5},    {45, 17.88, 0.5, 5},
  };
  for (const Case& c : cases) {
    for (double second : {c.low, c.high}) {
      const Judged j = Judge(c.pair, c.first, second);
      EXPECT_TRUE(j.fault || !j.verdict.Clean()) << c.pair << " " << c.first << " " << second;
    }
  }
}

TEST(Verdict, AnEnteredDryBulbOutsideTheRangeIsNamed) {
  const MoistAirState s = Initialized();
  struct Case {
    std::int32_t pair;
    double db;
    bool outside;
  };
  const Case cases[] = {
      {1, -60, false},  {1, 100, false},       {1, 100.5, true},    {4, -60.001, true},
      {1, 120, true},   {1, -273.15, true},    {5, NAN, true},      {12, 500, false},
      {34, 500, false}, {0, 500, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::EntryOutsideRange(s, c.pair, c.db), c.outside) << c.db;
}

TEST(Verdict, TheRangeComesFromTheRecord) {
  // A record with a lower upper bound judges DB 90 outside it.
  MoistAirState s = Initialized();
  s.TempMax = 80;
  const Verdict verdict = SolveEntry(s, 2, 90, 0.01, nullptr, {}).verdict;
  EXPECT_TRUE(verdict.DryBulbOutOfRange());
  EXPECT_TRUE(verdict.EntryOutOfRange());
}

// An unmarked result must be real air and hold both entries. Judged here
// independently of the verdict's own rule: an entry is held when a state
// within one grid step of the result in DB and in X, inside the range, has
// it within the shown rounding; an entered WB that a scan met must also be
// the state's own within the wet-bulb solver's tolerance. A dew point is
// checked as the X it fixes.
std::string UnmarkedFault(const Judged& j) {
  const std::int32_t pair = j.pair;
  const double first = j.first, second = j.second;
  const MoistAirState& s = j.state;
  if (!(s.DB >= s.TempMin && s.DB <= s.TempMax)) return "DB outside the range";
  if (s.X <= -0.000005) return "X below zero";
  if (s.V < 0.00005) return "no volume";
  // An entered WB that a scan meets may lie above DB by the wet-bulb
  // solver's residual tolerance (0.05 degC), as saturated air re-entered does.
  const bool wbScanned =
      (pair / 10 == kWB || pair % 10 == kWB) && j.outcome != SolveOutcome::kClosedForm;
  if (s.WB - s.DB >= (wbScanned ? 0.06 : 0.01)) return "WB above DB";
  if (s.RH <= -0.005) return "RH below zero";
  const double entries[2] = {first, second};
  const int quantities[2] = {pair / 10, pair % 10};
  const bool closed = j.outcome == SolveOutcome::kClosedForm;
  double rhLowest = s.RH;
  for (int k = 0; k < 2; ++k) {
    const int q = quantities[k];
    double lo = INFINITY, hi = -INFINITY;
    for (int i = -1; i <= 1; ++i) {
      for (int m = -1; m <= 2; ++m) {
        if (closed && (i != 0 || m != 0)) continue;
        double db = s.DB + i * 0.005;
        double x = s.X + m * 0.000005;
        // m = 2: along the line of the other entry, X (or DB) following DB
        // (or X) as that entry fixes it.
        const int other = quantities[1 - k];
        const double fixed = entries[1 - k];
        if (m == 2) {
          try {
            if (other == kRH) x = static_cast<double>(detail::HumidityFromRelative(s, db, fixed));
            else if (other == kH) x = static_cast<double>(HumidityFromEnthalpy(s, fixed, db));
            else if (other == kV) db = static_cast<double>(TemperatureFromVolume(s, fixed, s.X + i * 0.000005)), x = s.X + i * 0.000005;
            else continue;
          } catch (const ArithmeticError&) {
            continue;
          }
        }
        if (db < s.TempMin || db > s.TempMax) continue;  // no state of the range
        double v = 0;
        try {
          switch (q) {
            case kDB: v = db; break;
            case kRH: v = static_cast<double>(RelativeHumidityOf(s, db, x)); break;
            case kX: v = x; break;
            case kH: v = static_cast<double>(EnthalpyOf(s, db, x)); break;
            case kWB: v = WetBulbOf(s, db, x); break;
            case kV: v = static_cast<double>(SpecificVolumeOf(s, db, x)); break;
          }
          if (!closed) rhLowest = std::min(rhLowest, static_cast<double>(RelativeHumidityOf(s, db, x)));
        } catch (const ArithmeticError&) {
          continue;
        }
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
    // An entered WB that a scan met may lie the wet-bulb solver's tolerance
    // from what its neighbours give (checked against the state's own below).
    const double wetBulbSlack = q == kWB && wbScanned && j.outcome == SolveOutcome::kFound ? 0.05 : 0;
    const double slack = Quantity(q).halfUnit + wetBulbSlack + 1e-9 * std::fabs(entries[k]);
    if (!(entries[k] >= lo - slack && entries[k] <= hi + slack))
      return "entry " + std::to_string(k) + " not held";
  }
  if (wbScanned && j.outcome == SolveOutcome::kFound) {
    try {
      const double own = WetBulbOf(s, s.DB, s.X);
      if (std::fabs(own - s.WB) > 0.05 + Quantity(kWB).halfUnit) return "WB not the state's own";
    } catch (const ArithmeticError&) {
      return "WB faults";
    }
  }
  const bool rhEntered = quantities[0] == kRH || quantities[1] == kRH;
  if (s.RH >= 100.005 && (closed || rhEntered || (rhLowest >= 100.005 && !wbScanned)))
    return "RH above 100 %";
  // Saturated air met by WB: within the solver's tolerance of its dew point.
  if (s.RH >= 100.005 && wbScanned &&
      RelativeHumidityOf(s, s.DB + 0.05, s.X) >= 100.005)
    return "RH above 100 % beyond the wet-bulb tolerance";
  return {};
}

// A state drawn from the calculator's whole range: DB, then RH (a tenth of
// them saturated, a tenth dry).
MoistAirState RandomRealState(std::mt19937_64& random) {
  std::uniform_real_distribution<double> db(-60, 100);
  std::uniform_real_distribution<double> rh(0, 100);
  std::uniform_int_distribution<int> kind(0, 9);
  const int k = kind(random);
  const double t = db(random);
  MoistAirState s = Initialized();
  SolveState(s, 1, t, k == 0 ? 100.0 : k == 1 ? 0.0 : rh(random));
  return s;
}

int CountFromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::max(1, std::atoi(text)) : fallback;
}

// Runs job(k) for k = 0...count-1 on VAPORIN_VERDICT_THREADS threads
// (default 1), each solve on its own thread.
// The threads of each solve: every core while the jobs run one at a time,
// one while they run side by side.
unsigned SolveThreads() {
  return CountFromEnvironment("VAPORIN_VERDICT_THREADS", 1) > 1 ? 1u : 0u;
}

template <class Job>
void RunJobs(int count, Job job) {
  const int threads = CountFromEnvironment("VAPORIN_VERDICT_THREADS", 1);
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < threads; ++w)
    workers.emplace_back([&] {
      for (int k = next++; k < count; k = next++) job(k);
    });
  for (std::thread& worker : workers) worker.join();
}

TEST(Verdict, RealStatesReenteredThroughEveryPairStayUnmarked) {
  // Edge states first: dry and saturated air at the ends of the range and
  // at 0 degC. Saturated air at 100 degC itself (X = 2324 kg/kg') lies
  // beyond the dry-bulb grid's last trial at 99.995 degC, where X is a
  // tenth of it: 99 degC stands in for it.
  std::vector<MoistAirState> states;
  const struct {
    double db, rh;
  } edges[] = {{-60, 0}, {-60, 100}, {0, 0}, {0, 100}, {100, 0}, {100, 50}, {99, 100}};
  for (const auto& e : edges) {
    MoistAirState s = Initialized();
    SolveState(s, 1, e.db, e.rh);
    states.push_back(s);
  }
  // VAPORIN_VERDICT_REAL_STATES sets the count of random ones (default 2).
  std::mt19937_64 random(20261220);
  const int count = CountFromEnvironment("VAPORIN_VERDICT_REAL_STATES", 2);
  for (int n = 0; n < count; ++n) states.push_back(RandomRealState(random));
  std::mutex mutex;
  std::vector<std::string> failures;
  constexpr int kPairCount = static_cast<int>(std::size(kPairs));
  RunJobs(static_cast<int>(states.size()) * kPairCount, [&](int k) {
    const MoistAirState& real = states[static_cast<std::size_t>(k / kPairCount)];
    const std::int32_t pair = kPairs[k % kPairCount];
    const std::array<double, 6> v = ValuesOf(real);
    const Judged j = Judge(pair, v[pair / 10], v[pair % 10], SolveThreads());
    if (!j.fault && j.verdict.Clean()) return;
    std::ostringstream where;
    where << std::setprecision(17) << "pair " << pair << " DB " << real.DB << " RH " << real.RH
          << " reasons " << j.verdict.reasons << (j.fault ? " fault" : "");
    const std::lock_guard lock(mutex);
    failures.push_back(where.str());
  });
  const int marked = static_cast<int>(failures.size());
  std::printf("real states %zu through %d pairs: marked %d\n", states.size(), kPairCount, marked);
  for (const std::string& f : failures) ADD_FAILURE() << f;
  RecordProperty("marked", marked);
}

// Entries drawn far beyond the physical ones (in magnitude too, one in
// twenty), and half of them from near the physical ranges, where most
// results are air and the check has something to check.
double WildValue(std::mt19937_64& random, int q) {
  const double lows[] = {-400, -300, -1, -300, -400, -2};
  const double highs[] = {500, 400, 4, 1500, 500, 8};
  const double nearLows[] = {-65, -5, -0.001, -20, -65, 0.55};
  const double nearHighs[] = {105, 105, 0.2, 150, 105, 1.4};
  std::uniform_int_distribution<int> kind(0, 19);
  const int k = kind(random);
  if (k == 0) {
    std::uniform_real_distribution<double> exponent(-3, 308);
    const double magnitude = std::pow(10.0, exponent(random));
    return (random() & 1) ? magnitude : -magnitude;
  }
  std::uniform_real_distribution<double> value(k < 10 ? lows[q] : nearLows[q],
                                               k < 10 ? highs[q] : nearHighs[q]);
  return value(random);
}

TEST(Verdict, NoWildEntryGivesAnUnmarkedNonAnswer) {
  // VAPORIN_VERDICT_WILD_ENTRIES sets the count per pair (default 3); the
  // long run uses 10,000.
  const int count = CountFromEnvironment("VAPORIN_VERDICT_WILD_ENTRIES", 3);
  struct Entry {
    std::int32_t pair;
    double first, second;
  };
  std::vector<Entry> entries;
  std::mt19937_64 random(15);
  for (std::int32_t pair : kPairs)
    for (int n = 0; n < count; ++n) {
      const double first = WildValue(random, pair / 10);
      entries.push_back({pair, first, WildValue(random, pair % 10)});
    }
  // A dew point with each quantity it may go with, drawn as a temperature.
  for (std::int32_t code : kDewPointCodes)
    for (int n = 0; n < count; ++n) {
      const double first = WildValue(random, code / 10);
      entries.push_back({code, first, WildValue(random, kDB)});
    }
  // The entries each of which once came back unmarked without being the
  // entered air: RH with DP below the range, the wet-bulb gap's WB 0, an H
  // below what -60 degC reaches, a closed-form DB one ulp below -60, WB with
  // V a humidity step's worth of DB below it.
  const Entry once[] = {{16, 63, -67.7},  {56, 0.5, -20},  {46, -70, -20},
                        {14, 76, 0},      {13, 100, -14.40}, {23, 0, -14.40},
                        {45, -60.028606463975144, 0.60382799852206337},
                        // WB with V met just inside 100 degC, WB 0.04 from its own.
                        {45, 65.624872923974351, 1.3837727358550018}};
  entries.insert(entries.end(), std::begin(once), std::end(once));
  // VAPORIN_VERDICT_DEADLINE_MS stops a scan that runs longer (default 200,
  // 0 for none); such entries are counted, not checked.
  const char* deadline = std::getenv("VAPORIN_VERDICT_DEADLINE_MS");
  const int deadlineMs = deadline != nullptr ? std::atoi(deadline) : 200;
  std::mutex mutex;
  std::vector<std::string> failures;
  std::atomic<int> unmarked{0}, faults{0}, stopped{0};
  RunJobs(static_cast<int>(entries.size()), [&](int k) {
    const Entry& e = entries[static_cast<std::size_t>(k)];
    const Judged j = Judge(e.pair, e.first, e.second, SolveThreads(), deadlineMs);
    if (j.stopped) {
      ++stopped;
      return;
    }
    if (j.fault) {
      ++faults;
      return;
    }
    if (!j.verdict.Clean()) return;
    ++unmarked;
    const std::string fault = UnmarkedFault(j);
    if (fault.empty()) return;
    std::ostringstream where;
    where << std::setprecision(17) << "pair " << e.pair << " " << e.first << " " << e.second
          << ": " << fault;
    const std::lock_guard lock(mutex);
    failures.push_back(where.str());
  });
  RecordProperty("entries", static_cast<int>(entries.size()));
  RecordProperty("unmarked", unmarked.load());
  RecordProperty("faults", faults.load());
  std::printf(
      "wild entries %zu: unmarked %d, faults %d, stopped past the deadline %d, unmarked failing "
      "the check %zu\n",
      entries.size(), unmarked.load(), faults.load(), stopped.load(), failures.size());
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// The verdict skips an entry's neighbours where the entry is held within
// the allowance that needs none; it must say what the plain rule, with every
// neighbour computed, says. Real states re-entered through every pair, each
// entry moved across the edges of its allowance: the shown rounding, and for
// WB the wet-bulb solver's tolerance beside it.
TEST(Verdict, HeldWithoutNeighboursIsWhatThePlainRuleSays) {
  std::vector<MoistAirState> states;
  const struct {
    double db, rh;
  } edges[] = {{-60, 0}, {-60, 100}, {0, 0}, {0, 100}, {90, 5}, {99, 100}, {25, 50}};
  for (const auto& e : edges) {
    MoistAirState s = Initialized();
    SolveState(s, 1, e.db, e.rh);
    states.push_back(s);
  }
  std::mt19937_64 random(28);
  for (int n = 0; n < 5; ++n) states.push_back(RandomRealState(random));
  // Offsets in half units of the shown rounding, and in degC for WB.
  const double halfUnits[] = {0, 0.9, 1.0, 1.1, -1.1, 3, 20, -20};
  const double wetBulb[] = {0.049, 0.05, 0.0505, 0.051, 0.06, -0.0505};
  struct Entry {
    std::int32_t pair;
    double first, second;
  };
  std::vector<Entry> entries;
  for (const MoistAirState& real : states)
    for (const std::int32_t pair : kPairs) {
      const std::array<double, 6> v = ValuesOf(real);
      const int q[2] = {pair / 10, pair % 10};
      for (int k = 0; k < 2; ++k) {
        for (const double h : halfUnits) {
          double e[2] = {v[q[0]], v[q[1]]};
          e[k] += h * Quantity(q[k]).halfUnit;
          entries.push_back({pair, e[0], e[1]});
        }
        if (q[k] != kWB) continue;
        for (const double w : wetBulb) {
          double e[2] = {v[q[0]], v[q[1]]};
          e[k] += w;
          entries.push_back({pair, e[0], e[1]});
        }
      }
    }
  std::mutex mutex;
  std::vector<std::string> failures;
  std::atomic<int> notHeld{0};
  RunJobs(static_cast<int>(entries.size()), [&](int k) {
    const Entry& e = entries[static_cast<std::size_t>(k)];
    const Judged j = Judge(e.pair, e.first, e.second, SolveThreads(), 200);
    if (j.stopped || j.fault) return;
    const Verdict quick = detail::JudgeSolve(j.state, j.pair, j.first, j.second, j.outcome);
    const Verdict plain = detail::JudgeSolveInFull(j.state, j.pair, j.first, j.second, j.outcome);
    if (!plain.HoldsEntries()) ++notHeld;
    bool same = quick.reasons == plain.reasons && quick.reasons == j.verdict.reasons;
    for (int n = 0; n < 2; ++n) {
      const EntryCheck& a = quick.entries[static_cast<std::size_t>(n)];
      const EntryCheck& b = plain.entries[static_cast<std::size_t>(n)];
      same = same && a.quantity == b.quantity && a.held == b.held &&
             a.atScanStart == b.atScanStart &&
             std::bit_cast<std::uint64_t>(a.entered) == std::bit_cast<std::uint64_t>(b.entered) &&
             std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
    }
    if (same) return;
    std::ostringstream where;
    where << std::setprecision(17) << "pair " << e.pair << " " << e.first << " " << e.second
          << ": reasons " << quick.reasons << " against " << plain.reasons;
    const std::lock_guard lock(mutex);
    failures.push_back(where.str());
  });
  // The moved entries must reach past the allowance, or the edge is untested.
  EXPECT_GT(notHeld.load(), static_cast<int>(entries.size()) / 40);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}


// A scan on an entered WB hands the verdict the wet bulb its test computed at
// the trial it stopped at, and the verdict takes it in place of solving again
// at the result. Taken or computed, the verdict must be the same, and a value
// handed must be WetBulbOf's at the result, bit for bit. Real states through
// the four scans on WB, at three pressures, on one and on two threads, with
// WB moved across the edges of its allowance.
TEST(Verdict, WetBulbHandedByTheScanIsTheOneItWouldCompute) {
  constexpr std::int32_t kWetBulbPairs[] = {4, 14, 24, 45};
  const double pressures[] = {450.0, 760.0, 825.0};  // mmHg: 600, 1013 and 1100 hPa
  const double moves[] = {0, 0.01, -0.01, 0.05, 0.0505, 0.06, -0.3, 0.5};  // degC
  struct Entry {
    double mmHg;
    std::int32_t pair;
    double first, second;
  };
  std::vector<Entry> entries;
  std::mt19937_64 random(45);
  // Up to 80 degC: at 600 hPa the range ends at about 86 degC.
  std::uniform_real_distribution<double> db(-60, 80);
  std::uniform_real_distribution<double> rh(0, 100);
  for (const double mmHg : pressures) {
    std::vector<MoistAirState> states;
    const struct {
      double db, rh;
    } edges[] = {{-60, 0}, {-60, 100}, {0, 0}, {0, 100}, {-0.5, 60}, {25, 50}, {45, 100}, {80, 5}};
    for (const auto& e : edges) {
      MoistAirState s = test::Initialized(mmHg);
      SolveState(s, 1, e.db, e.rh);
      states.push_back(s);
    }
    for (int n = 0; n < 8; ++n) {
      MoistAirState s = test::Initialized(mmHg);
      SolveState(s, 1, db(random), rh(random));
      states.push_back(s);
    }
    for (const MoistAirState& real : states)
      for (const std::int32_t pair : kWetBulbPairs) {
        const std::array<double, 6> v = ValuesOf(real);
        for (const double move : moves) {
          double e[2] = {v[pair / 10], v[pair % 10]};
          e[pair / 10 == kWB ? 0 : 1] += move;
          entries.push_back({mmHg, pair, e[0], e[1]});
        }
      }
  }
  // Scans that meet no trial: the record at the bound, its X that of the
  // last trial (RH with WB), whose wet bulb was computed one step away.
  entries.push_back({760.0, 14, 20, 99.5});
  entries.push_back({760.0, 14, 100, 100.2});
  entries.push_back({450.0, 14, 50, 95});
  std::mutex mutex;
  std::vector<std::string> failures;
  std::atomic<int> handed{0};
  std::atomic<int> scansOnTheirOwnFunction{0};
  const auto sameCheck = [](const EntryCheck& a, const EntryCheck& b) {
    return a.quantity == b.quantity && a.held == b.held && a.atScanStart == b.atScanStart &&
           std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
  };
  RunJobs(static_cast<int>(entries.size()) * 2, [&](int k) {
    const Entry& e = entries[static_cast<std::size_t>(k / 2)];
    SolveControl control;
    control.threads = k % 2 == 0 ? 1 : 2;
    MoistAirState s = test::Initialized(e.mmHg);
    detail::WetBulbAtTrial noted;
    SolveOutcome outcome = SolveOutcome::kIgnored;
    try {
      outcome =
          detail::SolveStateNotingWetBulb(s, e.pair, e.first, e.second, nullptr, control, noted);
    } catch (const ArithmeticError&) {
      return;
    }
    std::ostringstream where;
    where << std::setprecision(17) << "pair " << e.pair << " " << e.first << " " << e.second
          << " at " << e.mmHg << " mmHg, " << control.threads << " threads: ";
    bool failed = false;
    double wetBulb = 0;
    if (noted.At(s.DB, s.X, wetBulb)) {
      ++handed;
      double own = 0;
      try {
        own = WetBulbOf(s, s.DB, s.X);
      } catch (const ArithmeticError&) {
        own = std::nan("");
      }
      if (std::bit_cast<std::uint64_t>(own) != std::bit_cast<std::uint64_t>(wetBulb)) {
        where << "handed WB " << wetBulb << " against " << own << "; ";
        failed = true;
      }
    }
    if (e.pair != 24 && outcome == SolveOutcome::kFound) ++scansOnTheirOwnFunction;
    const Verdict taken = detail::JudgeSolve(s, e.pair, e.first, e.second, outcome, noted);
    const Verdict computed = detail::JudgeSolve(s, e.pair, e.first, e.second, outcome);
    if (taken.reasons != computed.reasons || !sameCheck(taken.entries[0], computed.entries[0]) ||
        !sameCheck(taken.entries[1], computed.entries[1])) {
      where << "reasons " << taken.reasons << " against " << computed.reasons;
      failed = true;
    }
    if (!failed) return;
    const std::lock_guard lock(mutex);
    failures.push_back(where.str());
  });
  // Every scan on WetBulbOf itself that found its trial hands its value over.
  EXPECT_EQ(handed.load(), scansOnTheirOwnFunction.load());
  EXPECT_GT(handed.load(), static_cast<int>(entries.size()));
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace vaporin
