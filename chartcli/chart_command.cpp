#include "chartcli/chart_command.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <QString>

#include "chart/chart_data_file.h"
#include "chart/chart_history.h"
#include "chart/chart_model.h"
#include "chart/chart_range.h"
#include "chart/chart_zone_file.h"
#include "chart/chart_zone_stats.h"
#include "chartview/chart_export.h"
#include "chartview/chart_modes.h"
#include "engine/enthalpy_units.h"
#include "engine/solved_state.h"
#include "process/chain.h"
#include "process/chain_file.h"
#include "rows/byte_source.h"
#include "rows/input_columns.h"
#include "rows/named_states.h"
#include "rows/pressure_entry.h"
#include "rows/quantities.h"
#include "rows/time_column.h"
#include "text/command_options.h"
#include "text/command_table.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"
#include "text/verdict_text.h"
#include "text/version.h"

namespace vaporin::chartcli {
namespace {

constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kUsage = 2;

// A usage error or an input that cannot be read: status 2.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileSource final : public rows::ByteSource {
 public:
  FileSource(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = std::fread(buffer, 1, size, file_);
    if (got == 0 && std::ferror(file_)) throw rows::StreamError(name_ + ": cannot read");
    return got;
  }

 private:
  std::FILE* file_;
  std::string name_;
};

// A path to read: a regular file (a pipe or device would never end), or
// "-" for stdin.
std::FILE* OpenInput(const std::string& path) {
  if (path == "-") return stdin;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) throw InputError(text::Fill(text::Tr("{1}: no such file"), {path}));
  if (!S_ISREG(st.st_mode)) throw InputError(text::Fill(text::Tr("{1}: not a regular file"), {path}));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw InputError(text::Fill(text::Tr("{1}: cannot open"), {path}));
  return file;
}

// The text of a file of at most `limit` bytes, read no further than just
// past it: a larger one is said to be so, and a file of gigabytes is not read.
std::string ReadText(const std::string& path, std::size_t limit) {
  std::FILE* file = OpenInput(path);
  std::string text;
  char buffer[1 << 14];
  std::size_t got;
  while (text.size() <= limit && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  if (file != stdin) std::fclose(file);
  if (failed) throw InputError(text::Fill(text::Tr("{1}: cannot read"), {path}));
  return text;
}

// A --state's two NAME=VALUE words in the chart's unit system, read as
// vaporin-calc reads its arguments: the same words mark the state it prints.
chart::MarkedState SolvedState(const MoistAirState& constants, const std::vector<std::string>& pair,
                               text::UnitSystem system, std::string& warnings) {
  rows::EnteredPair entered;
  try {
    entered = rows::EngineNamedStates(constants, pair, ".", system);
  } catch (const rows::NamedStateError& e) {
    throw InputError("--state: " + std::string(e.what()));
  }
  const auto solved = SolveEntry(constants, entered.code, entered.first, entered.second, nullptr, {});
  if (solved.verdict.EntryOutOfRange() && !solved.Solved())
    throw InputError("--state " + pair[0] + " " + pair[1] + ": " +
                     text::RangeText(constants, solved.verdict, text::MessageLanguage(), system));
  if (!solved.Solved())
    throw InputError("--state " + pair[0] + " " + pair[1] + ": " + std::string(text::RefusalText(Refusal::kPair, text::MessageLanguage())));
  // The marker carries the verdict on the entered pair; one that is not
  // real air is said so in the words vaporin-calc uses.
  if (!solved.verdict.Clean())
    warnings += text::Fill(text::Tr("warning: {1}"),
                           {text::VerdictWarning(solved.record, solved.verdict,
                                                 {system == text::UnitSystem::kSI, ".",
                                                  text::MessageLanguage(), system})}) +
                "\n";
  return chart::MarkOf(solved);
}

// The total pressure [mmHg] of --pressure or --altitude, 760 mmHg without
// either; the one place the chart's pressure is read from the options, with
// the readers vaporin-calc uses, which give TotalPressureOf of the entry (a
// bare number in the chart's unit system, as vaporin-calc reads it).
double PressureOf(const std::string& pressure, const std::string& altitude, text::UnitSystem system) {
  if (pressure.empty() && altitude.empty()) return kStdAtmMmHg;
  const rows::PressureReading reading = !pressure.empty()
                                            ? rows::ReadPressureText(pressure, ".", system)
                                            : rows::ReadAltitudeText(altitude, ".", system);
  if (!reading.mmHg)
    throw InputError((!pressure.empty() ? "--pressure: " : "--altitude: ") + reading.problem);
  return *reading.mmHg;
}

// "DB_MIN:DB_MAX,X_MIN:X_MAX" [degC, kg/kg'], each pair rising, inside the
// widest range the chart shows and no narrower than its zoom allows.
chart::ChartRange RangeOf(const std::string& text) {
  const auto bad = [&](std::string_view why) {
    return InputError("--range " + text + ": " + std::string(text::Tr(why)));
  };
  const auto comma = text.find(',');
  if (comma == std::string::npos) throw bad("not DB_MIN:DB_MAX,X_MIN:X_MAX");
  double v[4];
  const std::string halves[2] = {text.substr(0, comma), text.substr(comma + 1)};
  for (int h = 0; h < 2; ++h) {
    const auto colon = halves[h].find(':');
    if (colon == std::string::npos) throw bad("not DB_MIN:DB_MAX,X_MIN:X_MAX");
    const auto lo = text::ReadNumber(halves[h].substr(0, colon), ".");
    const auto hi = text::ReadNumber(halves[h].substr(colon + 1), ".");
    if (!lo || !hi) throw bad("not DB_MIN:DB_MAX,X_MIN:X_MAX");
    v[2 * h] = *lo;
    v[2 * h + 1] = *hi;
  }
  const chart::ChartRange range{v[0], v[1], v[2], v[3]};
  if (range.dbMin < chart::kLowestDryBulb || range.dbMax > chart::kHighestDryBulb ||
      range.DbSpan() < chart::kNarrowestDryBulb)
    throw bad("DB from -60 to 100 degC, at least 2 degC wide");
  if (range.xMin < chart::kLowestHumidity || range.xMax > chart::kHighestHumidity ||
      range.XSpan() < chart::kNarrowestHumidity)
    throw bad("X from 0 to 1 kg/kg', at least 0.001 kg/kg' wide");
  return range;
}

}  // namespace

int RunChartCommand(int argc, const char* const* argv, const std::string& program,
                    ChartStreams& streams) {
  const text::CommandEntry& command = text::CalcCommand(text::kChartCommand);
  CLI::App app("", program);
  text::SetUpCommand(app, command);
  std::string output, batch, format = "csv", size = "1200x800", hours;
  std::string pressure, altitude, columns, rangeText, title, chainFile, style = "screen";
  std::string delimiter, decimal, modesFile;
  bool readout = false;
  std::vector<std::string> zones;
  std::vector<std::vector<std::string>> states;
  int dpi = chartview::kScreenDpi;
  int month = 0;
  bool si = false;
  std::string units;
  using text::AddOption;
  AddOption(app, command, "--output", output)->required();
  AddOption(app, command, "--batch", batch);
  AddOption(app, command, "--delimiter", delimiter);
  AddOption(app, command, "--decimal", decimal);
  AddOption(app, command, "--columns", columns);
  auto* pressureOption = AddOption(app, command, "--pressure", pressure);
  AddOption(app, command, "--altitude", altitude)->excludes(pressureOption);
  AddOption(app, command, "--range", rangeText);
  AddOption(app, command, "--title", title);
  AddOption(app, command, "--style", style);
  AddOption(app, command, "--process", chainFile);
  AddOption(app, command, "--modes", modesFile);
  AddOption(app, command, "--readout", readout);
  AddOption(app, command, "--zones", zones)->take_all();
  AddOption(app, command, "--state", states)->expected(2)->allow_extra_args(false);
  AddOption(app, command, "--size", size);
  AddOption(app, command, "--dpi", dpi);
  AddOption(app, command, "--si", si);
  AddOption(app, command, "--format", format);
  AddOption(app, command, "--month", month)->check(text::RangeCheck(1, 12));
  AddOption(app, command, "--hours", hours);
  AddOption(app, command, "--units", units);
  std::string dateOrder;
  AddOption(app, command, "--date-order", dateOrder);
  text::CheckAgainstTable(app, command);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    streams.out += app.help();
    return kDone;
  } catch (const CLI::CallForVersion&) {
    streams.out += app.version() + "\n";
    return kDone;
  } catch (const CLI::ParseError& e) {
    streams.err += program + ": " + text::ParseErrorText(e) + "\n";
    return kUsage;
  }

  try {
    // -o - is the chart as SVG on stdout, in place of the statistics.
    const bool toStdout = output == "-";
    const QString path = toStdout ? QStringLiteral("-.svg") : QString::fromLocal8Bit(output.c_str());
    if (!path.endsWith(".svg", Qt::CaseInsensitive) && !path.endsWith(".png", Qt::CaseInsensitive) &&
        !path.endsWith(".pdf", Qt::CaseInsensitive))
      throw InputError(
          text::Fill(text::Tr("-o {1}: the name must end in .svg, .png or .pdf"), {output}));
    chartview::ExportOptions options;
    int w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &rest) != 2)
      throw InputError(text::Fill(text::Tr("--size {1}: not WIDTHxHEIGHT"), {size}));
    options.size = QSize(w, h);
    options.dpi = dpi;
    options.paint.readoutBox = readout;
    options.paint.look = style == "report" ? chartview::ChartLook::kReport : chartview::ChartLook::kScreen;
    options.paint.title = QString::fromUtf8(title.c_str());
    std::optional<chart::ChartRange> range;
    if (!rangeText.empty()) range = RangeOf(rangeText);

    chart::ChartModel model;
    if (units == "si") si = true;
    model.SetUnit(units == "ip" ? chart::EnthalpyUnit::kBtuPerLb
                  : si          ? chart::EnthalpyUnit::kKilojoulesPerKg
                                : chart::EnthalpyUnit::kKcalPerKg);
    // First, as the zones, the data and the states are all solved at it.
    model.SetPressure(PressureOf(pressure, altitude, chart::UnitSystemOf(model.Unit())));
    for (const std::string& z : zones) {
      const chart::ZoneSet& builtin = chart::BuiltinZones();
      if (z == "builtin") {
        for (const chart::Zone& zone : builtin.zones) model.AddZone(zone);
        continue;
      }
      for (chart::Zone& zone : chart::ReadZones(ReadText(z, chart::kLargestZoneFile), z, model.Constants()).zones)
        model.AddZone(std::move(zone));
    }
    chart::DataFilter filter;
    if (month != 0) filter.months = 1u << (month - 1);
    if (!hours.empty()) {
      int from = -1, to = -1;
      if (std::sscanf(hours.c_str(), "%d-%d%c", &from, &to, &rest) != 2 || from < 0 || from > 23 ||
          to < 0 || to > 23)
        throw InputError(text::Fill(text::Tr("--hours {1}: not FROM-TO with hours 0 to 23"), {hours}));
      filter.hourFrom = from;
      filter.hourTo = to;
    }
    model.SetFilter(filter);
    if (!batch.empty()) {
      std::FILE* file = OpenInput(batch);
      FileSource source(file, batch);
      chart::DataReadOptions read;
      read.units = chart::UnitSystemOf(model.Unit());
      if (!delimiter.empty()) read.delimiter = delimiter == "tab" ? '\t' : delimiter[0];
      read.decimal = decimal;
      if (!pressure.empty() || !altitude.empty()) read.givenPressure = model.Pressure();
      if (!dateOrder.empty()) {
        const std::optional<rows::DateOrder> order = rows::DateOrderNamed(dateOrder);
        if (!order) {
          if (file != stdin) std::fclose(file);
          throw InputError(rows::DateOrderRefusal(dateOrder));
        }
        read.dateOrder = *order;
      }
      // Hours are counted where there are zones or a filter: dates that may
      // be read two ways need the order then.
      read.timesNeeded = !zones.empty() || filter.Active();
      const std::string sourceName = batch == "-" ? "stdin" : batch;
      chart::DataSet data;
      try {
        if (!columns.empty()) read.columns = rows::ParseColumnChoices(columns);
        data = chart::ReadData(source, sourceName, model.Constants(), read);
      } catch (const rows::ColumnsError& e) {
        if (file != stdin) std::fclose(file);
        throw InputError(e.what());
      } catch (const rows::StreamError& e) {
        if (file != stdin) std::fclose(file);
        throw InputError(e.what());
      }
      if (file != stdin) std::fclose(file);
      for (const std::string& notice : data.readingNotices) streams.err += program + ": " + notice + "\n";
      if (!data.timeNotice.empty()) streams.err += program + ": " + data.timeNotice + "\n";
      if (!data.pressureNotice.empty()) streams.err += program + ": " + data.pressureNotice + "\n";
      if (data.rowsSkipped > 0)
        streams.err += program + ": " +
                       text::Fill(text::Tr("{1}: {2} rows give no state of air and are left out "
                                           "(first: {3})"),
                                  {sourceName, std::to_string(data.rowsSkipped), data.firstProblem}) +
                       "\n";
      if (filter.Active() && !data.hasTime)
        throw InputError(text::Fill(text::Tr("--month and --hours need a time column in {1}"), {batch}));
      if (data.points.empty()) {
        // Nothing of the table could be drawn: no chart that looks empty.
        streams.err += program + ": " +
                       text::Fill(text::Tr("{1}: no row could be drawn ({2} rows read, {3} give no "
                                           "state of air)"),
                                  {batch, std::to_string(data.rowsRead),
                                   std::to_string(data.rowsSkipped)}) +
                       "\n";
        return kNotWritten;
      }
      const auto rowsRead = data.rowsRead;
      model.SetData(std::move(data));
      if (model.VisibleRows().empty()) {
        // The month or hours keep no row: no chart that looks empty either.
        streams.err += program + ": " +
                       text::Fill(text::Tr("{1}: no row falls in the months and hours chosen ({2} "
                                           "rows read)"),
                                  {sourceName, std::to_string(rowsRead)}) +
                       "\n";
        return kNotWritten;
      }
      // The range takes in every row on show.
      chart::ChartRange widened = model.Range();
      for (std::size_t i : model.VisibleRows()) {
        const chart::DataPoint& p = model.Data().points[i];
        if (!widened.Contains({p.db, p.x})) widened = chart::WidenedToInclude(widened, {p.db, p.x});
      }
      model.SetRange(widened);
    }
    std::optional<modes::RunSummary> modesSummary;
    if (!modesFile.empty()) {
      if (batch.empty()) throw InputError("--modes needs --batch, the hours to run the modes over");
      try {
        modesSummary = chartview::ClassifyByMode(model, ReadText(modesFile, process::kLargestSettingsFile),
                                                 chart::UnitSystemOf(model.Unit()));
      } catch (const process::SettingsFileError& e) {
        throw InputError(modesFile + ": " + e.what());
      } catch (const process::ProcessError& e) {
        throw InputError(modesFile + ": " + e.what());
      }
    }
    for (const auto& pair : states) {
      std::string warning;
      model.AddState(SolvedState(model.Constants(), pair, chart::UnitSystemOf(model.Unit()), warning));
      if (!warning.empty()) streams.err += program + ": " + warning;
    }
    chartview::ProcessPicture picture;
    if (!chainFile.empty()) {
      process::StepContext c;
      c.initialized = model.Constants();
      c.units = chart::UnitSystemOf(model.Unit());
      try {
        const std::string text = ReadText(chainFile, process::kLargestChainFile);
        if (text.size() > process::kLargestChainFile)
          throw InputError(text::Fill(text::Tr("{1}: larger than 1 MB, not a chain file"), {chainFile}));
        process::Chain chain = process::ReadChain(text, c.initialized);
        std::optional<process::AirPoint> entering;
        if (const auto& current = model.History().Current()) {
          // The last state marked is the entering air, as the window takes it.
          if (current->Warning())
            throw InputError(std::string(
                text::Tr("--process: the last --state is not real air and cannot enter a process")));
          entering = chartview::AirPointOf(model.Constants(), *current);
        } else if (chain.entering) {
          entering = process::SolvePoint(c.initialized, chain.entering->pairCode, chain.entering->first,
                                         chain.entering->second, c.control, "the entering air");
        } else {
          throw InputError(text::Fill(
              text::Tr("{1}: no \"entering\" air; give it in the file or as --state"), {chainFile}));
        }
        picture.chain = process::RunChain(c, process::Prepare(c, chain), *entering);
        // The range takes in every point of the chain.
        model.SetRange(chart::WidenedToInclude(model.Range(), {entering->state.DB, entering->state.X}));
        for (const process::StepOutcome& step : picture.chain->steps)
          model.SetRange(chart::WidenedToInclude(model.Range(), {step.leaving.state.DB, step.leaving.state.X}));
      } catch (const process::ChainFileError& e) {
        throw InputError(chainFile + ": " + e.what());
      } catch (const process::ProcessError& e) {
        throw InputError(chainFile + ": " + e.what());
      }
      options.paint.process = &picture;
    }
    if (range) model.SetRange(*range);

    if (toStdout) {
      try {
        const QByteArray bytes = chartview::ChartFileBytes(model, options, QStringLiteral("."), path);
        streams.out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return kDone;
      } catch (const std::runtime_error& e) {
        streams.err += program + ": " + e.what() + "\n";
        return kUsage;
      }
    }
    try {
      // A pipe or /dev/stdout gets the bytes as they come.
      chartview::SaveChart(model, options, QStringLiteral("."), path, files::NotRegular::kWriteThrough);
    } catch (const chartview::ExportSizeError& e) {
      // Sizes out of bounds are the user's to mend.
      streams.err += program + ": " + e.what() + "\n";
      return kUsage;
    } catch (const std::runtime_error& e) {
      streams.err += program + ": " + e.what() + "\n";
      return kNotWritten;
    }
    if (!model.Zones().empty() && format != "none") {
      const chart::DataStats& stats = model.Statistics();
      streams.out += format == "json" ? chart::StatisticsJson(stats) : chart::StatisticsCsv(stats);
    }
    if (modesSummary && format != "none")
      streams.out += format == "json" ? modes::SummaryJson(*modesSummary) : modes::SummaryCsv(*modesSummary);
    return kDone;
  } catch (const InputError& e) {
    streams.err += program + ": " + e.what() + "\n";
    return kUsage;
  } catch (const chart::ZoneError& e) {
    streams.err += program + ": " + e.what() + "\n";
    return kUsage;
  }
}

}  // namespace vaporin::chartcli
