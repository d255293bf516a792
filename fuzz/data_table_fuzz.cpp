// Fuzz target for the table reader: any bytes as a table, fed whole and
// again in pieces of a size the input chooses. Both reads agree in every
// respect (a piece may end anywhere: in a quoted cell, between CR and LF,
// inside the byte-order mark); a table that is taken has a value in every
// kept column of every row, counted once as a number or as missing, and
// names for all its columns or none; a table that is refused says why.
//
// Input layout: byte 0 the separator (its value mod 5: guessed, ',', ';',
// tab, blanks), byte 1 the piece size (1 to 256), byte 2 the columns asked
// for (0: all; else (v mod 4) + 1 and (v / 4 mod 4) + 1); the rest is the
// table.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/data_table.h"

namespace {

using namespace ploterra;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "data_table_fuzz: %s\n", what);
  std::abort();
}

struct Result {
  bool ok;
  std::string error;
  DataTable table;
};

Result Read(const char* text, std::size_t size, std::size_t piece, char separator,
            const std::vector<int>& columns) {
  Result result;
  DataReader reader;
  StartDataReader(&reader, &result.table, separator, columns);
  result.ok = true;
  for (std::size_t at = 0; at < size && result.ok; at += piece) {
    result.ok = FeedDataReader(&reader, text + at, std::min(piece, size - at));
  }
  if (result.ok) result.ok = FinishDataReader(&reader);
  result.error = reader.error;
  return result;
}

bool SameValue(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static const char kSeparators[] = {0, ',', ';', '\t', ' '};
  const char separator = kSeparators[data[0] % 5];
  const std::size_t piece = data[1] + 1u;
  std::vector<int> columns;
  if (data[2] != 0) columns = {data[2] % 4 + 1, data[2] / 4 % 4 + 1};
  const char* text = reinterpret_cast<const char*>(data + 3);
  const std::size_t length = size - 3;

  const Result whole = Read(text, length, length == 0 ? 1 : length, separator, columns);
  const Result pieces = Read(text, length, piece, separator, columns);
  if (whole.ok != pieces.ok || whole.error != pieces.error) Fail("pieces change the outcome");
  if (!whole.ok) {
    if (whole.error.empty()) Fail("a refusal without a reason");
    return 0;
  }
  const DataTable& a = whole.table;
  const DataTable& b = pieces.table;
  if (a.rows != b.rows || a.fileColumns != b.fileColumns || a.names != b.names ||
      a.numbers != b.numbers || a.missing != b.missing ||
      a.firstMissingLine != b.firstMissingLine || a.firstMissingColumn != b.firstMissingColumn ||
      a.firstMissingText != b.firstMissingText) {
    Fail("pieces change the table");
  }
  if (a.columns.size() != a.fileColumns.size() || a.columns.empty()) Fail("no kept columns");
  if (!a.names.empty() && a.names.size() != a.columns.size()) Fail("names for some columns");
  if (a.numbers + a.missing != a.rows * a.columns.size()) Fail("a cell counted twice or never");
  if (a.numbers == 0) Fail("a table without numbers taken");
  for (std::size_t c = 0; c < a.columns.size(); ++c) {
    const std::size_t blocks = (a.rows + kDataBlock - 1) / kDataBlock;
    if (a.columns[c].blocks.size() != blocks) Fail("a column's blocks do not fit its rows");
    for (std::size_t row = 0; row < a.rows; ++row) {
      if (!SameValue(DataValue(a.columns[c], row), DataValue(b.columns[c], row))) {
        Fail("pieces change a value");
      }
    }
  }
  return 0;
}
