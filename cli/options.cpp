#include "cli/options.h"

#include <map>

#include <CLI/CLI.hpp>

#include "rows/extra_quantities.h"
#include "text/version.h"

namespace vaporin::cli {
namespace {

constexpr const char* kDescription =
    "Moist air at 760 mmHg (101.325 kPa) or any total pressure from 400 to 1,100 hPa:\n"
    "give any two of DB, RH, X, H, WB, V (or DP) and get all six, with the digits\n"
    "the Vaporin window shows.";

constexpr const char* kExamples = R"(
Quantities (names in any letter case, any two, in any order):
  DB  dry-bulb temperature [°C]       RH  relative humidity [%]
  X   absolute humidity [kg/kg']      H   specific enthalpy [kcal/kg; kJ/kg with --si]
  WB  wet-bulb temperature [°C]       V   specific volume [m3/kg]
  DP  dew point [°C], over water also below 0 °C (an entry; with X it is refused)

Extra outputs (--extra, after the six):
  DP  dew point [°C]                  PV  vapour pressure [kPa]
  MU  degree of saturation [%]        RHO density of the moist air [kg/m3]
  XG  absolute humidity [g/kg']

Examples:
  vaporin-calc DB=25 RH=50
  vaporin-calc --si DB=25 H=50.27
  vaporin-calc --format json X=0.00987 WB=17.88
  vaporin-calc --digits full db=25 rh=50
  vaporin-calc --pressure 84.5kPa --extra all DB=25 DP=15
  vaporin-calc --altitude 5250ft DB=25 RH=50
  vaporin-calc --batch logger.csv -o states.csv
  cat logger.csv | vaporin-calc --batch - > states.csv

Air-handling processes (each with its own --help):
  vaporin-calc mix DB=35 RH=60 --with DB=26 RH=50 --fraction 0.3
  vaporin-calc process chain.json [--batch hours.csv]

Batch files: CSV with a header row naming two input columns (e.g. DB[°C],RH[%]);
other columns are kept in place. A column P[kPa] (or P with another pressure
unit; P alone is kPa) gives each row its own total pressure, overriding
--pressure; an empty cell keeps it. Each row gets the six results, the extras
and a status: ok, no-solution, not-held (no state holds both entered values),
not-physical, or the error.

Exit status: 0 done; 1 a refused pair, a DB outside the range of states, an
arithmetic fault, or failed rows; 2 usage error; 3 no solution, entries not
held or not real air under --strict; 130 interrupted.
)";

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CLI::App app(kDescription, "vaporin-calc");
  app.footer(kExamples);
  app.set_version_flag("--version", std::string("vaporin-calc ") + text::kVersion,
                       "Print the version and exit");
  Options options;
  std::string format;
  std::string digits = "display";
  std::string delimiter;
  app.add_option("state", options.states, "Two entered values, NAME=VALUE")
      ->type_name("NAME=VALUE");
  app.add_flag("--si", options.si, "Enthalpy H in kJ/kg, in and out");
  app.add_option("--format", format, "Output format: text (default), csv, tsv, json")
      ->check(CLI::IsMember({"text", "csv", "tsv", "json"}))
      ->type_name("FORMAT");
  app.add_option("--digits", digits,
                 "display: the window's decimals (default); full: the shortest text of each "
                 "double that reads back exactly")
      ->check(CLI::IsMember({"display", "full"}))
      ->type_name("DIGITS");
  app.add_flag("--locale", options.locale,
               "Read and write numbers with the decimal separator of your locale instead of \".\"");
  app.add_flag("--strict", options.strict,
               "Exit status 3 when a state has no solution or is not real air");
  auto* batch =
      app.add_option("--batch", options.batch, "Solve every row of a CSV file (- for stdin)")
          ->type_name("FILE");
  app.add_option("-o,--output", options.output,
                 "Batch output file, written whole or not at all (default: stdout)")
      ->type_name("FILE")
      ->needs(batch);
  app.add_option("--delimiter", delimiter, "Batch input delimiter: , ; or tab (default: detected)")
      ->check(CLI::Validator(
          [](std::string& value) {
            return value == "," || value == ";" || value == "tab" || value == "\t"
                       ? std::string()
                       : "\"" + value + "\" is none of , ; tab";
          },
          "", "delimiter"))
      ->type_name("CHAR")
      ->needs(batch);
  app.add_option("--threads", options.threads, "Threads for batch rows (default: every core)")
      ->check(CLI::Range(1u, 4096u))
      ->type_name("N");
  auto* pressure = app.add_option("--pressure", options.pressure,
                                  "Total pressure, 400 to 1,100 hPa, with a unit: kPa, hPa, Pa, "
                                  "mmHg, inHg, psi or atm; a bare number is kPa "
                                  "(default: 760 mmHg)")
                       ->type_name("P");
  app.add_option("--altitude", options.altitude,
                 "Altitude above sea level in metres (or with ft), for the pressure of the "
                 "standard atmosphere there")
      ->type_name("Z")
      ->excludes(pressure);
  std::string extras;
  app.add_option("--extra", extras, "Extra outputs after the six: DP,PV,MU,RHO,XG or all")
      ->type_name("LIST");

  ParsedCommandLine parsed;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.out = app.help();
    return parsed;
  } catch (const CLI::CallForVersion& e) {
    parsed.out = std::string(e.what()) + "\n";
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.exitStatus = 2;
    parsed.err = std::string("vaporin-calc: ") + e.what() + " (see --help)\n";
    return parsed;
  }
  static const std::map<std::string, Format> formats = {{"text", Format::kText},
                                                        {"csv", Format::kCsv},
                                                        {"tsv", Format::kTsv},
                                                        {"json", Format::kJson}};
  if (!format.empty()) options.format = formats.at(format);
  options.digits = digits == "full" ? Digits::kFull : Digits::kDisplay;
  if (!delimiter.empty()) options.delimiter = delimiter == "tab" ? '\t' : delimiter[0];

  const auto usage = [&](const std::string& message) {
    parsed.exitStatus = 2;
    parsed.err = "vaporin-calc: " + message + " (see --help)\n";
    return parsed;
  };
  if (!extras.empty()) {
    std::string problem;
    const std::optional<std::vector<int>> chosen = rows::ParseExtraList(extras, problem);
    if (!chosen) return usage(problem);
    options.extras = *chosen;
  }
  if (options.batch) {
    if (!options.states.empty()) return usage("--batch takes no NAME=VALUE states");
    if (options.format == Format::kText || options.format == Format::kJson) {
      return usage("--batch writes csv or tsv");
    }
  } else if (options.states.size() != 2) {
    return usage("give exactly two states NAME=VALUE, for example DB=25 RH=50");
  }
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace vaporin::cli
