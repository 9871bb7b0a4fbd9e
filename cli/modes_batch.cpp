/*
 * Chooses an operating mode for each row of a table, writes one line or JSON object per row, and
 * sums the hours for each case. RunModesBatch opens the table, writes the header and runs chunks
 * of rows through three steps: cut, solve and format, write and add up. The middle step changes
 * only its own slot, whose ModesRowWriter turns a row into outdoor air, asks one chooser per case
 * and formats the answers. Output and totals are touched only in the last step, in input order.
 * The writers keep references to the settings, the cases and the initialized air, which must
 * outlive them.
 */
#include "cli/modes_batch.h"

#include <nlohmann/json.hpp>

#include "cli/batch_table.h"
#include "cli/chunk_pipeline.h"
#include "cli/process_output.h"
#include "rows/csv_reader.h"
#include "rows/epw_file.h"
#include "rows/quantities.h"
#include "rows/record_solver.h"
#include "rows/system_units.h"
#include "text/unit_systems.h"
#include "rows/table_reader.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"

namespace vaporin::cli {
namespace {

using modes::HourChoice;
using modes::HourInput;
using rows::AppendCsvField;
using rows::CsvRecord;
using rows::InputColumns;
using rows::kQuantities;

// One row's hour for the sums: where it falls, and each case's choice.
struct RowHour {
  // True once each case has its choice. An hour that no mode can serve is still ok; its choice
  // then has `served` false and says why.
  bool ok = false;
  HourInput input;
  // In the order of the cases, the main one first. Read it only when `ok` is set: the vector is
  // reused, so after a failed row it can still hold choices of an earlier one.
  std::vector<HourChoice> choices;
};

// One batch of rows on its way through the pipeline, with buffers that are reused for later
// chunks. `hours` grows but never shrinks, so `used` and not its size tells how many entries
// belong to this chunk. A cancelled chunk's text breaks off part way and must not be written.
struct Chunk {
  rows::TableCut cut;  // split into `records` where the rows are solved
  std::vector<CsvRecord> records;
  std::size_t used = 0;
  std::string text;
  BatchCounts counts;
  std::vector<RowHour> hours;
  rows::LoggingInterval times;
  bool cancelled = false;
};

// Solves and formats the rows of one slot. Row changes atPressure_ and control_, so a writer must
// not serve two threads at once; each slot has its own.
class ModesRowWriter {
 public:
  ModesRowWriter(const InputColumns& layout, const ModesBatchSettings& settings,
                 const std::vector<modes::ModesCase>& cases, const MoistAirState& initialized,
                 char delimiter, std::string_view newline)
      : layout_(layout),
        settings_(settings),
        kilojoules_(rows::SolvesInKilojoules(settings.units)),
        cases_(cases),
        initialized_(initialized),
        atPressure_(initialized),
        delimiter_(delimiter),
        newline_(newline) {
    // Chunks are already spread over the run's threads, so a single solve keeps to one.
    control_.threads = 1;
    format_.digits = settings.digits;
    format_.separator = settings.separator;
    format_.units = settings.units;
    // Cells without a unit of their own are in the run's system (in an SI
    // run an H, which Row gives its kJ/kg).
    rows::EnterInSystem(layout_, settings.units);
    // Kept in the order of the cases, so that choosers_[k] answers for cases_[k].
    for (const modes::ModesCase& c : cases) choosers_.emplace_back(c.envelope, c.settings, c.back);
  }

  // The columns and their order must match what CsvRow writes: time if there is one, six outdoor
  // values, mode, share, six supply values, four loads, a mode for each further case, and status.
  // JSON Lines has no header, as its keys name the values.
  void Header(std::string& out) const {
    if (settings_.jsonLines) return;
    const auto field = [&](const std::string& name) {
      AppendCsvField(out, name, delimiter_);
      out.push_back(delimiter_);
    };
    const text::UnitSystem units = settings_.units;
    if (layout_.timeColumn >= 0) field("time");
    for (int q = 0; q < 6; ++q) field("outdoor_" + rows::ColumnHeader(q, units));
    field("mode");
    field("outdoor_share");
    for (int q = 0; q < 6; ++q) field("supply_" + rows::ColumnHeader(q, units));
    const std::string power = "[" + std::string(PowerUnitIn(units)) + "]";
    const std::string water = "[" + std::string(MassFlowUnitIn(units)) + "]";
    for (const std::string& name :
         {"coil" + power, "heating" + power, "humidifier" + water, "evaporative" + water}) {
      field(name);
    }
    // Case 0 fills the plain columns above; the others add only their mode, under their name.
    for (std::size_t k = 1; k < cases_.size(); ++k) field("mode:" + cases_[k].name);
    out += "status";
    out += newline_;
  }

  // Takes one record from its cells to its output line. `hour` is left for the totals, and
  // `counts` and `times` gather for the chunk. A row that cannot be read, solved or served with a
  // choice still gives a line, with the reason as its status. A stop leaves as SolveCancelled,
  // which RunModesBatch catches.
  void Row(const CsvRecord& record, std::string& out, BatchCounts& counts, RowHour& hour,
           rows::LoggingInterval& times, std::stop_token stop) {
    // The slot's hours are reused, so without this a blank line would be summed with an earlier
    // row's choices.
    hour.ok = false;
    // A blank line stays a blank line (left out of JSON Lines): no row, no hour.
    if (rows::IsBlankRecord(record)) {
      if (!settings_.jsonLines) out += newline_;
      return;
    }
    control_.stop = stop;
    rows::RowEntry entry = rows::ReadEntry(record, layout_, settings_.separator);
    if (entry.elevationPressure && entry.pair) ++counts.elevationPressure;
    hour.input = {};
    if (entry.time) {
      // Logged before the solve, so that rows which fail still count towards the logging interval.
      times.Add(entry.time->at);
      hour.input.month = entry.time->month;
      hour.input.hourOfDay = entry.time->hour;
    }
    std::string problem = std::move(entry.problem);
    std::optional<process::AirPoint> outdoor;
    if (entry.pair) {
      // An H of the run's default unit is in kJ/kg with --si; the engine's
      // own is kcal/kg, which the modes take.
      rows::EnteredPair& pair = *entry.pair;
      // `code` holds both quantities as decimal digits: 14 gives 1 for the first and 4 for the
      // second.
      if (kilojoules_ && pair.firstUnit == rows::Unit::kRunDefault)
        pair.firstUnit = rows::EngineEntryUnitIn(settings_.units, pair.code / 10);
      if (kilojoules_ && pair.secondUnit == rows::Unit::kRunDefault)
        pair.secondUnit = rows::EngineEntryUnitIn(settings_.units, pair.code % 10);
      // The row's own pressure wins over that of the run.
      const double pressure = entry.pressure.value_or(initialized_.Pressure);
      // Solved to the engine's units (kcal/kg); an inch-pound run's
      // messages give their numbers in its units.
      const text::UnitSystem solvedIn = settings_.units == text::UnitSystem::kIP
                                            ? text::UnitSystem::kIP
                                            : text::UnitSystem::kConventional;
      rows::RowResult solved = rows::SolveEntry(initialized_, entry, solvedIn, control_);
      // An SI run's H is kJ/kg in what it reads: a row that is not air is
      // solved again in SI for its message alone, so its numbers are in kJ/kg.
      if (solved.status != rows::RowStatus::kOk && settings_.units == text::UnitSystem::kSI)
        solved = rows::SolveEntry(initialized_, entry, text::UnitSystem::kSI, control_);
      if (solved.status == rows::RowStatus::kOk) {
        // Rebuilt only when the pressure differs from the last row's, so a file at one pressure
        // sets the record up once.
        if (atPressure_.Pressure != pressure) InitializeMoistAir(atPressure_, pressure);
        process::AirPoint p;
        // The copy brings in what belongs to the pressure; the six values solved for the row then
        // replace its state. They come in the order DB, RH, X, H, WB, V, with H in kcal/kg even in
        // an SI run, since the second solve above is only for rows that are not air.
        p.state = atPressure_;
        p.state.DB = solved.values[0];
        p.state.RH = solved.values[1];
        p.state.X = solved.values[2];
        p.state.H = solved.values[3];
        p.state.WB = solved.values[4];
        p.state.V = solved.values[5];
        p.outcome = SolveOutcome::kFound;
        outdoor = p;
      } else {
        problem = solved.status == rows::RowStatus::kError ? solved.error : solved.warning;
      }
    }
    if (outdoor) {
      try {
        hour.choices.resize(cases_.size());
        for (std::size_t k = 0; k < cases_.size(); ++k) {
          // A ProcessError in any case fails the whole row: `ok` is set only after the loop, so
          // the choices made before the error are not used.
          hour.choices[k] = choosers_[k].Choose(*outdoor, stop);
        }
        hour.ok = true;
      } catch (const process::ProcessError& e) {
        problem = e.what();
      }
    }
    if (settings_.jsonLines) {
      JsonRow(record, outdoor, hour, problem, out);
    } else {
      CsvRow(record, outdoor, hour, problem, out);
    }
    ++counts.rows;
    // The increment runs only for failed rows, and the old value 0 marks the first one in this
    // chunk, whose line and reason are kept.
    if (!hour.ok && counts.failed++ == 0) {
      counts.firstFailedLine = record.line;
      counts.firstFailure = problem;
    }
  }

 private:
  // The time as it stands in the file, with date and time of day joined by a space when they are
  // in two columns. A record too short to have the column gives an empty text.
  std::string TimeText(const CsvRecord& record) const {
    const auto cell = [&](int k) {
      return k >= 0 && static_cast<std::size_t>(k) < record.fields.size() ? record.fields[k]
                                                                          : std::string();
    };
    std::string time = cell(layout_.timeColumn);
    if (layout_.timeOfDayColumn >= 0) time += " " + cell(layout_.timeOfDayColumn);
    return time;
  }

  // Result `q` of a row RowOfPoint gave, as the run's system shows it.
  std::string Value(const rows::RowResult& row, int q, std::string_view separator) const {
    return ValueText(rows::ResultIn(settings_.units, q, row.values[q]),
                     rows::DecimalsIn(settings_.units, q), settings_.digits, separator);
  }

  // Takes kilowatts and shows them in the run's unit and decimals. The format is a parameter
  // because JsonRow needs a decimal point whatever the run's separator is.
  std::string Power(double kilowatts, const ProcessFormat& f) const {
    return FigureText(PowerIn(settings_.units, kilowatts), PowerDecimalsIn(settings_.units), f);
  }

  std::string Water(double kgPerHour, const ProcessFormat& f) const {
    return FigureText(MassFlowIn(settings_.units, kgPerHour), WaterDecimalsIn(settings_.units), f);
  }

  static std::string Status(const HourChoice& c) { return c.served ? "ok" : c.why; }

  // Writes the same number of cells for each outcome, so that the status stays under its heading.
  // Each cell before the status ends in a delimiter, which makes a bare delimiter an empty cell.
  void CsvRow(const CsvRecord& record, const std::optional<process::AirPoint>& outdoor,
              const RowHour& hour, const std::string& problem, std::string& out) const {
    const auto field = [&](std::string_view text) {
      AppendCsvField(out, text, delimiter_);
      out.push_back(delimiter_);
    };
    if (layout_.timeColumn >= 0) field(TimeText(record));
    if (outdoor) {
      const rows::RowResult o = RowOfPoint(*outdoor, kilojoules_);
      for (int q = 0; q < 6; ++q) field(Value(o, q, settings_.separator));
    } else {
      for (int q = 0; q < 6; ++q) out.push_back(delimiter_);
    }
    // The cells between outdoor air and status: mode and share, six supply values, four loads, and
    // one for each further case. With three cases that is 2 + 6 + 4 + 2 = 14.
    const std::size_t rest = 2 + 6 + 4 + (cases_.size() - 1);
    if (!hour.ok) {
      for (std::size_t k = 0; k < rest; ++k) out.push_back(delimiter_);
      AppendCsvField(out, problem, delimiter_);
      out += newline_;
      return;
    }
    const HourChoice& c = hour.choices[0];
    if (c.served) {
      field(modes::ModeName(c.mode));
      field(FigureText(c.outdoorShare, kRatioDecimals, format_));
      const rows::RowResult s = RowOfPoint(c.supply, kilojoules_);
      for (int q = 0; q < 6; ++q) field(Value(s, q, settings_.separator));
      field(Power(c.loads.coil, format_));
      field(Power(c.loads.heating, format_));
      field(Water(c.loads.humidifier, format_));
      field(Water(c.loads.evaporative, format_));
    } else {
      // Followed by eleven empty cells, for the share, six supply values and four loads. The
      // further cases are still written below, as one of them may serve the hour.
      field("none");
      for (std::size_t k = 0; k < 1 + 6 + 4; ++k) out.push_back(delimiter_);
    }
    for (std::size_t k = 1; k < cases_.size(); ++k) {
      field(hour.choices[k].served ? modes::ModeName(hour.choices[k].mode) : "none");
    }
    AppendCsvField(out, Status(c), delimiter_);
    out += newline_;
  }

  // Writes one object on one line. Keys without a value are left out rather than set to null: no
  // `outdoor` when the air was not solved, and no `supply` or loads when the main case is not
  // served.
  void JsonRow(const CsvRecord& record, const std::optional<process::AirPoint>& outdoor,
               const RowHour& hour, const std::string& problem, std::string& out) const {
    using Json = nlohmann::ordered_json;
    ProcessFormat f = format_;
    // number() reads the shown text back with a point, so the text has to be written with one.
    f.separator = ".";
    // Going through the shown text gives JSON the same rounding as the CSV cells. Text that is not
    // a number becomes null.
    const auto number = [](const std::string& shown) {
      const std::optional<double> v = text::ReadNumber(shown, ".");
      return v ? Json(*v) : Json();
    };
    const auto state = [&](const process::AirPoint& p) {
      const rows::RowResult row = RowOfPoint(p, kilojoules_);
      Json o;
      for (int q = 0; q < 6; ++q) o[std::string(kQuantities[q].name)] = number(Value(row, q, "."));
      return o;
    };
    Json o;
    o["line"] = record.line;
    if (layout_.timeColumn >= 0) o["time"] = TimeText(record);
    if (outdoor) o["outdoor"] = state(*outdoor);
    if (hour.ok) {
      const HourChoice& c = hour.choices[0];
      o["mode"] = c.served ? std::string(modes::ModeName(c.mode)) : "none";
      if (c.served) {
        o["outdoor_share"] = number(FigureText(c.outdoorShare, kRatioDecimals, f));
        o["supply"] = state(c.supply);
        const bool ip = settings_.units == text::UnitSystem::kIP;
        const std::string power = ip ? "_Btu_h" : "_kW", water = ip ? "_lb_h" : "_kg_h";
        o["coil" + power] = number(Power(c.loads.coil, f));
        o["heating" + power] = number(Power(c.loads.heating, f));
        o["humidifier" + water] = number(Water(c.loads.humidifier, f));
        o["evaporative" + water] = number(Water(c.loads.evaporative, f));
      }
      if (cases_.size() > 1) {
        Json variants = Json::object();
        for (std::size_t k = 1; k < cases_.size(); ++k) {
          variants[cases_[k].name] =
              hour.choices[k].served ? std::string(modes::ModeName(hour.choices[k].mode)) : "none";
        }
        o["variants"] = variants;
      }
      o["status"] = Status(c);
    } else {
      o["status"] = problem;
    }
    // An indent of -1 keeps the object on one line, as JSON Lines needs. The replace handler puts
    // U+FFFD for invalid UTF-8, which cells of the input can bring in and which would otherwise
    // make dump throw.
    out += o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += '\n';
  }

  // A copy, because the constructor fills in units that the shared layout must not get.
  InputColumns layout_;  // units in the run's system
  const ModesBatchSettings& settings_;
  const bool kilojoules_;  // H shown in kJ/kg (the SI run)
  const std::vector<modes::ModesCase>& cases_;
  const MoistAirState& initialized_;
  MoistAirState atPressure_;  // the record of the last row's pressure
  SolveControl control_;
  std::vector<modes::HourChooser> choosers_;
  ProcessFormat format_;
  char delimiter_;
  std::string newline_;
};

}  // namespace

ModesBatchCounts RunModesBatch(ByteSource& in, ByteSink& out, const ModesBatchSettings& named,
                               const std::vector<modes::ModesCase>& cases,
                               const MoistAirState& initialized, std::stop_token stop) {
  // A copy, because the separator is replaced below by the one the reader settled on.
  ModesBatchSettings settings = named;
  std::optional<rows::TableReader> table;
  rows::TableOptions options;
  options.file = settings.sourceName;
  options.delimiter = settings.delimiter;
  options.dateOrder = settings.dateOrder;
  options.format = settings.format;
  options.timesNeeded = true;  // the hours by month and by hour of day
  // Passed on only when named, as is the pressure below; otherwise the reader's options stay
  // unset.
  if (settings.separatorNamed) options.decimal = settings.separator;
  if (settings.pressureGiven) options.givenPressure = initialized.Pressure;
  OpenBatchTable(table, in, options);
  rows::TableReader& reader = *table;
  // The numbers are read and written with the separator of the file's cells.
  settings.separator = reader.DecimalSeparator();
  const InputColumns& layout = reader.Columns();
  const OutputShape shape = OutputShapeOf(reader, settings.outputDelimiter, settings.jsonLines);
  const char delimiter = shape.delimiter;
  const std::string& newline = shape.newline;
  // This writer serves the header alone. It and the slots' writers must be made after the
  // separator is settled, as the constructor copies it.
  WriteHeader(ModesRowWriter(layout, settings, cases, initialized, delimiter, newline), shape, out);

  const RunThreads runThreads(settings.threads);
  ModesBatchCounts total;
  total.rows.timeNotice = reader.TimeNotice();
  total.rows.readingNotices = reader.ReadingNotices();
  total.timeColumn = layout.timeColumn >= 0;
  total.totals.resize(cases.size());
  rows::LoggingInterval times;
  struct Slot {
    Chunk chunk;
    std::optional<ModesRowWriter> writer;
  };
  std::vector<Slot> pool(runThreads.Count() * kTokensPerThread);
  for (Slot& slot : pool) slot.writer.emplace(layout, settings, cases, initialized, delimiter, newline);

  RunChunkPipeline(
      pool, stop,
      [&](Slot& slot) {
        Chunk& chunk = slot.chunk;
        chunk.text.clear();
        chunk.counts = {};
        chunk.times = {};
        chunk.cancelled = false;
        // Only cuts the text into rows; splitting them into fields is left to the next step, which
        // can run beside others.
        const ChunkFill fill = CutChunk(reader, chunk.cut, settings.chunkRows);
        chunk.used = fill.rows;
        if (chunk.hours.size() < chunk.used) chunk.hours.resize(chunk.used);
        return fill;
      },
      [&](Slot& slot) {
        Chunk& chunk = slot.chunk;
        reader.Split(chunk.cut, chunk.records);
        try {
          for (std::size_t k = 0; k < chunk.used; ++k) {
            slot.writer->Row(chunk.records[k], chunk.text, chunk.counts, chunk.hours[k],
                             chunk.times, stop);
          }
        } catch (const SolveCancelled&) {
          // The remaining rows of the chunk are left undone, and the mark keeps its partial text
          // from being written.
          chunk.cancelled = true;
        }
      },
      [&](Slot& slot) {
        Chunk& chunk = slot.chunk;
        // After one cancelled chunk the later ones are dropped too, even if they were finished, so
        // the output ends at a chunk's edge without a gap.
        if (chunk.cancelled || total.rows.stopped) {
          total.rows.stopped = true;
          return;
        }
        out.Write(chunk.text);
        AddChunkCounts(total.rows, chunk.counts);
        total.rows.elevationPressure += chunk.counts.elevationPressure;
        // Summed here, in input order, one row after another.
        for (std::size_t k = 0; k < chunk.used; ++k) {
          const RowHour& hour = chunk.hours[k];
          // Blank and failed rows add nothing to the hours of any case.
          if (!hour.ok) continue;
          for (std::size_t i = 0; i < cases.size(); ++i) total.totals[i].Add(hour.input, hour.choices[i]);
        }
        times.Merge(chunk.times);
      });
  // Catches a stop that came while no solve was running, when no chunk was marked as cancelled.
  if (stop.stop_requested()) total.rows.stopped = true;
  total.interval = times.Median();
  // Given only when some row really took its pressure from the elevation, not merely because the
  // file states one.
  if (total.rows.elevationPressure > 0 && reader.Weather()) {
    total.rows.pressureNotice = rows::ElevationPressureNotice(
        settings.sourceName, total.rows.elevationPressure, *reader.Weather(),
        layout.weatherPressure, settings.separator, layout.weatherPressureGiven, settings.units);
  }
  return total;
}

}  // namespace vaporin::cli
