#include "rows/row_solver.h"

#include "engine/arithmetic_error.h"
#include "engine/dew_point.h"
#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/physical_check.h"
#include "engine/state_solver.h"
#include "rows/column_units.h"
#include "rows/extra_quantities.h"
#include "text/error_text.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

// The window's texts are Japanese (the engine's); these are their English,
// for a run in English.
std::string_view NotPhysicalTextInEnglish(NotPhysicalReason reason) {
  switch (reason) {
    case kRelativeHumidityAbove100:
      return "relative humidity above 100 %";
    case kHumidityBelowZero:
      return "absolute humidity below zero";
    case kVolumeNotPositive:
      return "specific volume 0 or less";
    case kWetBulbAboveDryBulb:
      return "wet-bulb temperature above the dry-bulb temperature";
  }
  return {};
}

}  // namespace

std::string_view DewPointWithHumidityText() {
  return text::MessageLanguage() == text::Language::kJapanese
             ? kDewPointWithHumidityText
             : "the dew point and the absolute humidity both fix the humidity; this pair "
               "cannot be calculated";
}

std::string_view RefusalText() {
  return text::MessageLanguage() == text::Language::kJapanese
             ? kRefusalText
             : "this pair of quantities cannot be calculated";
}

RowResult SolveRow(const MoistAirState& initialized, EnteredPair pair, bool si,
                   const SolveControl& control, bool extras) {
  RowResult result;
  MoistAirState s = initialized;
  try {
    // A dew point entered with quantity i has the code 10 i + 6 (no pair of
    // the fifteen); a code that is neither is refused below and needs no unit.
    const bool dewPoint = pair.code % 10 == kDewPointEntry;
    const PairTraits* traits = TraitsOf(pair.code);
    if (traits || dewPoint) {
      const int first = traits ? traits->first : pair.code / 10;
      const int second = traits ? traits->second : kDewPointEntry;
      pair.first = EngineValue(s, first, pair.first, pair.firstUnit, si);
      pair.second = EngineValue(s, second, pair.second, pair.secondUnit, si);
    }
    const SolveOutcome outcome =
        dewPoint ? SolveStateWithDewPoint(s, pair.code / 10, pair.first, pair.second, nullptr,
                                          control)
                 : SolveState(s, pair.code, pair.first, pair.second, nullptr, control);
    if (outcome == SolveOutcome::kRefused || outcome == SolveOutcome::kIgnored) {
      result.error = std::string(dewPoint ? DewPointWithHumidityText() : RefusalText());
      return result;
    }
    const double enthalpy = si ? KilojoulesFromKcal(s, s.H) : s.H;
    result.values = {s.DB, s.RH, s.X, enthalpy, s.WB, s.V};
    result.reasons = NotPhysicalReasons(s, outcome);
    if (extras) result.extras = ExtraValuesOf(s);
    if (outcome == SolveOutcome::kAtBound) {
      result.status = RowStatus::kNoSolution;
    } else {
      result.status = result.reasons != 0 ? RowStatus::kNotPhysical : RowStatus::kOk;
    }
  } catch (const ArithmeticError& e) {
    result.status = RowStatus::kError;
    result.error = text::Tr(text::ErrorText(e.what()));
  }
  return result;
}

std::string_view StatusOf(const RowResult& result) {
  switch (result.status) {
    case RowStatus::kOk:
      return "ok";
    case RowStatus::kNoSolution:
      return "no-solution";
    case RowStatus::kNotPhysical:
      return "not-physical";
    case RowStatus::kError:
      break;
  }
  return result.error;
}

std::string WarningOf(const RowResult& result) {
  const bool japanese = text::MessageLanguage() == text::Language::kJapanese;
  std::string text;
  if (result.status == RowStatus::kNoSolution) {
    text = japanese ? kNoSolutionText : "no solution within −60…100 °C";
  }
  if (result.reasons == 0 || result.status == RowStatus::kError) return text;
  if (!text.empty()) text += japanese ? "。" : "; ";
  text += japanese ? kNotPhysicalHeading : "not a physically possible state";
  text += japanese ? "：" : ": ";
  bool first = true;
  for (unsigned bit = 1; bit <= kWetBulbAboveDryBulb; bit <<= 1) {
    if ((result.reasons & bit) == 0) continue;
    if (!first) text += japanese ? "、" : ", ";
    const auto reason = static_cast<NotPhysicalReason>(bit);
    text += japanese ? NotPhysicalText(reason) : NotPhysicalTextInEnglish(reason);
    first = false;
  }
  return text;
}

}  // namespace vaporin::rows
