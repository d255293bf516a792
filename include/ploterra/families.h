// Ploterra's own curve families: a formula, or a table of numbers from a
// file, turned into a curve family and its plot values, ready for RunPlot.
// The demonstration's --formula and --data options are built on this.
//
//   ploterra::FamilyRequest request;
//   request.formulas = {"sin(x) + a*k"};
//   request.curves = 4;
//   request.parameters = {{"a", 5}};
//   ploterra::CurveFamily family;
//   std::string error;
//   if (!ploterra::MakeFamily(request, &family, &error)) { print error; return 2; }
//   ploterra::RunPlot(family);
//
// The formula language: numbers (1, 2.5, 1e-3), x, k (the curve's number
// within its formula, 0 to curves - 1), the parameters, pi, e; + - * / ^
// (power, right to left: 2^3^2 is 512), unary minus, parentheses; the
// comparisons == != < > <= >= (1 or 0), && ||, c ? a : b; and the functions
// sin cos tan asin acos atan atan2(y, x) sinh cosh tanh exp ln log10 log2
// sqrt abs floor ceil round min(a, b, ...) max(a, b, ...). Angles are in
// radians. A formula is evaluated, never run: it cannot assign, call out or
// reach a file. Where it has no value (sqrt(-1), ln(0), 1/0) the point is
// NaN or infinite and the curve builder leaves it out or holds it at the
// frame's far side, as it does any point.
//
// The table: the first column is x and each further column a curve, or the
// pairs of `columns`. Cells are separated by commas, semicolons, tabs or
// runs of blanks (guessed from the first line that is not a comment, or
// `separator`), may be quoted as in RFC 4180, and lines end in LF, CRLF or
// CR; a UTF-8 byte-order mark is skipped, lines starting with # are
// comments, and a first line that is not all numbers names the columns. A
// cell that is not a number is a missing point (NaN); MakeFamily tells how
// many there are, and the first, in one line on standard error. The numbers
// are kept as 8-byte doubles, column by column, and read once. On a
// logarithmic axis a table's values the axis cannot place flash the
// builder's warning once a curve, not once a point, and are left out.
//
// Not thread-safe, like the rest of the plotter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ploterra/ploterra.h"

namespace ploterra {

// At most this many curves in a family, and these many samples a curve.
inline constexpr int kMaxCurves = 64;
inline constexpr int kMaxSamples = 1'000'000;

struct AxisRange {
  double min;
  double max;
};

// What to plot, as a command line gives it. Give formulas or a data path.
struct FamilyRequest {
  // Each entry may hold several formulas separated by ";"; each formula is
  // a curve, or `curves` curves with k = 0 ... curves - 1.
  std::vector<std::string> formulas;
  int curves = 1;
  // Named values the formulas may use; the user changes them in the plot
  // by typing NAME=VALUE in place of the horizontal shift.
  std::vector<std::pair<std::string, double>> parameters;
  // A table file; "-" is standard input.
  std::string dataPath;
  // (x column, y column) pairs, 1-based; empty: column 1 against each
  // further column.
  std::vector<std::pair<int, int>> columns;
  // 0: guessed; ',', ';', '\t', or ' ' for runs of blanks.
  char separator = 0;
  // Without x: -10 to 10 for formulas, the data's extent for a table;
  // without y: the family's values. Both widened outward to round numbers.
  std::optional<AxisRange> x, y;
  bool xLog = false, yLog = false;
  // Without it: 0 on each axis whose range holds 0, else the range's start.
  std::optional<std::pair<double, double>> cross;
  // Points a formula curve: at least one per pixel column of the frame (527
  // on the 640-pixel screen), more when asked; evenly in log10 on a
  // logarithmic X axis.
  int samples = 0;
};

// Inner state of a family: its formulas or its table, and its counters.
struct FamilyData;

// A family ready for RunPlot: the plot values worked out from the request,
// a label and colour name for each curve, and a title naming the family.
struct CurveFamily {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  ScaleKind xKind = Linear, yKind = Linear;
  double xCross = 0, yCross = 0;
  std::vector<std::string> labels;  // "sin(x) + 5*k, k = 0", or a column's name
  std::string title;                // "sin(x) + 5*k", or the file's name
  std::shared_ptr<FamilyData> data;
};

// Makes the family, reading a table once. False, with the message in
// *error (no final line break), when the request cannot be plotted: a
// formula that does not parse (three lines: the position, the formula,
// a caret), an unknown name (the known ones listed), a file that cannot be
// read or holds no numbers, a range a logarithmic axis cannot take, more
// than kMaxCurves curves.
bool MakeFamily(const FamilyRequest& request, CurveFamily* family, std::string* error);

// The family's two callbacks, for callers that drive RunPlot themselves.
// The text is the one typed at "Horiz.shift ?": NAME=VALUE, or NAME VALUE
// run together ("a3": the input box takes no "=", so "a=3" typed there
// reads so), sets a parameter and keeps the shift; another text with an
// "=" flashes "Uncorrect value" and draws nothing; any other text shifts
// every x by the number it begins with, 0 when it begins with none, as
// the demonstration reads it.
std::int16_t SetupFamily(CurveFamily& family, const char* text);
std::int16_t NextFamilyPoint(CurveFamily& family, double* x, double* y);

// One plot run of the family, as RunPlot; the window's title names the
// family for the length of the run.
void RunPlot(CurveFamily& family);

// Writes on the text screen each curve's colour and label, one a line.
void ListCurves(const CurveFamily& family);

// The colour a plot run draws curve `curve` (1-based) in: "white", "red",
// "blue", "magenta", then "green".
const char* CurveColourName(int curve);

// The window's title (a window machine only; elsewhere nothing happens).
// An empty title puts the program's own back.
void SetWindowTitle(const std::string& title);

// Takes the family options out of a command line (--formula, --curves,
// --param, --data, --columns, --separator, --x, --y, --log, --cross,
// --samples), leaving the rest in argv and *argc for StartMachine. Returns
// 1 when a family was asked for, 0 when not, -1 with a one-line message in
// *error ("--x: ..."), the option named.
int TakeFamilyOptions(int* argc, char** argv, FamilyRequest* request, std::string* error);
// The options' lines for --help.
const char* FamilyOptionsUsage();

// A line typed on the text screen: `prompt` then an editable field that
// starts with `text`. Left, Right, Home, End, Backspace, Delete, Esc
// (clears the field), Enter; Up and Down go through `history`, oldest
// first. The end of input ends the program as ConsoleReadKey does.
std::string ReadConsoleLine(const char* prompt, const std::string& text,
                            const std::vector<std::string>& history);

}  // namespace ploterra
