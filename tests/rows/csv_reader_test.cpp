#include "rows/csv_reader.h"

#include <gtest/gtest.h>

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
