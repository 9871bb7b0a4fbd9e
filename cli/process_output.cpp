#include "cli/process_output.h"

#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "rows/csv_reader.h"
#include "rows/quantities.h"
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

// The columns of one line of the table, the point's name first.
std::vector<std::string> Headers(bool si) {
  std::vector<std::string> h = {"point"};
  for (int q = 0; q < 6; ++q) h.push_back(ColumnHeader(q, si));
  h.insert(h.end(), {"flow[kg/h]", "sensible[kW]", "latent[kW]", "total[kW]"});
  if (!si) h.push_back("total[kcal/h]");
  h.insert(h.end(), {"SHR", "water[kg/h]", "ADP[°C]", "BF", "condensing"});
  return h;
}

std::vector<std::string> Cells(const std::string& name, const process::AirPoint& point,
                               double flow, const StepFigures* figures, const StepOutcome* step,
                               const MoistAirState& s, const ProcessFormat& f) {
  const RowResult row = RowOfPoint(point, f.si);
  std::vector<std::string> c = {name};
  for (int q = 0; q < 6; ++q) {
    c.push_back(ValueText(row.values[q], kQuantities[q].decimals, f.digits, f.separator));
  }
  c.push_back(FigureText(flow, kFlowDecimals, f));
  const auto figure = [&](double StepFigures::*member, int decimals) {
    c.push_back(figures ? FigureText(figures->*member, decimals, f) : "");
  };
  figure(&StepFigures::sensible, kPowerDecimals);
  figure(&StepFigures::latent, kPowerDecimals);
  figure(&StepFigures::total, kPowerDecimals);
  if (!f.si) {
    c.push_back(figures ? FigureText(process::KcalPerHour(s, figures->total), kKcalDecimals, f)
                        : "");
  }
  c.push_back(figures ? FigureText(process::SensibleHeatRatio(*figures), kRatioDecimals, f) : "");
  figure(&StepFigures::water, kWaterDecimals);
  const bool coil = step && step->apparatusDewPoint;
  c.push_back(coil ? ValueText(step->apparatusDewPoint->state.DB, 2, f.digits, f.separator) : "");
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
  const RowResult row = RowOfPoint(point, f.si);
  nlohmann::ordered_json o;
  for (int q = 0; q < 6; ++q) {
    o[std::string(kQuantities[q].name)] =
        JsonNumber(ValueText(row.values[q], kQuantities[q].decimals, f.digits, "."));
  }
  return o;
}

nlohmann::ordered_json JsonFigures(const StepFigures& fig, const MoistAirState& s,
                                   const ProcessFormat& f) {
  ProcessFormat dot = f;
  dot.separator = ".";
  nlohmann::ordered_json o;
  o["flow_kg_h"] = JsonNumber(FigureText(fig.massFlow, kFlowDecimals, dot));
  o["sensible_kW"] = JsonNumber(FigureText(fig.sensible, kPowerDecimals, dot));
  o["latent_kW"] = JsonNumber(FigureText(fig.latent, kPowerDecimals, dot));
  o["total_kW"] = JsonNumber(FigureText(fig.total, kPowerDecimals, dot));
  if (!f.si) {
    o["total_kcal_h"] = JsonNumber(FigureText(process::KcalPerHour(s, fig.total), kKcalDecimals, dot));
  }
  o["SHR"] = JsonNumber(FigureText(process::SensibleHeatRatio(fig), kRatioDecimals, dot));
  o["water_kg_h"] = JsonNumber(FigureText(fig.water, kWaterDecimals, dot));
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
    root["H_unit"] = UnitOf(kH, f.si);
    root["entering"] = JsonState(chain.entering, f);
    root["entering"]["flow_kg_h"] = JsonFigures(entering, s, f)["flow_kg_h"];
    root["steps"] = nlohmann::ordered_json::array();
    for (const StepOutcome& step : chain.steps) {
      nlohmann::ordered_json o;
      o["type"] = std::string(process::KindName(step.kind));
      o["leaving"] = JsonState(step.leaving, f);
      o["figures"] = JsonFigures(step.figures, s, f);
      if (step.apparatusDewPoint) {
        o["ADP"] = JsonNumber(ValueText(step.apparatusDewPoint->state.DB, 2, f.digits, "."));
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
  std::vector<std::vector<std::string>> rows = {Headers(f.si)};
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
