#include "cli/process_batch.h"

#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "cli/batch_table.h"
#include "cli/chunk_pipeline.h"
#include "cli/process_output.h"
#include "engine/enthalpy_units.h"
#include "engine/solve_control.h"
#include "rows/csv_reader.h"
#include "rows/input_columns.h"
#include "engine/total_pressure.h"
#include "rows/pressure_entry.h"
#include "text/number_format.h"
#include "rows/quantities.h"
#include "rows/record_solver.h"
#include "rows/system_units.h"
#include "rows/table_reader.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"

namespace vaporin::cli {
namespace {

using rows::AppendCsvField;
using rows::ColumnHeader;
using rows::CsvRecord;
using rows::InputColumns;
using rows::kQuantities;
using rows::RowResult;

// The sums of one chunk, added in input order.
struct Sums {
  std::vector<Extended> total, sensible, latent;
  std::vector<std::uint64_t> condensing;
  std::uint64_t anyCondensing = 0;
  rows::LoggingInterval times;  // of the chunk's rows, failed or not
  void Reset(std::size_t steps) {
    times = {};
    total.assign(steps, 0);
    sensible.assign(steps, 0);
    latent.assign(steps, 0);
    condensing.assign(steps, 0);
    anyCondensing = 0;
  }
};

struct Chunk {
  rows::TableCut cut;  // split into `records` where the rows are solved
  std::vector<CsvRecord> records;
  std::size_t used = 0;
  std::string text;
  BatchCounts counts;
  Sums sums;
  bool cancelled = false;
};

class ChainRowWriter {
 public:
  ChainRowWriter(const InputColumns& layout, const ProcessBatchSettings& settings,
                 const process::PreparedChain& chain, const MoistAirState& initialized,
                 char delimiter, std::string_view newline)
      : layout_(layout),
        settings_(settings),
        chain_(chain),
        delimiter_(delimiter),
        newline_(newline) {
    context_.initialized = initialized;
    context_.control.threads = 1;
    context_.units = settings.units;
    context_.separator = settings.separator;
    format_.digits = settings.digits;
    format_.separator = settings.separator;
    format_.units = settings.units;
    rows::EnterInSystem(layout_, settings.units);
  }

  void Header(std::string& out) const {
    if (settings_.jsonLines) return;
    const auto field = [&](const std::string& name) {
      AppendCsvField(out, name, delimiter_);
      out.push_back(delimiter_);
    };
    for (const std::string& name : layout_.names) field(name);
    for (int q = 0; q < 6; ++q) field(ColumnHeader(q, settings_.units));
    const std::string power = "[" + std::string(PowerUnitIn(settings_.units)) + "]";
    const std::string flow = "[" + std::string(MassFlowUnitIn(settings_.units)) + "]";
    for (std::size_t k = 0; k < chain_.chain.steps.size(); ++k) {
      field("step" + std::to_string(k + 1) + "_" +
            std::string(process::KindName(chain_.chain.steps[k].kind)) + "_total" + power);
    }
    for (const std::string& name : {"flow" + flow, "sensible" + power, "latent" + power,
                                    "total" + power, "water" + flow, std::string("condensing")}) {
      field(name);
    }
    out += "status";
    out += newline_;
  }

  void Row(const CsvRecord& record, std::string& out, BatchCounts& counts, Sums& sums,
           std::stop_token stop) {
    // A blank line stays a blank line (left out of JSON Lines): no row, no hour.
    if (rows::IsBlankRecord(record)) {
      if (!settings_.jsonLines) out += newline_;
      return;
    }
    context_.control.stop = stop;
    std::optional<process::ChainOutcome> result;
    rows::RowEntry entry = rows::ReadEntry(record, layout_, settings_.separator);
    if (entry.time) sums.times.Add(entry.time->at);
    std::string problem = std::move(entry.problem);
    if (entry.pair) {
      rows::EnteredPair pair = *entry.pair;
      const bool si = rows::SolvesInKilojoules(settings_.units);
      pair.first =
          rows::EngineValue(context_.initialized, pair.code / 10, pair.first, pair.firstUnit, si);
      pair.second =
          rows::EngineValue(context_.initialized, pair.code % 10, pair.second, pair.secondUnit, si);
      try {
        const process::AirPoint entering =
            process::SolvePoint(context_.initialized, pair.code, pair.first, pair.second,
                                context_.control, text::Tr("the entering air"), context_.Numbers());
        result = process::RunChain(context_, chain_, entering);
      } catch (const process::ProcessError& e) {
        problem = e.what();
      }
    }
    if (settings_.jsonLines) {
      JsonRow(record, result, problem, out);
    } else {
      CsvRow(record, result, problem, out);
    }
    ++counts.rows;
    if (!result) {
      if (counts.failed++ == 0) counts.firstFailedLine = record.line, counts.firstFailure = problem;
      return;
    }
    bool any = false;
    for (std::size_t k = 0; k < result->steps.size(); ++k) {
      const process::StepOutcome& step = result->steps[k];
      sums.total[k] += step.figures.total;
      sums.sensible[k] += step.figures.sensible;
      sums.latent[k] += step.figures.latent;
      sums.condensing[k] += step.condenses;
      any = any || step.condenses;
    }
    sums.anyCondensing += any;
  }

 private:
  void CsvRow(const CsvRecord& record, const std::optional<process::ChainOutcome>& result,
              const std::string& problem, std::string& out) const {
    const auto field = [&](std::string_view text) {
      AppendCsvField(out, text, delimiter_);
      out.push_back(delimiter_);
    };
    const std::size_t width = layout_.names.size();
    for (std::size_t k = 0; k < width; ++k) {
      field(k < record.fields.size() ? std::string_view(record.fields[k]) : std::string_view());
    }
    const std::size_t steps = chain_.chain.steps.size();
    if (result) {
      const process::AirPoint& leaving = steps ? result->steps.back().leaving : result->entering;
      const RowResult row = RowOfPoint(leaving, rows::SolvesInKilojoules(settings_.units));
      for (int q = 0; q < 6; ++q) {
        field(ValueText(rows::ResultIn(settings_.units, q, row.values[q]),
                        rows::DecimalsIn(settings_.units, q), settings_.digits,
                        settings_.separator));
      }
      const text::UnitSystem units = settings_.units;
      const auto power = [&](double kilowatts) {
        return FigureText(PowerIn(units, kilowatts), PowerDecimalsIn(units), format_);
      };
      bool condensing = false;
      for (const process::StepOutcome& step : result->steps) {
        field(power(step.figures.total));
        condensing = condensing || step.condenses;
      }
      const process::StepFigures& t = result->totals;
      field(FigureText(MassFlowIn(units, t.massFlow), FlowDecimalsIn(units), format_));
      field(power(t.sensible));
      field(power(t.latent));
      field(power(t.total));
      field(FigureText(MassFlowIn(units, t.water), WaterDecimalsIn(units), format_));
      field(condensing ? "yes" : "no");
      AppendCsvField(out, "ok", delimiter_);
    } else {
      for (std::size_t k = 0; k < 6 + steps + 6; ++k) out.push_back(delimiter_);
      AppendCsvField(out, problem, delimiter_);
    }
    for (std::size_t k = width; k < record.fields.size(); ++k) {
      out.push_back(delimiter_);
      AppendCsvField(out, record.fields[k], delimiter_);
    }
    out += newline_;
  }

  void JsonRow(const CsvRecord& record, const std::optional<process::ChainOutcome>& result,
               const std::string& problem, std::string& out) const {
    nlohmann::ordered_json o;
    o["line"] = record.line;
    nlohmann::ordered_json input = nlohmann::ordered_json::object();
    for (std::size_t k = 0; k < record.fields.size(); ++k) {
      const std::string key = k < layout_.names.size() ? layout_.names[k]
                                                       : "field" + std::to_string(k + 1);
      input[key] = record.fields[k];
    }
    o["input"] = input;
    if (result) {
      ProcessFormat f = format_;
      f.separator = ".";
      const auto number = [](const std::string& shown) {
        const std::optional<double> v = text::ReadNumber(shown, ".");
        return v ? nlohmann::json(*v) : nlohmann::json();
      };
      const process::AirPoint& leaving =
          result->steps.empty() ? result->entering : result->steps.back().leaving;
      const text::UnitSystem units = settings_.units;
      const RowResult row = RowOfPoint(leaving, rows::SolvesInKilojoules(units));
      nlohmann::ordered_json state;
      for (int q = 0; q < 6; ++q) {
        state[std::string(kQuantities[q].name)] =
            number(ValueText(rows::ResultIn(units, q, row.values[q]), rows::DecimalsIn(units, q),
                             settings_.digits, "."));
      }
      const bool ip = units == text::UnitSystem::kIP;
      const std::string flowKey = ip ? "_lb_h" : "_kg_h";
      const std::string powerKey = ip ? "_Btu_h" : "_kW";
      const auto power = [&](double kilowatts) {
        return number(FigureText(PowerIn(units, kilowatts), PowerDecimalsIn(units), f));
      };
      o["leaving"] = state;
      o["steps"] = nlohmann::ordered_json::array();
      for (const process::StepOutcome& step : result->steps) {
        nlohmann::ordered_json s;
        s["type"] = std::string(process::KindName(step.kind));
        s["total" + powerKey] = power(step.figures.total);
        if (step.apparatusDewPoint) s["condensing"] = step.condenses;
        o["steps"].push_back(s);
      }
      const process::StepFigures& t = result->totals;
      o["flow" + flowKey] = number(FigureText(MassFlowIn(units, t.massFlow), FlowDecimalsIn(units), f));
      o["sensible" + powerKey] = power(t.sensible);
      o["latent" + powerKey] = power(t.latent);
      o["total" + powerKey] = power(t.total);
      o["water" + flowKey] = number(FigureText(MassFlowIn(units, t.water), WaterDecimalsIn(units), f));
      o["status"] = "ok";
    } else {
      o["status"] = problem;
    }
    out += o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += '\n';
  }

  InputColumns layout_;  // units in the run's system
  const ProcessBatchSettings& settings_;
  const process::PreparedChain& chain_;
  process::StepContext context_;
  ProcessFormat format_;
  char delimiter_;
  std::string newline_;
};

}  // namespace

ProcessBatchCounts RunProcessBatch(ByteSource& in, ByteSink& out,
                                   const ProcessBatchSettings& named,
                                   const process::PreparedChain& chain,
                                   const MoistAirState& initialized, std::stop_token stop) {
  ProcessBatchSettings settings = named;
  rows::TableOptions options;
  options.file = settings.sourceName;
  options.delimiter = settings.delimiter;
  options.dateOrder = settings.dateOrder;
  options.format = settings.format;
  options.timesNeeded = true;  // the hours and kWh count the interval
  if (settings.separatorNamed) options.decimal = settings.separator;
  if (settings.pressureGiven) options.givenPressure = initialized.Pressure;
  std::optional<rows::TableReader> table;
  OpenBatchTable(table, in, options);
  rows::TableReader& reader = *table;
  // The numbers are read and written with the separator of the file's cells.
  settings.separator = reader.DecimalSeparator();
  const InputColumns& layout = reader.Columns();
  // One pressure serves the whole chain (its other streams are solved once).
  std::string pressureNotice;
  if (layout.pressureColumn >= 0) {
    const std::string& column = layout.names[static_cast<std::size_t>(layout.pressureColumn)];
    if (!settings.pressureGiven) {
      throw BatchUsageError(text::Fill(
          text::Tr("{1}: the column \"{2}\" holds pressures, and a chain runs at one pressure: "
                   "give it with --pressure or --altitude"),
          {settings.sourceName, column}));
    }
    pressureNotice = text::Fill(
        text::Tr("{1}: the column \"{2}\" is not read: every row runs at {3}, the pressure given"),
        {settings.sourceName, column,
         rows::TotalPressureText(initialized.Pressure, settings.units, settings.separator)});
  }
  const OutputShape shape = OutputShapeOf(reader, settings.outputDelimiter, settings.jsonLines);
  const char delimiter = shape.delimiter;
  const std::string& newline = shape.newline;
  WriteHeader(ChainRowWriter(layout, settings, chain, initialized, delimiter, newline), shape, out);

  const RunThreads runThreads(settings.threads);
  const unsigned threads = runThreads.Count();
  const std::size_t steps = chain.chain.steps.size();

  ProcessBatchCounts total;
  total.rows.timeNotice = reader.TimeNotice();
  total.rows.readingNotices = reader.ReadingNotices();
  if (!pressureNotice.empty()) total.rows.readingNotices.push_back(pressureNotice);
  total.timeColumn = layout.timeColumn >= 0;
  rows::LoggingInterval times;
  std::vector<Extended> energy(steps, 0), sensible(steps, 0), latent(steps, 0);
  total.condensingRows.assign(steps, 0);
  const std::size_t tokens = threads * kTokensPerThread;
  // One writer per slot: each holds a record copy and the watch of its rows.
  struct Slot {
    Chunk chunk;
    std::optional<ChainRowWriter> writer;
  };
  std::vector<Slot> pool(tokens);
  for (Slot& slot : pool) slot.writer.emplace(layout, settings, chain, initialized, delimiter, newline);

  RunChunkPipeline(
      pool, stop,
      [&](Slot& slot) {
        Chunk& chunk = slot.chunk;
        chunk.text.clear();
        chunk.counts = {};
        chunk.sums.Reset(steps);
        chunk.cancelled = false;
        const ChunkFill fill = CutChunk(reader, chunk.cut, settings.chunkRows);
        chunk.used = fill.rows;
        return fill;
      },
      [&](Slot& slot) {
        Chunk& chunk = slot.chunk;
        reader.Split(chunk.cut, chunk.records);
        try {
          for (std::size_t k = 0; k < chunk.used; ++k) {
            slot.writer->Row(chunk.records[k], chunk.text, chunk.counts, chunk.sums, stop);
          }
        } catch (const SolveCancelled&) {
          chunk.cancelled = true;
        }
      },
      [&](Slot& slot) {
        Chunk& chunk = slot.chunk;
        if (chunk.cancelled || total.rows.stopped) {
          total.rows.stopped = true;
          return;
        }
        out.Write(chunk.text);
        const BatchCounts& c = chunk.counts;
        if (total.rows.failed == 0 && c.failed > 0) {
          total.rows.firstFailedLine = c.firstFailedLine;
          total.rows.firstFailure = c.firstFailure;
        }
        total.rows.rows += c.rows;
        total.rows.failed += c.failed;
        for (std::size_t k = 0; k < steps; ++k) {
          energy[k] += chunk.sums.total[k];
          sensible[k] += chunk.sums.sensible[k];
          latent[k] += chunk.sums.latent[k];
          total.condensingRows[k] += chunk.sums.condensing[k];
        }
        total.anyCondensingRows += chunk.sums.anyCondensing;
        times.Merge(chunk.sums.times);
      });
  if (stop.stop_requested()) total.rows.stopped = true;
  total.interval = times.Median();
  // Each row's power [kW] held for the logging interval [h].
  const Extended hours = total.HoursPerRow();
  for (std::size_t k = 0; k < steps; ++k) {
    total.energy.push_back(static_cast<double>(energy[k] * hours));
    total.sensibleEnergy.push_back(static_cast<double>(sensible[k] * hours));
    total.latentEnergy.push_back(static_cast<double>(latent[k] * hours));
  }
  return total;
}

std::string ProcessBatchSummary(const ProcessBatchCounts& counts,
                                const process::PreparedChain& chain, text::UnitSystem units) {
  const bool ip = units == text::UnitSystem::kIP;
  // kWh as kBtu: the kW of each row as Btu/h, held for its hours, per thousand.
  const auto energy = [&](double kWh) { return ip ? text::BtuPerHourOfKilowatts(kWh) / 1000 : kWh; };
  const double perRow = counts.HoursPerRow();
  // The numbers with one decimal, the words in the run's language.
  const auto tenths = [](double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return std::string(buffer);
  };
  const auto hours = [&](std::uint64_t rows) {
    return text::Fill(text::Tr("{1} hours"), {tenths(static_cast<double>(rows) * perRow)});
  };
  std::string line = hours(counts.rows.rows - counts.rows.failed);
  line += counts.interval
              ? text::Fill(text::Tr(", {1} a row (the time column)"), {rows::IntervalText(*counts.interval)})
          : counts.timeColumn ? std::string(text::Tr(", 1 h a row (too few times for an interval)"))
                              : std::string(text::Tr(", 1 h a row (no time column read)"));
  for (std::size_t k = 0; k < counts.energy.size(); ++k) {
    line += text::Fill(text::Tr("; step {1} ({2}) {3} {4} (sensible {5}, latent {6})"),
                       {std::to_string(k + 1), process::KindName(chain.chain.steps[k].kind),
                        tenths(energy(counts.energy[k])), ip ? "kBtu" : "kWh",
                        tenths(energy(counts.sensibleEnergy[k])),
                        tenths(energy(counts.latentEnergy[k]))});
    if (chain.chain.steps[k].kind == process::StepKind::kCoil) {
      line += text::Fill(text::Tr(", condensing {1} h"),
                         {tenths(static_cast<double>(counts.condensingRows[k]) * perRow)});
    }
  }
  line += text::Fill(text::Tr("; {1} of condensation"), {hours(counts.anyCondensingRows)});
  return line;
}

}  // namespace vaporin::cli
