// The user's words for what the engine reports about a solve: the refused
// pair, the scan without a solution, the range, the reasons a result is not
// real air and the entries it does not hold. Japanese (the window's, and a
// ja* run's) or English, UTF-8; every text the engine's codes turn into is
// made here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/moist_air.h"
#include "engine/physical_check.h"
#include "engine/state_solver.h"
#include "engine/verdict.h"
#include "text/message_catalog.h"
#include "text/unit_systems.h"

namespace vaporin::text {

// The refusal of a pair that cannot be solved, and its box's caption.
std::string_view RefusalText(Refusal why = Refusal::kPair, Language language = Language::kJapanese);
std::string_view RefusalCaption(Language language = Language::kJapanese);

// "−60～100 ℃ の範囲に解がありません", from the record's TempMin and TempMax;
// in °F for the IP system ("−76…212 °F").
std::string NoSolutionText(const MoistAirState& s, Language language = Language::kJapanese,
                           UnitSystem units = UnitSystem::kConventional);
// For an entered DB outside the range: "乾球温度は −60～100 ℃ の範囲で入力してください".
std::string RangeText(const MoistAirState& s, Language language = Language::kJapanese,
                      UnitSystem units = UnitSystem::kConventional);
// For an entry outside its range (Verdict::EntryOutOfRange): RangeText, or
// for an entered dew point "露点温度は −273.15 ℃ を超え 100 ℃ 以下で入力してください".
std::string RangeText(const MoistAirState& s, const Verdict& verdict,
                      Language language = Language::kJapanese,
                      UnitSystem units = UnitSystem::kConventional);
// For a result whose DB lies outside the range.
std::string OutOfRangeText(const MoistAirState& s, Language language = Language::kJapanese,
                           UnitSystem units = UnitSystem::kConventional);

inline constexpr std::string_view kNotPhysicalHeading = "物理的にあり得ない状態です";
inline constexpr std::string_view kNotHeldHeading = "二つの入力を満たす状態がありません";
std::string_view NotPhysicalHeading(Language language);
std::string_view NotHeldHeading(Language language);
// One reason a state is not real air: "絶対湿度が負です".
std::string_view NotPhysicalText(NotPhysicalReason reason, Language language = Language::kJapanese);

// The Japanese name of quantity `index`: "乾球温度".
std::string_view QuantityName(int index);

// How the entered values appear in a text: H in kJ/kg with `si`, numbers
// with the quantity's decimals and `separator`; with `units` IP, every
// value in its inch-pound unit and decimals (`si` is then not read).
struct TextStyle {
  bool si = false;
  std::string_view separator = ".";
  Language language = Language::kJapanese;
  UnitSystem units = UnitSystem::kConventional;
};

// Why entry `k` (0 or 1) of the verdict on `s` is not held, with the numbers:
// "乾球温度 30.00 ℃ で湿球温度は 10.52 ℃ 以上です（入力 5.00 ℃）" where the
// scan's first trial already passed it, else "この状態の湿球温度は 0.70 ℃
// です（入力 0.00 ℃）".
std::string NotHeldText(const MoistAirState& s, const Verdict& verdict, int k, TextStyle style);

// One thing said about a result, and the quantities it concerns (bit 1 << q
// for QuantityIndex q).
struct VerdictNote {
  std::string text;
  unsigned quantities = 0;
};

// Everything the verdict on `s` says, in order: no solution (concerning the
// quantities not entered), DB out of range, each reason it is not real air
// (with the heading), each entry not held (with the heading; not where the
// scan met no trial, which says it already). Empty for a clean verdict.
std::vector<VerdictNote> VerdictNotes(const MoistAirState& s, std::int32_t pairCode,
                                      const Verdict& verdict, TextStyle style);

// The notes as one line, for a warning: "…がありません。物理的にあり得ない状態
// です：…、…".
std::string VerdictWarning(const MoistAirState& s, const Verdict& verdict, TextStyle style);

}  // namespace vaporin::text
