#include "cli/process_output.h"

#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "rows/csv_reader.h"
#include "rows/quantities.h"
#include "rows/system_units.h"
#include "engine/enthalpy_units.h"
#include "process/figures.h"
#include "text/number_reading.h"

namespace vaporin::cli {
namespace {

using rows::AppendCsvField;
using rows::ColumnHeader;
using rows::kQuantities;
using rows::RowResult;
using rows::RowStatus;
using rows::UnitOf;

using process::ChainOutcome;
using process::StepFigures;
using process::StepOutcome;

using text::UnitSystem;

std::string Bracketed(std::string_view name, std::string_view unit) {
  return std::string(name) + "[" + std::string(unit) + "]";
}

// The columns of one line of the table, the point's name first.
std::vector<std::string> Headers(UnitSystem units) {
  std::vector<std::string> h = {"point"};
  for (int q = 0; q < 6; ++q) h.push_back(ColumnHeader(q, units));
  const std::string_view power = PowerUnitIn(units);
  h.insert(h.end(), {Bracketed("flow", MassFlowUnitIn(units)), Bracketed("sensible", power),
                     Bracketed("latent", power), Bracketed("total", power)});
  if (units == UnitSystem::kConventional) h.push_back("total[kcal/h]");
  if (units == UnitSystem::kIP) h.push_back("total[ton]");
  h.insert(h.end(), {"SHR", Bracketed("water", MassFlowUnitIn(units)),
                     Bracketed("ADP", UnitOf(kDB, units)), "BF", "condensing"});
  return h;
}

// The six of a point as `units` shows them, in display or full digits.
std::string StateValue(const RowResult& row, int q, const ProcessFormat& f,
                       std::string_view separator) {
  return ValueText(rows::ResultIn(f.units, q, row.values[q]), rows::DecimalsIn(f.units, q),
                   f.digits, separator);
}

std::vector<std::string> Cells(const std::string& name, const process::AirPoint& point,
                               double flow, const StepFigures* figures, const StepOutcome* step,
                               const MoistAirState& s, const ProcessFormat& f) {
  const RowResult row = RowOfPoint(point, rows::SolvesInKilojoules(f.units));
  std::vector<std::string> c = {name};
  for (int q = 0; q < 6; ++q) c.push_back(StateValue(row, q, f, f.separator));
  c.push_back(FigureText(MassFlowIn(f.units, flow), FlowDecimalsIn(f.units), f));
  const auto power = [&](double StepFigures::*member) {
    c.push_back(figures ? FigureText(PowerIn(f.units, figures->*member), PowerDecimalsIn(f.units), f)
                        : "");
  };
  power(&StepFigures::sensible);
  power(&StepFigures::latent);
  power(&StepFigures::total);
  if (f.units == UnitSystem::kConventional) {
    c.push_back(figures ? FigureText(process::KcalPerHour(s, figures->total), kKcalDecimals, f)
                        : "");
  }
  if (f.units == UnitSystem::kIP) {
    c.push_back(figures ? FigureText(text::TonsOfKilowatts(figures->total), kTonDecimals, f) : "");
  }
  c.push_back(figures ? FigureText(process::SensibleHeatRatio(*figures), kRatioDecimals, f) : "");
  c.push_back(figures ? FigureText(MassFlowIn(f.units, figures->water), WaterDecimalsIn(f.units), f)
                      : "");
  const bool coil = step && step->apparatusDewPoint;
  c.push_back(coil ? ValueText(rows::ResultIn(f.units, kDB, step->apparatusDewPoint->state.DB),
                               rows::DecimalsIn(f.units, kDB), f.digits, f.separator)
                   : "");
  c.push_back(coil ? FigureText(*step->bypassFactor, kRatioDecimals, f) : "");
  c.push_back(coil ? (step->condenses ? "yes" : "no") : "");
  return c;
}

std::string Table(const std::vector<std::vector<std::string>>& rows) {
  // Columns padded to their widest cell, counted in code points.
  const auto width = [](const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
  };
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows)
    for (std::size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], width(row[k]));
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t k = 0; k < row.size(); ++k) {
      const std::size_t pad = widths[k] - width(row[k]);
      if (k == 0) {
        line += row[k] + std::string(pad, ' ');
      } else {
        line += "  " + std::string(pad, ' ') + row[k];
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

// A number for JSON: the shown text read back, so that display digits stay
// display digits; null for NaN.
nlohmann::json JsonNumber(const std::string& shown) {
  const std::optional<double> v = text::ReadNumber(shown, ".");
  return v ? nlohmann::json(*v) : nlohmann::json();
}

nlohmann::ordered_json JsonState(const process::AirPoint& point, const ProcessFormat& f) {
  const RowResult row = RowOfPoint(point, rows::SolvesInKilojoules(f.units));
  nlohmann::ordered_json o;
  for (int q = 0; q < 6; ++q) o[std::string(kQuantities[q].name)] = JsonNumber(StateValue(row, q, f, "."));
  return o;
}

nlohmann::ordered_json JsonFigures(const StepFigures& fig, const MoistAirState& s,
                                   const ProcessFormat& f) {
  ProcessFormat dot = f;
  dot.separator = ".";
  nlohmann::ordered_json o;
  const bool ip = f.units == UnitSystem::kIP;
  const std::string flowKey = ip ? "_lb_h" : "_kg_h";
  const std::string powerKey = ip ? "_Btu_h" : "_kW";
  const auto power = [&](double kilowatts) {
    return JsonNumber(FigureText(PowerIn(f.units, kilowatts), PowerDecimalsIn(f.units), dot));
  };
  o["flow" + flowKey] =
      JsonNumber(FigureText(MassFlowIn(f.units, fig.massFlow), FlowDecimalsIn(f.units), dot));
  o["sensible" + powerKey] = power(fig.sensible);
  o["latent" + powerKey] = power(fig.latent);
  o["total" + powerKey] = power(fig.total);
  if (f.units == UnitSystem::kConventional) {
    o["total_kcal_h"] = JsonNumber(FigureText(process::KcalPerHour(s, fig.total), kKcalDecimals, dot));
  }
  if (ip) o["total_ton"] = JsonNumber(FigureText(text::TonsOfKilowatts(fig.total), kTonDecimals, dot));
  o["SHR"] = JsonNumber(FigureText(process::SensibleHeatRatio(fig), kRatioDecimals, dot));
  o["water" + flowKey] =
      JsonNumber(FigureText(MassFlowIn(f.units, fig.water), WaterDecimalsIn(f.units), dot));
  return o;
}

}  // namespace

rows::RowResult RowOfPoint(const process::AirPoint& point, bool si) {
  const MoistAirState& s = point.state;
  RowResult row;
  row.status = RowStatus::kOk;
  row.values = {s.DB, s.RH, s.X, si ? KilojoulesFromKcal(s, s.H) : s.H, s.WB, s.V};
  return row;
}

std::string FigureText(double value, int decimals, const ProcessFormat& f) {
  if (std::isnan(value)) return "";
  return ValueText(value, decimals, f.digits, f.separator);
}

std::string ChainOutput(const ChainOutcome& chain, const ProcessFormat& f) {
  const MoistAirState& s = chain.entering.state;
  StepFigures entering;
  entering.massFlow = chain.enteringFlow;
  if (f.format == Format::kJson) {
    nlohmann::ordered_json root;
    root["H_unit"] = UnitOf(kH, f.units);
    if (f.units == UnitSystem::kIP) {
      for (int q : {kDB, kX, kWB, kV}) root[std::string(kQuantities[q].name) + "_unit"] = UnitOf(q, f.units);
    }
    root["entering"] = JsonState(chain.entering, f);
    const char* flowKey = f.units == UnitSystem::kIP ? "flow_lb_h" : "flow_kg_h";
    root["entering"][flowKey] = JsonFigures(entering, s, f)[flowKey];
    root["steps"] = nlohmann::ordered_json::array();
    for (const StepOutcome& step : chain.steps) {
      nlohmann::ordered_json o;
      o["type"] = std::string(process::KindName(step.kind));
      o["leaving"] = JsonState(step.leaving, f);
      o["figures"] = JsonFigures(step.figures, s, f);
      if (step.apparatusDewPoint) {
        o["ADP"] = JsonNumber(ValueText(rows::ResultIn(f.units, kDB, step.apparatusDewPoint->state.DB),
                                        rows::DecimalsIn(f.units, kDB), f.digits, "."));
        ProcessFormat dot = f;
        dot.separator = ".";
        o["bypass_factor"] = JsonNumber(FigureText(*step.bypassFactor, kRatioDecimals, dot));
        o["condensing"] = step.condenses;
      }
      root["steps"].push_back(o);
    }
    root["totals"] = JsonFigures(chain.totals, s, f);
    return root.dump() + "\n";
  }
  std::vector<std::vector<std::string>> rows = {Headers(f.units)};
  rows.push_back(Cells("entering", chain.entering, chain.enteringFlow, nullptr, nullptr, s, f));
  for (std::size_t k = 0; k < chain.steps.size(); ++k) {
    const StepOutcome& step = chain.steps[k];
    rows.push_back(Cells(std::to_string(k + 1) + " " + std::string(process::KindName(step.kind)),
                         step.leaving, step.figures.massFlow, &step.figures, &step, s, f));
  }
  std::vector<std::string> total = Cells("total", chain.steps.empty() ? chain.entering
                                                                      : chain.steps.back().leaving,
                                         chain.totals.massFlow, &chain.totals, nullptr, s, f);
  for (int q = 1; q <= 6; ++q) total[q].clear();
  rows.push_back(total);
  if (f.format == Format::kText) return Table(rows);
  const char delimiter = f.format == Format::kCsv ? ',' : '\t';
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (k) out += delimiter;
      AppendCsvField(out, row[k], delimiter);
    }
    out += '\n';
  }
  return out;
}

}  // namespace vaporin::cli
