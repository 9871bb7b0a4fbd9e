#include "text/verdict_text.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/quantity_table.h"
#include "text/number_format.h"
#include "text/unit_systems.h"

namespace vaporin::text {
namespace {

// A bound of the range as a person writes it: the dry bulb's shown rounding
// without its trailing zeros ("−60", "100", "99.87" for the boiling point
// 99.86500000000001 at a lower pressure), the minus sign typeset (U+2212).
std::string BoundText(double value) {
  std::string text = FormatTrimmed(value, Quantity(kDB).decimals, ".");
  if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
  return text;
}

std::string RangeOf(const MoistAirState& s, Language language, UnitSystem units) {
  if (units == UnitSystem::kIP) {
    const ShownUnit& f = UnitIn(units, kDB);
    const std::string range = BoundText(InchPoundValue(kDB, s.TempMin)) +
                              (language == Language::kEnglish ? "…" : "～") +
                              BoundText(InchPoundValue(kDB, s.TempMax)) + " ";
    return range + std::string(language == Language::kEnglish ? f.plain : f.typeset);
  }
  if (language == Language::kEnglish) return BoundText(s.TempMin) + "…" + BoundText(s.TempMax) + " °C";
  return BoundText(s.TempMin) + "～" + BoundText(s.TempMax) + " ℃";
}

bool English(Language language) { return language == Language::kEnglish; }

// A value of quantity `q` (H in kcal/kg) with its decimals and unit, the
// minus sign typeset: "−14.40 kcal/kg".
std::string ValueWithUnit(const MoistAirState& s, int q, double value, TextStyle style) {
  if (style.units == UnitSystem::kIP) {
    const ShownUnit& unit = UnitIn(style.units, q);
    double shown = value;
    try {
      shown = InchPoundValue(q, value);
    } catch (const ArithmeticError&) {
      shown = value < 0 ? -INFINITY : INFINITY;
    }
    std::string text = FormatFixed(shown, unit.decimals, style.separator);
    if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
    text += ' ';
    text += English(style.language) ? unit.plain : unit.typeset;
    return text;
  }
  if (q == kH && style.si) {
    try {
      value = KilojoulesFromKcal(s, value);
    } catch (const ArithmeticError&) {
      // Past the double range in kJ/kg: shown as the infinity it is.
      value = value < 0 ? -INFINITY : INFINITY;
    }
  }
  std::string text = FormatFixed(value, Quantity(q).decimals, style.separator);
  if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
  text += ' ';
  text += UnitOf(q, English(style.language) ? UnitSpelling::kPlain : UnitSpelling::kTypeset, style.si);
  return text;
}

unsigned Bit(int q) { return 1u << q; }

// The fields a reason a state is not real air concerns.
unsigned QuantitiesOf(NotPhysicalReason reason) {
  switch (reason) {
    case kRelativeHumidityAbove100:
    case kRelativeHumidityBelowZero:
      return Bit(kRH);
    case kHumidityBelowZero:
      return Bit(kX);
    case kVolumeNotPositive:
      return Bit(kV);
    case kWetBulbAboveDryBulb:
      return Bit(kWB) | Bit(kDB);
  }
  return 0;
}

}  // namespace

std::string_view RefusalText(Refusal why, Language language) {
  const bool english = English(language);
  switch (why) {
    case Refusal::kDewPointWithHumidity:
      return english ? "the dew point and the absolute humidity both fix the humidity; this pair "
                       "cannot be calculated"
                     : "露点温度と絶対湿度はどちらも絶対湿度を決めるため、この組み合わせでは計算できません";
    case Refusal::kPair:
      break;
  }
  return english ? "this pair of quantities cannot be calculated" : "この組み合わせでは計算できません";
}
std::string_view RefusalCaption(Language language) {
  return English(language) ? "Vaporin message" : "Vaporin メッセージ";
}

std::string NoSolutionText(const MoistAirState& s, Language language, UnitSystem units) {
  if (English(language)) return "no solution within " + RangeOf(s, language, units);
  return RangeOf(s, language, units) + " の範囲に解がありません";
}

std::string RangeText(const MoistAirState& s, Language language, UnitSystem units) {
  if (English(language)) return "the dry-bulb temperature must lie within " + RangeOf(s, language, units);
  return "乾球温度は " + RangeOf(s, language, units) + " の範囲で入力してください";
}

std::string RangeText(const MoistAirState& s, const Verdict& verdict, Language language,
                      UnitSystem units) {
  if (!verdict.DewPointOutOfRange()) return RangeText(s, language, units);
  // Absolute zero and TempMax, in the dry bulb's unit and rounding.
  const bool ip = units == UnitSystem::kIP;
  const auto bound = [ip](double t) { return BoundText(ip ? InchPoundValue(kDB, t) : t); };
  const ShownUnit& unit = UnitIn(ip ? UnitSystem::kIP : UnitSystem::kConventional, kDB);
  const std::string low = bound(-s.KelvinOffset) + " ";
  const std::string high = bound(s.TempMax) + " ";
  if (English(language)) {
    return "the dew point must lie above " + low + std::string(unit.plain) + " and at or below " +
           high + std::string(unit.plain);
  }
  return "露点温度は " + low + std::string(unit.typeset) + " を超え " + high +
         std::string(unit.typeset) + " 以下で入力してください";
}

std::string OutOfRangeText(const MoistAirState& s, Language language, UnitSystem units) {
  if (English(language)) return "the dry-bulb temperature lies outside " + RangeOf(s, language, units);
  return "乾球温度が " + RangeOf(s, language, units) + " の範囲を外れています";
}

std::string_view NotPhysicalHeading(Language language) {
  return English(language) ? "not a physically possible state" : kNotPhysicalHeading;
}

std::string_view NotHeldHeading(Language language) {
  return English(language) ? "no state holds both entries" : kNotHeldHeading;
}

std::string_view NotPhysicalText(NotPhysicalReason reason, Language language) {
  if (English(language)) {
    switch (reason) {
      case kRelativeHumidityAbove100:
        return "relative humidity above 100 %";
      case kRelativeHumidityBelowZero:
        return "relative humidity below zero";
      case kHumidityBelowZero:
        return "absolute humidity below zero";
      case kVolumeNotPositive:
        return "specific volume 0 or less";
      case kWetBulbAboveDryBulb:
        return "wet-bulb temperature above the dry-bulb temperature";
    }
    return {};
  }
  switch (reason) {
    case kRelativeHumidityAbove100:
      return "相対湿度が 100 % を超えています";
    case kRelativeHumidityBelowZero:
      return "相対湿度が負です";
    case kHumidityBelowZero:
      return "絶対湿度が負です";
    case kVolumeNotPositive:
      return "比容積が 0 以下です";
    case kWetBulbAboveDryBulb:
      return "湿球温度が乾球温度を超えています";
  }
  return {};
}

std::string_view QuantityName(int index) {
  switch (index) {
    case kDB:
      return "乾球温度";
    case kRH:
      return "相対湿度";
    case kX:
      return "絶対湿度";
    case kH:
      return "比エンタルピー";
    case kWB:
      return "湿球温度";
    case kV:
      return "比容積";
    default:
      return {};
  }
}

std::string NotHeldText(const MoistAirState& s, const Verdict& verdict, int k, TextStyle style) {
  const EntryCheck& entry = verdict.entries[static_cast<std::size_t>(k)];
  const EntryCheck& other = verdict.entries[static_cast<std::size_t>(1 - k)];
  // The other entry as it was typed: a dew point where it fixed X (shown
  // as a temperature, with DB's decimals and unit).
  const bool dewPoint = !std::isnan(other.dewPoint);
  const std::string otherValue = dewPoint ? ValueWithUnit(s, kDB, other.dewPoint, style)
                                          : ValueWithUnit(s, other.quantity, other.entered, style);
  if (English(style.language)) {
    const auto name = [](int q) { return std::string(Quantity(q).name); };
    const std::string entered =
        " (entered " + ValueWithUnit(s, entry.quantity, entry.entered, style) + ")";
    if (entry.atScanStart)
      return "at " + (dewPoint ? std::string("DP") : name(other.quantity)) + " " + otherValue +
             ", " + name(entry.quantity) +
             (entry.entered < entry.value ? " is at least " : " is at most ") +
             ValueWithUnit(s, entry.quantity, entry.value, style) + entered;
    return "this state has " + name(entry.quantity) + " " +
           ValueWithUnit(s, entry.quantity, entry.value, style) + entered;
  }
  const std::string entered = "（入力 " + ValueWithUnit(s, entry.quantity, entry.entered, style) + "）";
  std::string text;
  if (entry.atScanStart) {
    // The first trial is the end of the range the scan could reach: the
    // entered quantity cannot go past its value there.
    text += dewPoint ? "露点温度" : QuantityName(other.quantity);
    text += ' ';
    text += otherValue;
    text += " で";
    text += QuantityName(entry.quantity);
    text += "は ";
    text += ValueWithUnit(s, entry.quantity, entry.value, style);
    text += entry.entered < entry.value ? " 以上です" : " 以下です";
  } else {
    text += "この状態の";
    text += QuantityName(entry.quantity);
    text += "は ";
    text += ValueWithUnit(s, entry.quantity, entry.value, style);
    text += " です";
  }
  return text + entered;
}

std::vector<VerdictNote> VerdictNotes(const MoistAirState& s, std::int32_t pairCode,
                                      const Verdict& verdict, TextStyle style) {
  std::vector<VerdictNote> notes;
  const std::string colon = English(style.language) ? ": " : "：";
  const PairTraits* pair = TraitsOf(pairCode);
  const unsigned entered = pair != nullptr ? Bit(pair->first) | Bit(pair->second) : 0;
  const bool dryBulbEntered = pair != nullptr && pair->first == kDB;
  const unsigned all = (1u << kSolvedQuantities) - 1;
  if (verdict.NoSolution()) notes.push_back({NoSolutionText(s, style.language, style.units), all & ~entered});
  if (verdict.DryBulbOutOfRange())
    notes.push_back({dryBulbEntered ? RangeText(s, style.language, style.units) : OutOfRangeText(s, style.language, style.units), Bit(kDB) | entered});
  for (NotPhysicalReason reason : kNotPhysicalReasons) {
    if (!verdict.Has(reason)) continue;
    notes.push_back({std::string(NotPhysicalHeading(style.language)) + colon + std::string(NotPhysicalText(reason, style.language)),
                     QuantitiesOf(reason)});
  }
  if (!verdict.NoSolution()) {
    for (int k = 0; k < 2; ++k) {
      if (verdict.Holds(k)) continue;
      notes.push_back({std::string(NotHeldHeading(style.language)) + colon + NotHeldText(s, verdict, k, style),
                       Bit(verdict.entries[k].quantity)});
    }
  }
  return notes;
}

std::string VerdictWarning(const MoistAirState& s, const Verdict& verdict, TextStyle style) {
  std::vector<std::string> sentences;
  const bool english = English(style.language);
  if (verdict.NoSolution()) sentences.push_back(NoSolutionText(s, style.language, style.units));
  if (verdict.DryBulbOutOfRange()) sentences.push_back(OutOfRangeText(s, style.language, style.units));
  const auto listed = [&](std::string_view heading, const std::vector<std::string>& items) {
    if (items.empty()) return;
    std::string sentence(heading);
    sentence += english ? ": " : "：";
    for (std::size_t i = 0; i < items.size(); ++i) sentence += (i ? (english ? ", " : "、") : "") + items[i];
    sentences.push_back(sentence);
  };
  std::vector<std::string> reasons;
  for (NotPhysicalReason reason : kNotPhysicalReasons)
    if (verdict.Has(reason)) reasons.emplace_back(NotPhysicalText(reason, style.language));
  listed(NotPhysicalHeading(style.language), reasons);
  std::vector<std::string> held;
  if (!verdict.NoSolution()) {
    for (int k = 0; k < 2; ++k)
      if (!verdict.Holds(k)) held.push_back(NotHeldText(s, verdict, k, style));
  }
  listed(NotHeldHeading(style.language), held);
  std::string text;
  for (std::size_t i = 0; i < sentences.size(); ++i) text += (i ? (english ? "; " : "。") : "") + sentences[i];
  return text;
}

}  // namespace vaporin::text
