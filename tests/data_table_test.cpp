// Reading a table: separators, quotes, line ends, comments, the header,
// missing cells, and the same table whatever the size of the pieces it
// arrives in.
#include "app/data_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ploterra {
namespace {

// One read's outcome: whether every step succeeded, the reader's error text, the filled table, and
// the separator the reader ended on, which is the guessed one when 0 was passed.
struct Read {
  bool ok = false;
  std::string error;
  DataTable table;
  char separator = 0;
};

// Feeds the text in pieces of `piece` bytes, the last one shorter: 10 bytes in pieces of 7 go in
// as 7, then 3. `piece` must be above zero, or `at` never advances.
Read ReadTable(const std::string& text, std::size_t piece, char separator = 0,
               const std::vector<int>& columns = {}) {
  Read read;
  DataReader reader;
  StartDataReader(&reader, &read.table, separator, columns);
  read.ok = true;
  // Feeding stops at the first failed piece, and FinishDataReader runs only if every piece was
  // taken.
  for (std::size_t at = 0; at < text.size() && read.ok; at += piece) {
    read.ok = FeedDataReader(&reader, text.data() + at, std::min(piece, text.size() - at));
  }
  if (read.ok) read.ok = FinishDataReader(&reader);
  // Error and separator are copied whatever the outcome, so a failing case can still show why.
  read.error = reader.error;
  read.separator = reader.separator;
  return read;
}

// The table as text: "1 2|3 nan" (rows by "|").
std::string Shown(const DataTable& t) {
  std::string shown;
  for (std::size_t row = 0; row < t.rows; ++row) {
    if (row > 0) shown += "|";
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
      const double v = DataValue(t.columns[c], row);
      // std::to_string writes six decimals, so trailing zeros are trimmed: 2 becomes "2.000000"
      // and then "2.", and 0.5 becomes "0.5". A missing cell is read back as NaN and shown as
      // "nan".
      shown += (c > 0 ? " " : "") +
               (std::isnan(v)
                    ? std::string("nan")
                    : std::to_string(v).substr(0, std::to_string(v).find_last_not_of('0') + 1));
    }
  }
  return shown;
}

TEST(DataTable, ReadsTheFileRules) {
  const struct {
    std::string text;
    char separator;  // the one guessed
    std::string values;
    std::string names;  // joined by "/"
    std::size_t missing;
  } cases[] = {
      {"1,2\n3,4\n", ',', "1. 2.|3. 4.", "", 0},
      {"1;2\r\n3;4\r\n", ';', "1. 2.|3. 4.", "", 0},
      {"1\t2\r3\t4\r", '\t', "1. 2.|3. 4.", "", 0},
      {"  1   2  \n3 \t 4\n", ' ', "1. 2.|3. 4.", "", 0},
      {"\xEF\xBB\xBFx,y\n1,2\n", ',', "1. 2.", "x/y", 0},
      {"# made by hand\n\n  # note\nt;v\n1;+2\n", ';', "1. 2.", "t/v", 0},
      {"\"a,b\",\"say \"\"hi\"\"\"\n\"1\",\"2e3\"\n", ',', "1. 2000.", "a,b/say \"hi\"", 0},
      {"\"x\ny\",z\n1,2\n", ',', "1. 2.", "x\ny/z", 0},  // a line break in a quoted name
      {"1, 2\n3,abc\n5\n", ',', "1. 2.|3. nan|5. nan", "", 2},
      {"1,2\n3,\n", ',', "1. 2.|3. nan", "", 1},
      {"1,2,3\n4,5,6,7\n", ',', "1. 2. 3.|4. 5. 6.", "", 0},  // a later extra cell is left
      {"1,2", ',', "1. 2.", "", 0},                           // no line end at the end
  };
  for (const auto& c : cases) {
    // Pieces of 1, 2 and 7 bytes and the whole text split a BOM, a CRLF, a quote or a separator at
    // different places; every split must give the same table.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, c.text.size()}) {
      const Read r = ReadTable(c.text, piece);
      ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
      EXPECT_EQ(r.separator, c.separator) << c.text;
      EXPECT_EQ(Shown(r.table), c.values) << c.text << " in pieces of " << piece;
      std::string names;
      for (const std::string& n : r.table.names) names += (names.empty() ? "" : "/") + n;
      // A line break inside a name is shown as a blank.
      std::string expected = c.names;
      // The expected names take a blank where the case text has a line break, to match how the
      // reader stores a name.
      for (char& ch : expected) ch = ch == '\n' ? ' ' : ch;
      EXPECT_EQ(names, expected) << c.text;
      EXPECT_EQ(r.table.missing, c.missing) << c.text;
    }
  }
}

TEST(DataTable, TellsTheFirstCellWithoutANumber) {
  const Read r = ReadTable("x,y\n1,2\n\n3,4\n5,oops\n6,n/a\n", 3);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.table.missing, 2u);
  EXPECT_EQ(r.table.firstMissingLine, 5u);
  EXPECT_EQ(r.table.firstMissingColumn, 2);
  EXPECT_EQ(r.table.firstMissingText, "oops");
}

TEST(DataTable, KeepsOnlyTheColumnsAskedFor) {
  // Asking for {3, 1, 3} keeps file columns 1 and 3 once each, in file order. DataSlot maps file
  // column 3 to slot 1 and the unkept column 2 to -1.
  const Read r = ReadTable("1,2,3,4\n5,6,7,8\n", 4, 0, {3, 1, 3});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.table.fileColumns, (std::vector<int>{1, 3}));
  EXPECT_EQ(Shown(r.table), "1. 3.|5. 7.");
  EXPECT_EQ(DataSlot(r.table, 3), 1);
  EXPECT_EQ(DataSlot(r.table, 2), -1);
}

TEST(DataTable, AForcedSeparatorIsKept) {
  // With ',' forced, "x,y" gives the names and "1;2" is no number, so it reads as NaN.
  const Read r = ReadTable("x,y\n1;2,5\n", 100, ',');
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Shown(r.table), "nan 5.");
}

TEST(DataTable, RefusesTablesWithoutCurves) {
  const struct {
    std::string text;
    std::vector<int> columns;
    std::string error;
  } cases[] = {
      {"", {}, "no numbers in it"},
      {"\xEF\xBB\xBF", {}, "no numbers in it"},
      {"# only a comment\n", {}, "no numbers in it"},
      {"a,b\nc,d\n", {}, "no numbers in it"},
      {"1\n2\n", {}, "its first line has one column; a curve needs an x and a y column"},
      {"1,2\n", {1, 3}, "there is no column 3 (its first line has 2)"},
      {std::string(200, ',') + "\n", {}, "its first line has 201 columns; at most 65"},
  };
  for (const auto& c : cases) {
    // Only the start of the error is compared (rfind at 0), so text the reader adds after it does
    // not matter.
    const Read r = ReadTable(c.text, 5, 0, c.columns);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
  }
}

TEST(DataTable, ColumnsGrowInBlocksWithoutMoving) {
  std::string text;
  // Ten rows past one block make the columns take a second block; the value at index kDataBlock is
  // the first one in that block.
  const std::size_t rows = kDataBlock + 10;
  for (std::size_t i = 0; i < rows; ++i)
    text += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
  const Read r = ReadTable(text, 1 << 12);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.table.rows, rows);
  EXPECT_EQ(r.table.columns[0].blocks.size(), 2u);
  EXPECT_EQ(DataValue(r.table.columns[1], rows - 1), 2.0 * (rows - 1));
  EXPECT_EQ(DataValue(r.table.columns[0], kDataBlock), static_cast<double>(kDataBlock));
}

}  // namespace
}  // namespace ploterra
