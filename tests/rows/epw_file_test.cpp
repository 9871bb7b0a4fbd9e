/*
 * Follows a weather file from its eight header records to the entry each hour gives the solver.
 * The first tests call the steps singly: ReadEpwHeader has to run before data records are taken
 * from the same reader, ReadEpwRow turns a record into fields, and EntryOf and EpwIntervalEnd make
 * the pair, the pressure and the time from that row. The later ones go through TableReader, whose
 * constructor already reads the header, and ReadEntry, which falls back on the pressure of the
 * station's elevation. Broken structure or unfit options throw, while a bad or missing value only
 * fills the row's problem text.
 */
#include "rows/epw_file.h"

#include <gtest/gtest.h>

#include <string>

#include "rows/byte_source.h"
#include "rows/extra_quantities.h"
#include "engine/total_pressure.h"
#include "rows/record_solver.h"
#include "rows/table_reader.h"
#include "tests/rows/two_day_weather.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

// The header of a made-up station, as the weather converters write it.
const std::string kHeader =
    "LOCATION,Sapporo,Hokkaido,JPN,made-up,474120,43.06,141.33,9.0,17.0\n"
    "DESIGN CONDITIONS,0\n"
    "TYPICAL/EXTREME PERIODS,0\n"
    "GROUND TEMPERATURES,0\n"
    "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
    "COMMENTS 1,made for a test\n"
    "COMMENTS 2,\n"
    "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";

// The reader is new on each call, so no state passes from one record to the next. The record is
// returned by value because the source and the reader end with the call.
CsvRecord Record(const std::string& line) {
  StringSource source(line);
  CsvReader reader(source, ',');
  CsvRecord record;
  reader.Next(record);
  return record;
}

// ReadEpwHeader takes the eight header records and no more, leaving the reader at the first data
// record. Callers go on with Next on the same reader, as the last two checks do; a header read one
// record too far would lose the first hour.
TEST(EpwFile, TheHeaderNamesTheStationAndItsPeriod) {
  const std::string file = kHeader + "2001,1,1,1,0,?9?9,-3.2,-8.1,69,101000,0\n";
  StringSource source(file);
  CsvReader reader(source, ',');
  const EpwHeader h = ReadEpwHeader(reader);
  EXPECT_EQ(h.StationName(), "Sapporo, Hokkaido, JPN");
  EXPECT_EQ(h.wmo, "474120");
  EXPECT_DOUBLE_EQ(h.latitude, 43.06);
  EXPECT_DOUBLE_EQ(h.longitude, 141.33);
  EXPECT_DOUBLE_EQ(h.timeZone, 9.0);
  EXPECT_DOUBLE_EQ(h.elevation, 17.0);
  EXPECT_EQ(h.recordsPerHour, 1);
  // The header's field is " 1/ 1": the blank in front is dropped, the one inside that pads the day
  // is kept.
  EXPECT_EQ(h.periodStart, "1/ 1");
  EXPECT_EQ(h.periodEnd, "12/31");
  CsvRecord first;
  ASSERT_TRUE(reader.Next(first));
  EXPECT_EQ(first.fields[0], "2001");
}

TEST(EpwFile, AHeaderRecordOutOfPlaceIsNamed) {
  std::string broken = kHeader;
  broken.replace(broken.find("COMMENTS 2"), 10, "COMMENTS 3");
  StringSource source(broken);
  CsvReader reader(source, ',');
  try {
    ReadEpwHeader(reader);
    ADD_FAILURE() << "accepted";
  } catch (const EpwError& e) {
    EXPECT_STREQ(e.what(), "line 7: a weather file's header needs COMMENTS 2 here");
  }
  // A weather file is known by its first field alone, whatever its case and the blanks around it.
  EXPECT_TRUE(IsEpwFirstRecord(Record("LOCATION,x")));
  EXPECT_TRUE(IsEpwFirstRecord(Record(" location ,x")));
  EXPECT_FALSE(IsEpwFirstRecord(Record("DB,RH")));
}

TEST(EpwFile, DataRecordsReadTheirFieldsAndMissingMarks) {
  const struct {
    const char* line;
    bool dateValid;
    // Empty where the field is blank, is no number or holds its missing mark: 99.9 for the two
    // temperatures, 999 for the humidity, 999999 for the pressure. The pressure stays in Pa here.
    std::optional<double> db, dp, rh, p;
    const char* problem;
  } cases[] = {
      {"2001,7,15,13,0,?9,28.4,21.3,65,100800,0", true, 28.4, 21.3, 65, 100800, ""},
      // Each missing mark, and a blank field.
      {"2001,7,15,14,0,?9,99.9,21.3,999,999999,0", true, {}, 21.3, {}, {}, ""},
      {"2001,7,15,15,0,?9,28.0,99.9,,100700", true, 28.0, {}, {}, 100700, ""},
      // Hour 24 is the hour ending at midnight: still the same day.
      {"2001,12,31,24,0,?9,-1,-5,70,101325", true, -1, -5, 70, 101325, ""},
      // Impossible dates and hours.
      {"2001,2,29,1,0,?9,1,0,90,101325", false, 1, 0, 90, 101325, ""},
      {"2001,4,31,1,0,?9,1,0,90,101325", false, 1, 0, 90, 101325, ""},
      {"2001,4,30,0,0,?9,1,0,90,101325", false, 1, 0, 90, 101325, ""},
      {"2001,4,30,25,0,?9,1,0,90,101325", false, 1, 0, 90, 101325, ""},
      {"2000,2,29,1,0,?9,1,0,90,101325", true, 1, 0, 90, 101325, ""},
      {"2001,4,3,1,0,?9,warm,0,90,101325", true, {}, 0, 90, 101325,
       "Dry Bulb Temperature: not a number"},
  };
  // An impossible date leaves the problem empty at this stage: ReadEpwRow only clears dateValid,
  // and EntryOf words the refusal from it. A field that is no number, such as "warm", does fill
  // the problem, yet the fields after it are still read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const EpwRow row = ReadEpwRow(Record(c.line));
    EXPECT_EQ(row.dateValid, c.dateValid);
    EXPECT_EQ(row.dryBulb, c.db);
    EXPECT_EQ(row.dewPoint, c.dp);
    EXPECT_EQ(row.relativeHumidity, c.rh);
    EXPECT_EQ(row.pressure, c.p);
    EXPECT_EQ(row.problem, c.problem);
  }
  // Hour 24 with minute 30 keeps 31 December and hour 24 as written. Turning that into a point in
  // time, perhaps on the next day, is left to EpwIntervalEnd.
  const EpwRow row = ReadEpwRow(Record("2001,12,31,24,30,?9,-1,-5,70,101325"));
  EXPECT_EQ(row.date, std::chrono::year{2001} / 12 / 31);
  EXPECT_EQ(row.hour, 24);
  EXPECT_EQ(row.minute, 30);
}

// Humidity is preferred and the dew point is the fallback. Dry bulb has index 0, so the pair code
// is 10 x 0 + 1 = 1 with humidity and 10 x 0 + 6 = 6 with the dew point. The date is checked as
// well: a row with good values but no such day gives no pair.
TEST(EpwFile, EachRecordEntersDryBulbWithHumidityOrDewPoint) {
  const struct {
    const char* line;
    std::int32_t code;  // 0: no pair
    double first, second;
    const char* problem;
  } cases[] = {
      {"2001,7,15,13,0,?9,28.4,21.3,65,100800", 1, 28.4, 65, ""},
      // RH missing: DB with the dew point (pair code 10 i + 6).
      {"2001,7,15,13,0,?9,28.4,21.3,999,100800", 6, 28.4, 21.3, ""},
      {"2001,7,15,13,0,?9,99.9,21.3,65,100800", 0, 0, 0, "Dry Bulb Temperature: missing"},
      {"2001,7,15,13,0,?9,28.4,99.9,999,100800", 0, 0, 0,
       "Relative Humidity and Dew Point Temperature: missing"},
      {"2001,2,30,13,0,?9,28.4,21.3,65,100800", 0, 0, 0, "no such date and hour: 2001-02-30 hour 13"},
      // A month, day or hour out of its range, or no number: as the file has it.
      {"2001,13,1,5,0,?9,28.4,21.3,65,100800", 0, 0, 0, "no such date and hour: 2001-13-01 hour 5"},
      {"2001,7,0,5,0,?9,28.4,21.3,65,100800", 0, 0, 0, "no such date and hour: 2001-07-00 hour 5"},
      {"2001,7,15,25,0,?9,28.4,21.3,65,100800", 0, 0, 0, "no such date and hour: 2001-07-15 hour 25"},
      {"x,7,15,h,0,?9,28.4,21.3,65,100800", 0, 0, 0, "no such date and hour: x-07-15 hour h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const EpwEntry e = EntryOf(ReadEpwRow(Record(c.line)));
    EXPECT_EQ(e.problem, c.problem);
    ASSERT_EQ(e.pair.has_value(), c.code != 0);
    if (e.pair) {
      EXPECT_EQ(e.pair->code, c.code);
      EXPECT_EQ(e.pair->first, c.first);
      EXPECT_EQ(e.pair->second, c.second);
    }
    // The pressure is given even when the pair is refused, so it can't be used as a sign that the
    // row is good. Each case has 100800 Pa, which is 100.8 kPa or about 756.06 mmHg, the unit
    // entries carry.
    ASSERT_TRUE(e.pressure.has_value());
    EXPECT_DOUBLE_EQ(*e.pressure, 100.8 * 760 / 101.325);
  }
  // The missing mark 999999 leaves the entry's pressure empty, and it is for the caller to supply
  // another.
  EXPECT_FALSE(EntryOf(ReadEpwRow(Record("2001,7,15,13,0,?9,28,21,65,999999"))).pressure.has_value());
}

TEST(EpwFile, ARecordStandsForTheIntervalEndingAtItsHour) {
  using namespace std::chrono;
  // Gives the end of the record's interval for one line, or nothing when its date is impossible.
  const auto at = [](const char* line) { return EpwIntervalEnd(ReadEpwRow(Record(line))); };
  const sys_days jan1 = sys_days{year{2001} / 1 / 1};
  EXPECT_EQ(at("2001,1,1,1,0,?9,1,0,90,101325"), jan1 + hours{1});
  // Minute 60 and minute 0 both mean the full hour, so hour 1 ends at 01:00 either way and not at
  // 02:00.
  EXPECT_EQ(at("2001,1,1,1,60,?9,1,0,90,101325"), jan1 + hours{1});
  // Hour 24 ends at midnight, which is already 2 January.
  EXPECT_EQ(at("2001,1,1,24,0,?9,1,0,90,101325"), jan1 + days{1});
  // Quarter-hour records: the minute within the hour.
  EXPECT_EQ(at("2001,1,1,1,15,?9,1,0,90,101325"), jan1 + minutes{15});
  // Month 13 has no point in time: the result is empty, without a throw.
  EXPECT_FALSE(at("2001,13,1,1,0,?9,1,0,90,101325").has_value());
}

// Ten fields reach as far as the station pressure. A shorter record throws instead of counting the
// rest as missing, while the fields after the tenth may be left off, as some records above do.
TEST(EpwFile, AShortRecordIsRefusedWithItsLine) {
  StringSource source("2001,1,1\n");
  CsvReader reader(source, ',');
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  try {
    ReadEpwRow(record);
    ADD_FAILURE() << "accepted";
  } catch (const EpwError& e) {
    EXPECT_STREQ(e.what(), "line 1: a weather record needs at least 10 fields, this one has 3");
  }
  EXPECT_EQ(EpwFieldNames().size(), 35u);
}

// A weather file through the table reader: known by its first record, each
// record handed out with its time first, its entry read from its fields.
TEST(EpwFile, TheTableReaderReadsAWeatherFileAsATable) {
  const std::string file = testing_support::TwoDayWeatherFile();
  StringSource source(file, 5);  // small reads cross the reader's refills
  TableOptions options;
  options.file = "w.epw";
  // Field names are matched without regard to case or outer blanks; the column is then written
  // under the field's own name, "Wind Speed".
  options.keep = {" wind speed "};
  TableReader reader(source, options);
  ASSERT_TRUE(reader.Weather());
  EXPECT_EQ(StationAndPeriod(*reader.Weather()), "Testville, Region, XYZ, 1/1 to 1/2");
  EXPECT_EQ(reader.DeclaredInterval(), std::chrono::seconds{3600});
  const InputColumns& columns = reader.Columns();
  std::vector<std::string> written;
  // The written list holds indexes into names, in output order, so the names are looked up before
  // comparing.
  for (const int k : columns.written) written.push_back(columns.names[static_cast<std::size_t>(k)]);
  EXPECT_EQ(written, (std::vector<std::string>{"Time", "Dry Bulb Temperature",
                                               "Dew Point Temperature", "Relative Humidity",
                                               "Atmospheric Station Pressure", "Wind Speed"}));
  // 600 m of the standard atmosphere.
  EXPECT_DOUBLE_EQ(columns.weatherPressure, MmHgOfKPa(PressureAtAltitudeKPa(600.0)));

  std::vector<CsvRecord> records;
  // One record is refilled on each turn, so the copy made by push_back is what keeps the rows
  // apart.
  for (CsvRecord r; reader.Next(r);) records.push_back(r);
  ASSERT_EQ(records.size(), 48u);
  const struct {
    // Counted from 0 in hourly order: hour h of day d is row 24 (d - 1) + h - 1, so hour 5 of the
    // second day is row 28.
    std::size_t row;
    std::string time;
    std::string cells;  // DB, DP, RH, P as handed out
    int month, hour;
    std::optional<int> second;  // the entry's second quantity; nothing: no pair
    std::string problem;
    // True where the record has no pressure of its own and the elevation's is taken.
    bool elevation;
  } cases[] = {
      {0, "2023-01-01 01:00", "10.5,5.0,60,94010", 1, 1, kRH, "", false},
      {2, "2023-01-01 03:00", "11.5,5.0,,94030", 1, 3, kDewPointEntry, "", false},
      {3, "2023-01-01 04:00", "12.0,,,94040", 1, 4, std::nullopt,
       "Relative Humidity and Dew Point Temperature: missing", false},
      {23, "2023-01-02 00:00", "22.0,5.0,60,94240", 1, 0, kRH, "", false},
      {28, "2023-01-02 05:00", "12.5,5.0,60,", 1, 5, kRH, "", true},
      {29, "2023-01-02 06:00", ",5.0,60,94060", 1, 6, std::nullopt, "Dry Bulb Temperature: missing",
       false},
      {47, "2023-01-03 00:00", "22.0,5.0,60,94240", 1, 0, kRH, "", false},
  };
  for (const auto& c : cases) {
    const CsvRecord& r = records[c.row];
    EXPECT_EQ(r.fields[0], c.time) << c.row;
    // The time put in front moves the file's fields up by one: dry bulb, the seventh field of the
    // file, is fields[7] here. Missing marks come out as blank cells.
    EXPECT_EQ(r.fields[7] + "," + r.fields[8] + "," + r.fields[9] + "," + r.fields[10], c.cells)
        << c.row;
    const RowEntry entry = ReadEntry(r, columns, ".");
    ASSERT_TRUE(entry.time) << c.row;
    EXPECT_EQ(entry.time->month, c.month) << c.row;
    // The entry's time is the end of the interval, so hour 24 of the first day is hour 0 of the
    // next, as in row 23.
    EXPECT_EQ(entry.time->hour, c.hour) << c.row;
    EXPECT_EQ(entry.problem, c.problem) << c.row;
    EXPECT_EQ(entry.pair.has_value(), c.second.has_value()) << c.row;
    if (!entry.pair) continue;
    // Only the code is compared, so the zeros given to FormPair as values don't matter.
    EXPECT_EQ(entry.pair->code, FormPair(kDB, 0, *c.second, 0).code) << c.row;
    EXPECT_EQ(entry.elevationPressure, c.elevation) << c.row;
    // Row 28 has a blank pressure cell, on which std::stod would throw; the elevation's pressure
    // has to be chosen before the cell is read.
    const double pa = c.elevation ? PressureAtAltitudeKPa(600.0) * 1000.0
                                  : std::stod(r.fields[10]);
    EXPECT_NEAR(*entry.pressure, MmHgOfKPa(pa / 1000.0), 1e-9) << c.row;
  }
}

// The notice of rows at the elevation's pressure names the elevation taken;
// a station whose elevation is no number is at sea level, and says so.
TEST(EpwFile, TheElevationNoticeNamesTheElevationTaken) {
  const auto notice = [](const std::string& elevation) {
    std::string file = testing_support::TwoDayWeatherFile();
    // The seven characters replaced include the comma before the elevation and the line break
    // after it, which is why both are put back. If the text weren't found, replace would throw and
    // the test would fail.
    file.replace(file.find(",600.0\n"), 7, "," + elevation + "\n");
    StringSource source(file);
    TableOptions options;
    options.file = "w.epw";
    TableReader reader(source, options);
    return ElevationPressureNotice("w.epw", 1, *reader.Weather(), reader.Columns().weatherPressure, ".");
  };
  EXPECT_EQ(notice("600.0"),
            "w.epw: rows without a station pressure (1) are solved at 94.322 kPa, the pressure of "
            "the station's elevation, 600 m");
  EXPECT_EQ(notice("abc"),
            "w.epw: rows without a station pressure (1) are solved at 101.325 kPa, at sea level: "
            "the station's elevation is not a number");
}

// In inch-pound runs the pressure is in psi and inHg and the elevation in
// feet; SI keeps kPa and metres; and the words are the run's language.
TEST(EpwFile, TheElevationNoticeIsInTheRunsUnits) {
  const std::string file = testing_support::TwoDayWeatherFile();
  StringSource source(file);
  TableOptions options;
  options.file = "w.epw";
  TableReader reader(source, options);
  // The pressure is in mmHg and stays the same for all cases; only its wording changes with the
  // system. 600 m / 0.3048 = 1968.5, said as 1969 ft.
  const double mmHg = reader.Columns().weatherPressure;
  const struct {
    text::UnitSystem system;
    // True when the pressure was given by the user: the notice then names no elevation.
    bool given;
    const char* separator;
    const char* notice;
  } cases[] = {
      {text::UnitSystem::kSI, false, ".",
       "w.epw: rows without a station pressure (1) are solved at 94.322 kPa, the pressure of the "
       "station's elevation, 600 m"},
      {text::UnitSystem::kIP, false, ".",
       "w.epw: rows without a station pressure (1) are solved at 13.680 psi (27.85 inHg), the "
       "pressure of the station's elevation, 1969 ft"},
      {text::UnitSystem::kIP, false, ",",
       "w.epw: rows without a station pressure (1) are solved at 13,680 psi (27,85 inHg), the "
       "pressure of the station's elevation, 1969 ft"},
      {text::UnitSystem::kIP, true, ".",
       "w.epw: rows without a station pressure (1) are solved at 13.680 psi (27.85 inHg), the "
       "pressure given"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElevationPressureNotice("w.epw", 1, *reader.Weather(), mmHg, c.separator, c.given,
                                      c.system),
              c.notice);
  }
  // The language stays set after this call, so it is put back to English before anything is
  // checked; a later test comparing English messages would fail otherwise.
  text::SetMessageLanguage(text::Language::kJapanese);
  const std::string japanese = ElevationPressureNotice("w.epw", 1, *reader.Weather(), mmHg, ".",
                                                       false, text::UnitSystem::kIP);
  text::SetMessageLanguage(text::Language::kEnglish);
  EXPECT_EQ(japanese,
            "w.epw: 観測所の気圧がない行（1 行）は、観測所の標高 1969 ft の気圧 13.680 psi "
            "(27.85 inHg) で計算しました");
}

// An elevation that gives no pressure refuses only the rows that need it:
// those without their own station pressure.
TEST(EpwFile, AnElevationOutOfRangeRefusesOnlyRowsWithoutAPressure) {
  std::string file = testing_support::TwoDayWeatherFile();
  file.replace(file.find(",600.0\n"), 7, ",9000\n");
  StringSource source(file);
  TableOptions options;
  options.file = "w.epw";
  // Construction has to succeed at 9000 m although no pressure can be had from it. The refusal
  // waits until ReadEntry meets a row that needs that pressure.
  TableReader reader(source, options);
  std::vector<CsvRecord> records;
  for (CsvRecord r; reader.Next(r);) records.push_back(r);
  ASSERT_EQ(records.size(), 48u);
  const RowEntry own = ReadEntry(records[0], reader.Columns(), ".");
  EXPECT_EQ(own.problem, "");
  ASSERT_TRUE(own.pressure);
  EXPECT_NEAR(*own.pressure, MmHgOfKPa(94.010), 1e-9);
  // Row 28 is the one with a blank pressure cell. Its temperature and humidity are good, yet it
  // gets no pair, since it can't be solved without a pressure.
  const RowEntry without = ReadEntry(records[28], reader.Columns(), ".");
  EXPECT_EQ(without.problem,
            "Atmospheric Station Pressure: missing, and the station's elevation, 9000 m, gives "
            "none: the altitude must lie between -698 and 7,185 m (400 to 1,100 hPa)");
  EXPECT_FALSE(without.pair);
}

TEST(EpwFile, TheTableReaderRefusesWhatItCannotRead) {
  const struct {
    std::string file;
    std::vector<std::string> keep;
    TableFormat format;
    // The start of the expected message. The first case stops after "Day", so the list of field
    // names may go on without being spelt out here.
    std::string message;
    std::string columns = "";  // --columns, NAME=COLUMN,...
  } cases[] = {
      {testing_support::TwoDayWeatherFile(), {"Wind Gust"}, TableFormat::kDetect,
       "w.epw: --keep: no weather field is named \"Wind Gust\"; the fields are Year, Month, Day"},
      {"DB,RH\n25,50\n", {}, TableFormat::kWeather,
       "w.epw: line 1: a weather file's header needs LOCATION here"},
      {kHeader.substr(0, kHeader.find("COMMENTS 1")), {}, TableFormat::kDetect,
       "w.epw: line 6: a weather file's header needs COMMENTS 1 here"},
      // An option that cannot apply to the file is refused, not passed over.
      {"DB,RH\n25,50\n", {"Wind Speed"}, TableFormat::kDetect,
       "w.epw: --keep names fields of weather files; this file is a CSV table"},
      {testing_support::TwoDayWeatherFile(), {}, TableFormat::kDetect,
       "w.epw: --columns is for CSV tables; a weather file is read by its fields", "DB=a,RH=b"},
  };
  for (const auto& c : cases) {
    StringSource source(c.file);
    TableOptions options;
    options.file = "w.epw";
    options.keep = c.keep;
    options.format = c.format;
    // Parsed outside the try block, so an error in the choices themselves isn't taken for the
    // reader's refusal.
    if (!c.columns.empty()) options.columns = ParseColumnChoices(c.columns);
    try {
      // The refusal has to come from the constructor, before a row is handed out. Header errors
      // arrive here with the file's name in front of the line number.
      TableReader reader(source, options);
      ADD_FAILURE() << c.message;
    } catch (const ColumnsError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
  }
  // A table whose first field is LOCATION is read as a table when asked.
  StringSource source("LOCATION,DB,RH\nroom,25,50\n");
  TableOptions options;
  // With the format given, the first record isn't used to detect a weather file, so LOCATION is an
  // ordinary column name.
  options.format = TableFormat::kCsv;
  TableReader reader(source, options);
  EXPECT_FALSE(reader.Weather());
  // LOCATION is column 0, so DB, the first quantity, is found in column 1.
  EXPECT_EQ(reader.Columns().columns[0], 1);
}

}  // namespace
}  // namespace vaporin::rows
