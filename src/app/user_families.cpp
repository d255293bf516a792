// The formula and data families: the request checked and turned into a
// family with its plot values, the family's setup and point generator, and
// its plot run. Every refusal happens in MakeFamily, before graphics; in
// the plot, a text the family cannot use flashes the plotter's own warning.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "app/data_table.h"
#include "app/formula.h"
#include "app/number_text.h"
#include "platform/files/input_file.h"
#include "platform/graphics/graphics.h"
#include "platform/startup/machine_setup.h"
#include "plot/axis_scale.h"
#include "plot/curve_builder.h"
#include "plot/plot_frame.h"
#include "ploterra/families.h"
#include "ui/warning.h"

namespace ploterra {

struct FamilyData {
  bool isData = false;
  // Formulas: the variables first, as the formulas point into them.
  FormulaVariables variables;
  std::vector<CompiledFormula> formulas;
  int curvesPerFormula = 1;
  int samples = 0;  // the least a curve gets
  // A table: (x, y) pairs of indexes into table.columns.
  DataTable table;
  std::vector<std::pair<int, int>> pairs;
  // The pass in progress, as the demonstration's families count it.
  std::int16_t curveCount = 0;
  std::int16_t curveIndex = 0;
  std::size_t pointIndex = 0;
  double shiftX = 0;
  // A table's point that lands on the pixel of the point before it is
  // passed over: the builder would draw that pixel again and nothing more.
  std::size_t mappedCount = 0;
  std::int16_t lastColumn = 0, lastRow = 0;
  bool warned = false;  // this curve has flashed its one warning
};

namespace {

// The frame of the 640-pixel screen has this many pixel columns; graphics
// is not started yet when the default ranges are worked out.
constexpr int kFramePixelColumns = 527;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole text as a finite number ("+" allowed), or false.
bool WholeNumber(const std::string& text, double* value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return false;
  auto [stop, ec] = ReadDouble(begin, end, *value);
  return ec == std::errc() && stop == end && std::isfinite(*value);
}

std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// A name from outside as it may be shown: nothing unprintable reaches the
// terminal or the title.
std::string Printable(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

std::string Shortened(const std::string& text, std::size_t most) {
  return text.size() <= most ? text : text.substr(0, most - 3) + "...";
}

int PixelColumns() {
  return plotFrame.width > 0 ? plotFrame.width + 1 : kFramePixelColumns;
}

int SamplesPerCurve(const FamilyData& d) {
  return std::max(d.samples, PixelColumns());
}

// The i-th of n x values over the range, evenly in log10 on a logarithmic
// axis (the range's ends have one sign there).
double SampleX(double xMin, double xMax, bool logarithmic, int i, int n) {
  const double t = static_cast<double>(i) / (n - 1);
  if (i == n - 1) return xMax;
  if (logarithmic) return xMin * std::pow(xMax / xMin, t);
  return xMin + (xMax - xMin) * t;
}

double FormulaValue(FamilyData& d, int curve, double x) {
  d.variables.x = x;
  d.variables.k = curve % d.curvesPerFormula;
  return EvaluateFormula(d.formulas[static_cast<std::size_t>(curve / d.curvesPerFormula)]);
}

// The smallest and largest usable value (finite, and above zero for a
// logarithmic axis) of a set of values.
struct Extent {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  bool logarithmic = false;
  void Add(double v) {
    if (!std::isfinite(v) || (logarithmic && v <= 0)) return;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool Empty() const { return low > high; }
};

// 1, 2 or 5 times a power of ten: the smallest at or above v (up), or the
// largest at or below it.
double RoundStep(double v, bool up) {
  const double power = std::pow(10.0, std::floor(std::log10(v)));
  const double steps[] = {1, 2, 5, 10};
  if (up) {
    for (double s : steps) {
      if (s * power >= v * (1 - 1e-12)) return s * power;
    }
    return 10 * power;
  }
  for (int i = 3; i >= 0; --i) {
    if (steps[i] * power <= v * (1 + 1e-12)) return steps[i] * power;
  }
  return power / 2;
}

// The values' own range where rounding would overflow, kept from being
// empty without leaving the doubles.
AxisRange Apart(double low, double high) {
  if (high > low) return {low, high};
  if (low > 0) return {low / 2, high};
  if (low < 0) return {low, high / 2};
  return {-1, 1};
}

// The extent widened outward to round numbers, and never empty: on a
// linear axis to whole steps of 1, 2 or 5 x 10^n (about a tenth of the
// extent), on a logarithmic one to 1, 2 or 5 x 10^n themselves.
AxisRange RoundedRange(const Extent& e) {
  if (e.Empty()) return e.logarithmic ? AxisRange{1, 10} : AxisRange{-1, 1};
  if (e.logarithmic) {
    const double low = RoundStep(e.low, false);
    double high = RoundStep(e.high, true);
    if (high <= low) high = RoundStep(low * 1.5, true);
    return {low, high};
  }
  double span = e.high - e.low;
  if (!(span > 0)) span = e.low != 0 ? std::fabs(e.low) : 1;
  if (!std::isfinite(span)) return Apart(e.low, e.high);
  const double step = RoundStep(span / 10, true);
  // A value a rounding error away from a step is on it.
  double low = std::floor(e.low / step + 1e-9) * step;
  double high = std::ceil(e.high / step - 1e-9) * step;
  if (high <= low) {
    low -= step;
    high += step;
  }
  if (!std::isfinite(low) || !std::isfinite(high)) return Apart(e.low, e.high);
  return {low, high};
}

// The refusals SetScale would make, said for the option the user typed.
bool CheckAxis(const char* axis, const AxisRange& range, bool logarithmic, bool given, double cross,
               bool crossGiven, std::string* error) {
  const std::string name = axis;
  const std::string shown = Number(range.min) + ":" + Number(range.max);
  if (!logarithmic) return true;
  if (!(range.min / range.max > 0)) {
    *error = "ploterra: --log " + name + ": the " + name + " range " + shown +
             (given ? "" : " (the default; give --" + name + ")") +
             " reaches zero; a logarithmic axis needs both ends above zero, or both below";
    return false;
  }
  if (crossGiven && !(cross / range.min > 0)) {
    *error = "ploterra: --cross: " + name + " = " + Number(cross) + " is not on the logarithmic " +
             name + " axis " + shown;
    return false;
  }
  return true;
}

double DefaultCross(const AxisRange& range, bool logarithmic) {
  const bool holdsZero = std::min(range.min, range.max) <= 0 && std::max(range.min, range.max) >= 0;
  return holdsZero && !logarithmic ? 0.0 : range.min;
}

bool MakeFormulas(const FamilyRequest& request, FamilyData* d, CurveFamily* family,
                  std::string* error) {
  for (const auto& [name, value] : request.parameters) {
    if (!SetFormulaParameter(&d->variables, name, value)) {
      *error = "ploterra: --param: \"" + Shortened(name, 40) +
               "\" cannot name a parameter: a name is a letter or _ and then letters, digits "
               "and _, and not x, k, pi, e or a function";
      return false;
    }
  }
  std::vector<std::string> texts;
  for (const std::string& entry : request.formulas) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = entry.find(';', start);
      const std::string text =
          Trimmed(entry.substr(start, end == std::string::npos ? end : end - start));
      if (!text.empty()) texts.push_back(text);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  if (texts.empty()) {
    *error = "ploterra: --formula: no formula given";
    return false;
  }
  d->curvesPerFormula = request.curves;
  if (texts.size() * static_cast<std::size_t>(request.curves) >
      static_cast<std::size_t>(kMaxCurves)) {
    *error = "ploterra: " + std::to_string(texts.size()) + " formulas x " +
             std::to_string(request.curves) + " curves make " +
             std::to_string(texts.size() * static_cast<std::size_t>(request.curves)) +
             " curves; at most " + std::to_string(kMaxCurves) + " are plotted";
    return false;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    CompiledFormula formula;
    std::string fault;
    if (!CompileFormula(texts[i], static_cast<int>(i) + 1, &d->variables, &formula, &fault)) {
      *error = "ploterra: " + fault;
      return false;
    }
    d->formulas.push_back(std::move(formula));
    for (int k = 0; k < request.curves; ++k) {
      family->labels.push_back(request.curves > 1 ? texts[i] + ", k = " + std::to_string(k)
                                                  : texts[i]);
    }
  }
  std::string title;
  for (const std::string& text : texts) title += (title.empty() ? "" : "; ") + text;
  family->title = Shortened(title, 70);
  return true;
}

bool MakeTable(const FamilyRequest& request, FamilyData* d, CurveFamily* family,
               std::string* error) {
  const std::string& path = request.dataPath;
  const std::string shownPath = path == "-" ? "standard input" : Printable(path);
  std::vector<int> columns;
  for (const auto& [x, y] : request.columns) {
    columns.push_back(x);
    columns.push_back(y);
  }
  DataReader reader;
  StartDataReader(&reader, &d->table, request.separator, columns);
  pc::InputFile file;
  std::string why;
  if (!pc::OpenInputFile(path, &file, &why)) {
    *error = "ploterra: --data: " + shownPath + ": " + why;
    return false;
  }
  bool ok = true;
  try {
    std::vector<char> piece(1 << 20);
    for (;;) {
      const long got = pc::ReadInputFile(&file, piece.data(), piece.size(), &why);
      if (got < 0) {
        pc::CloseInputFile(&file);
        *error = "ploterra: --data: " + shownPath + ": " + why;
        return false;
      }
      if (got == 0) break;
      if (!(ok = FeedDataReader(&reader, piece.data(), static_cast<std::size_t>(got)))) break;
    }
    if (ok) ok = FinishDataReader(&reader);
  } catch (const std::bad_alloc&) {
    // The table is let go with the family; the message says how far it got.
    pc::CloseInputFile(&file);
    *error = "ploterra: --data: " + shownPath + ": out of memory after " +
             std::to_string(d->table.rows) + " rows";
    return false;
  }
  pc::CloseInputFile(&file);
  if (!ok) {
    *error = "ploterra: --data: " + shownPath + ": " + reader.error;
    return false;
  }
  const DataTable& t = d->table;
  auto name = [&](int slot) {
    const std::string& n =
        t.names.empty() ? std::string() : t.names[static_cast<std::size_t>(slot)];
    return n.empty() ? "column " + std::to_string(t.fileColumns[static_cast<std::size_t>(slot)])
                     : n;
  };
  if (request.columns.empty()) {
    for (int slot = 1; slot < static_cast<int>(t.columns.size()); ++slot) {
      d->pairs.emplace_back(0, slot);
      family->labels.push_back(name(slot));
    }
  } else {
    for (const auto& [x, y] : request.columns) {
      const int xs = DataSlot(t, x), ys = DataSlot(t, y);
      d->pairs.emplace_back(xs, ys);
      family->labels.push_back(name(ys) + " against " + name(xs));
    }
  }
  if (t.missing > 0) {
    std::fprintf(stderr,
                 "ploterra: %s: %zu cell%s without a number, left out of the curves (the first: "
                 "line %zu, column %d, \"%s\")\n",
                 shownPath.c_str(), t.missing, t.missing == 1 ? "" : "s", t.firstMissingLine,
                 t.firstMissingColumn, t.firstMissingText.c_str());
  }
  const std::size_t slash = path.find_last_of('/');
  family->title = Shortened(
      path == "-" ? shownPath : Printable(path.substr(slash == std::string::npos ? 0 : slash + 1)),
      70);
  return true;
}

}  // namespace

bool MakeFamily(const FamilyRequest& request, CurveFamily* family, std::string* error) {
  *family = CurveFamily{};
  auto d = std::make_shared<FamilyData>();
  d->isData = request.formulas.empty();
  d->samples = request.samples;
  if (d->isData && request.dataPath.empty()) {
    *error = "ploterra: no formula and no data to plot";
    return false;
  }
  if (!(d->isData ? MakeTable(request, d.get(), family, error)
                  : MakeFormulas(request, d.get(), family, error))) {
    *family = CurveFamily{};
    return false;
  }

  // The x range, then the values over it for the y range.
  Extent xs, ys;
  xs.logarithmic = request.xLog;
  ys.logarithmic = request.yLog;
  AxisRange x{-10, 10};
  if (d->isData) {
    for (const auto& [xSlot, ySlot] : d->pairs) {
      const DataColumn& xc = d->table.columns[static_cast<std::size_t>(xSlot)];
      const DataColumn& yc = d->table.columns[static_cast<std::size_t>(ySlot)];
      for (std::size_t row = 0; row < d->table.rows; ++row) {
        const double xv = DataValue(xc, row);
        xs.Add(xv);
        if (request.x && !(xv >= std::min(request.x->min, request.x->max) &&
                           xv <= std::max(request.x->min, request.x->max))) {
          continue;
        }
        ys.Add(DataValue(yc, row));
      }
    }
    x = request.x ? *request.x : RoundedRange(xs);
  } else if (request.x) {
    x = *request.x;
  }
  const std::pair<double, double> cross = request.cross.value_or(std::pair<double, double>{0, 0});
  if (!CheckAxis("x", x, request.xLog, request.x.has_value(), cross.first,
                 request.cross.has_value(), error)) {
    *family = CurveFamily{};
    return false;
  }
  if (!d->isData) {
    const int n = SamplesPerCurve(*d);
    const int curves = static_cast<int>(d->formulas.size()) * d->curvesPerFormula;
    for (int curve = 0; curve < curves; ++curve) {
      for (int i = 0; i < n; ++i)
        ys.Add(FormulaValue(*d, curve, SampleX(x.min, x.max, request.xLog, i, n)));
    }
  }
  if (request.yLog && !request.y && ys.Empty()) {
    *error = "ploterra: --log y: no value of the family is above zero; give --y";
    *family = CurveFamily{};
    return false;
  }
  const AxisRange y = request.y ? *request.y : RoundedRange(ys);
  if (!CheckAxis("y", y, request.yLog, request.y.has_value(), cross.second,
                 request.cross.has_value(), error)) {
    *family = CurveFamily{};
    return false;
  }

  family->xMin = x.min;
  family->xMax = x.max;
  family->yMin = y.min;
  family->yMax = y.max;
  family->xKind = request.xLog ? Logarithmic : Linear;
  family->yKind = request.yLog ? Logarithmic : Linear;
  family->xCross = request.cross ? cross.first : DefaultCross(x, request.xLog);
  family->yCross = request.cross ? cross.second : DefaultCross(y, request.yLog);
  family->data = std::move(d);
  return true;
}

std::int16_t SetupFamily(CurveFamily& family, const char* text) {
  if (!family.data) return 0;
  FamilyData& d = *family.data;
  d.curveCount = static_cast<std::int16_t>(
      d.isData ? d.pairs.size() : d.formulas.size() * static_cast<std::size_t>(d.curvesPerFormula));
  const std::string typed = Trimmed(text);
  // NAME=VALUE, or NAME VALUE run together: the input box takes no "=",
  // so "a=3" typed there reads "a3". A parameter changes, the shift stays.
  // The longest name that fits is taken, so "ab2" is ab = 2 when there is ab.
  double* best = nullptr;
  std::size_t bestLength = 0;
  double value = 0;
  for (std::size_t i = 0; i < d.variables.names.size(); ++i) {
    const std::string& name = d.variables.names[i];
    if (name.size() <= bestLength || typed.compare(0, name.size(), name) != 0) continue;
    std::string rest = Trimmed(typed.substr(name.size()));
    if (!rest.empty() && rest[0] == '=') rest = Trimmed(rest.substr(1));
    double v = 0;
    if (WholeNumber(rest, &v)) {
      best = &d.variables.values[i];
      bestLength = name.size();
      value = v;
    }
  }
  if (best != nullptr) {
    *best = value;
    return d.curveCount;
  }
  if (typed.find('=') != std::string::npos) {
    // Meant for a parameter, but no parameter has that name, or the value is
    // not a number: nothing is drawn with a value the user did not mean.
    Warning("Uncorrect value", Flash);
    return 0;
  }
  // As the demonstration reads it: the number the text begins with, or 0.
  d.shiftX = std::atof(text);
  return d.curveCount;
}

std::int16_t NextFamilyPoint(CurveFamily& family, double* x, double* y) {
  if (!family.data) return 0;
  FamilyData& d = *family.data;
  if (d.curveIndex >= d.curveCount) d.curveIndex = 0;
  const int curve = d.curveIndex;
  if (d.isData) {
    const auto [xSlot, ySlot] = d.pairs[static_cast<std::size_t>(curve)];
    const DataColumn& xc = d.table.columns[static_cast<std::size_t>(xSlot)];
    const DataColumn& yc = d.table.columns[static_cast<std::size_t>(ySlot)];
    while (d.pointIndex < d.table.rows) {
      const double xv = DataValue(xc, d.pointIndex) + d.shiftX;
      const double yv = DataValue(yc, d.pointIndex);
      ++d.pointIndex;
      std::int16_t column, row;
      const MapFault columnFault = MapColumn(xv, family.xMin, &column);
      const MapFault rowFault = MapRow(yv, family.yMin, &row);
      if (columnFault == MapFault::kNone && rowFault == MapFault::kNone) {
        if (d.mappedCount >= 2 && column == d.lastColumn && row == d.lastRow) continue;
        ++d.mappedCount;
        d.lastColumn = column;
        d.lastRow = row;
      } else if (MapFaultText(columnFault) != nullptr || MapFaultText(rowFault) != nullptr) {
        // A value a logarithmic axis cannot place: the builder would flash
        // its warning for each such point, for hours over a large table.
        // The warning is flashed once a curve and the point left out, which
        // draws what the builder would have drawn.
        if (!d.warned) {
          const char* text = MapFaultText(columnFault);
          Warning(text != nullptr ? text : MapFaultText(rowFault), Flash);
          d.warned = true;
        }
        continue;
      }
      *x = xv;
      *y = yv;
      return 1;
    }
  } else {
    const int n = SamplesPerCurve(d);
    if (d.pointIndex < static_cast<std::size_t>(n)) {
      const double xv = SampleX(family.xMin, family.xMax, family.xKind == Logarithmic,
                                static_cast<int>(d.pointIndex), n);
      *y = FormulaValue(d, curve, xv);
      *x = xv + d.shiftX;
      ++d.pointIndex;
      return 1;
    }
  }
  d.pointIndex = 0;
  d.mappedCount = 0;
  d.warned = false;
  ++d.curveIndex;
  return 0;
}

void RunPlot(CurveFamily& family) {
  pc::EnsureMachine();
  struct Title {
    ~Title() { SetWindowTitle(""); }
  } title;
  SetWindowTitle("Ploterra - " + family.title);
  RunPlot(
      family.xMin, family.yMin, family.xMax, family.yMax, family.xKind, family.yKind, family.xCross,
      family.yCross, [&](const char* text) { return SetupFamily(family, text); },
      [&](double* x, double* y) { return NextFamilyPoint(family, x, y); });
}

const char* CurveColourName(int curve) {
  switch (CurveColour(curve)) {
    case gfx::kWhite:
      return "white";
    case gfx::kRed:
      return "red";
    case gfx::kBlue:
      return "blue";
    case gfx::kMagenta:
      return "magenta";
    default:
      return "green";
  }
}

void ListCurves(const CurveFamily& family) {
  for (std::size_t i = 0; i < family.labels.size(); ++i) {
    char head[32];
    std::snprintf(head, sizeof head, " %2zu %-8s ", i + 1,
                  CurveColourName(static_cast<int>(i) + 1));
    ConsoleWrite((head + Shortened(family.labels[i], 66) + "\n").c_str());
  }
}

}  // namespace ploterra
