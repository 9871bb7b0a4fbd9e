// `vaporin-calc modes` through the real binary: constructed climates whose
// mode is known, a made-up year summed by month and hour of day and written
// the same on one thread and on all, the summary table, and the modes
// file's errors.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/run_binary.h"
#include "tests/cli/scratch_dir.h"
#include "tests/rows/two_day_weather.h"
#include "tests/support/year_of_hours.h"

namespace vaporin::cli::testing_support {
namespace {

using Json = nlohmann::json;
using vaporin::testing_support::kHoursOfAYear;
using vaporin::testing_support::MadeUpYear;

// These add up to 365, so loops over the months with 24 hours a day make the 8,760 rows of a year
// without a leap day. Year, the weather file below and the expected month totals share this one
// table; January, for example, must come out as 31 * 24 = 744 hours.
constexpr int kDaysOfMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The data-centre envelopes as limits: recommended and A2.
constexpr const char* kRecommended =
    R"({"name": "recommended", "DB_min": 18, "DB_max": 27, "DP_min": -9, "DP_max": 15, "RH_max": 60})";
// Wider than the recommended limits in dry bulb, dew point and upper humidity, but it adds a
// floor, RH_min 8, that the recommended one does not state. The tests pair the two so that one
// weather row can fall to different modes: 40 degC at 15 % is direct-evaporative here and
// mechanical under the recommended limits.
constexpr const char* kA2 =
    R"({"name": "A2", "DB_min": 10, "DB_max": 35, "DP_min": -12, "DP_max": 21, "RH_min": 8, "RH_max": 80})";

// The array's order is the order of choice, and the summary's mode columns come out in the same
// order. TheSummaryTable spells out that header, so moving an entry here changes its expected text
// as well as which mode an hour gets.
constexpr const char* kAllModes = R"([
    {"type": "economizer", "humidifier_trim": true},
    {"type": "direct-evaporative", "efficiency": 0.85},
    {"type": "indirect-evaporative", "effectiveness": 0.6},
    {"type": "mechanical", "ADP": 10, "bypass_factor": 0.1},
    {"type": "heating"}])";

// Pastes its arguments into the JSON as raw text, without quoting or checking them. `envelope` may
// therefore be an object of limits or a quoted name such as "a1", and `modes` any array, valid or
// not. `more` holds further top-level members and must end with a comma, since "modes" follows it
// directly; left empty it adds nothing.
std::string ModesFile(const std::string& envelope, const std::string& modes,
                      const std::string& more = "") {
  // Everything but the envelope, the modes and `more` is fixed here: supply at 24 degC, return at
  // 35 degC and 25 %, 10,000 kg/h and a tenth of outdoor air. The expected modes and the 0.067 m3
  // of water further down rest on these figures.
  return R"({"envelope": )" + envelope + R"(, "supply_DB": 24, "return": {"DB": 35, "RH": 25},
  "flow": {"mass": 10000}, "min_outdoor_share": 0.1, )" + more + R"("modes": )" + modes + "}";
}

// A year of hours at ISO times, 2023 (no leap day), with `state(day, hour)`
// giving "DB,RH".
template <typename State>
std::string Year(State state) {
  std::string csv = "time,DB,RH\n";
  // The time with its comma takes 17 characters and the line end one, which leaves 77 for the text
  // from `state`. A longer text would be cut by snprintf and lose its line end, joining two rows.
  char line[96];
  int day = 0;
  for (int m = 0; m < 12; ++m) {
    // `d` starts again at 1 in each month while `day` runs on from 0 to 364 over the whole year.
    // `state` gets the running day, so a caller can index a year of hours with day * 24 + hour.
    for (int d = 1; d <= kDaysOfMonth[m]; ++d, ++day) {
      for (int h = 0; h < 24; ++h) {
        // The string that `state` returns is a temporary; it lives until the whole snprintf call
        // is done, so the pointer from c_str() stays valid while the line is formatted.
        std::snprintf(line, sizeof line, "2023-%02d-%02d %02d:00,%s\n", m + 1, d, h,
                      state(day, h).c_str());
        csv += line;
      }
    }
  }
  return csv;
}

// The made-up year as a CSV of DB to the tenth and RH to the unit.
std::string MadeUpYearCsv() {
  // Made once, outside the lambda, which Year calls 8,760 times. The lambda holds it by reference,
  // which works because Year has finished calling it before this function returns.
  const std::vector<vaporin::testing_support::MadeUpHour> hours = MadeUpYear();
  return Year([&](int day, int hour) {
    // Hours are counted from the start of the year: day 31, which is 1 February, at hour 5 is
    // element 31 * 24 + 5 = 749.
    const auto& h = hours[static_cast<std::size_t>(day * 24 + hour)];
    char cell[32];
    std::snprintf(cell, sizeof cell, "%.1f,%.0f", h.db, h.rh);
    return std::string(cell);
  });
}

// Splits at every line end and comma and knows nothing of quotes, so it fits only tables whose
// cells hold no comma. Empty cells are kept: "a,,b" gives three fields and "a," gives two, the
// second empty. A last line without a line end still makes a row.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    std::vector<std::string> fields;
    // Without a further line end `end` is npos, and the length becomes a huge number that substr
    // cuts back to what is left of the text. The field split below relies on the same rule for the
    // last cell of a line.
    const std::string line = text.substr(start, end - start);
    std::size_t a = 0;
    while (true) {
      const std::size_t b = line.find(',', a);
      fields.push_back(line.substr(a, b - a));
      // Tested only after the field is stored, so the cell behind the last comma is kept even when
      // it is empty. Summary rows that end in a comma depend on this to have their nine fields.
      if (b == std::string::npos) break;
      a = b + 1;
    }
    rows.push_back(fields);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return rows;
}

// Finds a column by its exact heading, unit included, so a lookup also checks the unit the run
// wrote. A missing column is recorded as a failure and the search gives 0, so the caller goes on
// and reads the first column; an ASSERT cannot stand here because it needs a function that returns
// nothing.
std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (header[k] == name) return k;
  }
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// Write returns the path of the file it made, At gives the path of a name in the same directory,
// and Read returns a file's text. Several tests write one name again and again in a loop, so
// whatever a run produced has to be read before the next run replaces it.
class ModesCommand : public ScratchDir {};

// Each climate is the same air in all 8,760 hours, so one mode must take the whole year and each
// total is known without a psychrometric calculation: 8,760 hours in all, 744 in January, 365 at
// each hour of the day. The first hour's loads then show that the mode did the work its name
// implies.
TEST_F(ModesCommand, ConstructedClimatesRunAYearInTheirMode) {
  const struct {
    const char* outdoor;  // DB,RH all year
    std::string modes;
    const char* mode;
  } cases[] = {
      // Cool air mixed with return air reaches 24 degC inside the envelope.
      {"10,50", ModesFile(kRecommended, kAllModes), "economizer"},
      // Hot and dry: mixing cannot cool; the evaporative cooler lands in A2.
      {"40,15", ModesFile(kA2, kAllModes), "direct-evaporative"},
      // Warm and humid: only the coil dries it, and reheat brings 24 degC.
      {"30,80", ModesFile(kRecommended, kAllModes), "mechanical"},
      // Cold, all outdoor air: heated and humidified to a 2 degC dew point.
      {"-10,80",
       R"({"envelope": {"name": "dry floor", "DB_min": 18, "DB_max": 27, "DP_min": 2, "DP_max": 15},
           "supply_DB": 24, "return": {"DB": 35, "RH": 25}, "flow": {"mass": 10000},
           "min_outdoor_share": 1,
           "modes": [{"type": "economizer"}, {"type": "heating"}]})",
       "heating"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.outdoor) + " " + c.mode);
    const std::string weather = Write("weather.csv", Year([&](int, int) { return std::string(c.outdoor); }));
    const std::string modes = Write("modes.json", c.modes);
    // The hours and the summary go to separate files; the ending of the summary's name, .json here
    // and .csv in other tests, chooses its form.
    const BinaryRun run = RunCalc({"modes", modes, "--batch", weather, "-o", At("hours.csv"),
                                   "--summary", At("summary.json")});
    // An ASSERT leaves the whole test, so the climates after a failed run are not tried; parsing a
    // summary that was not written would only hide the run's own message.
    ASSERT_EQ(run.status, 0) << run.err;
    const Json summary = Json::parse(Read(At("summary.json")));
    // These files have no variants, so the first case, the file's own envelope, is the only one to
    // look at.
    const Json& own = summary["cases"][0];
    EXPECT_EQ(own["modes"][c.mode]["hours"], kHoursOfAYear);
    EXPECT_EQ(own["unserved_hours"], 0);
    for (int m = 0; m < 12; ++m) EXPECT_EQ(own["hours_by_month"][m][c.mode], kDaysOfMonth[m] * 24);
    for (int h = 0; h < 24; ++h) EXPECT_EQ(own["hours_by_hour_of_day"][h][c.mode], 365);

    const auto rows = CsvRows(Read(At("hours.csv")));
    ASSERT_EQ(rows.size(), kHoursOfAYear + 1u);
    const auto& header = rows[0];
    const auto& first = rows[1];
    EXPECT_EQ(first[Column(header, "mode")], c.mode);
    EXPECT_EQ(first[Column(header, "status")], "ok");
    const double coil = std::stod(first[Column(header, "coil[kW]")]);
    const double heating = std::stod(first[Column(header, "heating[kW]")]);
    const double humidifier = std::stod(first[Column(header, "humidifier[kg/h]")]);
    const double evaporative = std::stod(first[Column(header, "evaporative[kg/h]")]);
    const std::string mode = c.mode;
    // Loads carry a sign: heat taken out by the coil is negative and heat put in is positive.
    // Comparing two truth values checks both directions at once: the coil works in the mechanical
    // case and does nothing in the other three.
    EXPECT_EQ(coil < 0, mode == "mechanical");
    EXPECT_EQ(heating > 0, mode == "mechanical" || mode == "heating");  // reheat, heating
    EXPECT_EQ(humidifier > 0, mode == "heating");
    EXPECT_EQ(evaporative > 0, mode == "direct-evaporative");
    // The year's energy is the hour's load 8,760 times, to the shown tenth.
    EXPECT_NEAR(own["modes"][c.mode]["coil_kWh"].get<double>(), coil * kHoursOfAYear, 0.0005 * kHoursOfAYear + 0.05);
    // The hour's load is read as text rounded to 0.001 kW, so it may be off by 0.0005 kW, which
    // over 8,760 hours grows to 4.38 kWh. The further 0.05 is the rounding of the yearly figure to
    // a tenth.
    EXPECT_NEAR(own["modes"][c.mode]["heating_kWh"].get<double>(), heating * kHoursOfAYear,
                0.0005 * kHoursOfAYear + 0.05);
  }
}

// Runs the same files twice, first on one thread and then on the default number, and compares the
// results as text, so a changed row order or a sum that depends on how the work was split would
// show. It then adds up one of the summaries to see that no hour is lost or counted twice.
TEST_F(ModesCommand, AMadeUpYearSumsToItsHoursTheSameOnOneThreadAndOnAll) {
  const std::string weather = Write("weather.csv", MadeUpYearCsv());
  const std::string modes = Write(
      "modes.json",
      ModesFile(kRecommended, kAllModes,
                std::string(R"("variants": [{"name": "A2", "envelope": )") + kA2 +
                    R"(}, {"name": "return 40", "return": {"DB": 40, "RH": 20}}], )"));
  std::string outputs[2], summaries[2];
  for (int k = 0; k < 2; ++k) {
    // Both runs write to the same two names, so their contents are read into `outputs` and
    // `summaries` before the second run replaces them.
    std::vector<std::string> args = {"modes", modes, "--batch", weather,
                                     "-o", At("hours.csv"), "--summary", At("summary.csv")};
    if (k == 0) args.insert(args.end(), {"--threads", "1"});
    const BinaryRun run = RunCalc(args);
    ASSERT_EQ(run.status, 0) << run.err;
    outputs[k] = Read(At("hours.csv"));
    summaries[k] = Read(At("summary.csv"));
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(summaries[0], summaries[1]);

  // Every case's months and hours of day hold every hour once.
  const auto rows = CsvRows(summaries[0]);
  // Hours added up by case name, once for each of the three tables that divide the same year: by
  // month, by hour of day and as a whole.
  std::map<std::string, double> byMonth, byHour, byMode;
  std::set<std::string> modesSeen;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // A full row has nine fields: case, table, row, five modes and the unserved hours. Shorter
    // lines would be read past their end below.
    if (row.size() < 9) continue;
    double sum = 0;
    // Fields 3 to 8 are the five modes and the unserved hours, so an hour no mode could serve
    // still counts towards the year. A blank cell counts as 0, because stod throws on an empty
    // text.
    for (std::size_t k = 3; k < 9; ++k) sum += row[k].empty() ? 0 : std::stod(row[k]);
    if (row[1] == "month") byMonth[row[0]] += sum;
    if (row[1] == "hour_of_day") byHour[row[0]] += sum;
    if (row[1] == "hours") byMode[row[0]] += sum;
    if (row[1] == "hours") {
      // Stops before field 8, the unserved hours, so that only names of modes are collected.
      for (std::size_t k = 3; k < 8; ++k) {
        if (std::stod(row[k]) > 0) modesSeen.insert(rows[0][k]);
      }
    }
  }
  // The file's own envelope and its two variants make three cases. The sums below are compared
  // exactly, which works because they are sums of whole hours.
  ASSERT_EQ(byMonth.size(), 3u);
  for (const auto& [name, sum] : byMonth) EXPECT_EQ(sum, kHoursOfAYear) << name;
  for (const auto& [name, sum] : byHour) EXPECT_EQ(sum, kHoursOfAYear) << name;
  for (const auto& [name, sum] : byMode) EXPECT_EQ(sum, kHoursOfAYear) << name;
  // The year is not one mode: cool hours economize, warm humid ones need the coil.
  EXPECT_TRUE(modesSeen.count("economizer") && modesSeen.count("mechanical"));
  // Each variant has its column in the hours' file.
  EXPECT_NE(outputs[0].find(",mode:A2,mode:return 40,status\n"), std::string::npos);
}

// A weather file of a made-up year: every row at its station's pressure, its
// time from its date fields; each month holds its days' hours.
TEST_F(ModesCommand, AWeatherFileYearCountsEveryHourOfEveryMonth) {
  const std::vector<vaporin::testing_support::MadeUpHour> hours = MadeUpYear();
  std::string epw =
      "LOCATION,Madeup,Region,XYZ,made for a test,999999,35.00,139.00,9.0,300.0\n"
      "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
      "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,made for a test\nCOMMENTS 2,\n"
      "DATA PERIODS,1,1,Data,Sunday,1/1,12/31\n";
  char line[256];
  int k = 0;
  for (int m = 0; m < 12; ++m) {
    for (int d = 1; d <= kDaysOfMonth[m]; ++d) {
      // The hour field of this weather format runs from 1 to 24, unlike the 0 to 23 of the ISO
      // times above. `k` counts from 0 through the whole year and picks the same made-up hour that
      // Year would.
      for (int h = 1; h <= 24; ++h, ++k) {
        const auto& hour = hours[static_cast<std::size_t>(k)];
        // The station pressure changes from row to row, from 97,500 Pa at k = 0 to 97,560 Pa at k
        // = 6 and back again. All of these lie well below the standard 101,325 Pa, which the
        // comparison of volumes at the end of the test needs.
        std::snprintf(line, sizeof line,
                      "2023,%d,%d,%d,60,A7A7,%.1f,99.9,%.0f,%d,0,0,0,0,0,0,0,0,0,0,0,2.0,0,0,0,0,9,"
                      "999999999,0,0,0,0,0,0,0\n",
                      m + 1, d, h, hour.db, hour.rh, 97500 + 10 * (k % 7));
        epw += line;
      }
    }
  }
  const std::string weather = Write("year.epw", epw);
  const std::string modes = Write("modes.json", ModesFile(kRecommended, kAllModes));
  const BinaryRun run = RunCalc({"modes", modes, "--batch", weather, "-o", At("hours.csv"),
                                 "--summary", At("summary.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Copied, not bound to a reference: the parsed document is a temporary that is gone at the end
  // of this statement, and a reference into it would dangle.
  const Json own = Json::parse(Read(At("summary.json")))["cases"][0];
  double year = 0;
  for (int m = 0; m < 12; ++m) {
    double month = 0;
    // Adds whatever entries the month has, without naming them, so the check holds whichever modes
    // the made-up year happens to use.
    for (const auto& [mode, h] : own["hours_by_month"][m].items()) month += h.get<double>();
    EXPECT_EQ(month, kDaysOfMonth[m] * 24) << m + 1;
    year += month;
  }
  EXPECT_EQ(year, kHoursOfAYear);
  // The station's pressure, not the standard one: the outdoor air's V shows it.
  const auto rows = CsvRows(Read(At("hours.csv")));
  ASSERT_EQ(rows.size(), kHoursOfAYear + 1u);
  const std::string db = rows[1][Column(rows[0], "outdoor_DB[°C]")];
  const std::string rh = rows[1][Column(rows[0], "outdoor_RH[%]")];
  // The first row's outdoor air is entered again as a single state without a pressure, which
  // solves it at the standard one. Thinner air takes more room: 97,500 Pa against 101,325 Pa makes
  // the volume about 4 % larger, far more than the rounding of the copied DB and RH can hide.
  const auto standard = CsvRows(RunCalc({"--format", "csv", "DB=" + db, "RH=" + rh}).out);
  EXPECT_GT(std::stod(rows[1][Column(rows[0], "outdoor_V[m3/kg]")]),
            std::stod(standard[1][Column(standard[0], "V[m3/kg]")]));
}

// Three hours, few enough to follow by hand. Under the recommended limits 10 degC economizes while
// 30 degC at 80 % and 40 degC at 15 % need the coil, hence 1.0 and 2.0; under A2 the last hour
// goes to the evaporative cooler, hence 1.0, 1.0 and 1.0.
TEST_F(ModesCommand, TheSummaryTable) {
  const std::string weather =
      Write("weather.csv",
            "time,DB,RH\n2024-01-01 00:00,10,50\n2024-01-01 01:00,30,80\n2024-01-01 02:00,40,15\n");
  const std::string modes = Write(
      "modes.json", ModesFile(kRecommended, kAllModes,
                              std::string(R"("variants": [{"name": "A2", "envelope": )") + kA2 + "}], "));
  const BinaryRun run = RunCalc({"modes", modes, "--batch", weather, "--summary", At("s.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string summary = Read(At("s.csv"));
  const std::string head =
      "case,table,row,economizer,direct-evaporative,indirect-evaporative,mechanical,heating,"
      "unserved\n"
      "recommended,hours,,1.0,0.0,0.0,2.0,0.0,0.0\n";
  // Compared as the beginning of the file, which also fixes that the file's own case comes before
  // its variants and that the row field of a whole-period line is empty.
  EXPECT_EQ(summary.substr(0, head.size()), head);
  EXPECT_NE(summary.find("recommended,month,1,1.0,0.0,0.0,2.0,0.0,0.0\n"), std::string::npos);
  // Hour 2 holds only the 40 degC row, so its single hour stands under mechanical.
  EXPECT_NE(summary.find("recommended,hour_of_day,2,0.0,0.0,0.0,1.0,0.0,0.0\n"), std::string::npos);
  EXPECT_NE(summary.find("A2,hours,,1.0,1.0,0.0,1.0,0.0,0.0\n"), std::string::npos);
  // 40 degC at 15 % through the cooler of A2: the water it evaporates.
  EXPECT_NE(summary.find("A2,evaporative_m3,,0.000,0.067,0.000,0.000,0.000,\n"), std::string::npos);
  // With --summary this one line is all that goes to stderr; the step of 1 h was worked out from
  // the time column.
  EXPECT_EQ(run.err, "vaporin-calc modes: " + weather + ": 3 rows, 1 h a row (the time column)\n");

  // Without --summary the table goes to stderr, the hours stay on stdout.
  const BinaryRun text = RunCalc({"modes", modes, "--batch", weather});
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.err.find("recommended: 3.0 hours served, 0.0 hours no mode served\n"),
            std::string::npos);
  EXPECT_NE(text.err.find("  mechanical                       2.0"), std::string::npos) << text.err;
  EXPECT_EQ(text.out.find("recommended:"), std::string::npos);
}

// The same pressure is given once in a column of the rows and once for the whole run. The outputs
// must match to the last character, while the run at standard pressure must differ, or the first
// comparison would prove nothing.
TEST_F(ModesCommand, PressuresOfTheRowsAndOfTheRun) {
  const std::string modes = Write("modes.json", ModesFile(kRecommended, kAllModes));
  const std::string atColumn =
      Write("p.csv", "DB,RH,P[kPa]\n30,80,84.5\n10,50,84.5\n");
  const std::string plain = Write("plain.csv", "DB,RH\n30,80\n10,50\n");
  const BinaryRun a = RunCalc({"modes", modes, "--batch", atColumn});
  const BinaryRun b = RunCalc({"modes", modes, "--batch", plain, "--pressure", "84.5kPa"});
  const BinaryRun standard = RunCalc({"modes", modes, "--batch", plain});
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, standard.out);
  EXPECT_NE(a.err.find("1 h a row (no time column read)"), std::string::npos) << a.err;
}

// A spreadsheet's semicolon file with decimal commas reads as its dot twin,
// and is written back with its commas.
TEST_F(ModesCommand, ADecimalCommaFileReadsAsItsDotTwin) {
  const std::string modes = Write("modes.json", ModesFile(kRecommended, kAllModes));
  const BinaryRun comma =
      RunCalc({"modes", modes, "--batch", Write("comma.csv", "DB;RH\n10,5;50,5\n30,2;80,1\n")});
  const BinaryRun dot =
      RunCalc({"modes", modes, "--batch", Write("dot.csv", "DB;RH\n10.5;50.5\n30.2;80.1\n")});
  ASSERT_EQ(comma.status, 0) << comma.err;
  ASSERT_EQ(dot.status, 0) << dot.err;
  std::string commas = dot.out;
  // Both files separate their cells with semicolons, so turning each point of the dot run into a
  // comma cannot collide with a separator: 10.5;50.5 becomes 10,5;50,5.
  for (char& c : commas) c = c == '.' ? ',' : c;
  EXPECT_EQ(comma.out, commas);
}

// One bad row between two good ones: it keeps its place in the output with its reason as the
// status, the run ends with 1, and the other two are still counted.
TEST_F(ModesCommand, RowsThatFailAreNamedAndTheRestCounted) {
  const std::string modes = Write("modes.json", ModesFile(kRecommended, kAllModes));
  const std::string weather = Write("w.csv", "DB,RH\n10,50\nwarm,50\n10,50\n");
  const BinaryRun run = RunCalc({"modes", modes, "--batch", weather, "--format", "jsonl"});
  EXPECT_EQ(run.status, 1);
  // JSON lines have no header, so what follows the first line end begins with the second data row,
  // the one that failed.
  const std::string second = run.out.substr(run.out.find('\n') + 1);
  EXPECT_EQ(Json::parse(second.substr(0, second.find('\n')))["status"], "DB: not a number");
  EXPECT_NE(run.err.find("economizer                       2.0"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(weather + ": 1 of 3 rows failed; first at line 3: DB: not a number"),
            std::string::npos);
}

// Tenths of a degree Celsius as the exact Fahrenheit text: 1.8 t + 32 to
// the hundredth, computed in integers.
std::string FahrenheitOfTenths(long tenths) {
  // A tenth of a degree Celsius is 18 hundredths Fahrenheit and the offset is 3,200 of them: 255
  // (25.5 degC) gives 4,590 + 3,200 = 7,790, written 77.90.
  const long hundredths = tenths * 18 + 3200;
  char text[32];
  // The sign is written apart from the digits because the whole part can be zero: -178 tenths give
  // -4 hundredths, and -4 / 100 is 0, which would lose the minus. Written this way it is -0.04.
  std::snprintf(text, sizeof text, "%s%ld.%02ld", hundredths < 0 ? "-" : "",
                std::labs(hundredths) / 100, std::labs(hundredths) % 100);
  return text;
}

// The same year and the same air handler in inch-pound units: the modes
// file's limits, set points and flow in degF and lb/h, the weather's cells
// in degF without a unit of their own. Every hour takes the same mode, and
// the figures are the conventional ones in their IP units.
TEST_F(ModesCommand, TheSameYearInInchPoundUnitsTakesTheSameModes) {
  const std::vector<vaporin::testing_support::MadeUpHour> hours = MadeUpYear();
  char cell[32];
  const auto tenths = [&](int day, int hour) {
    // Both weather files are built from this one rounded whole number. The Fahrenheit cell is then
    // exactly the Celsius cell, and no hour near a limit can change its mode through rounding of
    // the input.
    return std::lround(hours[static_cast<std::size_t>(day * 24 + hour)].db * 10);
  };
  const auto rh = [&](int day, int hour) {
    char humidity[16];
    std::snprintf(humidity, sizeof humidity, "%.0f", hours[static_cast<std::size_t>(day * 24 + hour)].rh);
    return std::string(humidity);
  };
  const std::string celsius = Write("c.csv", Year([&](int day, int hour) {
    // Signed in the same way as FahrenheitOfTenths: -5 tenths have a whole part of 0 and must
    // still read -0.5.
    const long t = tenths(day, hour);
    std::snprintf(cell, sizeof cell, "%s%ld.%ld", t < 0 ? "-" : "", std::labs(t) / 10, std::labs(t) % 10);
    return std::string(cell) + "," + rh(day, hour);
  }));
  const std::string fahrenheit = Write("f.csv", Year([&](int day, int hour) {
    return FahrenheitOfTenths(tenths(day, hour)) + "," + rh(day, hour);
  }));
  const std::string variants =
      std::string(R"("variants": [{"name": "A2", "envelope": )") + kA2 +
      R"(}, {"name": "return 40", "return": {"DB": 40, "RH": 20}}], )";
  const std::string conventional = Write("c.json", ModesFile(kRecommended, kAllModes, variants));
  // 10,000 kg/h is 22,046.226218487757 lb/h.
  const std::string inchPound = Write("f.json", R"({
    "envelope": {"name": "recommended", "DB_min": 64.4, "DB_max": 80.6, "DP_min": 15.8, "DP_max": 59, "RH_max": 60},
    "supply_DB": 75.2, "return": {"DB": 95, "RH": 25}, "flow": {"mass": 22046.226218487757},
    "min_outdoor_share": 0.1,
    "variants": [{"name": "A2", "envelope": {"name": "A2", "DB_min": 50, "DB_max": 95, "DP_min": 10.4,
                                           "DP_max": 69.8, "RH_min": 8, "RH_max": 80}},
                 {"name": "return 40", "return": {"DB": 104, "RH": 20}}],
    "modes": [{"type": "economizer", "humidifier_trim": true},
              {"type": "direct-evaporative", "efficiency": 0.85},
              {"type": "indirect-evaporative", "effectiveness": 0.6},
              {"type": "mechanical", "ADP": 50, "bypass_factor": 0.1},
              {"type": "heating"}]})");
  const BinaryRun c = RunCalc({"modes", conventional, "--batch", celsius, "-o", At("c.csv.out"),
                               "--summary", At("c.sum.csv")});
  ASSERT_EQ(c.status, 0) << c.err;
  // Named by the run, and by the file itself under another run.
  const std::string namedIp = Write("named.json", "{\"units\": \"ip\", " + Read(inchPound).substr(1));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"modes", inchPound, "--units", "ip"},
        std::vector<std::string>{"modes", namedIp, "--units", "ip"}}) {
    std::vector<std::string> run = args;
    run.insert(run.end(), {"--batch", fahrenheit, "-o", At("f.csv.out"), "--summary", At("f.sum.csv")});
    const BinaryRun f = RunCalc(run);
    ASSERT_EQ(f.status, 0) << f.err;
    const auto cRows = CsvRows(Read(At("c.csv.out")));
    const auto fRows = CsvRows(Read(At("f.csv.out")));
    ASSERT_EQ(fRows.size(), cRows.size());
    for (const char* name : {"outdoor_DB[°F]", "outdoor_X[lb/lb]", "outdoor_H[Btu/lb]",
                             "supply_V[ft3/lb]", "coil[Btu/h]", "heating[Btu/h]",
                             "humidifier[lb/h]", "evaporative[lb/h]"}) {
      // Called only for its check: a missing heading is recorded as a failure, and the index is
      // not used.
      Column(fRows[0], name);
    }
    const std::size_t cCoil = Column(cRows[0], "coil[kW]"), fCoil = Column(fRows[0], "coil[Btu/h]");
    const std::size_t cDb = Column(cRows[0], "supply_DB[°C]"), fDb = Column(fRows[0], "supply_DB[°F]");
    for (std::size_t r = 1; r < cRows.size(); ++r) {
      for (const char* mode : {"mode", "mode:A2", "mode:return 40"}) {
        // Stops at the first hour whose mode differs and prints both rows; going on could repeat
        // the same failure thousands of times.
        ASSERT_EQ(fRows[r][Column(fRows[0], mode)], cRows[r][Column(cRows[0], mode)])
            << "row " << r << ": " << ::testing::PrintToString(cRows[r]) << " against "
            << ::testing::PrintToString(fRows[r]);
      }
      // A row without a coil figure has nothing to convert, and stod would throw on the empty
      // cell.
      if (cRows[r][cCoil].empty()) continue;
      // 1 kW is 3,412.14 Btu/h; the kW are shown to the watt.
      EXPECT_NEAR(std::stod(fRows[r][fCoil]), std::stod(cRows[r][cCoil]) * 3412.1416, 2.5) << r;
      // Temperatures need the offset as well as the factor: the 24 degC supply is 24 * 1.8 + 32 =
      // 75.2 degF, the set point in the inch-pound file.
      EXPECT_NEAR(std::stod(fRows[r][fDb]), std::stod(cRows[r][cDb]) * 1.8 + 32, 0.02) << r;
    }
    // The hours tables are the same, line for line; the energy is in kBtu.
    const auto cSum = CsvRows(Read(At("c.sum.csv")));
    const auto fSum = CsvRows(Read(At("f.sum.csv")));
    ASSERT_EQ(fSum.size(), cSum.size());
    for (std::size_t r = 0; r < cSum.size(); ++r) {
      const std::string table = cSum[r].size() > 1 ? cSum[r][1] : "";
      // The header and the three tables of hours carry no unit that changes, so they must be equal
      // cell for cell, the case names included.
      if (table == "hours" || table == "month" || table == "hour_of_day" || r == 0) {
        EXPECT_EQ(fSum[r], cSum[r]) << r;
      } else if (table == "coil_kWh") {
        EXPECT_EQ(fSum[r][1], "coil_kBtu");
        // Starts after the case, table and row fields and leaves out the last one, the unserved
        // hours, which is empty in the energy and water tables.
        for (std::size_t k = 3; k + 1 < cSum[r].size(); ++k) {
          // The conventional loads are shown to 0.001 kW, so the allowance is half of that over
          // 8,760 hours, 4.38 kWh or about 15 kBtu, plus 0.06 for the shown digits.
          EXPECT_NEAR(std::stod(fSum[r][k]), std::stod(cSum[r][k]) * 3.4121416, 0.06 + 0.0005 * 8760 * 3.42);
        }
      } else if (table == "evaporative_m3") {
        EXPECT_EQ(fSum[r][1], "evaporative_gal");  // 1 m3 is 264.17 US gallons
        for (std::size_t k = 3; k + 1 < cSum[r].size(); ++k) {
          // Half a litre, the rounding of a figure in m3 to three decimals, is 0.13 gal; 0.2
          // leaves room for the rounding of the gallons.
          EXPECT_NEAR(std::stod(fSum[r][k]), std::stod(cSum[r][k]) * 264.172052, 0.2);
        }
      }
    }
  }
}

// A file that names its own system is read in it whatever the run's, and
// its "H_unit" must agree; an inch-pound file's messages are in its units.
TEST_F(ModesCommand, AModesFileNamesItsUnits) {
  const std::string weather = Write("w.csv", "DB,RH\n10,50\n30,80\n");
  const std::string plain = Write("plain.json", ModesFile(kRecommended, kAllModes));
  const std::string named =
      Write("named.json", ModesFile(kRecommended, kAllModes, R"("units": "conventional", )"));
  const BinaryRun own = RunCalc({"modes", plain, "--batch", weather});
  // The weather names its unit in the heading because an inch-pound run would take a bare DB as
  // degF. The "units" of the modes file apply to that file alone.
  const BinaryRun ip = RunCalc({"modes", named, "--batch", Write("f.csv", "DB[°C],RH\n10,50\n30,80\n"),
                                "--units", "ip"});
  ASSERT_EQ(own.status, 0) << own.err;
  ASSERT_EQ(ip.status, 0) << ip.err;
  const auto a = CsvRows(own.out), b = CsvRows(ip.out);
  ASSERT_EQ(a.size(), b.size());
  // Only the modes are compared, since the figures of the two runs are in different units.
  for (std::size_t r = 1; r < a.size(); ++r) {
    EXPECT_EQ(a[r][Column(a[0], "mode")], b[r][Column(b[0], "mode")]);
  }
  // What a mode gave in an hour no mode served, in the run's units.
  const BinaryRun why = RunCalc(
      {"modes",
       Write("coil.json", R"({"envelope": "A1", "supply_DB": 75.2, "return": {"DB": 95, "RH": 25},
           "flow": {"mass": 20000}, "modes": [{"type": "mechanical", "ADP": 86, "bypass_factor": 0.1}]})"),
       "--batch", Write("cool.csv", "DB,RH\n50,20\n"), "--units", "ip"});
  // An hour that no mode can serve is a result and not a failed row, so the run still ends with 0;
  // the reason each mode gave stands in the row itself.
  EXPECT_EQ(why.status, 0) << why.err;
  EXPECT_NE(why.out.find(",none,"), std::string::npos) << why.out;
  EXPECT_NE(why.out.find("mechanical: cooling coil: the apparatus dew point 86.00 °F lies above the "
                         "entering dew point 51.37 °F"),
            std::string::npos)
      << why.out;

  // `run` holds further arguments. The first three files contradict themselves or name no known
  // system. The rest show that limits are quoted in the file's units: -76 to 212 degF is -60 to
  // 100 degC. The last one names inch-pound itself and is answered in lb/h and cfm though the run
  // is not given --units.
  const struct {
    std::string file;
    std::vector<std::string> run;
    const char* err;
  } cases[] = {
      {ModesFile(kRecommended, kAllModes, R"("units": "metric", )"), {},
       "\"units\" must be \"conventional\", \"si\" or \"ip\""},
      {ModesFile(kRecommended, kAllModes, R"("units": "ip", "H_unit": "kJ/kg", )"), {},
       "\"H_unit\" \"kJ/kg\" is not the enthalpy unit of \"units\" \"ip\""},
      {ModesFile(kRecommended, kAllModes, R"("units": "si", "H_unit": "kcal/kg", )"), {},
       "\"H_unit\" \"kcal/kg\" is not the enthalpy unit of \"units\" \"si\""},
      // 24 read as degF is -4.44 degC: a supply below the envelope is
      // no fault, but 300 degF is out of range.
      {R"({"envelope": {"name": "x"}, "supply_DB": 300, "return": {"DB": 95, "RH": 25},
           "flow": {"mass": 10000}, "modes": [{"type": "heating"}]})", {"--units", "ip"},
       "\"supply_DB\" 300.00 °F lies outside −76 … 212 °F"},
      {R"({"envelope": {"name": "x", "X_max": 2}, "supply_DB": 75, "return": {"DB": 95, "RH": 25},
           "flow": {"mass": 10000}, "modes": [{"type": "heating"}]})", {"--units", "ip"},
       "\"envelope\": \"X_max\" 2.00000 lb/lb lies outside 0 … 1 lb/lb"},
      {R"({"envelope": {"name": "x"}, "supply_DB": 75, "return": {"DB": 95, "RH": 25},
           "flow": {"volume": 0.01}, "modes": [{"type": "heating"}]})", {"--units", "ip"},
       "\"flow\": \"volume\" 0.01 cfm lies outside 0.1 … 5,800,000 cfm"},
      {R"({"units": "ip", "envelope": {"name": "x"}, "supply_DB": 75, "return": {"DB": 95, "RH": 25},
           "flow": {"litres": 1}, "modes": [{"type": "heating"}]})", {},
       "\"flow\": a flow must be {\"mass\": lb/h of dry air} or {\"volume\": cfm}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string modes = Write("modes.json", c.file);
    std::vector<std::string> args = {"modes", modes, "--batch", weather};
    args.insert(args.end(), c.run.begin(), c.run.end());
    const BinaryRun run = RunCalc(args);
    EXPECT_EQ(run.status, 2);
    // The whole of stderr is compared, so a second message after the first fault would fail the
    // test too.
    EXPECT_EQ(run.err, "vaporin-calc modes: " + modes + ": " + c.err + "\n");
  }
}

// Weather rows without a station pressure are solved at the elevation's,
// said once in the run's units.
TEST_F(ModesCommand, AWeatherFilesElevationPressureIsSaidInTheRunsUnits) {
  const std::string weather = Write("w.epw", rows::testing_support::TwoDayWeatherFile());
  // The file names its own units, so the same modes serve both runs and only the wording of the
  // message may change.
  const std::string modes =
      Write("modes.json", ModesFile(kRecommended, kAllModes, R"("units": "conventional", )"));
  const struct {
    const char* units;
    const char* said;
  } cases[] = {
      {"conventional", "are solved at 94.322 kPa, the pressure of the station's elevation, 600 m\n"},
      {"ip", "are solved at 13.680 psi (27.85 inHg), the pressure of the station's elevation, 1969 ft\n"},
  };
  // 94.322 kPa and 13.680 psi are the same pressure, and 600 m is 1,968.5 ft, shown as 1969. The
  // count in brackets says that one row of the file lacks its own pressure.
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc({"modes", modes, "--batch", weather, "--units", c.units});
    EXPECT_NE(run.err.find("vaporin-calc modes: " + weather +
                           ": rows without a station pressure (1) " + c.said),
              std::string::npos)
        << run.err;
  }
}

// A modes file names a built-in envelope as the chart does, or by its short
// name: the same hours as its limits written out, in every unit system.
TEST_F(ModesCommand, ABuiltInEnvelopeIsNamedInTheFile) {
  const std::string weather = Write("weather.csv", MadeUpYearCsv());
  const std::string written = Write(
      "written.json",
      ModesFile(R"({"name": "TC 9.9 A1", "DB_min": 15, "DB_max": 32, "DP_min": -12, "DP_max": 17, "RH_min": 8, "RH_max": 80})",
                kAllModes,
                R"("variants": [{"name": "A2", "envelope": {"DB_min": 10, "DB_max": 35, "DP_min": -12, "DP_max": 21, "RH_min": 8, "RH_max": 80}}], )"));
  // The first envelope is named in lower case and by its short name, the variant's by its full
  // name; both must find the built-in limits.
  const std::string named = Write(
      "named.json",
      ModesFile(R"("a1")", kAllModes, R"("variants": [{"name": "A2", "envelope": "TC 9.9 A2"}], )"));
  // Named in an inch-pound run: the built-in limits are the envelope's own,
  // not numbers of the file.
  const std::string ip = Write("ip.json", R"({"envelope": "A1", "supply_DB": 75.2,
      "return": {"DB": 95, "RH": 25}, "flow": {"mass": 22046.226218487757},
      "min_outdoor_share": 0.1, "variants": [{"name": "A2", "envelope": "A2"}],
      "modes": [{"type": "economizer", "humidifier_trim": true},
                {"type": "direct-evaporative", "efficiency": 0.85},
                {"type": "indirect-evaporative", "effectiveness": 0.6},
                {"type": "mechanical", "ADP": 50, "bypass_factor": 0.1}, {"type": "heating"}]})");
  // The same cells, their unit named in the header for the inch-pound run.
  std::string celsius = Read(weather);
  // Replaces the heading up to, but not including, its line end, so the rows that follow stay as
  // they were.
  celsius.replace(0, celsius.find('\n'), "time,DB[°C],RH");
  const std::string weatherC = Write("weather_c.csv", celsius);
  std::string summaries[3];
  // Each entry is a modes file followed by the options that only its run needs; the loop puts the
  // file behind the command and the options at the end.
  const std::vector<std::string> runs[3] = {{written}, {named}, {ip, "--units", "ip"}};
  for (int k = 0; k < 3; ++k) {
    std::vector<std::string> args = {"modes", runs[k][0], "--batch", k == 2 ? weatherC : weather,
                                     "--summary", At("s.csv"), "-o", At("o.csv")};
    args.insert(args.end(), runs[k].begin() + 1, runs[k].end());
    const BinaryRun run = RunCalc(args);
    ASSERT_EQ(run.status, 0) << run.err;
    summaries[k] = Read(At("s.csv"));
  }
  // Equal to the last character, case names included: an envelope given as "a1" is reported under
  // its full name, TC 9.9 A1, as in the file that writes the limits out.
  EXPECT_EQ(summaries[1], summaries[0]);
  // The hours of the inch-pound run, table by table.
  const auto a = CsvRows(summaries[0]), b = CsvRows(summaries[2]);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t r = 0; r < a.size(); ++r) {
    // The energy and water tables of the inch-pound run are in other units, so only tables of
    // hours are compared.
    if (a[r].size() > 1 && (a[r][1] == "hours" || a[r][1] == "month")) {
      EXPECT_EQ(b[r], a[r]);
    }
  }
  EXPECT_NE(summaries[0].find("TC 9.9 A1,hours,"), std::string::npos);

  const BinaryRun unknown =
      RunCalc({"modes", Write("bad.json", ModesFile(R"("A5")", kAllModes)), "--batch", weather});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "vaporin-calc modes: " + At("bad.json") +
                ": \"envelope\": \"A5\" is no built-in envelope; use one of \"TC 9.9 recommended\", "
                "\"TC 9.9 A1\", \"TC 9.9 A2\", \"TC 9.9 A3\", \"TC 9.9 A4\" (or \"recommended\", "
                "\"A1\" to \"A4\"), or an object of limits\n");
}

TEST_F(ModesCommand, ModesFileErrorsNameThePlace) {
  const std::string weather = Write("w.csv", "DB,RH\n10,50\n");
  // Places in the messages count from 0, so modes[1] is the second mode. The repeated "supply_DB"
  // arises because ModesFile already writes one. A bypass factor of 1 lies within 0 to 1 and still
  // has a refusal of its own, and the variant "recommended" clashes with the envelope's name,
  // which is the name of the file's own case.
  const struct {
    std::string file;
    const char* err;
  } cases[] = {
      {"[1]", "the modes file must be a JSON object"},
      {ModesFile(kRecommended, kAllModes, R"("color": 1, )"),
       "unknown key \"color\"; expected \"H_unit\", \"envelope\", \"flow\", \"min_outdoor_share\", "
       "\"modes\", \"return\", \"supply_DB\", \"units\", \"variants\""},
      {ModesFile(kRecommended, kAllModes, R"("supply_DB": 20, )"),
       "the key \"supply_DB\" is given twice"},
      {ModesFile(kRecommended, R"([{"type": "mechanical", "ADP": 10, "bypass_factor": 1.5}])"),
       "modes[0] (mechanical): \"bypass_factor\" 1.500 lies outside 0 … 1"},
      {ModesFile(kRecommended, R"([{"type": "mechanical", "ADP": 10, "bypass_factor": 1}])"),
       "modes[0] (mechanical): \"bypass_factor\" 1 passes all the air by the coil; give less than 1"},
      {ModesFile(kRecommended, R"([{"type": "economizer"}, {"type": "economizer"}])"),
       "modes[1] (economizer): the mode is named twice"},
      {ModesFile(kRecommended, R"([{"type": "free-cooling"}])"),
       "modes[0]: unknown mode \"free-cooling\"; use economizer, direct-evaporative, "
       "indirect-evaporative, mechanical or heating"},
      {ModesFile(kRecommended, R"([])"), "\"modes\" must be an array of modes in the order of choice"},
      {ModesFile(R"({"name": "x", "DB_min": 30, "DB_max": 20})", kAllModes),
       "\"envelope\": \"DB_min\" lies above \"DB_max\""},
      {ModesFile(R"({"name": "x", "RH_max": 160})", kAllModes),
       "\"envelope\": \"RH_max\" 160.00 % lies outside 0 … 100 %"},
      {ModesFile(R"({"DB_max": 27})", kAllModes), "\"envelope\": \"name\" must be a text that is not empty"},
      {R"({"envelope": {"name": "x"}, "supply_DB": 24, "return": {"DB": 35, "RH": 25},
           "flow": {"mass": 10000}, "min_outdoor_share": 2, "modes": [{"type": "heating"}]})",
       "\"min_outdoor_share\" 2.000 lies outside 0 … 1"},
      {ModesFile(kRecommended, kAllModes,
                 R"("variants": [{"name": "recommended", "supply_DB": 22}], )"),
       "variants[0]: the name \"recommended\" is taken by another case"},
      {ModesFile(kRecommended, kAllModes, R"("variants": [{"name": "same"}], )"),
       "variants[0]: a variant changes the envelope, \"supply_DB\" or \"return\""},
      {ModesFile(kRecommended, kAllModes, R"("variants": [{"name": "a,b", "supply_DB": 22}], )"),
       "variants[0]: the name \"a,b\" holds a comma, semicolon, quote, tab or line end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string modes = Write("modes.json", c.file);
    const BinaryRun run = RunCalc({"modes", modes, "--batch", weather});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "vaporin-calc modes: " + modes + ": " + c.err + "\n");
    // The modes file is checked before anything is written, so a refused one leaves stdout without
    // even a header.
    EXPECT_EQ(run.out, "");
  }
  // In the run's language.
  const std::string modes = Write("modes.json", "[1]");
  const BinaryRun ja = RunCalc({"modes", modes, "--batch", weather}, "", {"LANG=ja_JP.UTF-8"});
  EXPECT_EQ(ja.err, "vaporin-calc modes: " + modes + ": モードのファイルは JSON のオブジェクトで書きます\n");
}

TEST_F(ModesCommand, CommandLineErrors) {
  const std::string weather = Write("w.csv", "DB,RH\n10,50\n");
  const std::string modes = Write("modes.json", ModesFile(kRecommended, kAllModes));
  // Mistakes in the command itself end with 2, as a faulty modes file does, whereas a row that
  // fails gives 1. Naming the weather file as the output is refused because writing the results
  // would destroy the input.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"modes", modes, "--batch", weather, "--summary", At("s.txt")},
       "vaporin-calc modes: --summary: \"" + At("s.txt") + "\" ends in neither .csv nor .json\n"},
      {{"modes", modes, "--batch", weather, "--format", "json"},
       "vaporin-calc modes: --format: \"json\" is none of csv, tsv, jsonl\n"},
      {{"modes", modes, "--batch", weather, "-o", weather},
       "vaporin-calc modes: " + weather + ": is the input file; write the results to another file\n"},
      {{"modes", At("none.json"), "--batch", weather},
       "vaporin-calc modes: " + At("none.json") + ": cannot open: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
  }
  // A file written by none of them.
  EXPECT_FALSE(std::filesystem::exists(At("s.txt")));
}

// A weather row that is no air says why in the run's enthalpy unit: kJ/kg
// in SI, though the modes work in the engine's kcal/kg.
TEST_F(ModesCommand, ARowThatIsNoAirSpeaksTheRunsEnthalpyUnit) {
  const std::string modes = Write("m.json", ModesFile(kRecommended, kAllModes));
  // Dry air at 25 degC already holds 0.24 * 25 = 6.00 kcal/kg, or 25.12 kJ/kg, so an enthalpy of
  // -50 is no air in either unit. The bare H column is read in the run's unit, which is why the
  // entered number is repeated unchanged in both messages.
  const std::string weather = Write("h.csv", "DB,H\n25,-50\n");
  const struct {
    const char* units;
    const char* says;
  } cases[] = {
      {"si", "at DB 25.00 °C, H is at least 25.12 kJ/kg (entered −50.00 kJ/kg)"},
      {"conventional", "at DB 25.00 °C, H is at least 6.00 kcal/kg (entered −50.00 kcal/kg)"},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunCalc({"modes", modes, "--batch", weather, "--units", c.units});
    EXPECT_EQ(run.status, 1) << run.err;  // a row failed
    // The reason must stand both in the row's own output and in the summary line on stderr, so a
    // unit converted in only one of the two places would be noticed.
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.units << "\n" << run.out;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.units << "\n" << run.err;
  }
}

}  // namespace
}  // namespace vaporin::cli::testing_support
