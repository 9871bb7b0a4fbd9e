#include "cli/solved_rows.h"

#include <bit>

namespace vaporin::cli {

void SolvedRows::Clear() {
  tried_ = found_ = resting_ = 0;
  if (!slots_) return;
  for (Slot& slot : *slots_) slot.key = Key{};
}

bool SolvedRows::InUse() {
  if (resting_ > 0) {
    --resting_;
    return false;
  }
  if (tried_ == kTrialRows) {
    const bool worthwhile = found_ * kWorthwhile >= tried_;
    tried_ = found_ = 0;
    if (!worthwhile) {
      resting_ = kRestRows - 1;
      return false;
    }
  }
  ++tried_;
  return true;
}

SolvedRows::Key SolvedRows::KeyOf(const rows::EnteredPair& pair,
                                  const std::optional<double>& pressure) {
  Key key;
  key.code = pair.code;
  key.first = std::bit_cast<std::uint64_t>(pair.first);
  key.second = std::bit_cast<std::uint64_t>(pair.second);
  key.firstUnit = pair.firstUnit;
  key.secondUnit = pair.secondUnit;
  key.ownPressure = pressure.has_value();
  key.pressure = pressure ? std::bit_cast<std::uint64_t>(*pressure) : 0;
  return key;
}

std::size_t SolvedRows::SlotOf(const Key& key) {
  // Every bit of the entry mixed into the high bits of the product, which
  // pick the slot: the low bits of rounded decimals repeat from value to value.
  std::uint64_t h = key.first * 0x9E3779B97F4A7C15ull;
  h ^= std::rotl(key.second * 0xC2B2AE3D27D4EB4Full, 31);
  h ^= key.pressure * 0x165667B19E3779F9ull ^ static_cast<std::uint64_t>(key.code);
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  return static_cast<std::size_t>(h >> (64 - kSlotBits));
}

const SolvedRow* SolvedRows::Find(const rows::RowEntry& entry) {
  if (!entry.pair || !slots_) return nullptr;
  const Key key = KeyOf(*entry.pair, entry.pressure);
  const Slot& slot = (*slots_)[SlotOf(key)];
  if (!(slot.key == key)) return nullptr;
  ++found_;
  return &slot.row;
}

SolvedRow* SolvedRows::Keep(const rows::RowEntry& entry) {
  if (!entry.pair) return nullptr;
  if (!slots_) slots_ = std::make_unique<std::array<Slot, kSlots>>();
  const Key key = KeyOf(*entry.pair, entry.pressure);
  Slot& slot = (*slots_)[SlotOf(key)];
  slot.key = key;
  slot.row.text.clear();
  return &slot.row;
}

}  // namespace vaporin::cli
