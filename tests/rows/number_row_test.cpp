/*
 * Checks that a row handed over as doubles gives the same entry as the same row read from text
 * cells. Each case goes down both paths under one header: FindInputColumns and ReadEntry for the
 * cells, a NumberRow filled from the same columns and EntryOfNumbers for the numbers. The results
 * must agree in problem text, pressure and pair, bit for bit where there is a value.
 */
#include "rows/number_row.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "rows/header_units.h"
#include "rows/input_columns.h"
#include "rows/record_solver.h"

namespace vaporin::rows {
namespace {

// A missing value in a row of numbers, the counterpart of a blank cell.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A double as the shortest text a spreadsheet or pandas writes for it.
std::string Shortest(double v) {
  // The shortest form of a double takes at most 24 characters, so 32 suffice. to_chars writes no
  // closing zero, so the string is cut at the end pointer it returns.
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// A row of numbers reads as a table's row of the same values under the same
// header: the same pair to the bit, or the same problem.
TEST(NumberRow, ReadsAsTheCellsOfTheSameHeader) {
  const struct {
    const char* header;
    double a;
    double b;
    double pressure;
  } cases[] = {
      {"DB (°F),RH,P[kPa]", 77, 50, kNaN},       {"DB[K],X (g/kg),P", 298.15, 9.87, 84.5},
      {"Tdb_F,rh_pct,P", 70.1, 33.3, kNaN},      {"H (Btu/lb),DB,P[hPa]", 28.51, 25, 845},
      {"V (ft3/lb),WB (°F),P", 13.74, 64.2, 20},  {"DP (F),DB,P[mmHg]", 55.5, 25, 633.8},
      {"DB,RH,P", kNaN, 50, kNaN},               {"DB (°F),RH,P", kInf, 50, kNaN},
      {"DB (°F),RH,P", 1.7e308, 50, kNaN},       {"H (Btu/lb),DB,P", -1.7e308, 25, kNaN},
      {"DB,RH,P", 25, 50, 1200},
  };
  for (const auto& c : cases) {
    CsvRecord header;
    // Splits the header at its commas; the last field has none after it and empties the rest,
    // which ends the loop.
    for (std::string_view rest = c.header; !rest.empty();) {
      const std::size_t comma = rest.find(',');
      header.fields.emplace_back(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    const InputColumns columns = FindInputColumns(header, "t.csv");
    CsvRecord cells;
    for (const double v : {c.a, c.b, c.pressure}) {
      // NaN becomes a blank cell and infinity "1e999", a number too large for a double, because
      // "nan" and "inf" would test the reading of words instead.
      cells.fields.push_back(std::isnan(v) ? "" : std::isinf(v) ? "1e999" : Shortest(v));
    }
    const RowEntry fromCells = ReadEntry(cells, columns, ".");

    NumberRow row;
    for (int m = 0; m < 2; ++m) {
      // Quantities, values, units and names share the index m in header order, also where H stands
      // before DB. Putting them in pair order is left to the code under test.
      row.quantities[m] = columns.quantities[m];
      row.values[m] = m == 0 ? c.a : c.b;
      row.units[m] = ChosenColumnUnit(columns.quantities[m], "", header.fields[m], "t.csv");
      row.names[m] = header.fields[m];
    }
    row.pressure = c.pressure;
    row.pressureUnit = columns.pressureUnit;
    // The names matter although no value depends on them: the problem texts, compared below, have
    // to be the same on both paths.
    row.pressureName = header.fields[2];
    const RowEntry fromNumbers = EntryOfNumbers(row);

    EXPECT_EQ(fromNumbers.problem, fromCells.problem) << c.header;
    ASSERT_EQ(fromNumbers.pair.has_value(), fromCells.pair.has_value()) << c.header;
    EXPECT_EQ(fromNumbers.pressure, fromCells.pressure) << c.header;
    // A refused row has no pair to compare; its problem and pressure have been compared by now.
    if (!fromCells.pair) continue;
    EXPECT_EQ(fromNumbers.pair->code, fromCells.pair->code) << c.header;
    EXPECT_EQ(fromNumbers.pair->first, fromCells.pair->first) << c.header;
    EXPECT_EQ(fromNumbers.pair->second, fromCells.pair->second) << c.header;
    EXPECT_EQ(fromNumbers.pair->firstUnit, fromCells.pair->firstUnit) << c.header;
    EXPECT_EQ(fromNumbers.pair->secondUnit, fromCells.pair->secondUnit) << c.header;
  }
}

// 298.15 has no exact double, so the conversion starts from its shortest decimal text: 298.15 -
// 273.15 is then 25, and (77 - 32) x 5 / 9 is 25. The comparisons allow no rounding error. Grams
// per kg come back as kg/kg, so the returned unit has to travel with the value.
TEST(NumberRow, ConvertsFromTheShortestTextExactly) {
  EXPECT_EQ(NumberInUnit(298.15, Unit::kKelvin).value, 25.0);
  EXPECT_EQ(NumberInUnit(77, Unit::kFahrenheit).value, 25.0);
  EXPECT_EQ(NumberInUnit(9.87, Unit::kGramPerKg).value, 0.00987);
  EXPECT_EQ(NumberInUnit(9.87, Unit::kGramPerKg).unit, Unit::kKgPerKg);
}

}  // namespace
}  // namespace vaporin::rows
