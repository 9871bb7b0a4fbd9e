#include "rows/record_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/total_pressure.h"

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

}  // namespace
}  // namespace vaporin::rows
