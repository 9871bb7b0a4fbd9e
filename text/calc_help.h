// The help of vaporin-calc and its commands in English: the parser shows it,
// and the message catalogue finds its Japanese by this same text, so the two
// cannot drift.
#pragma once

#include <string_view>

namespace vaporin::text {

inline constexpr std::string_view kCalcDescription =
    "Moist air at 760 mmHg (101.325 kPa) or any total pressure from 400 to 1,100 hPa:\n"
    "give any two of DB, RH, X, H, WB, V (or DP) and get all six, with the digits\n"
    "the Vaporin window shows.";

inline constexpr std::string_view kComfortDescription =
    "Thermal comfort of moist air by Fanger's heat balance (ISO 7730, ASHRAE 55): the\n"
    "PMV and PPD of the state any two entries give, with the ASHRAE 55 verdict\n"
    "|PMV| <= 0.5; with --batch, PMV and PPD columns for every row; with --adaptive\n"
    "and --batch, the adaptive model's verdict of every row and the hours of each.";

inline constexpr std::string_view kCalcHelpFooter = R"(
Quantities (names in any letter case, any two, in any order):
  DB  dry-bulb temperature [°C]       RH  relative humidity [%]
  X   absolute humidity [kg/kg']      H   specific enthalpy [kcal/kg; kJ/kg with --si]
  WB  wet-bulb temperature [°C]       V   specific volume [m3/kg]
  DP  dew point [°C], over water also below 0 °C (an entry; with X it is refused)

The units above are the conventional system's; --units ip reads and writes
DB, WB, DP in °F, X in lb/lb, H in Btu/lb (dry air at 0 °F), V in ft3/lb,
PV in psi, RHO in lb/ft3 and XG in gr/lb.

Extra outputs (--extra, after the six):
  DP  dew point [°C]                  PV  vapour pressure [kPa]
  MU  degree of saturation [%]        RHO density of the moist air [kg/m3]
  XG  absolute humidity [g/kg']

Examples:
  vaporin-calc DB=25 RH=50
  vaporin-calc --si DB=25 H=50.27
  vaporin-calc --units ip DB=77 RH=50
  vaporin-calc --format json X=0.00987 WB=17.88
  vaporin-calc --digits full db=25 rh=50
  vaporin-calc --pressure 84.5kPa --extra all DB=25 DP=15
  vaporin-calc --altitude 5250ft DB=25 RH=50
  vaporin-calc --batch logger.csv -o states.csv
  cat logger.csv | vaporin-calc --batch - > states.csv

Commands (each with its own --help):
  vaporin-calc comfort DB=25 RH=50 --met 1.2 --clo 0.5
  vaporin-calc mix DB=35 RH=60 --with DB=26 RH=50 --fraction 0.3
  vaporin-calc process chain.json [--batch hours.csv]
  vaporin-calc modes modes.json --batch weather.csv [--summary year.json]
  vaporin-calc chart -o chart.svg --batch logger.csv --zones builtin

Batch files: CSV with a header row naming two input columns (e.g. DB[°C],RH[%],
Temperature (°F), rh_pct); other columns are kept in place. A unit in brackets
or parentheses is converted: °C ℃ C K °F F; %; kg/kg kg/kg' g/kg g/kg';
kcal/kg kJ/kg Btu/lb; m3/kg m³/kg ft3/lb. A column P[kPa] (or P with another
pressure unit; P alone is kPa) gives each row its own total pressure,
overriding --pressure; an empty cell keeps it. Each row gets the six results,
the extras and a status: ok, no-solution, not-physical, or the error; result
columns whose names the input already has get _2. Blank lines stay blank;
cells past the header's last are kept in its last column. A time column (time,
timestamp, date, Date/Time, 日時 ...) is checked: a date the calendar lacks
(2024-02-31) fails its row; dates such as 01/07/2024 are read in the order the
file's own dates show, or that --date-order dmy|mdy names.

Messages are in Japanese under a ja* locale (LC_ALL, LC_MESSAGES, LANG), in
English otherwise; the status words are the same in both.

Exit status: 0 done; 1 a refused pair, an arithmetic fault, or failed rows;
2 usage error; 3 no solution or not real air under --strict;
130, 143 or 129 interrupted by SIGINT (Ctrl+C), SIGTERM or SIGHUP.
)";

inline constexpr std::string_view kComfortHelpFooter = R"(
Every option of vaporin-calc itself applies, --batch and --pressure among
them (see vaporin-calc --help). With --batch a row's cells in columns named tr,
speed, met, clo or work stand in for those options; every row gets PMV,
PPD[%], comfort and comfort status after its status. The status is ok, or
outside-standard where an input lies outside the standard's ranges (said on
stderr; exit status 3 under --strict).

Examples:
  vaporin-calc comfort DB=25 RH=50 --tr 25 --speed 0.1 --met 1.2 --clo 0.5
  vaporin-calc comfort --batch logger.csv -o comfort.csv --met 1.1
  vaporin-calc comfort --adaptive ashrae --batch weather.epw --days 7
)";

inline constexpr std::string_view kMixDescription =
    "The state of two streams of moist air mixed adiabatically.";

inline constexpr std::string_view kMixHelpFooter = R"(
The fraction is the first stream's share of the dry-air mass; with
--volume-fraction, its share of the volume flow (each at its own specific
volume). The mixed air has the mean X and H of the two, weighted by mass.

Example:
  vaporin-calc mix DB=35 RH=60 --with DB=26 RH=50 --fraction 0.3
)";

inline constexpr std::string_view kProcessDescription =
    "A chain of air-handling steps: the states after each step and their loads.";

inline constexpr std::string_view kProcessHelpFooter = R"(
CHAIN.json names the entering air, its flow and the steps (mix, sensible,
coil, steam, evaporative, recovery); its format is described in
/usr/share/doc/vaporin/chain-file.md. NAME=VALUE states replace the chain's
entering air. With --batch every row of the CSV file (two columns of DB, RH,
X, H, WB, V) is entering air; each row stands for the logging interval of
its time column (the median step; one hour without a time column) in the
summary on stderr.

Examples:
  vaporin-calc process chain.json
  vaporin-calc process chain.json DB=33 WB=27 --format json
  vaporin-calc process chain.json --batch hours.csv -o loads.csv
)";

inline constexpr std::string_view kModesDescription =
    "An air handler's modes over the hours of a weather or logger file: the mode of each hour, "
    "its supply and loads, and the hours and energy by mode.";

inline constexpr std::string_view kModesHelpFooter = R"(
MODES.json names the supply envelope, the supply dry bulb, the return air,
the flow and the modes in the order of choice (economizer,
direct-evaporative, indirect-evaporative, mechanical, heating), with "what
if" variants; its format is described in
/usr/share/doc/vaporin/modes-file.md. Every row of the
--batch file (two columns of DB, RH, X, H, WB, V, a time column, a pressure
column; or a weather file) is an hour's outdoor air. Each row stands for the
logging interval of its time column (one hour without one) in the summary,
on stderr or in the --summary file (.csv or .json). With --units, the
file's numbers (unless it names its "units"), the cells without a unit and
every result are in that system: with ip in degF, Btu/h, lb/h, kBtu and US
gallons. The envelope may be a built-in one by name ("A1", "recommended").

Examples:
  vaporin-calc modes modes.json --batch weather.csv -o hours.csv
  vaporin-calc modes modes.json --batch weather.epw --summary year.json
  vaporin-calc modes modes_ip.json --batch weather.csv --units ip
)";

inline constexpr std::string_view kChartDescription =
    "The psychrometric chart drawn to an SVG, PNG or PDF file, with the zone statistics of a "
    "data set on stdout.";

inline constexpr std::string_view kChartHelpFooter = R"(
A zone file names comfort or equipment zones as polygons or limits; its
format is described in /usr/share/doc/vaporin/zone-file.md. The statistics
count the rows of the data set in each zone, and the hours when the table
has a time column.

Examples:
  vaporin-chart -o chart.svg --state DB=25 RH=50
  vaporin-chart -o chart.png --batch logger.csv --zones builtin --format json
  vaporin-chart -o summer.pdf --batch logger.csv --zones zones.json --month 7 --hours 9-17
)";

}  // namespace vaporin::text
