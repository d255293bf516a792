// The family options of the command line: taken out of argv before the
// machine's own options are parsed, each checked as it is read, so that a
// bad value is refused with one line naming the option, before graphics.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "app/number_text.h"
#include "ploterra/families.h"

namespace ploterra {
namespace {

// The help text for the family options, returned by FamilyOptionsUsage for printing after the
// machine's own options.
constexpr const char* kUsage =
    "\n"
    "Your own curves (the plot opens at once, without the demonstration's prompt):\n"
    "  --formula F                   a curve y = F(x); repeat it, or separate\n"
    "                                formulas by ';'\n"
    "  --curves N                    each formula N times, k = 0 ... N-1 (default 1)\n"
    "  --param NAME=VALUE            a parameter the formulas use; NAME=VALUE typed\n"
    "                                at \"Horiz.shift ?\" changes it\n"
    "  --data FILE|-                 a table: column 1 is x, each further column a\n"
    "                                curve\n"
    "  --columns X:Y[,X:Y...]        the column pairs to plot, counted from 1\n"
    "  --separator ,|;|tab|space     the cell separator (default: guessed)\n"
    "  --x MIN:MAX, --y MIN:MAX      the plot range (default x -10:10 for formulas,\n"
    "                                else the values', widened to round numbers)\n"
    "  --log x|y|xy                  logarithmic axes\n"
    "  --cross X,Y                   where the axes cross (default 0 where in range)\n"
    "  --samples N                   points a formula curve (default and least: one\n"
    "                                a pixel column)\n";

// A finite number for --param, --x, --y and --cross. One leading '+' is skipped before ReadDouble,
// and the whole text must be read. An infinite or NaN result is refused even when ReadDouble
// accepts it.
bool Number(const std::string& text, double* value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  double v = 0;
  auto [stop, ec] = ReadDouble(begin, end, v);
  // A trailing character leaves stop short of end, so "3x" fails like "x3".
  if (ec != std::errc() || stop != end || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// A whole number in [min, max] for --curves, --samples and column numbers. from_chars takes no '+'
// or blanks here, so "+3" and " 3" fail. The range is checked on the long long before the cast, so
// an int holds any value that passes.
bool Whole(const std::string& text, long long min, long long max, int* value) {
  long long v = 0;
  auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || stop != text.data() + text.size() || v < min || v > max) return false;
  *value = static_cast<int>(v);
  return true;
}

// "A:B" or "A,B" split at the first `mark` that is not a number's sign.
bool Pair(const std::string& text, char mark, std::string* a, std::string* b) {
  // The search starts at 1 so that a leading minus is never the split. "-5:10" splits at 2 into
  // "-5" and "10". The split is at the first mark after that, so "1:2:3" gives "1" and "2:3",
  // which Number then refuses.
  const std::size_t at = text.find(mark, 1);
  if (at == std::string::npos) return false;
  *a = text.substr(0, at);
  *b = text.substr(at + 1);
  return true;
}

// The value shown in a message: printable and short.
std::string Shown(const std::string& value) {
  // Every byte below 0x20 or from 0x7f up, UTF-8 bytes included, becomes '?', so a message stays
  // one printable line.
  std::string shown;
  for (char c : value.substr(0, 40)) {
    shown +=
        static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f ? '?' : c;
  }
  if (value.size() > 40) shown += "...";
  return "\"" + shown + "\"";
}

// The options taken out of argv; any other argument is left for the machine's parser.
bool IsFamilyOption(const std::string& option) {
  static const char* const kOptions[] = {"--formula", "--curves",    "--param",  "--data",
                                         "--columns", "--separator", "--x",      "--y",
                                         "--log",     "--cross",     "--samples"};
  for (const char* o : kOptions) {
    if (option == o) return true;
  }
  return false;
}

// Reads one option's value into the request; false with the reason.
bool Apply(const std::string& option, const std::string& value, FamilyRequest* r,
           std::string* why) {
  // Each --formula adds to the list; TakeFamilyOptions does not split at ';'.
  if (option == "--formula") {
    r->formulas.push_back(value);
    return true;
  }
  if (option == "--curves") {
    if (Whole(value, 1, kMaxCurves, &r->curves)) return true;
    *why = Shown(value) + " is not a whole number from 1 to " + std::to_string(kMaxCurves);
    return false;
  }
  if (option == "--samples") {
    if (Whole(value, 2, kMaxSamples, &r->samples)) return true;
    *why = Shown(value) + " is not a whole number from 2 to " + std::to_string(kMaxSamples);
    return false;
  }
  if (option == "--param") {
    const std::size_t equals = value.find('=');
    double v = 0;
    if (equals == std::string::npos || !Number(value.substr(equals + 1), &v)) {
      *why = Shown(value) + " is not NAME=NUMBER";
      return false;
    }
    r->parameters.emplace_back(value.substr(0, equals), v);
    return true;
  }
  if (option == "--data") {
    if (value.empty()) {
      *why = "an empty file name";
      return false;
    }
    r->dataPath = value;
    return true;
  }
  // Each --columns replaces the pairs of an earlier one, so the last given counts. "1:2,1:3" gives
  // (1,2) and (1,3); an empty item such as the one after a trailing comma is refused.
  if (option == "--columns") {
    r->columns.clear();
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = value.find(',', start);
      const std::string item =
          value.substr(start, comma == std::string::npos ? comma : comma - start);
      std::string a, b;
      int x = 0, y = 0;
      // Column numbers are capped at a million here; whether the table has them is checked when
      // the data is read.
      if (!Pair(item, ':', &a, &b) || !Whole(a, 1, 1'000'000, &x) || !Whole(b, 1, 1'000'000, &y)) {
        *why = Shown(item) + " is not a pair X:Y of column numbers from 1";
        return false;
      }
      r->columns.emplace_back(x, y);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (static_cast<int>(r->columns.size()) > kMaxCurves) {
      *why = std::to_string(r->columns.size()) + " pairs; at most " + std::to_string(kMaxCurves) +
             " curves are plotted";
      return false;
    }
    return true;
  }
  if (option == "--separator") {
    if (value == "," || value == ";") {
      r->separator = value[0];
    } else if (value == "tab" || value == "\t") {
      r->separator = '\t';
    } else if (value == "space" || value == " ") {
      r->separator = ' ';
    } else {
      *why = Shown(value) + " is not one of , ; tab space";
      return false;
    }
    return true;
  }
  if (option == "--x" || option == "--y") {
    std::string a, b;
    AxisRange range{};
    // Only min == max is refused here.
    if (!Pair(value, ':', &a, &b) || !Number(a, &range.min) || !Number(b, &range.max)) {
      *why = Shown(value) + " is not MIN:MAX";
      return false;
    }
    if (range.min == range.max) {
      *why = "the range " + Shown(value) + " is empty";
      return false;
    }
    (option == "--x" ? r->x : r->y) = range;
    return true;
  }
  if (option == "--log") {
    // Both letter orders are taken; each flag is set from whether its letter occurs.
    if (value != "x" && value != "y" && value != "xy" && value != "yx") {
      *why = Shown(value) + " is not x, y or xy";
      return false;
    }
    r->xLog = value.find('x') != std::string::npos;
    r->yLog = value.find('y') != std::string::npos;
    return true;
  }
  if (option == "--cross") {
    std::string a, b;
    double x = 0, y = 0;
    if (!Pair(value, ',', &a, &b) || !Number(a, &x) || !Number(b, &y)) {
      *why = Shown(value) + " is not X,Y";
      return false;
    }
    r->cross = {x, y};
    return true;
  }
  // Reached only by an option IsFamilyOption accepts that has no branch above; it is accepted with
  // no effect.
  return true;
}

}  // namespace

const char* FamilyOptionsUsage() {
  return kUsage;
}

// Compacts argv in place: unknown arguments keep their order from index 1 on, and family options
// and their values are dropped. Returns 1 when --formula or --data was given, 0 when there were no
// family options, and -1 with *error set.
int TakeFamilyOptions(int* argc, char** argv, FamilyRequest* request, std::string* error) {
  int kept = 1;
  bool family = false;
  for (int i = 1; i < *argc; ++i) {
    std::string option = argv[i];
    std::string value;
    bool hasValue = false;
    // Only an argument beginning with "--" is split at its first '='. "--x=-1:1" gives option
    // "--x" and value "-1:1".
    if (const std::size_t equals = option.find('=');
        option.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
      hasValue = true;
    }
    if (!IsFamilyOption(option)) {
      argv[kept++] = argv[i];
      continue;
    }
    if (!hasValue) {
      if (i + 1 >= *argc) {
        *error = "ploterra: " + option + " needs a value (see --help)";
        return -1;
      }
      // The next argument is taken as the value even when it starts with "-", so "--x -1:1" works.
      value = argv[++i];
    }
    std::string why;
    if (!Apply(option, value, request, &why)) {
      *error = "ploterra: " + option + ": " + why;
      return -1;
    }
    // The request is filled in command-line order, so later options of the same kind overwrite
    // earlier ones except --formula and --param, which add.
    family = family || option == "--formula" || option == "--data";
  }
  // The freed tail of argv is nulled and *argc lowered, so the later parser sees only the kept
  // arguments.
  for (int i = kept; i < *argc; ++i) argv[i] = nullptr;
  *argc = kept;
  // Any value away from its default counts as a plot option. The defaults compared against are 1
  // curve, separator 0 and samples 0.
  const bool options = request->curves != 1 || !request->parameters.empty() ||
                       !request->columns.empty() || request->separator != 0 || request->x ||
                       request->y || request->xLog || request->yLog || request->cross ||
                       request->samples != 0;
  if (!family && options) {
    *error = "ploterra: the plot options need --formula or --data (see --help)";
    return -1;
  }
  // Checked after all options are read, so the order on the command line does not matter.
  if (!request->formulas.empty() && !request->dataPath.empty()) {
    *error = "ploterra: --formula and --data cannot be given together";
    return -1;
  }
  return family ? 1 : 0;
}

}  // namespace ploterra
