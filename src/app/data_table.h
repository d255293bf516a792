// The data family's table: text in, columns of doubles out. The reader is
// fed the file in pieces of any size, so a file is read once, from a disk,
// a pipe or memory, and never held whole; only the columns that are plotted
// are kept, 8 bytes a value in blocks, so a column never moves or doubles
// in size as it grows. Portable C++ with no system calls.
//
// Rules: cells separated by ',', ';', tabs or runs of blanks (guessed from
// the first line that is neither blank nor a comment: a tab, else ';', else
// ',', else blanks); cells quoted as in RFC 4180 (a quoted cell may hold
// separators, "" for a quote, and line breaks); lines end in LF, CRLF or
// CR; a UTF-8 byte-order mark at the start is skipped; a line whose first
// character that is not a blank is '#' is a comment; blank lines are
// skipped; a first line with a cell that is not a number names the columns.
// A cell that is not a number, or is missing from its row, is NaN.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ploterra {

inline constexpr std::size_t kDataBlockShift = 16;
inline constexpr std::size_t kDataBlock = std::size_t{1} << kDataBlockShift;
// The most columns a table may have when all of them are plotted: x and 64
// curves.
inline constexpr int kMaxDataColumns = 65;

struct DataColumn {
  // kDataBlock values each; the first holds firstBlockSize until it is full.
  std::vector<std::unique_ptr<double[]>> blocks;
  std::size_t firstBlockSize = 0;
};

inline double DataValue(const DataColumn& column, std::size_t row) {
  return column.blocks[row >> kDataBlockShift][row & (kDataBlock - 1)];
}

struct DataTable {
  std::vector<int> fileColumns;    // the kept columns' numbers in the file, from 1, rising
  std::vector<std::string> names;  // the kept columns' names from a header line, or empty
  std::vector<DataColumn> columns;
  std::size_t rows = 0;
  std::size_t numbers = 0;  // kept cells that hold a number
  std::size_t missing = 0;  // kept cells that do not
  std::size_t firstMissingLine = 0;
  int firstMissingColumn = 0;
  std::string firstMissingText;
};

// kEnded: a cell was read whole, up to the separator or line break next.
enum class CellState : std::uint8_t { kStart, kPlain, kQuoted, kQuoteSeen, kAfterQuote, kEnded };

// The reader's state between pieces.
struct DataReader {
  DataTable* table = nullptr;
  char separator = 0;            // 0 until guessed; ' ' stands for runs of blanks
  std::array<bool, 256> stop{};  // the bytes that end a plain cell
  std::vector<int> asked;   // the columns asked for, from 1; empty: every column of the first line
  std::vector<int> slotOf;  // file column (from 1) -> index into table->columns, or -1
  std::string pending;      // bytes held until the separator is guessed
  bool started = false;     // the byte-order mark has been looked for
  bool firstLine = true;    // the first line with cells is still to come
  std::vector<std::string> firstCells;  // the first line's cells that may be kept
  std::size_t firstCellCount = 0;       // and how many it has
  std::size_t firstCellLine = 0;
  // The current line.
  std::size_t line = 1;
  bool afterCR = false;
  bool comment = false;
  bool content = false;  // a cell or anything not blank seen on this line
  int cellIndex = 0;     // 0-based number of the current cell
  std::size_t nextSlot = 0;
  std::size_t cellLine = 1;
  CellState state = CellState::kStart;
  bool cellQuoted = false;
  std::string cell;
  std::string error;  // why the reader stopped
};

// `separator`: 0 to guess, else ',', ';', '\t' or ' '. `columns`: the
// columns to keep, from 1 (any order, repeats allowed); empty: all of the
// first line's.
void StartDataReader(DataReader* reader, DataTable* table, char separator,
                     const std::vector<int>& columns);
// False, with reader->error, when the table cannot be used (too many
// columns, a column asked for that the first line does not have).
bool FeedDataReader(DataReader* reader, const char* data, std::size_t size);
// Ends the last line. False, with reader->error, as above or when no kept
// cell held a number.
bool FinishDataReader(DataReader* reader);

// Index into table.columns of file column `column`, or -1.
int DataSlot(const DataTable& table, int column);

}  // namespace ploterra
