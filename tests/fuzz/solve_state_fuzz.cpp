// SolveState over every pair code with ordinary values mixed with extremes,
// not-a-number, infinities and subnormals. Holds: nothing escapes but
// ArithmeticError (and SolveCancelled, from the time cap); a code outside
// the fifteen changes nothing; sticky fault flags left raised in the x87 and
// the SSE unit beforehand change no result. A solve still scanning after
// kTimeCap is stopped and set aside, not reported as a hang: the humidity
// scans legitimately run for seconds.
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/arithmetic_error.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"
#include "tests/engine/engine_test_support.h"
#include "tests/fuzz/solve_watchdog.h"

namespace {

using vaporin::MoistAirState;

constexpr auto kTimeCap = std::chrono::milliseconds(50);

// Reads the input front to back; past its end every read gives zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <typename T>
  T Raw() {
    unsigned char bytes[sizeof(T)] = {};
    for (unsigned char& b : bytes) b = Byte();
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// clang-format off
constexpr std::int32_t kValidCodes[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 23, 24, 25, 34, 35, 45};
constexpr std::int32_t kOtherCodes[] = {0,  6,   9,   10,  11,  16,  21,  22,
                                        33, 44,  46,  54,  55,  56,  99,  100,
                                        -1, -12, -45, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max()};
// clang-format on

std::int32_t PairCode(Input& in) {
  const std::uint8_t pick = in.Byte();
  if (pick < 160) return kValidCodes[pick % std::size(kValidCodes)];
  if (pick < 224) return kOtherCodes[pick % std::size(kOtherCodes)];
  return in.Raw<std::int32_t>();
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kValues[] = {
    // ordinary air: DB, RH, X, H, WB, V of room air and neighbours
    25.0, 50.0, 0.00987, 12.01, 17.88, 0.858, 0.0, 100.0, -10.0, 60.0, 0.02, 0.0001, 5.0, 30.0, 0.9,
    0.8, 1.2, 99.9, -50.0, 150.0, 199.99, -99.99,
    // extremes of the types
    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(), -0.0, 1e300, -1e300, 1e-300, kInf, -kInf,
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    2147483648.0, -273.15, 1e-5};

double Value(Input& in) {
  const std::uint8_t pick = in.Byte();
  if (pick < 128) return kValues[pick % std::size(kValues)];
  if (pick < 192) {
    // An ordinary value moved by a small signed step.
    const double base = kValues[in.Byte() % 22];
    return base + in.Raw<std::int16_t>() * 0.001;
  }
  return in.Raw<double>();
}

// Every member, bit for bit (NaN results compare too). Member by member, not
// the whole record as the engine tests compare it: the padding after PairCode
// need not survive the copies this build's compiler and sanitizers make.
bool SameBits(const MoistAirState& a, const MoistAirState& b) {
#define SAME(m) (std::memcmp(&a.m, &b.m, sizeof a.m) == 0)
  return SAME(KelvinOffset) && SAME(CpAir) && SAME(CpVapour) && SAME(CWater) && SAME(CIce) &&
         SAME(LatentHeat) && SAME(FusionHeat) && SAME(GasConstAir) && SAME(GasConstVapour) &&
         SAME(TechAtmMmHg) && SAME(KJPerKcal) && SAME(TempMin) && SAME(TempMax) &&
         SAME(HumidityMin) && SAME(HumidityMax) && SAME(WetBulbTolerance) && SAME(X) && SAME(H) &&
         SAME(DB) && SAME(RH) && SAME(WB) && SAME(V) && SAME(MolarMassAir) &&
         SAME(MolarMassWater) && SAME(FirstValue) && SAME(SecondValue) && SAME(PairCode) &&
         SAME(Pressure) && SAME(StdAtmMmHg);
#undef SAME
}

class CountingNotice final : public vaporin::RefusalNotice {
 public:
  void Refused(vaporin::Refusal) override { ++shown; }
  int shown = 0;
};

struct Run {
  MoistAirState state;
  std::optional<vaporin::SolveOutcome> outcome;
  std::string error;  // the ArithmeticError's text
  int refusals = 0;
  bool cancelled = false;
};

vaporin::fuzz::Watchdog& TheWatchdog() {
  static vaporin::fuzz::Watchdog watchdog(kTimeCap);
  return watchdog;
}

Run Solve(const MoistAirState& start, std::int32_t code, double a, double b, bool dirtyFlags) {
  Run run{start, std::nullopt, {}, 0, false};
  CountingNotice notice;
  vaporin::SolveControl control;
  control.threads = 1;
  control.stop = TheWatchdog().Arm();
  if (dirtyFlags) vaporin::test::RaiseFaultFlags(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  try {
    run.outcome = vaporin::SolveState(run.state, code, a, b, &notice, control);
  } catch (const vaporin::ArithmeticError& e) {
    run.error = e.what();
  } catch (const vaporin::SolveCancelled&) {
    run.cancelled = true;
  }
  TheWatchdog().Disarm();
  std::feclearexcept(FE_ALL_EXCEPT);
  run.refusals = notice.shown;
  return run;
}

[[noreturn]] void Fail(const char* what, std::int32_t code, double a, double b) {
  std::fprintf(stderr, "%s: pair %d, values %a, %a\n", what, code, a, b);
  std::abort();
}

bool IsValid(std::int32_t code) {
  for (const std::int32_t valid : kValidCodes) {
    if (code == valid) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::int32_t code = PairCode(in);
  const double a = Value(in);
  const double b = Value(in);
  // A last byte picks another total pressure, 400 to 1,100 hPa; none (or 0)
  // keeps 760 mmHg, so that inputs written before it mean what they meant.
  const std::uint8_t pressureByte = in.Byte();
  const double hPa = 400.0 + (pressureByte - 1) * 700.0 / 254.0;  // exact at both ends

  const MoistAirState initial =
      pressureByte == 0 ? vaporin::test::Initialized()
                        : vaporin::test::Initialized(vaporin::MmHgOf(hPa, vaporin::PressureUnit::kHPa));

  const Run clean = Solve(initial, code, a, b, false);
  if (clean.cancelled) return 0;  // too slow to check here: set aside
  if (!IsValid(code)) {
    if (!clean.outcome || *clean.outcome != vaporin::SolveOutcome::kIgnored) {
      Fail("an invalid code was not ignored", code, a, b);
    }
    if (!SameBits(clean.state, initial)) Fail("an invalid code changed the record", code, a, b);
  }
  if (clean.refusals != (code == 34 ? 1 : 0)) Fail("wrong refusal count", code, a, b);

  const Run dirty = Solve(initial, code, a, b, true);
  if (dirty.cancelled) return 0;
  if (dirty.outcome != clean.outcome || dirty.error != clean.error ||
      !SameBits(dirty.state, clean.state) || dirty.refusals != clean.refusals) {
    Fail("raised fault flags changed the result", code, a, b);
  }
  return 0;
}
