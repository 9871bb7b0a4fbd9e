// Solving one entry in a benchmark loop, by the fast scans or the reference.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/arithmetic_error.h"
#include "tests/engine/reference/state_solver_reference.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"
#include "engine/solved_state.h"

namespace vaporin::bench {

// Solves from the record `s`, initialized at the pressure wanted.
// threads: 0 every core, 1 the calling thread alone.
inline void SolveFrom(benchmark::State& state, MoistAirState& s, std::int32_t pair, double first,
                      double second, unsigned threads) {
  SolveControl control;
  control.threads = threads;
  for (auto _ : state) {
    // Some entries end with a fault of a trial; that is their result.
    try {
      SolveState(s, pair, first, second, nullptr, control);
    } catch (const ArithmeticError& e) {
      state.SetLabel(e.what());
    }
    benchmark::DoNotOptimize(s.DB);
    benchmark::DoNotOptimize(s.X);
  }
}

// At the standard pressure.
inline void Solve(benchmark::State& state, std::int32_t pair, double first, double second,
                  unsigned threads) {
  MoistAirState s{};
  InitializeMoistAir(s);
  SolveFrom(state, s, pair, first, second, threads);
}

// The entry solved and judged as every caller takes it (SolveEntry): what
// the verdict adds to a solve.
inline void SolveAndJudge(benchmark::State& state, std::int32_t pair, double first,
                          double second, unsigned threads) {
  MoistAirState s{};
  InitializeMoistAir(s);
  SolveControl control;
  control.threads = threads;
  for (auto _ : state) {
    try {
      const SolvedState solved = SolveEntry(s, pair, first, second, nullptr, control);
      benchmark::DoNotOptimize(solved.verdict.reasons);
      benchmark::DoNotOptimize(solved.record.DB);
    } catch (const ArithmeticError& e) {
      state.SetLabel(e.what());
    }
  }
}

inline void SolveByReference(benchmark::State& state, std::int32_t pair, double first,
                             double second) {
  MoistAirState s{};
  InitializeMoistAir(s);
  for (auto _ : state) {
    SolveStateReference(s, pair, first, second);
    benchmark::DoNotOptimize(s.DB);
    benchmark::DoNotOptimize(s.X);
  }
}

}  // namespace vaporin::bench
