// The decimal separator of a table: named by the user, or decided from the
// input cells of a file delimited by ";".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "rows/byte_source.h"
#include "rows/table_reader.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

TEST(TableReader, DecimalCommaFromTheCellsOrAsNamed) {
  const struct {
    const char* text;
    const char* named;  // --decimal; "" for none
    const char* separator;
    bool notice;
  } cases[] = {
      // Semicolons and cells that read only with ",": a decimal comma.
      {"DB;RH\n25,5;50\n26;49,8\n", "", ",", true},
      // Integers read either way: nothing decides, "." stays.
      {"DB;RH\n25;50\n26;49\n", "", ".", false},
      // One cell with a point decides for the point, wherever it stands.
      {"DB;RH\n25,5;50\n26.5;49\n", "", ".", false},
      // Only the input cells count: a comma in another column decides nothing.
      {"DB;RH;note\n25;50;1,5\n", "", ".", false},
      // Empty cells and text cells are left to the rows to report.
      {"DB;RH\n;\nwarm;50,5\n", "", ",", true},
      // A comma delimiter: commas are fields, quoted ones included.
      {"DB,RH\n\"25,5\",50\n", "", ".", false},
      {"DB\tRH\n25,5\t50\n", "", ".", false},
      // Named: no detection, no notice, whatever the cells hold.
      {"DB;RH\n25,5;50\n", ".", ".", false},
      {"DB;RH\n25.5;50\n", ",", ",", false},
      {"DB,RH\n\"25,5\",50\n", ",", ",", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StringSource source(c.text);
    TableOptions options;
    options.file = "in.csv";
    options.decimal = c.named;
    TableReader table(source, options);
    EXPECT_EQ(table.DecimalSeparator(), c.separator);
    EXPECT_EQ(table.DecimalNotice(),
              c.notice ? "in.csv: decimal comma detected; the numbers are read and written with "
                         "\",\" (--decimal . reads them with \".\")"
                       : "");
    // The rows read to decide are handed out in order, none lost.
    CsvRecord record;
    std::size_t rows = 0;
    while (table.Next(record)) ++rows;
    EXPECT_EQ(rows + 1, static_cast<std::size_t>(std::count(c.text, c.text + std::strlen(c.text), '\n')));
  }
}

// A point far down the file still decides for the point, within the rows
// looked at; past them the cells seen decide.
TEST(TableReader, TheDecimalIsDecidedFromTheFirstRows) {
  std::string text = "DB;RH\n";
  for (int k = 0; k < 10; ++k) text += "25,5;50\n";
  std::string pointLate = text + "26.5;50\n";
  StringSource late(pointLate);
  EXPECT_EQ(TableReader(late, {}).DecimalSeparator(), ".");
  std::string far = "DB;RH\n";
  for (std::size_t k = 0; k < kDecimalLookaheadRows; ++k) far += "25,5;50\n";
  far += "26.5;50\n";
  StringSource beyond(far);
  EXPECT_EQ(TableReader(beyond, {}).DecimalSeparator(), ",");
}

}  // namespace
}  // namespace vaporin::rows
