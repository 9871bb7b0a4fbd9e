#include "rows/csv_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vaporin::rows {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads everything, with reads of `chunk` bytes so the refills fall inside
// fields, quotes and line ends.
Rows ReadAll(const std::string& data, char delimiter = 0, std::size_t chunk = 1,
             char* detected = nullptr) {
  StringSource source(data, chunk);
  CsvReader reader(source, delimiter);
  Rows rows;
  CsvRecord record;
  while (reader.Next(record)) rows.push_back(record.fields);
  if (detected) *detected = reader.Delimiter();
  return rows;
}

TEST(CsvReader, QuotingAsRfc4180) {
  const struct {
    std::string data;
    Rows rows;
  } cases[] = {
      {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\r1,2", {{"a", "b"}, {"1", "2"}}},
      {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"a,b\n\"x,y\",\"say \"\"hi\"\"\"\n", {{"a", "b"}, {"x,y", "say \"hi\""}}},
      {"a,b\n\"two\r\nlines\",2\n", {{"a", "b"}, {"two\r\nlines", "2"}}},
      {"a,b\n\"\",\n", {{"a", "b"}, {"", ""}}},
      {"a,b\n,\n\n", {{"a", "b"}, {"", ""}, {""}}},
      // Lenient where spreadsheets are.
      {"a,b\n1\"2,\"x\"y\n", {{"a", "b"}, {"1\"2", "xy"}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {1u, 3u, 65536u}) {
      EXPECT_EQ(ReadAll(c.data, ',', chunk), c.rows) << c.data << " chunk " << chunk;
    }
  }
}

TEST(CsvReader, DetectsTheDelimiterFromTheHeader) {
  const struct {
    std::string data;
    char delimiter;
  } cases[] = {
      {"DB,RH\n", ','},   {"DB;RH;note\n1,5;2\n", ';'},
      {"DB\tRH\n", '\t'}, {"\"a;b\",DB,RH\n", ','},  // quoted delimiters do not count
      {"DB\n", ','},      {"", ','},
  };
  for (const auto& c : cases) {
    char detected = 0;
    ReadAll(c.data, 0, 2, &detected);
    EXPECT_EQ(detected, c.delimiter) << c.data;
  }
  EXPECT_EQ(ReadAll("DB;RH\n1,5;2\n", 0, 1), (Rows{{"DB", "RH"}, {"1,5", "2"}}));
}

TEST(CsvReader, ByteOrderMarkLineEndsAndLines) {
  const std::string data =
      "\xEF\xBB\xBF"
      "DB,RH\r\n\"a\nb\",2\r\n3,4\r\n";
  StringSource source(data, 1);
  CsvReader reader(source, 0);
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.fields, (std::vector<std::string>{"DB", "RH"}));
  EXPECT_TRUE(reader.HadByteOrderMark());
  EXPECT_TRUE(reader.FirstLineEndedWithCrLf());
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 2u);
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 4u);
  EXPECT_EQ(record.fields, (std::vector<std::string>{"3", "4"}));
  EXPECT_FALSE(reader.Next(record));
  EXPECT_EQ(reader.BytesRead(), data.size());

  // A BOM is only a BOM at the start; a partial one is text.
  EXPECT_EQ(ReadAll("\xEF\xBB"
                    "a\n",
                    ','),
            (Rows{{"\xEF\xBB"
                   "a"}}));
}

// A file saved as UTF-16 or UTF-32, or with its byte-order mark twice, is
// refused before its first record, whatever the reads' size: read on, its
// header would name no column.
TEST(CsvReader, FilesInAnotherEncodingAreRefused) {
  using namespace std::string_literals;
  const std::string utf16 = "the file is UTF-16: save it as UTF-8";
  const struct {
    std::string data;
    std::string message;
  } cases[] = {
      {"\xFF\xFE" "D\0B\0,\0R\0H\0"s, utf16},
      {"\xFE\xFF\0D\0B\0,\0R\0H"s, utf16},
      {"D\0B\0,\0R\0H\0"s, utf16},
      {"\0D\0B\0,"s, utf16},
      {"\xFF\xFE\0\0D\0\0\0"s, "the file is UTF-32: save it as UTF-8"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "DB,RH\n"s,
       "the file begins with its byte-order mark (EF BB BF) twice: save it as UTF-8 with one "
       "mark or none"},
  };
  for (const auto& k : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 16}) {
      SCOPED_TRACE(k.message + ", reads of " + std::to_string(chunk));
      try {
        ReadAll(k.data, 0, chunk);
        ADD_FAILURE() << "no error";
      } catch (const CsvEncodingError& e) {
        EXPECT_EQ(e.what(), k.message);
      }
    }
  }
  // One mark, and files too short to tell, are read.
  EXPECT_EQ(ReadAll("\xEF\xBB\xBF" "DB\n"), (Rows{{"DB"}}));
  EXPECT_EQ(ReadAll("D"), (Rows{{"D"}}));
  EXPECT_EQ(ReadAll(""), Rows{});
}

TEST(CsvReader, UnclosedQuoteAtTheEndIsMarked) {
  StringSource source("a\n\"open,1\n2\n");
  CsvReader reader(source, ',');
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_FALSE(record.unterminated);
  ASSERT_TRUE(reader.Next(record));
  EXPECT_TRUE(record.unterminated);
  EXPECT_EQ(record.fields, (std::vector<std::string>{"open,1\n2\n"}));
  EXPECT_FALSE(reader.Next(record));
}

// The records of `data` cut into chunks of at most `records` records (and
// about `bytes` bytes), then split: the batch's way of reading, as against
// Next's. The header is read by Next, as every table reads it.
std::vector<CsvRecord> CutAndSplit(const std::string& data, std::size_t read,
                                   std::size_t records, std::size_t bytes) {
  StringSource source(data, read);
  CsvReader reader(source, 0);
  std::vector<CsvRecord> all(1);
  if (!reader.Next(all[0])) return {};
  std::vector<CsvRecord> chunk;
  std::string text;
  for (;;) {
    text.clear();
    const CsvCut cut = reader.Cut(text, records, bytes);
    EXPECT_LE(cut.records, records);
    const std::size_t n = SplitCsvRecords(text, reader.Delimiter(), cut.line, chunk);
    EXPECT_EQ(n, cut.records);
    all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    if (cut.ended) break;
    if (cut.records == 0) {
      ADD_FAILURE() << "a cut of no records before the end";
      break;
    }
  }
  return all;
}

std::vector<CsvRecord> NextAll(const std::string& data) {
  StringSource source(data, 5);
  CsvReader reader(source, 0);
  std::vector<CsvRecord> all;
  CsvRecord record;
  while (reader.Next(record)) all.push_back(record);
  return all;
}

void ExpectSameRecords(const std::vector<CsvRecord>& got, const std::vector<CsvRecord>& want,
                       const std::string& data) {
  ASSERT_EQ(got.size(), want.size()) << data;
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(got[k].fields, want[k].fields) << "record " << k << " of " << data;
    EXPECT_EQ(got[k].line, want[k].line) << "record " << k << " of " << data;
    EXPECT_EQ(got[k].unterminated, want[k].unterminated) << "record " << k << " of " << data;
  }
}

// Records cut at their ends and split later are the records Next reads,
// with their lines, wherever the cuts and the source's reads fall: inside
// quoted line ends, between the CR and LF of a line end, after a byte order
// mark, at an unclosed quote at the end.
TEST(CsvReader, RecordsCutAndSplitAreThoseReadWhole) {
  std::vector<std::string> files = {
      "DB,RH\n1,2\n\"3\n4\",\"x\"\"\ny\"\n5,6",
      "DB,RH\r\n1,2\r\n\"a\r\nb\",2\r\n\r\n3,4\r\n",
      "\xEF\xBB\xBF" "DB;RH\r1,5;2\r\r\"q\r\"\"\r\";7\r",
      "DB\tRH\n\"\"\"\"\t\"\"\n\"\"x\"y\"\t1\"2\"\n",
      "DB,RH\n1,2\n\"open,\n3,4\n",
      "DB,RH\n",
      "DB,RH",
      "DB,RH\n\n\n",
  };
  // Random text over the bytes the rules look at.
  std::mt19937 random(28);
  const char alphabet[] = {'a', '1', ',', ';', '"', '"', '\n', '\r', ' '};
  for (int n = 0; n < 300; ++n) {
    std::string text = "DB,RH\n";
    const int length = static_cast<int>(random() % 80);
    for (int k = 0; k < length; ++k) text.push_back(alphabet[random() % sizeof alphabet]);
    files.push_back(text);
  }
  for (const std::string& data : files) {
    const std::vector<CsvRecord> whole = NextAll(data);
    for (const std::size_t read : {1u, 3u, 65536u})
      for (const std::size_t records : {1u, 2u, 7u, 1000u})
        for (const std::size_t bytes : {1u, 9u, 1000u})
          ExpectSameRecords(CutAndSplit(data, read, records, bytes), whole, data);
  }
}

TEST(CsvWriter, QuotesOnlyWhereNeeded) {
  const struct {
    const char* field;
    char delimiter;
    const char* written;
  } cases[] = {
      {"plain", ',', "plain"},
      {"a,b", ',', "\"a,b\""},
      {"a,b", ';', "a,b"},
      {"a;b", ';', "\"a;b\""},
      {"say \"x\"", ',', "\"say \"\"x\"\"\""},
      {"two\nlines", '\t', "\"two\nlines\""},
      {"cr\r", ',', "\"cr\r\""},
      {"", ',', ""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendCsvField(out, c.field, c.delimiter);
    EXPECT_EQ(out, c.written);
    // And it reads back as the same field.
    EXPECT_EQ(ReadAll(out + "\n", c.delimiter), (Rows{{c.field}})) << c.field;
  }
}

}  // namespace
}  // namespace vaporin::rows
