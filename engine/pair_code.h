// The pair of entered quantities as the engine takes it, and what the solver
// does with each of the fifteen pairs.
#pragma once

#include <array>
#include <cstdint>

#include "engine/moist_air.h"

namespace vaporin {

// A pair code: 10 * i + j for the quantity indices i < j of the two entered
// quantities (DB with RH is 1, WB with V is 45). The number itself is what the
// state record holds in its PairCode member.
enum PairCode : std::int32_t {
  kPairDbRh = 1,
  kPairDbX = 2,
  kPairDbH = 3,
  kPairDbWb = 4,
  kPairDbV = 5,
  kPairRhX = 12,
  kPairRhH = 13,
  kPairRhWb = 14,
  kPairRhV = 15,
  kPairXH = 23,
  kPairXWb = 24,
  kPairXV = 25,
  kPairHWb = 34,
  kPairHV = 35,
  kPairWbV = 45,
};

// The code of the quantities `first` < `second` (QuantityIndex values). The
// window also forms it while fewer than two fields hold numbers (an index of
// -1: -11, -1, 9...); those are none of the fifteen, and never solved.
constexpr PairCode PairCodeOf(int first, int second) {
  return static_cast<PairCode>(10 * first + second);
}

// How the solver finds the state of a pair.
enum class PairSolve : std::uint8_t {
  kClosedForm,    // the relations give the other four directly
  kHumidityScan,  // a scan over X, HumidityMin to HumidityMax
  kDryBulbScan,   // a scan over DB, TempMin to TempMax
  kRefused,       // no state on this chart: the refusal
};

// Which faster scan the engine runs in place of the plain one, where its
// proof holds for the entries (the plain scan otherwise).
enum class ScanStrategy : std::uint8_t {
  kNone,             // no scan
  kPlain,            // no faster scan is proved
  kBisection,        // the stop test is monotone along the grid
  kWetBulbParallel,  // trials proved below the entered WB skipped, the rest in parallel
};

struct PairTraits {
  PairCode code;
  QuantityIndex first;   // the lower-indexed entry, FirstValue
  QuantityIndex second;  // the higher-indexed entry, SecondValue
  PairSolve solve;
  // Whether each scan trial writes X before its test, so that the record
  // after the scan holds the X of the last trial evaluated.
  bool trialWritesX;
  ScanStrategy strategy;
};

// The fifteen pairs in code order.
inline constexpr std::array<PairTraits, 15> kPairs = {{
    {kPairDbRh, kDB, kRH, PairSolve::kClosedForm, false, ScanStrategy::kNone},
    {kPairDbX, kDB, kX, PairSolve::kClosedForm, false, ScanStrategy::kNone},
    {kPairDbH, kDB, kH, PairSolve::kHumidityScan, false, ScanStrategy::kBisection},
    {kPairDbWb, kDB, kWB, PairSolve::kHumidityScan, false, ScanStrategy::kWetBulbParallel},
    {kPairDbV, kDB, kV, PairSolve::kHumidityScan, false, ScanStrategy::kBisection},
    {kPairRhX, kRH, kX, PairSolve::kDryBulbScan, false, ScanStrategy::kBisection},
    {kPairRhH, kRH, kH, PairSolve::kDryBulbScan, true, ScanStrategy::kBisection},
    {kPairRhWb, kRH, kWB, PairSolve::kDryBulbScan, true, ScanStrategy::kWetBulbParallel},
    {kPairRhV, kRH, kV, PairSolve::kDryBulbScan, true, ScanStrategy::kBisection},
    {kPairXH, kX, kH, PairSolve::kClosedForm, false, ScanStrategy::kNone},
    {kPairXWb, kX, kWB, PairSolve::kDryBulbScan, false, ScanStrategy::kWetBulbParallel},
    {kPairXV, kX, kV, PairSolve::kDryBulbScan, false, ScanStrategy::kBisection},
    {kPairHWb, kH, kWB, PairSolve::kRefused, false, ScanStrategy::kNone},
    {kPairHV, kH, kV, PairSolve::kDryBulbScan, true, ScanStrategy::kBisection},
    {kPairWbV, kWB, kV, PairSolve::kHumidityScan, false, ScanStrategy::kWetBulbParallel},
}};

// The traits of `code`, or null for a number that is none of the fifteen.
constexpr const PairTraits* TraitsOf(std::int32_t code) {
  for (const PairTraits& pair : kPairs)
    if (pair.code == code) return &pair;
  return nullptr;
}

}  // namespace vaporin
