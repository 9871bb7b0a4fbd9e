// The slowest entries of X with WB: a random search over states as the
// window shows them, a third of them with WB at the dew point of X (the
// shown values of a saturated state) and a third 0.01 degC below that.
// Prints the worst CPU times of one solve on the calling thread, and the
// median.
//
//   vaporin_wet_bulb_search [entries [draw [list]]]
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/arithmetic_error.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"

namespace {

double Shown(double v, double scale) { return std::round(v * scale) / scale; }

// CPU time of the calling thread [s].
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

struct Timed {
  double seconds;
  double X, WB;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace vaporin;
  const long entries = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  const unsigned long long draw = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 28;
  std::mt19937_64 random(draw);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  MoistAirState s{};
  InitializeMoistAir(s);
  SolveControl control;
  control.threads = 1;
  std::vector<Timed> times;
  times.reserve(static_cast<std::size_t>(entries));
  for (long i = 0; i < entries; ++i) {
    const double db = -60.0 + unit(random) * 160.0;  // degC
    const double rh = i % 3 == 0 ? unit(random) * 100.0 : 100.0;  // %
    SolveState(s, 1, db, rh);
    const double X = Shown(s.X, 1e5);
    const double WB = Shown(s.WB, 1e2) - (i % 3 == 2 ? 0.01 : 0.0);
    const double start = ThreadSeconds();
    try {
      SolveState(s, 24, X, WB, nullptr, control);
    } catch (const ArithmeticError&) {
    }
    times.push_back({ThreadSeconds() - start, X, WB});
  }
  std::vector<Timed> sorted = times;
  std::sort(sorted.begin(), sorted.end(),
            [](const Timed& a, const Timed& b) { return a.seconds > b.seconds; });
  std::printf("%ld entries of X with WB, draw %llu, one thread\n", entries, draw);
  std::printf("median %.1f us\n", 1e6 * sorted[sorted.size() / 2].seconds);
  const std::size_t shown = std::min<std::size_t>(10, sorted.size());
  for (std::size_t k = 0; k < shown; ++k)
    std::printf("%8.3f ms  X %.5f  WB %.2f\n", 1e3 * sorted[k].seconds, sorted[k].X, sorted[k].WB);
  for (double limit : {1e-3, 3e-3, 1e-2}) {
    long over = 0;
    for (const Timed& t : times) over += t.seconds > limit ? 1 : 0;
    std::printf("over %g ms: %ld\n", 1e3 * limit, over);
  }
  // With a third argument: every entry over 1 ms, by X.
  if (argc > 3) {
    std::sort(sorted.begin(), sorted.end(), [](const Timed& a, const Timed& b) { return a.X < b.X; });
    for (const Timed& t : sorted)
      if (t.seconds > 1e-3) std::printf("%8.3f ms  X %.5f  WB %.2f\n", 1e3 * t.seconds, t.X, t.WB);
  }
  return 0;
}
