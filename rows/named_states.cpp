/*
 * Reads two typed states such as "DB=25" and "RH=50" into the pair the engine solves.
 * ReadNamedStates checks names and numbers, converts from the unit system's units where these
 * differ from the run's default, and leaves the order of the pair to FormPair. EngineNamedStates
 * builds on it and turns both values into engine values, without accepting the dew point. Bad
 * names and numbers end in a NamedStateError.
 */
#include "rows/named_states.h"

#include <optional>

#include "engine/arithmetic_error.h"
#include "rows/column_units.h"
#include "rows/extra_quantities.h"
#include "rows/system_units.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"

namespace vaporin::rows {

EnteredPair ReadNamedStates(const std::vector<std::string>& states, std::string_view separator,
                            bool dewPoint, text::UnitSystem system) {
  int indices[2] = {0, 0};
  double values[2] = {0, 0};
  Unit units[2] = {Unit::kRunDefault, Unit::kRunDefault};
  // Exactly the first two states are read: with fewer, at() throws std::out_of_range, and more are
  // ignored.
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string& state = states.at(k);
    const std::size_t equals = state.find('=');
    if (equals == std::string::npos) {
      throw NamedStateError(text::Fill(text::Tr("\"{1}\" is no NAME=VALUE state"), {state}));
    }
    const std::string name = state.substr(0, equals);
    // With `dewPoint` false, "DP" is an unknown name, and the message below leaves it out of the
    // list.
    const std::optional<int> index = dewPoint ? EntryQuantityNamed(name) : QuantityNamed(name);
    if (!index) {
      throw NamedStateError(text::Fill(
          dewPoint ? text::Tr("unknown quantity \"{1}\"; use DB, RH, X, H, WB, V or DP")
                   : text::Tr("unknown quantity \"{1}\"; use DB, RH, X, H, WB or V"),
          {name}));
    }
    text::NumberProblem problem;
    const std::optional<double> value =
        text::ReadNumber(state.substr(equals + 1), separator, problem);
    if (!value) {
      const std::string_view pattern = problem == text::NumberProblem::kTooLarge
                                           ? text::Tr("{1}: \"{2}\" is too large a number")
                                           : text::Tr("{1}: \"{2}\" is not a number");
      throw NamedStateError(text::Fill(pattern, {name, state.substr(equals + 1)}));
    }
    // Only the second state is compared, since indices[0] holds a placeholder 0 during the first
    // pass.
    if (k == 1 && *index == indices[0]) {
      throw NamedStateError(text::Fill(text::Tr("{1} given twice"), {EntryName(*index)}));
    }
    indices[k] = *index;
    values[k] = *value;
    if (const Unit unit = EntryUnitIn(system, *index); unit != Unit::kRunDefault) {
      try {
        // The conversion is given the typed text besides the parsed double, so that it can work
        // from the decimal digits as entered.
        const Converted converted =
            ToCalculatorUnit(EnteredExactly(state.substr(equals + 1), separator, *value), unit);
        values[k] = converted.value;
        // The unit is kept with the value because EngineNamedStates later hands both to
        // EngineValue.
        units[k] = converted.unit;
      } catch (const ArithmeticError&) {
        // A number that reads well can still overflow when converted; the user gets the same
        // message as for one too large to read.
        throw NamedStateError(text::Fill(text::Tr("{1}: \"{2}\" is too large a number"),
                                         {name, state.substr(equals + 1)}));
      }
    }
  }
  return FormPair(indices[0], values[0], units[0], indices[1], values[1], units[1]);
}

EnteredPair EngineNamedStates(const MoistAirState& initialized, const std::vector<std::string>& states,
                              std::string_view separator, text::UnitSystem system) {
  EnteredPair pair = ReadNamedStates(states, separator, false, system);
  const bool si = SolvesInKilojoules(system);
  // The quantities come from the pair code and not from the typed order, as FormPair settles which
  // is first: code 13 means quantity 1 first and 3 second.
  pair.first = EngineValue(initialized, pair.code / 10, pair.first, pair.firstUnit, si);
  pair.second = EngineValue(initialized, pair.code % 10, pair.second, pair.secondUnit, si);
  return pair;
}

}  // namespace vaporin::rows
