#include "rows/table_cuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rows/table_reader.h"

namespace vaporin::rows {
namespace {

struct Read {
  std::vector<std::string> fields;
  std::uint64_t line;
  bool unterminated;
  bool operator==(const Read&) const = default;
};

std::vector<Read> RecordsOf(TableReader& reader) {
  std::vector<Read> records;
  CsvRecord record;
  while (reader.Next(record)) records.push_back({record.fields, record.line, record.unterminated});
  return records;
}

// The records of `data` read whole, and read part by part after cutting it
// into `parts` with the source handing out `chunk` bytes a read, so that the
// cutter's blocks end inside quotes, CRLFs and fields.
void ExpectPartsReadAsTheWhole(const std::string& data, std::size_t parts, std::size_t chunk) {
  TableOptions options;
  options.file = "t.csv";
  StringSource whole(data);
  TableReader reader(whole, options);
  const std::vector<Read> expected = RecordsOf(reader);

  StringSource head(data);
  TableReader opening(head, options);
  const std::uint64_t start = opening.HeaderEnd();
  StringSource rest(std::string_view(data).substr(start), chunk);
  const std::vector<TablePart> cut = CutRecords(rest, start, opening.FirstRecordLine(),
                                                data.size() - start, parts, opening.Delimiter());
  ASSERT_FALSE(cut.empty());
  ASSERT_LE(cut.size(), std::max<std::size_t>(parts, 1));
  EXPECT_EQ(cut.front().begin, start);
  EXPECT_EQ(cut.back().end, data.size());
  std::vector<Read> got;
  for (std::size_t k = 0; k < cut.size(); ++k) {
    if (k > 0) {
      EXPECT_EQ(cut[k].begin, cut[k - 1].end);
    }
    StringSource bytes(std::string_view(data).substr(cut[k].begin, cut[k].end - cut[k].begin));
    TableReader part(bytes, opening.Opening(), cut[k].firstLine);
    const std::vector<Read> records = RecordsOf(part);
    EXPECT_FALSE(records.empty() && cut.size() > 1) << "an empty part " << k;
    got.insert(got.end(), records.begin(), records.end());
  }
  EXPECT_EQ(got, expected);
}

TEST(TableCuts, PartsReadAsTheWholeTable) {
  const std::string tables[] = {
      "DB,RH\n20,50\n21,51\n22,52\n23,53\n24,54\n25,55\n26,56\n",
      "DB,RH\r\n20,50\r\n21,51\r\n22,52\r\n23,53\r\n24,54\r\n",
      "DB,RH\r20,50\r21,51\r22,52\r23,53\r",                        // CR line ends
      "\xEF\xBB\xBF" "DB,RH\n20,50\n21,51\n22,52",                    // a BOM, no last line end
      "DB,RH,note\n20,50,\"a,\nb\"\n21,51,\"x\"\"\ny\"\n22,52,\"\"\n23,53,z\n",
      "DB,RH,note\n20,50,ab\"c\n21,51,\"q\"\"\n22,52,\"p\"x\"\n23,53,\"\n\"\n",  // lenient quotes
      "DB;RH;note\n20,5;50;\"a;\r\nb\"\n21,5;51;c\n\n22,5;52;d\n",               // ; and blank lines
      "\"DB\",RH,\"no\nte\"\n20,50,a\n21,51,b\n22,52,c\n",           // a header over two lines
      "DB,RH\n20,50\n21,\"open\n22,52\n",                           // ends inside quotes
      "DB,RH\n",                                                    // no records
      "DB,RH\n20,50\n",
  };
  for (const std::string& table : tables) {
    for (std::size_t parts : {1u, 2u, 3u, 5u, 40u}) {
      for (std::size_t chunk : {1u, 4u, 1u << 20}) {
        SCOPED_TRACE(testing::Message() << table << " parts " << parts << " chunk " << chunk);
        ExpectPartsReadAsTheWhole(table, parts, chunk);
      }
    }
  }
}

TEST(TableCuts, PartsAreOfAboutTheirShare) {
  std::string table = "DB,RH\n";
  for (int k = 0; k < 10000; ++k) table += "25.25,50.5\n";  // 11 bytes a record
  StringSource rest(std::string_view(table).substr(6));
  const std::vector<TablePart> cut = CutRecords(rest, 6, 2, table.size() - 6, 4, ',');
  ASSERT_EQ(cut.size(), 4u);
  for (std::size_t k = 0; k < cut.size(); ++k) {
    EXPECT_NEAR(static_cast<double>(cut[k].end - cut[k].begin), 27500.0, 11.0) << k;
    EXPECT_EQ((cut[k].begin - 6) % 11, 0u) << k;
    EXPECT_EQ(cut[k].firstLine, 2 + (cut[k].begin - 6) / 11) << k;
  }
}

}  // namespace
}  // namespace vaporin::rows
