// vaporin-calc's help in English: the parser shows it, and the message
// catalogue finds its Japanese by this same text, so the two cannot drift.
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

}  // namespace vaporin::text
