/*
 * Turns solved air states into comfort figures in two ways. The PMV path serves a single state and
 * the columns added to a batch: both hand a solved result and an air record for its pressure to
 * FiguresOf, then share the verdict and status words. The adaptive path instead reads a whole
 * time-ordered file into two parallel vectors, has the model judge them together, and only then
 * writes a row per record and a tally of hours. Errors are turned into exit statuses here, with
 * messages on stderr and figures on stdout or in the output file.
 */
#include "cli/comfort_command.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "cli/batch.h"
#include "cli/exit_status.h"
#include "cli/one_state.h"
#include "cli/state_arguments.h"
#include "cli/output_file.h"
#include "comfort/adaptive.h"
#include "comfort/pmv.h"
#include "engine/solve_control.h"
#include "rows/record_solver.h"
#include "rows/system_units.h"
#include "rows/table_reader.h"
#include "text/ascii_text.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"

namespace vaporin::cli {
namespace {

constexpr int kPmvDecimals = 2;
constexpr int kPpdDecimals = 1;          // %
constexpr int kTemperatureDecimals = 2;  // degC, as DB is shown
constexpr int kHourDecimals = 1;         // h

// The inputs outside the standard's ranges, named with the ranges in the
// run's language.
std::string OutsideText(unsigned bits) {
  // The order of this table is the order of the names in the message. With the met and speed bits
  // set, the text is "met (0.8 to 4 met), speed (0 to 1 m/s)"; with no bit set it is empty.
  const struct {
    unsigned bit;
    std::string_view text;
  } ranges[] = {
      {comfort::kMetOutside, text::Tr("met (0.8 to 4 met)")},
      {comfort::kCloOutside, text::Tr("clo (0 to 2 clo)")},
      {comfort::kAirTempOutside, text::Tr("DB (10 to 30 °C)")},
      {comfort::kRadiantTempOutside, text::Tr("tr (10 to 40 °C)")},
      {comfort::kAirSpeedOutside, text::Tr("speed (0 to 1 m/s)")},
      {comfort::kVapourOutside, text::Tr("PV (0 to 2,700 Pa)")},
      {comfort::kPmvOutside, text::Tr("PMV (-2 to +2)")},
  };
  std::string out;
  for (const auto& range : ranges) {
    if (!(bits & range.bit)) continue;
    if (!out.empty()) out += ", ";
    out += range.text;
  }
  return out;
}

// The comfort of one solved state, or why there is none.
struct ComfortFigures {
  // Set when the model returned figures. When it is empty, `problem` and `refused` hold the
  // reason, so callers test this first.
  std::optional<comfort::PmvResult> result;
  std::string problem;  // the input the model refuses
  comfort::PmvInput refused = comfort::PmvInput::kAirTemperature;  // which, when refused
};

// The inputs that come from the user and not from the solved state. It is a small copy of the
// options, so that a batch row can overwrite single values without changing them for the next row.
struct ComfortInputs {
  std::optional<double> tr;  // degC; unset: the dry bulb
  // InputsOf fills this struct by position, and these four share one type: a change of their order
  // would compile and silently swap values.
  double speed, met, clo, work;
};

ComfortInputs InputsOf(const ComfortOptions& o) { return {o.tr, o.speed, o.met, o.clo, o.work}; }

// `result` must be a state the engine judged air, solved at the pressure of
// `atPressure`: its DB, and the vapour pressure of its X there.
ComfortFigures FiguresOf(const rows::RowResult& result, const MoistAirState& atPressure,
                         const ComfortInputs& in) {
  comfort::PmvInputs pmv;
  pmv.airTemperature = result.values[kDB];
  // Without a radiant temperature the surroundings are taken to be as warm as the air, so a dry
  // bulb of 24 gives 24 here too.
  pmv.radiantTemperature = in.tr.value_or(result.values[kDB]);
  pmv.airSpeed = in.speed;
  // The same X means a different vapour pressure at another total pressure, hence the need for a
  // record initialized at the pressure the state was solved at.
  pmv.vapourPressure = comfort::VapourPressurePaOf(atPressure, result.values[kX]);
  pmv.met = in.met;
  pmv.clo = in.clo;
  pmv.work = in.work;
  ComfortFigures figures;
  // Only a refusal by the model becomes a reason in the result; other exceptions pass through to
  // the caller.
  try {
    figures.result = comfort::PmvPpd(pmv);
  } catch (const comfort::PmvUndefined& e) {
    figures.problem = e.what();
    figures.refused = e.input();
  }
  return figures;
}

// The limits themselves count as inside. The unrounded PMV is compared: with a limit of 0.5, a PMV
// of 0.504 is too warm although two decimals show it as 0.50.
std::string_view VerdictOf(double pmv, double limit) {
  if (pmv > limit) return "too-warm";
  if (pmv < -limit) return "too-cold";
  return "inside";
}

std::string_view StatusWord(const comfort::PmvResult& r) {
  return r.WithinStandard() ? "ok" : "outside-standard";
}

// Adds the PMV columns to a batch. Prepare must run before Cells, as it finds the columns that
// override the options. Cells is const and keeps its one cached record per thread, so it changes
// no member while rows are worked on.
class PmvAdded : public AddedColumns {
 public:
  PmvAdded(const ComfortOptions& options, Digits digits) : options_(options), digits_(digits) {}

  std::vector<std::string> Prepare(const rows::InputColumns& layout, const std::string&) override {
    // Columns that give a row its own comfort inputs.
    static const char* const kNames[] = {"tr", "speed", "met", "clo", "work"};
    // The index q stands for the same input in kNames, column_, slots, fromCell and the choice by
    // refused input in Cells: 0 tr, 1 speed, 2 met, 3 clo, 4 work. A new input needs a place in
    // all of them.
    for (std::size_t q = 0; q < 5; ++q) {
      column_[q] = -1;
      // The search does not stop at a match, so of two columns with the same name the later one
      // counts.
      for (std::size_t k = 0; k < layout.names.size(); ++k)
        if (text::SameLetters(text::TrimSpaces(layout.names[k]), kNames[q]))
          column_[q] = static_cast<int>(k);
    }
    names_ = layout.names;
    // Cells fills its four cells in the order of these headings.
    return {"PMV", "PPD[%]", "comfort", "comfort status"};
  }

  AddedOutcome Cells(const rows::CsvRecord& record, const rows::RowResult& result, double pressure,
                     std::string_view separator, std::vector<AddedCell>& cells) const override {
    // The cells start blank, so an early return leaves no figures of a previous row behind. The
    // last two hold words and are marked as not numeric.
    cells.assign(4, AddedCell{"", true});
    cells[2].number = cells[3].number = false;
    if (result.status != rows::RowStatus::kOk) return {};  // the status says why
    // Gives the reason both to the row's status cell and to the outcome. It is copied into the
    // cell before it is moved away, and the other three cells stay blank.
    const auto failed = [&](std::string why) {
      cells[3].text = why;
      return AddedOutcome{AddedOutcome::Kind::kFailed, std::move(why)};
    };
    ComfortInputs in = InputsOf(options_);
    std::optional<double>* const trSlot = &in.tr;
    // The first slot is null because tr is an optional and not a plain double; q == 0 goes through
    // trSlot instead.
    double* const slots[] = {nullptr, &in.speed, &in.met, &in.clo, &in.work};
    bool fromCell[5] = {};
    for (std::size_t q = 0; q < 5; ++q) {
      if (column_[q] < 0) continue;
      const auto at = static_cast<std::size_t>(column_[q]);
      // A record shorter than the header counts as having an empty cell here, and so takes the
      // option's value as well.
      const std::string_view cell = at < record.fields.size() ? std::string_view(record.fields[at]) : "";
      if (text::TrimSpaces(cell).empty()) continue;  // the option's value
      const std::optional<double> value = text::ReadNumber(cell, separator);
      // A filled cell that is no number fails the row. Falling back to the option would give
      // figures for an input the user did not write.
      if (!value) return failed(text::Fill(text::Tr("{1}: not a number"), {names_[at]}));
      fromCell[q] = true;
      if (q == 0) {
        *trSlot = *value;
      } else {
        *slots[q] = *value;
      }
    }
    // The record of the last pressure on this thread: rows of a file often
    // share one.
    thread_local MoistAirState atPressure{};
    // The record is set up again only when the pressure differs from that of the last row on this
    // thread. Without this test, X would be converted at an earlier row's pressure.
    if (atPressure.Pressure != pressure) InitializeMoistAir(atPressure, pressure);
    const ComfortFigures figures = FiguresOf(result, atPressure, in);
    if (!figures.result) {
      // The refused input named by the row's column when its cell gave it.
      const int q = figures.refused == comfort::PmvInput::kRadiantTemperature ? 0
                    : figures.refused == comfort::PmvInput::kAirSpeed         ? 1
                    : figures.refused == comfort::PmvInput::kMet              ? 2
                    : figures.refused == comfort::PmvInput::kClo              ? 3
                    : figures.refused == comfort::PmvInput::kWork             ? 4
                                                                              : -1;
      // The model's message stands alone when the refused value came from an option or has no
      // column of its own. If the clo cell gave it, the next line puts that column's heading and a
      // colon in front.
      if (q < 0 || !fromCell[q]) return failed(figures.problem);
      return failed(names_[static_cast<std::size_t>(column_[q])] + ": " + figures.problem);
    }
    cells[0].text = ValueText(figures.result->pmv, kPmvDecimals, digits_, separator);
    cells[1].text = ValueText(figures.result->ppd, kPpdDecimals, digits_, separator);
    cells[2].text = std::string(VerdictOf(figures.result->pmv, options_.limit));
    cells[3].text = std::string(StatusWord(*figures.result));
    // Outside the standard's ranges the figures are kept in the cells and the row is only marked
    // as warned, unlike a refused input, which leaves them blank.
    if (figures.result->WithinStandard()) return {};
    return {AddedOutcome::Kind::kWarned,
            text::Fill(text::Tr("outside the standard's ranges: {1}"),
                       {OutsideText(figures.result->outsideStandard)})};
  }

 private:
  ComfortOptions options_;
  Digits digits_;
  // Position of each input's column in the record, or -1 when the file has none and the option
  // applies.
  int column_[5] = {-1, -1, -1, -1, -1};
  std::vector<std::string> names_;
};

// "PMV  -0.15", then the others, as the format writes them.
std::string ComfortOutput(const comfort::PmvResult& r, const ComfortOptions& o, Format format,
                          Digits digits, std::string_view separator) {
  const std::string pmv = ValueText(r.pmv, kPmvDecimals, digits, separator);
  const std::string ppd = ValueText(r.ppd, kPpdDecimals, digits, separator);
  const std::string_view verdict = VerdictOf(r.pmv, o.limit);
  const std::string_view status = StatusWord(r);
  switch (format) {
    case Format::kCsv:
    case Format::kTsv: {
      const char d = format == Format::kCsv ? ',' : '\t';
      std::string out = std::string("PMV") + d + "PPD[%]" + d + "verdict" + d + "status\n";
      // The numbers go through the field writer because they carry the run's decimal separator:
      // with a comma, -0,15 would otherwise read as two fields of a comma-separated line.
      rows::AppendCsvField(out, pmv, d);
      out += d;
      rows::AppendCsvField(out, ppd, d);
      out += d;
      out.append(verdict).append(1, d).append(status).append("\n");
      return out;
    }
    case Format::kJson:
    case Format::kJsonLines: {
      // JSON numbers take a decimal point whatever the run's separator is, so the values are
      // written anew.
      const std::string pmvJson = ValueText(r.pmv, kPmvDecimals, digits, ".");
      const std::string ppdJson = ValueText(r.ppd, kPpdDecimals, digits, ".");
      return "{\"PMV\":" + pmvJson + ",\"PPD\":" + ppdJson + ",\"verdict\":\"" +
             std::string(verdict) + "\",\"status\":\"" + std::string(status) +
             "\",\"units\":{\"PPD\":\"%\"}}\n";
    }
    case Format::kText:
      break;
  }
  return "PMV      " + pmv + "\nPPD      " + ppd + " %\nverdict  " + std::string(verdict) +
         "\nstatus   " + std::string(status) + "\n";
}

const char* AdaptiveVerdictWord(comfort::AdaptiveVerdict v) {
  // There is no default branch, so a compiler can point out an enumerator that is added without a
  // word. The empty text is reached only by a value outside the enumeration.
  switch (v) {
    case comfort::AdaptiveVerdict::kInside: return "inside";
    case comfort::AdaptiveVerdict::kTooWarm: return "too-warm";
    case comfort::AdaptiveVerdict::kTooCold: return "too-cold";
    case comfort::AdaptiveVerdict::kNoHistory: return "no-history";
    case comfort::AdaptiveVerdict::kNotApplicable: return "not-applicable";
    case comfort::AdaptiveVerdict::kMissing: return "missing";
  }
  return "";
}

}  // namespace

std::unique_ptr<AddedColumns> PmvColumns(const ComfortOptions& options, Digits digits) {
  return std::make_unique<PmvAdded>(options, digits);
}

// Solves, refuses what is not air, works out the figures, prints them and then warns.
// `options.comfort` must be set, as it is read without a test.
int RunComfortState(const Options& options, const std::string& separator, double pressure,
                    CalcStreams& streams, std::stop_token stop) {
  int status = 0;
  const std::optional<rows::RowResult> solved =
      SolveArguments(options, separator, pressure, false, streams, stop, status);
  // The exit status was already put in `status` by the call that gave no result.
  if (!solved) return status;
  const rows::RowResult& result = *solved;
  // Comfort is of air: a state the engine does not judge air has none.
  if (result.status != rows::RowStatus::kOk) {
    return Exit(streams.err, options.strict ? ExitStatus::kWarned : ExitStatus::kFailed,
                text::Fill(text::Tr("no comfort figures: {1}"), {rows::WarningOf(result)}));
  }
  const ComfortOptions& o = *options.comfort;
  MoistAirState atPressure{};
  InitializeMoistAir(atPressure, pressure);
  const ComfortFigures figures = FiguresOf(result, atPressure, InputsOf(o));
  // Here the refused input came from the command line or from the state given there, so it ends as
  // a usage error and nothing is written to stdout.
  if (!figures.result) return Exit(streams.err, ExitStatus::kUsage, figures.problem);
  // The figures are written before the ranges are checked: a state outside them still has its
  // output, and strict mode changes only the exit status.
  streams.out.Write(ComfortOutput(*figures.result, o, options.format.value_or(Format::kText),
                                  options.digits, separator));
  if (figures.result->WithinStandard()) return static_cast<int>(ExitStatus::kDone);
  streams.err.Write(MessageLine(
      text::Fill(text::Tr("warning: outside the standard's ranges: {1}"),
                 {OutsideText(figures.result->outsideStandard)})));
  return static_cast<int>(options.strict ? ExitStatus::kWarned : ExitStatus::kDone);
}

// Works in three steps: read the file into `rows` and `series`, judge the series as a whole, write
// the result. No output is written before the last step, so a bad row late in the file leaves no
// partial table. Both `options.comfort` and `options.batch` must be set.
int RunAdaptive(const Options& options, const std::string& separator, double pressure,
                CalcStreams& streams, std::stop_token stop) {
  const ComfortOptions& o = *options.comfort;
  if (!options.moreBatch.empty())
    return Exit(streams.err, ExitStatus::kUsage,
                text::Tr("--adaptive reads one file at a time (see --help)"));
  const std::string& path = *options.batch;
  const std::string name = path == "-" ? "stdin" : path;
  int fd = STDIN_FILENO;
  if (path != "-") {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
      return Exit(streams.err, ExitStatus::kUsage,
                  text::Fill(text::Tr("{1}: cannot open: {2}"), {path, std::strerror(errno)}));
  }
  // Closes the file on every return below but leaves stdin open. It is declared before `source`,
  // and so is destroyed after it: the descriptor outlives its reader.
  struct Closer {
    int fd;
    ~Closer() {
      if (fd != STDIN_FILENO) close(fd);
    }
  } closer{fd};
  FileSource source(fd, name, streams.stopFd);

  comfort::AdaptiveOptions adaptive;
  // Only "en" chooses EN 16798; another value gives ASHRAE 55.
  adaptive.model = o.adaptive == "en" ? comfort::AdaptiveModel::kEn16798
                                      : comfort::AdaptiveModel::kAshrae55;
  const std::string& c = o.acceptability;
  // "90", "I" and "III" name their class directly, whatever the model. Anything else takes the
  // model's default: category II for EN 16798 and 80 % acceptability for ASHRAE 55.
  adaptive.limits = c == "90"    ? comfort::AdaptiveClass::kAshrae90
                    : c == "I"   ? comfort::AdaptiveClass::kCategoryI
                    : c == "III" ? comfort::AdaptiveClass::kCategoryIII
                    : adaptive.model == comfort::AdaptiveModel::kEn16798
                        ? comfort::AdaptiveClass::kCategoryII
                        : comfort::AdaptiveClass::kAshrae80;
  adaptive.prevailingDays = o.days;

  // What the output needs of a record beyond the model's own input. The element at an index here
  // belongs to the one at the same index in `series` and later in `verdicts.hours`, so the vectors
  // must grow together.
  struct Row {
    std::uint64_t line = 0;
    std::string time;  // as written
    std::optional<std::chrono::sys_seconds> at;
  };
  std::vector<Row> rows;
  std::vector<comfort::AdaptiveRow> series;
  std::optional<std::chrono::seconds> declared;
  rows::LoggingInterval interval;
  try {
    rows::TableOptions table;
    table.file = name;
    table.delimiter = options.delimiter;
    table.columns = options.columns;
    table.dateOrder = options.dateOrder;
    table.timesNeeded = true;
    table.format = options.formatIn;
    rows::TableReader reader(source, table);
    if (!reader.HasHeader())
      return Exit(streams.err, ExitStatus::kUsage,
                  text::Fill(text::Tr("{1}: empty, no header row"), {name}));
    // Cells without a unit of their own are in the run's system.
    rows::InputColumns layout = reader.Columns();
    rows::EnterInSystem(layout, options.units);
    if (layout.timeColumn < 0)
      return Exit(streams.err, ExitStatus::kUsage,
                  text::Fill(text::Tr("{1}: the adaptive model needs a time column"), {name}));
    int operativeColumn = -1;
    for (std::size_t k = 0; k < layout.names.size(); ++k)
      if (text::SameLetters(text::TrimSpaces(layout.names[k]), "to"))
        operativeColumn = static_cast<int>(k);
    declared = reader.DeclaredInterval();
    // A weather file's typical year joins months of different years: its
    // days are counted in the year of its first record, each hour on the day
    // it begins.
    const bool weather = reader.Weather().has_value();
    std::optional<std::chrono::year> firstYear;
    MoistAirState initialized{};
    // One pressure holds for the whole file, so one record serves all its rows.
    InitializeMoistAir(initialized, pressure);
    SolveControl control;
    control.stop = stop;
    std::optional<std::int64_t> lastDay;
    for (rows::CsvRecord record; reader.Next(record);) {
      // Blank records are passed over entirely: they get no output line and do not count as hours
      // without a temperature.
      if (rows::IsBlankRecord(record)) continue;
      const rows::RowEntry entry = rows::ReadEntry(record, layout, separator);
      Row row;
      row.line = record.line;
      const auto tc = static_cast<std::size_t>(layout.timeColumn);
      if (tc < record.fields.size()) row.time = record.fields[tc];
      comfort::AdaptiveRow a;
      // NaN marks a missing temperature. It stays unless the row has both a time and a dry bulb,
      // since a temperature without a day cannot enter the running mean.
      a.outdoor = std::nan("");
      a.operative = std::nan("");
      if (entry.time) {
        row.at = entry.time->at;
        interval.Add(entry.time->at);
        auto at = entry.time->at;
        // A weather record stamped 00:00 on 2 January closes the last hour of 1 January; one
        // minute less gives 23:59 on the 1st, the day it belongs to. The interval above is fed the
        // time before this shift.
        if (weather) at -= std::chrono::minutes{1};
        std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(at)};
        if (weather) {
          if (!firstYear) firstYear = date.year();
          // If the first record is of 2005, a March day of 1999 becomes the same day of March
          // 2005. Without this the change of year between months would look like a step back in
          // time or a gap of years.
          date = *firstYear / date.month() / date.day();
          if (!date.ok()) date = *firstYear / date.month() / std::chrono::last;  // Feb 29
        }
        // Days are plain counts from 1 January 1970, so neighbouring days differ by one across
        // months and years.
        a.day = std::chrono::sys_days{date}.time_since_epoch().count();
      } else if (lastDay) {
        a.day = *lastDay;  // a row without a time keeps its place, as missing
      }
      const bool timed = entry.time.has_value();
      const rows::RowResult result = rows::SolveEntry(initialized, entry, options.units, control);
      // The model needs only the temperature: a row whose humidity is
      // missing or no number still has its dry bulb.
      std::optional<double> dryBulb;
      // A solved row gives its dry bulb directly. One that holds no pair of entries is read again
      // for the dry bulb alone, while a row that has its pair and still failed stays without a
      // temperature.
      if (result.status == rows::RowStatus::kOk) {
        dryBulb = result.values[kDB];
      } else if (!entry.pair) {
        dryBulb = rows::ReadDryBulb(record, layout, separator);
      }
      if (timed && dryBulb) {
        a.outdoor = *dryBulb;
        // The operative temperature is taken from the cell, else from the option, else from the
        // dry bulb. With a dry bulb of 24, an option of 23 and a cell of 22.5, the row gets 22.5.
        a.operative = a.outdoor;
        if (o.operative) a.operative = *o.operative;
        // The row's own operative temperature where its cell is filled.
        if (operativeColumn >= 0) {
          const auto at = static_cast<std::size_t>(operativeColumn);
          const std::string_view cell =
              at < record.fields.size() ? std::string_view(record.fields[at]) : "";
          if (!text::TrimSpaces(cell).empty()) {
            const std::optional<double> to = text::ReadNumber(cell, separator);
            // A filled cell that is no number makes the operative temperature missing and does not
            // fall back to the option or the dry bulb.
            a.operative = to ? *to : std::nan("");
          }
        }
      }
      // Whole days are compared, after the shift for weather files, so two rows of one day pass in
      // either order.
      if (lastDay && a.day < *lastDay)
        return Exit(streams.err, ExitStatus::kUsage,
                    text::Fill(text::Tr("{1}: line {2}: earlier than the row before it; the "
                                        "adaptive model needs rows in time order"),
                               {name, std::to_string(record.line)}));
      lastDay = a.day;
      rows.push_back(std::move(row));
      series.push_back(a);
    }
  } catch (const rows::ColumnsError& e) {
    return Exit(streams.err, ExitStatus::kUsage, e.what());
  } catch (const StreamStopped&) {
    return Exit(streams.err, ExitStatus::kInterrupted, text::Tr("interrupted"));
  } catch (const SolveCancelled&) {
    // A cancelled solve and a stopped read end alike, as an interruption and not as a fault of the
    // file.
    return Exit(streams.err, ExitStatus::kInterrupted, text::Tr("interrupted"));
  } catch (const rows::CsvFileError& e) {
    return Exit(streams.err, ExitStatus::kUsage, name + ": " + e.what());
  } catch (const StreamError& e) {
    return Exit(streams.err, ExitStatus::kUsage, e.what());
  }
  // The interval the file declares goes before the median of the times read, which a few gaps in a
  // log hardly move. A step of 600 s counts 600 / 3600 = 0.167 h per row; with neither known, a
  // row counts as one hour.
  const std::optional<std::chrono::seconds> step = declared ? declared : interval.Median();
  adaptive.hoursPerRow = step ? static_cast<double>(step->count()) / 3600.0 : 1.0;
  comfort::AdaptiveResult verdicts;
  try {
    verdicts = comfort::AdaptiveComfort(series, adaptive);
  } catch (const std::invalid_argument& e) {
    return Exit(streams.err, ExitStatus::kUsage, name + ": " + e.what());
  }

  // Formats other than TSV and the JSON ones, the unset format among them, are written with
  // commas.
  const char d = options.format == Format::kTsv ? '\t' : ',';
  const bool json = options.format == Format::kJson || options.format == Format::kJsonLines;
  // A value that is not finite becomes empty text, which ends as a blank cell or as null in JSON.
  const auto number = [&](double v, int decimals, std::string_view sep) {
    return std::isfinite(v) ? ValueText(v, decimals, options.digits, sep) : std::string();
  };
  std::string out;
  if (!json) {
    out = std::string("Time") + d + "outdoor[°C]" + d + "operative[°C]" + d + "outdoor mean[°C]" +
          d + "comfort[°C]" + d + "lower[°C]" + d + "upper[°C]" + d + "verdict\n";
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const comfort::AdaptiveHour& h = verdicts.hours[i];
    const comfort::AdaptiveRow& a = series[i];
    // The comfort temperature and its limits are shown only when the operative temperature was
    // judged against them. With the other verdicts those three columns are blank; the outdoor mean
    // is shown whenever it is finite.
    const bool limits = h.verdict == comfort::AdaptiveVerdict::kInside ||
                        h.verdict == comfort::AdaptiveVerdict::kTooWarm ||
                        h.verdict == comfort::AdaptiveVerdict::kTooCold;
    const double nan = std::nan("");
    // The order must match both the heading row and kKeys, as values are paired with names by
    // position alone.
    const double values[] = {a.outdoor, a.operative, h.outdoorMean, limits ? h.comfort : nan,
                             limits ? h.lower : nan, limits ? h.upper : nan};
    if (json) {
      static const char* const kKeys[] = {"outdoor", "operative", "outdoor_mean",
                                          "comfort", "lower", "upper"};
      out += "{\"line\":" + std::to_string(rows[i].line) + ",\"time\":\"" + rows[i].time + "\"";
      for (int k = 0; k < 6; ++k) {
        const std::string v = number(values[k], kTemperatureDecimals, ".");
        out += ",\"" + std::string(kKeys[k]) + "\":" + (v.empty() ? "null" : v);
      }
      out += ",\"verdict\":\"" + std::string(AdaptiveVerdictWord(h.verdict)) + "\"}\n";
      continue;
    }
    rows::AppendCsvField(out, rows[i].time, d);
    for (const double v : values) {
      out += d;
      rows::AppendCsvField(out, number(v, kTemperatureDecimals, separator), d);
    }
    out += d;
    out += AdaptiveVerdictWord(h.verdict);
    out += '\n';
  }
  try {
    if (options.output) {
      OutputFile file(*options.output, streams.stopFd);
      file.Write(out);
      // Reached only after the whole text was written without an exception.
      file.Commit();
    } else {
      streams.out.Write(out);
    }
  } catch (const StreamStopped&) {
    return Exit(streams.err, ExitStatus::kInterrupted, text::Tr("interrupted"));
  } catch (const std::runtime_error& e) {
    return Exit(streams.err, ExitStatus::kUsage, e.what());
  }
  const comfort::AdaptiveTally& t = verdicts.tally;
  const auto hours = [&](double v) { return ValueText(v, kHourDecimals, Digits::kDisplay, separator); };
  // The tally goes to stderr after the table is out, so stdout can be piped as plain data. Hours
  // that are too warm or too cold do not alter the exit status.
  streams.err.Write(MessageLine(text::Fill(
      text::Tr("{1}: {2} h inside, {3} h too warm, {4} h too cold; {5} h without the days "
               "before them, {6} h outside the model's range, {7} h without a temperature"),
      {name, hours(t.inside), hours(t.tooWarm), hours(t.tooCold), hours(t.noHistory),
       hours(t.notApplicable), hours(t.missing)})));
  return static_cast<int>(ExitStatus::kDone);
}

}  // namespace vaporin::cli
