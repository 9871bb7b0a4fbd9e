// Solved rows kept for the rows that repeat them: a logger's file holds the
// same rounded pair many times over. Keyed by the exact bits of the entry
// (pair, units, own pressure), so that a row found here is written as its
// solve would write it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "rows/row_entry.h"
#include "rows/row_solver.h"

namespace vaporin::cli {

// What the writing of one solved row needs again: its result columns as
// written, and its status for the counts.
struct SolvedRow {
  rows::RowStatus status = rows::RowStatus::kError;
  std::string statusText;
  std::string text;  // everything the row writes after its input cells
};

// A bounded table of solved rows, one entry per slot (a later row of the
// same slot takes it over), allocated at its first use. Used by one thread
// at a time.
//
// Where rows seldom repeat (entries spread over a wide range), keeping them
// costs more than it saves: the table then rests. It is tried on kTrialRows
// rows; where fewer than one in kWorthwhile of them were found, it stays
// unused for the next kRestRows rows, then is tried again.
class SolvedRows {
 public:
  // Whether to look this row up and keep it; called once a row.
  bool InUse();

  // The row solved for `entry`, or null. An entry without a pair (a cell
  // that did not read) is never kept.
  const SolvedRow* Find(const rows::RowEntry& entry);
  // The slot `entry` takes, emptied of what it held, for its row to be
  // written into; null for an entry without a pair.
  SolvedRow* Keep(const rows::RowEntry& entry);
  // Forgets every row.
  void Clear();

 private:
  // 8192 rows of about 100 bytes each: about a megabyte a thread.
  static constexpr int kSlotBits = 13;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  struct Key {
    std::int32_t code = -1;  // -1: empty slot
    std::uint64_t first = 0, second = 0, pressure = 0;
    rows::Unit firstUnit = rows::Unit::kRunDefault, secondUnit = rows::Unit::kRunDefault;
    bool ownPressure = false;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    SolvedRow row;
  };
  static Key KeyOf(const rows::EnteredPair& pair, const std::optional<double>& pressure);
  static std::size_t SlotOf(const Key& key);

  static constexpr std::uint32_t kTrialRows = 4096;
  static constexpr std::uint32_t kWorthwhile = 8;
  static constexpr std::uint32_t kRestRows = 65536;

  std::unique_ptr<std::array<Slot, kSlots>> slots_;
  std::uint32_t tried_ = 0;   // rows of this trial so far
  std::uint32_t found_ = 0;   // of them found
  std::uint32_t resting_ = 0;  // rows still to pass unused
};

}  // namespace vaporin::cli
