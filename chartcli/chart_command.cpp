#include "chartcli/chart_command.h"

#include <cstdio>
#include <fstream>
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
#include "engine/enthalpy_units.h"
#include "engine/solved_state.h"
#include "rows/byte_source.h"
#include "rows/input_columns.h"
#include "rows/quantities.h"
#include "text/verdict_text.h"
#include "text/number_reading.h"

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
  if (stat(path.c_str(), &st) != 0) throw InputError(path + ": no such file");
  if (!S_ISREG(st.st_mode)) throw InputError(path + ": not a regular file");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw InputError(path + ": cannot open");
  return file;
}

std::string ReadText(const std::string& path) {
  std::FILE* file = OpenInput(path);
  std::string text;
  char buffer[1 << 14];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  if (file != stdin) std::fclose(file);
  if (failed) throw InputError(path + ": cannot read");
  return text;
}

chart::MarkedState SolvedState(const MoistAirState& constants, const std::vector<std::string>& pair,
                               bool si) {
  int quantities[2];
  double values[2];
  for (int i = 0; i < 2; ++i) {
    const std::string& item = pair[i];
    const auto eq = item.find('=');
    const auto q = eq == std::string::npos ? std::nullopt : rows::QuantityNamed(item.substr(0, eq));
    const auto v = eq == std::string::npos ? std::nullopt : text::ReadNumber(item.substr(eq + 1), ".");
    if (!q || !v)
      throw InputError("--state: \"" + item + "\" is not NAME=VALUE with NAME one of DB RH X H WB V");
    quantities[i] = *q;
    values[i] = *v;
    if (*q == kH && si) values[i] = KcalFromKilojoules(constants, *v);
  }
  if (quantities[0] == quantities[1])
    throw InputError("--state: " + pair[0] + " and " + pair[1] + " name the same quantity");
  const rows::EnteredPair entered =
      rows::FormPair(quantities[0], values[0], quantities[1], values[1]);
  const auto solved = SolveEntry(constants, entered.code, entered.first, entered.second, nullptr, {});
  if (solved.verdict.EntryOutOfRange() && !solved.Solved())
    throw InputError("--state " + pair[0] + " " + pair[1] + ": " + text::RangeText(constants));
  if (!solved.Solved())
    throw InputError("--state " + pair[0] + " " + pair[1] + ": " + std::string(text::RefusalText()));
  // The marker carries the verdict on the entered pair.
  return chart::MarkOf(solved);
}

}  // namespace

int RunChartCommand(int argc, const char* const* argv, const std::string& program,
                    ChartStreams& streams) {
  CLI::App app("The psychrometric chart drawn to an SVG, PNG or PDF file, with the zone "
               "statistics of a data set on stdout.",
               program);
  std::string output, batch, format = "csv", size = "1200x800", hours;
  std::vector<std::string> zones;
  std::vector<std::vector<std::string>> states;
  int dpi = chartview::kScreenDpi;
  int month = 0;
  bool si = false;
  app.add_option("-o,--output", output, "the chart file: .svg, .png or .pdf")->required();
  app.add_option("--batch", batch, "a table of states (CSV as --batch of vaporin-calc; - for stdin)");
  app.add_option("--zones", zones, "a zone file (JSON), or builtin for the built-in zones")
      ->take_all();
  app.add_option("--state", states, "a state to mark, as two of DB RH X H WB V (repeatable)")
      ->expected(2)
      ->allow_extra_args(false);
  app.add_option("--size", size, "the chart's size in pixels at 96 per inch, WIDTHxHEIGHT");
  app.add_option("--dpi", dpi, "resolution of a PNG or PDF");
  app.add_flag("--si", si, "H in kJ/kg, in the data and on the chart");
  app.add_option("--format", format, "the zone statistics on stdout: csv, json or none")
      ->check(CLI::IsMember({"csv", "json", "none"}));
  app.add_option("--month", month, "only the rows of this month (1-12; needs a time column)")
      ->check(CLI::Range(1, 12));
  app.add_option("--hours", hours, "only the rows of these hours, FROM-TO (0-23; across midnight)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    streams.out += app.help();
    return kDone;
  } catch (const CLI::ParseError& e) {
    streams.err += program + ": " + e.what() + "\n";
    return kUsage;
  }

  try {
    const QString path = QString::fromLocal8Bit(output.c_str());
    if (!path.endsWith(".svg", Qt::CaseInsensitive) && !path.endsWith(".png", Qt::CaseInsensitive) &&
        !path.endsWith(".pdf", Qt::CaseInsensitive))
      throw InputError("-o " + output + ": the name must end in .svg, .png or .pdf");
    chartview::ExportOptions options;
    int w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &rest) != 2)
      throw InputError("--size " + size + ": not WIDTHxHEIGHT");
    options.size = QSize(w, h);
    options.dpi = dpi;

    chart::ChartModel model;
    model.SetUnit(si ? chart::EnthalpyUnit::kKilojoulesPerKg : chart::EnthalpyUnit::kKcalPerKg);
    for (const std::string& z : zones) {
      const chart::ZoneSet& builtin = chart::BuiltinZones();
      if (z == "builtin") {
        for (const chart::Zone& zone : builtin.zones) model.AddZone(zone);
        continue;
      }
      for (chart::Zone& zone : chart::ReadZones(ReadText(z), z, model.Constants()).zones)
        model.AddZone(std::move(zone));
    }
    chart::DataFilter filter;
    if (month != 0) filter.months = 1u << (month - 1);
    if (!hours.empty()) {
      int from = -1, to = -1;
      if (std::sscanf(hours.c_str(), "%d-%d%c", &from, &to, &rest) != 2 || from < 0 || from > 23 ||
          to < 0 || to > 23)
        throw InputError("--hours " + hours + ": not FROM-TO with hours 0 to 23");
      filter.hourFrom = from;
      filter.hourTo = to;
    }
    model.SetFilter(filter);
    if (!batch.empty()) {
      std::FILE* file = OpenInput(batch);
      FileSource source(file, batch);
      chart::DataReadOptions read;
      read.si = si;
      chart::DataSet data;
      try {
        data = chart::ReadData(source, batch == "-" ? "stdin" : batch, model.Constants(), read);
      } catch (const rows::ColumnsError& e) {
        if (file != stdin) std::fclose(file);
        throw InputError(e.what());
      } catch (const rows::StreamError& e) {
        if (file != stdin) std::fclose(file);
        throw InputError(e.what());
      }
      if (file != stdin) std::fclose(file);
      if (data.rowsSkipped > 0)
        streams.err += program + ": " + std::to_string(data.rowsSkipped) +
                       " rows give no state of air and are left out (first: " + data.firstProblem +
                       ")\n";
      if (filter.Active() && !data.hasTime)
        throw InputError("--month and --hours need a time column in " + batch);
      model.SetData(std::move(data));
      // The range takes in every row on show.
      chart::ChartRange range = model.Range();
      for (std::size_t i : model.VisibleRows()) {
        const chart::DataPoint& p = model.Data().points[i];
        if (!range.Contains({p.db, p.x})) range = chart::WidenedToInclude(range, {p.db, p.x});
      }
      model.SetRange(range);
    }
    for (const auto& pair : states) model.AddState(SolvedState(model.Constants(), pair, si));

    try {
      // A pipe or /dev/stdout gets the bytes as they come.
      chartview::SaveChart(model, options, QStringLiteral("."), path, files::NotRegular::kWriteThrough);
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // Sizes out of bounds are the user's to mend.
      streams.err += program + ": " + what + "\n";
      return what.find("ピクセル") != std::string::npos || what.find("dpi") != std::string::npos
                 ? kUsage
                 : kNotWritten;
    }
    if (!model.Zones().empty() && format != "none") {
      const chart::DataStats& stats = model.Statistics();
      streams.out += format == "json" ? chart::StatisticsJson(stats) : chart::StatisticsCsv(stats);
    }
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
