#include "cli/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "rows/row_solver.h"
#include "tests/rows/two_day_weather.h"
#include "engine/moist_air.h"

namespace vaporin::cli {
namespace {

const std::string kResultsHeader = "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status";
const std::string kRoomAir = "25.00,50.00,0.00987,12.01,17.88,0.8580,ok";

std::string Solved(const std::string& input, BatchSettings settings = {},
                   BatchCounts* counts = nullptr) {
  StringSource in(input, 7);
  StringSink out;
  const BatchCounts got = RunBatch(in, out, settings, {});
  if (counts) *counts = got;
  return out.text;
}

TEST(Batch, KeepsEveryColumnInPlaceAndAddsTheResults) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"DB,RH\n25,50\n", "DB,RH," + kResultsHeader + "\n25,50," + kRoomAir + "\n"},
      // Inputs anywhere, in any order, with unit suffixes; others pass through.
      {"note,rh [%],site,db[°F]\n\"a,b\",50,x,77\n",
       "note,rh [%],site,db[°F]," + kResultsHeader + "\n\"a,b\",50,x,77," + kRoomAir + "\n"},
      // Semicolons and tabs are kept as the delimiter; CRLF and the BOM too.
      {"\xEF\xBB\xBF"
       "DB;RH\r\n25;50\r\n",
       "\xEF\xBB\xBF"
       "DB;RH;DB[°C];RH[%];X[kg/kg'];H[kcal/kg];WB[°C];V[m3/kg];status\r\n"
       "25;50;25.00;50.00;0.00987;12.01;17.88;0.8580;ok\r\n"},
      {"DB\tRH\n25\t50\n",
       "DB\tRH\tDB[°C]\tRH[%]\tX[kg/kg']\tH[kcal/kg]\tWB[°C]\tV[m3/kg]\tstatus\n"
       "25\t50\t25.00\t50.00\t0.00987\t12.01\t17.88\t0.8580\tok\n"},
      // Quoted numbers and white space around them read as in the window.
      {"DB,RH\n\" 25 \",\"50\t\"\n", "DB,RH," + kResultsHeader + "\n 25 ,50\t," + kRoomAir + "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Solved(c.in), c.out) << c.in;
}

// A pressure column overrides the option row by row (an empty cell keeps
// it); DP is an input column; the extras follow the six.
TEST(Batch, PressureColumnDewPointAndExtras) {
  BatchSettings settings;
  settings.pressure = 760.0 * 84.5 / 101.325;
  settings.extras = {0, 4};  // DP, XG
  const std::string in =
      "id,DB,DP,P[hPa]\n"
      "1,25,15,\n"
      "2,25,15,1013.25\n"
      "3,25,15,300\n"
      "4,25,15,abc\n";
  const std::string atOption = "25.00,53.82,0.01280,13.79,18.11,1.0336,15.00,12.80,ok";
  const std::string atSea = "25.00,53.82,0.01064,12.47,18.50,0.8591,15.00,10.64,ok";
  const std::string none = ",,,,,,,,";
  BatchCounts counts;
  EXPECT_EQ(Solved(in, settings, &counts),
            "id,DB,DP,P[hPa]," + kResultsHeader.substr(0, kResultsHeader.size() - 6) +
                "DP[°C],XG[g/kg'],status\n"
                "1,25,15,," + atOption + "\n"
                "2,25,15,1013.25," + atSea + "\n"
                "3,25,15,300," + none +
                "\"P[hPa]: the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)\"\n"
                "4,25,15,abc," + none + "\"P[hPa]: \"\"abc\"\" is not a number\"\n");
  EXPECT_EQ(counts.failed, 2u);
  // The units of the column: P alone is kPa.
  for (const char* header : {"P", "p (kPa)", "P[mmHg]", "P[atm]"}) {
    const std::string value = std::string(header) == "P[mmHg]" ? "760" : std::string(header) == "P[atm]" ? "1" : "101.325";
    EXPECT_EQ(Solved("DB,RH," + std::string(header) + "\n25,50," + value + "\n"),
              "DB,RH," + std::string(header) + "," + kResultsHeader + "\n25,50," + value + "," +
                  kRoomAir + "\n")
        << header;
  }
}

TEST(Batch, BadRowsKeepTheirPlaceWithTheirStatus) {
  const std::string in =
      "id,DB,RH\n"
      "1,25,50\n"
      "2,,50\n"
      "3,abc,50\n"
      "3a,1e400,50\n"
      "4,-273.15,50\n"
      "4a,99,1e10\n"
      "5,25\n"
      "6,25,50,extra,\"more\"\n"
      "\n"
      "8,25,150\n"
      "  \n"
      "9,25,50";
  const std::string none = ",,,,,,";
  // clang-format off
  const std::string expected =
      "id,DB,RH," + kResultsHeader + "\n"
      "1,25,50," + kRoomAir + "\n"
      "2,,50," + none + "DB: empty cell\n"
      "3,abc,50," + none + "DB: not a number\n"
      "3a,1e400,50," + none + "DB: too large\n"
      // A fault for a DB no state has is said as that; others as they are.
      "4,-273.15,50," + none + "the dry-bulb temperature must lie within −60…100 °C\n"
      "4a,99,1e10," + none + "Invalid floating point operation.\n"
      "5,25,," + none + "RH: empty cell\n"
      // The cells past the header's are kept in its last column.
      "6,25,\"50,extra,more\"," + none + "5 fields where the header has 3\n"
      "\n"
      "8,25,150,25.00,150.00,0.03059,24.61,30.58,0.8862,not-physical\n"
      "\n"
      "9,25,50," + kRoomAir + "\n";
  // clang-format on
  BatchCounts counts;
  EXPECT_EQ(Solved(in, {}, &counts), expected);
  EXPECT_EQ(counts.rows, 10u);
  EXPECT_EQ(counts.blank, 2u);
  EXPECT_EQ(counts.failed, 7u);
  EXPECT_EQ(counts.warned, 1u);
  EXPECT_EQ(counts.firstFailedLine, 3u);
  EXPECT_EQ(counts.firstFailure, "DB: empty cell");
  EXPECT_EQ(counts.firstWarnedLine, 11u);
  EXPECT_FALSE(counts.stopped);
}

TEST(Batch, SeparatorUnitsAndDigits) {
  BatchSettings settings;
  settings.separator = ",";
  settings.separatorNamed = true;
  settings.units = text::UnitSystem::kSI;
  EXPECT_EQ(Solved("DB;H\n25;50,27\n", settings),
            "DB;H;DB[°C];RH[%];X[kg/kg'];H[kJ/kg];WB[°C];V[m3/kg];status\n"
            "25;50,27;25,00;50,02;0,00988;50,27;17,89;0,8580;ok\n");
  // With a comma delimiter the comma decimals are quoted.
  settings.units = text::UnitSystem::kConventional;
  EXPECT_EQ(Solved("DB,RH\n\"25,0\",50\n", settings),
            "DB,RH," + kResultsHeader +
                "\n\"25,0\",50,\"25,00\",\"50,00\",\"0,00987\",\"12,01\","
                "\"17,88\",\"0,8580\",ok\n");
  BatchSettings full;
  full.digits = Digits::kFull;
  full.outputDelimiter = '\t';
  EXPECT_EQ(Solved("DB,RH\n25,50\n", full),
            "DB\tRH\tDB[°C]\tRH[%]\tX[kg/kg']\tH[kcal/kg]\tWB[°C]\tV[m3/kg]\tstatus\n"
            "25\t50\t25\t50\t0.009871763628289622\t12.007214961904943\t17.8840213938373\t"
            "0.8580261114420871\tok\n");
}

// Headers as loggers and spreadsheets write them: numbered channels, the dew
// point by its name, and a "°" saved in the Windows code page, which names
// the unit and is said once.
TEST(Batch, HeaderNamesOfLoggersAndACodePageDegree) {
  const struct {
    std::string in;
    std::string results;
    std::vector<std::string> notices;
  } cases[] = {
      {"Temp_1,Hum_1\n25,50\n", kRoomAir, {}},
      {"Temp_1 (°F),RH 2\n77,50\n", kRoomAir, {}},
      {"Temp (°F),Dewpoint [°F]\n77,56.953838628\n", kRoomAir, {}},
      {"DB,Dew point (°C)\n25,13.863243682\n", kRoomAir, {}},
      {"DB [\xB0" "F],RH\n77,50\n", kRoomAir, {"f.csv: line 1: not UTF-8: read as Windows-1252"}},
      {"Temp (\xB0" "C);rF (%);DP (\xB0" "C)\n25;50;13,863243682\n",
       "25,00;50,00;0,00987;12,01;17,88;0,8580;ok",
       {"f.csv: line 1: not UTF-8: read as Windows-1252",
        "f.csv: decimal comma detected; the numbers are read and written with \",\" (--decimal . "
        "reads them with \".\")"}},
  };
  for (const auto& c : cases) {
    BatchSettings settings;
    settings.sourceName = "f.csv";
    BatchCounts counts;
    const std::string out = Solved(c.in, settings, &counts);
    std::string last = out.substr(out.rfind('\n', out.size() - 2) + 1);
    last.pop_back();
    // The six results and the status close the line, after the input's cells.
    ASSERT_GE(last.size(), c.results.size()) << out;
    EXPECT_EQ(last.substr(last.size() - c.results.size()), c.results) << c.in;
    EXPECT_EQ(counts.readingNotices, c.notices) << c.in;
  }
}

TEST(Batch, HeaderProblemsAreUsageErrors) {
  const struct {
    std::string in;
    std::string message;
  } cases[] = {
      {"", "f.csv: empty, no header row"},
      {"DB,note\n25,x\n",
       "f.csv: line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; "
       "found DB; name the two inputs with --columns NAME=COLUMN,NAME=COLUMN"},
      // The columns seen, to name two of them with --columns.
      {"Zeit,Lufttemperatur,rF\n",
       "f.csv: line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; "
       "found none among \"Zeit\", \"Lufttemperatur\", \"rF\"; name the two inputs with "
       "--columns NAME=COLUMN,NAME=COLUMN"},
      {"DB,RH,WB[°C]\n",
       "f.csv: line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; "
       "found DB, RH, WB[°C]; name the two inputs with --columns NAME=COLUMN,NAME=COLUMN"},
      {"DB[°R],RH\n",
       "f.csv: line 1: column 1 \"DB[°R]\": unknown unit \"°R\"; DB is read in °C, ℃, C, K, °F, F"},
      {"n,DB,RH(g/kg)\n", "f.csv: line 1: column 3 \"RH(g/kg)\": unknown unit \"g/kg\"; RH is read in %"},
      {"DB,RH,db[°C]\n",
       "f.csv: line 1: columns 1 and 3 both name DB; name the two inputs with --columns "
       "NAME=COLUMN,NAME=COLUMN"},
      {"DP,RH,dp[°C]\n",
       "f.csv: line 1: columns 1 and 3 both name DP; name the two inputs with --columns "
       "NAME=COLUMN,NAME=COLUMN"},
      {"DB,RH,P[kPa],p\n", "f.csv: line 1: columns 3 and 4 both name the pressure P"},
      {"DB,RH,P[bar]\n",
       "f.csv: line 1: column 3 \"P[bar]\": unknown pressure unit; use kPa, hPa, Pa, mmHg, inHg, "
       "psi or atm"},
  };
  BatchSettings settings;
  settings.sourceName = "f.csv";
  for (const auto& c : cases) {
    StringSource in(c.in);
    StringSink out;
    try {
      RunBatch(in, out, settings, {});
      ADD_FAILURE() << "no error for " << c.in;
    } catch (const BatchUsageError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(out.text, "") << "nothing is written before the header is good";
  }
}

// Everything after the input's own columns: the six results and the status.
std::string Results(const std::string& output) {
  const std::size_t row = output.find('\n') + 1;
  std::string line = output.substr(row, output.find('\n', row) - row);
  for (int k = 0; k < 2; ++k) line.erase(0, line.find(',') + 1);
  return line;
}

// A unit in the header is read and converted: the same air in other units
// gives the same results, to the last digit where the conversion is exact.
TEST(Batch, HeaderUnitsAreConverted) {
  const struct {
    std::string in;
    std::string same;  // the same entry in the calculator's own units
  } cases[] = {
      {"DB[°F],RH\n77,50\n", "DB,RH\n25,50\n"},
      {"DB[K],RH\n298.15,50\n", "DB,RH\n25,50\n"},
      {"T (℃),Humidity\n25,50\n", "DB,RH\n25,50\n"},
      {"Temperature (F),rh_pct\n77,50\n", "DB,RH\n25,50\n"},
      {"DB,X[g/kg']\n25,9.871763628289622\n", "DB,X\n25,0.009871763628289622\n"},
      {"wb (°F),X (g/kg)\n64.4,9\n", "WB,X\n18,0.009\n"},
  };
  BatchSettings full;
  full.digits = Digits::kFull;
  for (const auto& c : cases) EXPECT_EQ(Results(Solved(c.in, full)), Results(Solved(c.same, full))) << c.in;

  // Conversions that round: shown digits as the calculator's units give them.
  const struct {
    std::string in;
    bool si;
    std::string results;
  } rounded[] = {
      {"DB,H[kJ/kg]\n25,50.27\n", false, "25.00,50.02,0.00988,12.01,17.89,0.8580,ok"},
      {"DB,H[kcal/kg]\n25,12.01\n", true, "25.00,50.04,0.00988,50.28,17.89,0.8580,ok"},
      {"DB[°F],H[Btu/lb]\n77,29.29\n", false, "25.00,49.99,0.00987,12.01,17.88,0.8580,ok"},
      {"DB,V[ft3/lb]\n25,13.744\n", false, "25.00,49.94,0.00986,12.00,17.87,0.8580,ok"},
      {"DB,V (m³/kg)\n25,0.858\n", false, "25.00,49.92,0.00986,12.00,17.87,0.8580,ok"},
  };
  for (const auto& c : rounded) {
    BatchSettings settings;
    if (c.si) settings.units = text::UnitSystem::kSI;
    EXPECT_EQ(Results(Solved(c.in, settings)), c.results) << c.in;
  }
}

TEST(Batch, ColumnsPickedByName) {
  const struct {
    std::string choices;
    std::string in;
    std::string out;
  } cases[] = {
      // Three candidates, two chosen; the third passes through.
      {"DB=DB,RH=RH", "DB,RH,WB\n25,50,1\n", "DB,RH,WB," + kResultsHeader + "\n25,50,1," + kRoomAir + "\n"},
      // Names that are no quantity's, the unit from the header or the choice.
      {"DB=Temp_1,RH=Hum_1", "Temp_1 (°F),Hum_1,Temp_2\n77,50,3\n",
       "Temp_1 (°F),Hum_1,Temp_2," + kResultsHeader + "\n77,50,3," + kRoomAir + "\n"},
      {"RH = Hum_1 , DB[K]=Temp_1", "Temp_1,Hum_1\n298.15,50\n",
       "Temp_1,Hum_1," + kResultsHeader + "\n298.15,50," + kRoomAir + "\n"},
  };
  for (const auto& c : cases) {
    BatchSettings settings;
    settings.columns = rows::ParseColumnChoices(c.choices);
    EXPECT_EQ(Solved(c.in, settings), c.out) << c.choices;
  }

  const struct {
    std::string choices;
    std::string header;
    std::string message;
  } errors[] = {
      {"DB=Temp_1", "", "--columns: give exactly two inputs, for example DB=Temp_1,RH=Hum_1"},
      {"DB=a,RH", "", "--columns: \"RH\" is not NAME=COLUMN, for example DB=Temp_1,RH=Hum_1"},
      {"DQ=a,RH=b", "a,b\n", "--columns: \"DQ\" is none of DB, RH, X, H, WB, V, DP"},
      {"DB=a,db=b", "a,b\n", "--columns: DB given twice"},
      {"DB=a,RH=a", "a,b\n", "--columns: both inputs name column \"a\""},
      {"DB=a,RH=c", "a,b\n", "f.csv: line 1: no column \"c\" for RH (--columns)"},
      {"DB[°R]=a,RH=b", "a,b\n",
       "f.csv: line 1: column 1 \"a\": unknown unit \"°R\"; DB is read in °C, ℃, C, K, °F, F"},
  };
  for (const auto& c : errors) {
    try {
      BatchSettings settings;
      settings.sourceName = "f.csv";
      settings.columns = rows::ParseColumnChoices(c.choices);
      StringSource in(c.header);
      StringSink out;
      RunBatch(in, out, settings, {});
      ADD_FAILURE() << "no error for " << c.choices;
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// The added columns never take a name the input has, so tools that need
// unique names read the output, and the output is the input of another run:
// the same two inputs are found, the earlier results pass through.
TEST(Batch, ResultColumnsAreNewAndTheOutputReadsBack) {
  const struct {
    std::string in;
    std::string header;
  } cases[] = {
      {"DB,RH\n25,50\n", "DB,RH," + kResultsHeader},
      {"rh[%],DB\n50,25\n",
       "rh[%],DB,DB[°C]_2,RH[%]_2,X[kg/kg']_2,H[kcal/kg]_2,WB[°C]_2,V[m3/kg]_2,status_2"},
      {"DB,RH,Status\n25,50,x\n",
       "DB,RH,Status,DB[°C]_2,RH[%]_2,X[kg/kg']_2,H[kcal/kg]_2,WB[°C]_2,V[m3/kg]_2,status_2"},
  };
  for (const auto& c : cases) {
    const std::string once = Solved(c.in);
    EXPECT_EQ(once.substr(0, once.find('\n')), c.header);
    const std::string twice = Solved(once);
    const std::string row = once.substr(once.find('\n') + 1);
    // The second run adds one block of results, the same as the first.
    EXPECT_EQ(twice.substr(twice.find('\n') + 1),
              row.substr(0, row.size() - 1) + "," + kRoomAir + "\n") << c.in;
    const std::string header = twice.substr(0, twice.find('\n'));
    std::vector<std::string> names;
    for (std::size_t at = 0; at <= header.size(); at = header.find(',', at) + 1) {
      std::string name = header.substr(at, header.find(',', at) - at);
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name << " in " << header;
      names.push_back(name);
      if (header.find(',', at) == std::string::npos) break;
    }
    EXPECT_NO_THROW(Solved(twice));
  }
}

TEST(Batch, JsonLines) {
  BatchSettings settings;
  settings.jsonLines = true;
  const std::string units =
      "\"units\":{\"DB\":\"°C\",\"RH\":\"%\",\"X\":\"kg/kg'\",\"H\":\"kcal/kg\",\"WB\":\"°C\","
      "\"V\":\"m3/kg\"}";
  const std::string nothing = "\"DB\":null,\"RH\":null,\"X\":null,\"H\":null,\"WB\":null,\"V\":null,";
  // clang-format off
  EXPECT_EQ(Solved("\xEF\xBB\xBF" "DB,RH,note,note\r\n25,50,\"a\"\"\\\x01\",x\r\n\r\n,50\r\n25,50,\xFF,y,z\r\n", settings),
            "{\"line\":2,\"input\":{\"DB\":\"25\",\"RH\":\"50\",\"note\":\"a\\\"\\\\\\u0001\",\"note_2\":\"x\"},"
            "\"DB\":25.00,\"RH\":50.00,\"X\":0.00987,\"H\":12.01,\"WB\":17.88,\"V\":0.8580," + units +
            ",\"status\":\"ok\"}\n"
            "{\"line\":4,\"input\":{\"DB\":\"\",\"RH\":\"50\",\"note\":null,\"note_2\":null}," + nothing +
            units + ",\"status\":\"DB: empty cell\"}\n"
            "{\"line\":5,\"input\":{\"DB\":\"25\",\"RH\":\"50\",\"note\":\"\xEF\xBF\xBD\",\"note_2\":\"y\"},"
            "\"extra\":[\"z\"]," + nothing + units + ",\"status\":\"5 fields where the header has 4\"}\n");
  // clang-format on
}

// Rows of very different cost (closed forms, scans, faults) solved on many
// threads come out once each, in input order, as the one-thread run has them.
TEST(Batch, ParallelRunKeepsOrderAndDigits) {
  std::string dbRh = "n,DB,RH\n", rhX = "n,RH,X\n";
  for (int n = 0; n < 600; ++n) {
    const std::string rh = std::to_string(5 + n % 89);
    if (n % 3 == 1) {
      rhX += std::to_string(n) + "," + rh + ",0.0" + std::to_string(n % 9 + 1) + "\n";
    } else {
      const double db = n % 3 == 0 ? -20 + (n % 97) * 0.7 : (n % 50 == 2 ? -273.15 : 20);
      dbRh += std::to_string(n) + "," + std::to_string(db) + "," + rh + "\n";
    }
  }
  for (const std::string& file : {dbRh, rhX}) {
    // Small chunks, so that many are in flight at once.
    BatchSettings one;
    one.threads = 1;
    one.chunkRows = 5;
    BatchSettings many = one;
    many.threads = 8;
    BatchSettings every = one;
    every.threads = 0;
    // Chunks sized from the rows' measured cost, as a run sizes them.
    BatchSettings measured = many;
    measured.chunkRows = 0;
    const std::string serial = Solved(file, one);
    EXPECT_EQ(Solved(file, many), serial);
    EXPECT_EQ(Solved(file, every), serial);
    EXPECT_EQ(Solved(file, measured), serial);
    std::vector<int> ids;
    for (std::size_t at = serial.find('\n') + 1; at < serial.size();
         at = serial.find('\n', at) + 1) {
      ids.push_back(std::stoi(serial.substr(at)));
    }
    std::vector<int> expected;
    for (int n = 0; n < 600; ++n) {
      if ((n % 3 == 1) == (file == rhX)) expected.push_back(n);
    }
    EXPECT_EQ(ids, expected);
  }
}

// The reader cuts records at their line ends and the threads split them:
// wherever the cuts fall (a chunk of every record, of a few, of all) and on
// one thread, two or every one, each file is written as it is read whole,
// with each row's own line. Line ends and delimiters inside quotes, a byte
// order mark with CRLF, blank and short rows and an unclosed quote at the
// end; a decimal comma and a time column, which the reader decides on from
// rows read ahead; a weather file, whose records it prepares.
TEST(Batch, RowsCutAnywhereAreWrittenAsTheyAreReadWhole) {
  const std::string quoted =
      "\xEF\xBB\xBF"
      "DB,RH,note\r\n"
      "25,50,\"two\r\nlines, and \"\"quotes\"\"\"\r\n"
      "\r\n"
      "26,40,\"\n\n\"\r\n"
      "x,50,\"a\rb\"\r\n"
      "27,30\r\n"
      "28,30,a,b\r\n"
      "\"29\",\"3\r\n0\",\"\"\r\n"
      "30,20,\"open\r\n31,20\r\n";
  const std::string comma = "DB;RH;note\n25,5;50;\"a;\nb\"\n\n-5,25;80,5;\n1e3;50;\"\"\"\"\n";
  std::string timed = "time,DB,RH\n";
  for (int n = 0; n < 30; ++n)
    timed += "13/01/2024 " + std::to_string(n % 24) + ":00," + std::to_string(20 + n % 7) + "," +
             std::to_string(30 + n) + (n % 5 == 0 ? "\n\n" : "\n");
  const std::string weather = rows::testing_support::TwoDayWeatherFile();
  for (const std::string& file : {quoted, comma, timed, weather}) {
    for (const bool json : {false, true}) {
      BatchSettings whole;
      whole.threads = 1;
      whole.chunkRows = 100000;
      whole.jsonLines = json;
      const std::string expected = Solved(file, whole);
      for (const unsigned threads : {1u, 2u, 0u}) {
        for (const std::size_t rows : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
          BatchSettings cut = whole;
          cut.threads = threads;
          cut.chunkRows = rows;
          EXPECT_EQ(Solved(file, cut), expected)
              << file.substr(0, 20) << " threads " << threads << " rows " << rows;
        }
      }
    }
  }
  // Each row with the line it starts on.
  BatchSettings lines;
  lines.jsonLines = true;
  lines.chunkRows = 1;
  std::vector<int> found;
  const std::string json = Solved(quoted, lines);
  for (std::size_t at = json.find("\"line\":"); at != std::string::npos;
       at = json.find("\"line\":", at + 1))
    found.push_back(std::stoi(json.substr(at + 7)));
  EXPECT_EQ(found, (std::vector<int>{2, 5, 8, 9, 10, 11, 13}));
  EXPECT_NE(json.find("quoted field not closed before the end of the file"), std::string::npos);
}

// Rows that repeat entries are written as their own solve writes them:
// the same pair at another pressure, in another unit, as -0 or in another
// spelling is another entry; rows that fail, warn or fault repeat too, and the
// counts name the first of each. Delimited and JSON Lines, one thread and
// many, with the extras (a dew point among them).
TEST(Batch, RepeatedEntriesAreWrittenAsTheirOwnSolveWritesThem) {
  const std::string rows[] = {
      "25,50,,a",   "25,50,1013.25,b", "25,50,900,c",  "25.0,50,,d", "0,50,,e",
      "-0,50,,f",   "x,50,,g",         "25,105,,h",    "-273.15,50,,i", "99.9,100,,j",
      "25,50,300,k"};
  std::string file = "DB,RH,P[hPa],note\n";
  for (int n = 0; n < 400; ++n) file += rows[(n * 7 + n / 11) % std::size(rows)] + "\n";
  const std::string withUnits =
      "DB[°F],RH,P[hPa],note\n77,50,,a\n25,50,,b\n77,50,,c\n77,50,950,d\n25,50,,e\n";
  for (const std::string& in : {file, withUnits}) {
    for (const bool json : {false, true}) {
      for (const unsigned threads : {1u, 0u}) {
        BatchSettings plain;
        plain.jsonLines = json;
        plain.threads = threads;
        plain.chunkRows = 7;
        plain.extras = {0, 3};  // DP, RHO
        plain.reuseSolvedRows = false;
        BatchSettings reused = plain;
        reused.reuseSolvedRows = true;
        BatchCounts want, got;
        const std::string expected = Solved(in, plain, &want);
        EXPECT_EQ(Solved(in, reused, &got), expected) << json << " " << threads;
        EXPECT_EQ(got.rows, want.rows);
        EXPECT_EQ(got.failed, want.failed);
        EXPECT_EQ(got.warned, want.warned);
        EXPECT_EQ(got.firstFailedLine, want.firstFailedLine);
        EXPECT_EQ(got.firstFailure, want.firstFailure);
        EXPECT_EQ(got.firstWarnedLine, want.firstWarnedLine);
        EXPECT_EQ(got.firstWarning, want.firstWarning);
      }
    }
  }
  // Past a stretch of rows that do not repeat, where the table rests, and
  // back to rows that do.
  std::string spread = "DB,RH\n";
  for (int n = 0; n < 9000; ++n) {
    spread += std::to_string(n % 600 * 0.05) + "," + std::to_string(5 + n / 600 * 6) + "\n";
  }
  // More than the rows the table rests for, so that it is tried again.
  for (int n = 0; n < 70'000; ++n) spread += n % 3 ? "25,50\n" : "-273.15,50\n";
  BatchSettings plain;
  plain.threads = 1;
  plain.reuseSolvedRows = false;
  EXPECT_EQ(Solved(spread, {}), Solved(spread, plain));
  // The file above has every kind of row it claims to.
  BatchCounts counts;
  Solved(file, {}, &counts);
  EXPECT_GT(counts.failed, 0u);
  EXPECT_GT(counts.warned, 0u);
}

TEST(Batch, AStopEndsTheRunAndSaysSo) {
  std::string in = "DB,RH\n";
  for (int n = 0; n < 10000; ++n) in += "25,50\n";
  std::stop_source stop;
  stop.request_stop();
  StringSource source(in);
  StringSink out;
  const BatchCounts counts = RunBatch(source, out, {}, stop.get_token());
  EXPECT_TRUE(counts.stopped);
  EXPECT_LT(counts.rows, 10000u);
}

}  // namespace
}  // namespace vaporin::cli
