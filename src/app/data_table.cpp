// Reading a table of numbers: a byte-at-a-time cell machine, so that a
// piece may end anywhere (inside a quoted cell, between CR and LF), and a
// number read with std::from_chars straight into its column's block.
#include "app/data_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/number_text.h"

namespace ploterra {
namespace {

// A cell is kept to one byte more than this: a longer one is not a number.
constexpr std::size_t kCellKept = 512;
constexpr std::size_t kGuessWindow = 1 << 16;  // bytes of the first line looked at
constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

// True when `bytes` is the mark or its beginning.
bool ByteOrderMarkStart(const std::string& bytes) {
  return bytes.size() <= 3 && std::string(kByteOrderMark).compare(0, bytes.size(), bytes) == 0;
}

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// The cell's number, or false. Blanks around it are allowed, and a '+'.
bool CellNumber(const char* begin, std::size_t size, double* value) {
  if (size > kCellKept) return false;
  const char* end = begin + size;
  while (begin != end && Blank(*begin)) ++begin;
  while (end != begin && Blank(end[-1])) --end;
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return false;
  auto [stop, ec] = ReadDouble(begin, end, *value);
  return ec == std::errc() && stop == end;
}

bool CellNumber(const std::string& cell, double* value) {
  return CellNumber(cell.data(), cell.size(), value);
}

// The separator of a line: a tab, else ';', else ',' outside quotes, else
// runs of blanks.
char GuessSeparator(const std::string& line) {
  bool quoted = false;
  bool tab = false, semicolon = false, comma = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    tab = tab || c == '\t';
    semicolon = semicolon || c == ';';
    comma = comma || c == ',';
  }
  return tab ? '\t' : semicolon ? ';' : comma ? ',' : ' ';
}

// The first line that is neither blank nor a comment, once it is whole in
// `bytes` (or the window is full, or `final`); false while it is not. A
// line break inside quotes does not end it.
bool FirstLine(const std::string& bytes, bool final, std::string* line) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = start;
    bool quoted = false;
    while (end < bytes.size() && end - start < kGuessWindow &&
           (quoted || (bytes[end] != '\n' && bytes[end] != '\r'))) {
      if (bytes[end] == '"') quoted = !quoted;
      ++end;
    }
    if (end == bytes.size() && !final && end - start < kGuessWindow) return false;
    const std::string candidate = bytes.substr(start, end - start);
    const std::size_t first = candidate.find_first_not_of(" \t");
    if (first != std::string::npos && candidate[first] != '#') {
      *line = candidate;
      return true;
    }
    start = end + 1;
  }
  if (!final) return false;
  line->clear();
  return true;
}

void Store(DataReader* r, std::size_t slot, double value) {
  DataColumn& column = r->table->columns[slot];
  const std::size_t row = r->table->rows;
  if (row < kDataBlock && row >= column.firstBlockSize) {
    // The first block grows by doubling up to its full size, so that a small
    // table takes little; the copy is a constant, once a column.
    const std::size_t size = std::min(kDataBlock, std::max<std::size_t>(256, 2 * row));
    std::unique_ptr<double[]> grown(new double[size]);  // every value is written before it is read
    if (row > 0) std::copy(column.blocks[0].get(), column.blocks[0].get() + row, grown.get());
    if (column.blocks.empty()) column.blocks.emplace_back();
    column.blocks[0] = std::move(grown);
    column.firstBlockSize = size;
  } else if ((row >> kDataBlockShift) >= column.blocks.size()) {
    column.blocks.push_back(std::unique_ptr<double[]>(new double[kDataBlock]));
  }
  column.blocks[row >> kDataBlockShift][row & (kDataBlock - 1)] = value;
}

void NoteMissing(DataReader* r, int column, const std::string& text) {
  DataTable& t = *r->table;
  if (t.missing++ == 0) {
    t.firstMissingLine = r->cellLine;
    t.firstMissingColumn = column;
    t.firstMissingText = text.substr(0, 40);
  }
}

// The kept columns, from the columns asked for or from the first line.
bool ChooseColumns(DataReader* r) {
  DataTable& t = *r->table;
  const std::size_t inLine = r->firstCellCount;
  std::vector<int> keep = r->asked;
  if (keep.empty()) {
    if (inLine > static_cast<std::size_t>(kMaxDataColumns)) {
      r->error = "its first line has " + std::to_string(inLine) + " columns; at most " +
                 std::to_string(kMaxDataColumns) + " (x and " +
                 std::to_string(kMaxDataColumns - 1) +
                 " curves) are plotted; pick some with --columns";
      return false;
    }
    if (inLine < 2) {
      r->error = "its first line has one column; a curve needs an x and a y column";
      return false;
    }
    for (int c = 1; c <= static_cast<int>(inLine); ++c) keep.push_back(c);
  }
  std::sort(keep.begin(), keep.end());
  keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
  if (static_cast<std::size_t>(keep.back()) > inLine) {
    r->error = "there is no column " + std::to_string(keep.back()) + " (its first line has " +
               std::to_string(inLine) + ")";
    return false;
  }
  t.fileColumns = keep;
  t.columns.resize(keep.size());
  r->slotOf.assign(static_cast<std::size_t>(keep.back()) + 1, -1);
  for (std::size_t i = 0; i < keep.size(); ++i) r->slotOf[keep[i]] = static_cast<int>(i);
  return true;
}

void KeepCell(DataReader* r, int column, const char* text, std::size_t size) {
  if (column >= static_cast<int>(r->slotOf.size())) return;
  const int slot = r->slotOf[column];
  if (slot < 0) return;
  double value;
  if (CellNumber(text, size, &value)) {
    ++r->table->numbers;
  } else {
    value = std::numeric_limits<double>::quiet_NaN();
    NoteMissing(r, column, std::string(text, std::min<std::size_t>(size, 40)));
  }
  Store(r, static_cast<std::size_t>(slot), value);
  r->nextSlot = static_cast<std::size_t>(slot) + 1;
}

void EndRow(DataReader* r) {
  DataTable& t = *r->table;
  for (std::size_t slot = r->nextSlot; slot < t.columns.size(); ++slot) {
    Store(r, slot, std::numeric_limits<double>::quiet_NaN());
    NoteMissing(r, t.fileColumns[slot], "");
  }
  ++t.rows;
  r->nextSlot = 0;
}

bool EndFirstLine(DataReader* r) {
  r->firstLine = false;
  if (!ChooseColumns(r)) return false;
  DataTable& t = *r->table;
  bool header = false;
  double value;
  for (int column : t.fileColumns) {
    const std::string& cell = r->firstCells[static_cast<std::size_t>(column) - 1];
    if (cell.find_first_not_of(" \t") != std::string::npos && !CellNumber(cell, &value)) {
      header = true;
    }
  }
  if (header) {
    for (int column : t.fileColumns) {
      std::string name = r->firstCells[static_cast<std::size_t>(column) - 1];
      const std::size_t first = name.find_first_not_of(" \t");
      name = first == std::string::npos
                 ? ""
                 : name.substr(first, name.find_last_not_of(" \t") - first + 1);
      for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
      }
      t.names.push_back(name.substr(0, 60));
    }
  } else {
    r->cellLine = r->firstCellLine;
    for (std::size_t i = 0; i < r->firstCells.size(); ++i) {
      KeepCell(r, static_cast<int>(i) + 1, r->firstCells[i].data(), r->firstCells[i].size());
    }
    EndRow(r);
  }
  r->firstCells.clear();
  r->firstCells.shrink_to_fit();
  return true;
}

void EndCell(DataReader* r) {
  const int column = ++r->cellIndex;
  if (r->firstLine) {
    if (r->firstCellCount++ == 0) r->firstCellLine = r->cellLine;
    // Only the cells that can be kept are held: a first line of a million
    // cells costs nothing.
    const std::size_t limit =
        r->asked.empty()
            ? kMaxDataColumns + 1
            : static_cast<std::size_t>(*std::max_element(r->asked.begin(), r->asked.end()));
    if (r->firstCells.size() < limit) r->firstCells.push_back(r->cell);
  } else {
    KeepCell(r, column, r->cell.data(), r->cell.size());
  }
  r->cell.clear();
  r->cellQuoted = false;
  r->state = CellState::kStart;
}

bool EndLine(DataReader* r) {
  bool ok = true;
  if (!r->comment && r->content) {
    // A cell in progress ends with the line; with blanks as the separator,
    // blanks at the end of a line make no cell.
    if (r->state != CellState::kEnded && (r->state != CellState::kStart || r->separator != ' ')) {
      EndCell(r);
    }
    if (r->firstLine) {
      ok = EndFirstLine(r);
    } else {
      EndRow(r);
    }
  }
  r->comment = false;
  r->content = false;
  r->cellIndex = 0;
  r->nextSlot = 0;
  r->state = CellState::kStart;
  r->cell.clear();
  r->cellQuoted = false;
  return ok;
}

void Append(DataReader* r, char c) {
  if (r->cell.size() <= kCellKept) r->cell.push_back(c);
}

bool Consume(DataReader* r, const char* data, std::size_t size) {
  const char sep = r->separator;
  for (std::size_t i = 0; i < size; ++i) {
    if (r->state == CellState::kStart && !r->firstLine && !r->comment && r->cell.empty() &&
        !r->stop[static_cast<unsigned char>(data[i])] && data[i] != '"' && !Blank(data[i]) &&
        (data[i] != '#' || r->content || r->cellIndex > 0)) {
      // A plain cell whole in this piece is read where it lies: the common
      // case, and where the time of a large file goes.
      std::size_t end = i + 1;
      while (end < size && !r->stop[static_cast<unsigned char>(data[end])]) ++end;
      if (end < size) {
        if (!r->content && r->cellIndex == 0) r->cellLine = r->line;
        r->content = true;
        KeepCell(r, ++r->cellIndex, data + i, end - i);
        r->afterCR = false;
        r->state = CellState::kEnded;
        if (data[end] == sep || (sep == ' ' && Blank(data[end]))) {
          r->state = CellState::kStart;
          i = end;
        } else {
          i = end - 1;  // the line break, next
        }
        continue;
      }
    }
    if (r->state == CellState::kPlain) {
      // The rest of a plain cell in one step: this is where the time of a
      // large file goes.
      std::size_t end = i;
      while (end < size && !r->stop[static_cast<unsigned char>(data[end])]) ++end;
      if (end > i) {
        const std::size_t room = kCellKept + 1 - std::min(kCellKept + 1, r->cell.size());
        r->cell.append(data + i, std::min(end - i, room));
        r->afterCR = false;
        i = end;
        if (i == size) break;
      }
    }
    const char c = data[i];
    const bool lf = c == '\n' && r->afterCR;
    r->afterCR = c == '\r';
    if (lf) continue;  // the LF of a CRLF: the CR ended the line
    const bool lineBreak = c == '\n' || c == '\r';
    if (r->state == CellState::kQuoted) {
      if (c == '"') {
        r->state = CellState::kQuoteSeen;
      } else {
        Append(r, c);
        if (lineBreak) ++r->line;
      }
      continue;
    }
    if (lineBreak) {
      if (!EndLine(r)) return false;
      ++r->line;
      r->cellLine = r->line;
      continue;
    }
    if (r->comment) continue;
    const bool blank = Blank(c) && !(sep == '\t' && c == '\t');
    switch (r->state) {
      case CellState::kStart:
        if (blank) break;  // blanks before a cell are not part of it
        if (!r->content && r->cellIndex == 0 && c == '#') {
          r->comment = true;
          break;
        }
        r->content = true;
        if (r->cellIndex == 0 && r->cell.empty()) r->cellLine = r->line;
        if (c == sep) {
          EndCell(r);
        } else if (c == '"') {
          r->cell.clear();
          r->cellQuoted = true;
          r->state = CellState::kQuoted;
        } else {
          Append(r, c);
          r->state = CellState::kPlain;
        }
        break;
      case CellState::kPlain:
        if (c == sep || (sep == ' ' && blank)) {
          EndCell(r);
        } else {
          Append(r, c);
        }
        break;
      case CellState::kQuoteSeen:
        if (c == '"') {
          Append(r, '"');
          r->state = CellState::kQuoted;
        } else if (c == sep || (sep == ' ' && blank)) {
          EndCell(r);
        } else if (blank) {
          r->state = CellState::kAfterQuote;
        } else {
          // Not RFC 4180 ("ab"c): taken as it stands.
          Append(r, c);
          r->state = CellState::kPlain;
        }
        break;
      case CellState::kAfterQuote:
        if (c == sep) {
          EndCell(r);
        } else if (!blank) {
          Append(r, c);
          r->state = CellState::kPlain;
        }
        break;
      case CellState::kEnded:
        // Only a separator can follow: the cell was read up to one.
        if (c == sep || (sep == ' ' && blank)) r->state = CellState::kStart;
        break;
      case CellState::kQuoted:
        break;
    }
  }
  return true;
}

// Guesses the separator once the first line is there, then reads what was
// held back.
bool Begin(DataReader* r, bool final) {
  std::string line;
  if (r->separator == 0) {
    if (!FirstLine(r->pending, final, &line)) return true;
    r->separator = GuessSeparator(line);
  }
  // The bytes that end a plain cell.
  r->stop.fill(false);
  for (char c : {r->separator, '\n', '\r'}) r->stop[static_cast<unsigned char>(c)] = true;
  if (r->separator == ' ') r->stop['\t'] = true;
  std::string held;
  held.swap(r->pending);
  return Consume(r, held.data(), held.size());
}

}  // namespace

void StartDataReader(DataReader* reader, DataTable* table, char separator,
                     const std::vector<int>& columns) {
  *reader = DataReader{};
  *table = DataTable{};
  reader->table = table;
  reader->separator = separator;
  reader->asked = columns;
}

bool FeedDataReader(DataReader* r, const char* data, std::size_t size) {
  if (!r->error.empty()) return false;
  if (r->started && r->separator != 0) return Consume(r, data, size);
  r->pending.append(data, size);
  if (!r->started) {
    // The byte-order mark may come split over pieces: hold the first bytes.
    if (r->pending.size() < 3 && ByteOrderMarkStart(r->pending)) return true;
    r->started = true;
    if (r->pending.compare(0, 3, kByteOrderMark) == 0) r->pending.erase(0, 3);
  }
  return Begin(r, false);
}

bool FinishDataReader(DataReader* r) {
  if (!r->error.empty()) return false;
  if (!r->started) {
    r->started = true;
    if (ByteOrderMarkStart(r->pending)) r->pending.clear();
  }
  if (!Begin(r, true)) return false;
  // An unclosed quote ends with the file.
  if (r->state == CellState::kQuoted) r->state = CellState::kQuoteSeen;
  if (!EndLine(r)) return false;
  if (r->firstLine || r->table->numbers == 0) {
    r->error = "no numbers in it";
    return false;
  }
  return true;
}

int DataSlot(const DataTable& table, int column) {
  for (std::size_t i = 0; i < table.fileColumns.size(); ++i) {
    if (table.fileColumns[i] == column) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace ploterra
