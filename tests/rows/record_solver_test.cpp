#include "rows/record_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/total_pressure.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

CsvRecord Record(std::vector<std::string> fields) {
  CsvRecord r;
  r.fields = std::move(fields);
  return r;
}

// Rows of one file at changing pressures, some repeating an earlier one and
// some with the pressure cell left empty: each row's state must be the one
// solved at its own pressure, whatever the rows before it were at.
TEST(RecordSolver, EachRowIsSolvedAtItsOwnPressure) {
  MoistAirState sea{};
  InitializeMoistAir(sea);
  const InputColumns columns = FindInputColumns(Record({"DB", "RH", "P[kPa]"}), "log.csv");
  ASSERT_EQ(columns.pressureColumn, 2);
  const struct {
    const char* pressureCell;
    double kPa;  // the pressure the row is solved at
  } rows[] = {
      {"84.5", 84.5}, {"70", 70.0}, {"84.5", 84.5}, {"", 101.325},     {"70", 70.0},
      {"101.325", 101.325}, {"70", 70.0}, {"110", 110.0}, {"40", 40.0}, {"84.5", 84.5},
  };
  const SolveControl control = OnCallingThread();
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("P cell \"") + row.pressureCell + "\"");
    const RowResult got =
        SolveRecord(sea, Record({"25", "50", row.pressureCell}), columns, ".", text::UnitSystem::kConventional, control);
    MoistAirState fresh{};
    InitializeMoistAir(fresh, MmHgOfKPa(row.kPa));
    const RowResult want = SolveRow(fresh, FormPair(0, 25.0, 1, 50.0), text::UnitSystem::kConventional, control);
    ASSERT_EQ(got.status, want.status);
    for (int q = 0; q < 6; ++q) EXPECT_EQ(got.values[q], want.values[q]) << "quantity " << q;
  }
}

// A dew point cell above the range's top, past the boiling point or below
// absolute zero is the row's range error in the run's words, not a fault;
// the dew point at the top is a state.
TEST(RecordSolver, ADewPointOutsideItsRangeIsTheRowsRangeError) {
  MoistAirState sea{};
  InitializeMoistAir(sea);
  const InputColumns columns = FindInputColumns(Record({"DB", "DP"}), "log.csv");
  const SolveControl control = OnCallingThread();
  for (const char* dp : {"100.005", "101", "150", "-273.15", "-300"}) {
    SCOPED_TRACE(dp);
    const RowResult row =
        SolveRecord(sea, Record({"25", dp}), columns, ".", text::UnitSystem::kConventional, control);
    EXPECT_EQ(row.status, RowStatus::kError);
    EXPECT_EQ(row.errorKind, RowError::kOutOfRange);
    EXPECT_EQ(row.error, text::MessageLanguage() == text::Language::kEnglish
                             ? "the dew point must lie above −273.15 °C and at or below 100 °C"
                             : "露点温度は −273.15 ℃ を超え 100 ℃ 以下で入力してください");
  }
  const RowResult top =
      SolveRecord(sea, Record({"100", "100"}), columns, ".", text::UnitSystem::kConventional, control);
  EXPECT_EQ(top.errorKind, RowError::kNone);
  EXPECT_EQ(top.values[1], 100.0);
}

}  // namespace
}  // namespace vaporin::rows
