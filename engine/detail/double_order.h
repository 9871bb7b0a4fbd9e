// The doubles in their order as integers, for searches that step or bisect
// over every double between two temperatures. Internal to the engine.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace vaporin::detail {

// -0 and +0 both map to 0; the next double up is the next integer.
inline std::int64_t OrderOf(double t) {
  const auto bits = std::bit_cast<std::int64_t>(t);
  return bits < 0 ? -(bits & std::numeric_limits<std::int64_t>::max()) : bits;
}
inline double DoubleOfOrder(std::int64_t k) {
  return k < 0 ? -std::bit_cast<double>(-k) : std::bit_cast<double>(k);
}

// hi - a for hi >= a: the keys of a bracket across zero differ by more than
// 2^63, so their distance is taken in unsigned arithmetic, where it is exact.
inline std::uint64_t OrderDistance(std::int64_t a, std::int64_t b) {
  return static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

}  // namespace vaporin::detail
