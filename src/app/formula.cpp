// Formulas on the expression library's parser. The parser is stripped of
// its own functions and constants and given exactly the language the
// program documents; its assignment operator is refused before parsing,
// and its messages are put in the program's own words, with the column.
#include "app/formula.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>

namespace ploterra {
namespace {

using Value = mu::value_type;

// Returns the smallest argument the parser passes. It reads args[0] before the loop, so it relies
// on at least one argument.
Value Min(const Value* args, int count) {
  Value m = args[0];
  for (int i = 1; i < count; ++i) m = std::min(m, args[i]);
  return m;
}

// Mirrors Min with std::max; count must likewise be at least one.
Value Max(const Value* args, int count) {
  Value m = args[0];
  for (int i = 1; i < count; ++i) m = std::max(m, args[i]);
  return m;
}

// One table entry drives three places: the name check in TakenName, the list in KnownFormulaNames
// and the function definitions in CompileFormula.
struct OneArgument {
  const char* name;
  Value (*function)(Value);
};

// Wrapped in lambdas: the standard functions may be overloaded or
// intrinsic, and their addresses are not to be taken.
const OneArgument kFunctions[] = {
    {"abs", [](Value v) { return std::fabs(v); }},
    {"acos", [](Value v) { return std::acos(v); }},
    {"asin", [](Value v) { return std::asin(v); }},
    {"atan", [](Value v) { return std::atan(v); }},
    {"ceil", [](Value v) { return std::ceil(v); }},
    {"cos", [](Value v) { return std::cos(v); }},
    {"cosh", [](Value v) { return std::cosh(v); }},
    {"exp", [](Value v) { return std::exp(v); }},
    {"floor", [](Value v) { return std::floor(v); }},
    {"ln", [](Value v) { return std::log(v); }},
    {"log10", [](Value v) { return std::log10(v); }},
    {"log2", [](Value v) { return std::log2(v); }},
    {"round", [](Value v) { return std::round(v); }},
    {"sin", [](Value v) { return std::sin(v); }},
    {"sinh", [](Value v) { return std::sinh(v); }},
    {"sqrt", [](Value v) { return std::sqrt(v); }},
    {"tan", [](Value v) { return std::tan(v); }},
    {"tanh", [](Value v) { return std::tanh(v); }},
};

// Only the names live here; their values are given at DefineConst in CompileFormula, so the two
// must change together.
constexpr const char* kConstantNames[] = {"pi", "e"};

// True for each name a parameter may not take. The comparison is case-sensitive, so "PI" or "Sin"
// is still free.
bool TakenName(const std::string& name) {
  if (name == "x" || name == "k" || name == "atan2" || name == "min" || name == "max") return true;
  for (const char* c : kConstantNames) {
    if (name == c) return true;
  }
  for (const OneArgument& f : kFunctions) {
    if (name == f.name) return true;
  }
  return false;
}

// A letter or underscore, then letters, digits or underscores, 1 to 64 bytes: "a2" and "_k" pass,
// "2a" and "" fail.
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// The formula as it can be shown on a terminal: one byte a column, anything
// unprintable as "?", so that the caret stands under the right column.
std::string Shown(const std::string& text) {
  // Each byte maps to exactly one byte, so "a\tb" becomes "a?b" and columns are kept.
  std::string shown = text;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  }
  return shown;
}

std::string Fault(const std::string& text, int number, std::size_t column,
                  const std::string& what) {
  // Columns are 1-based and every caller passes at least 1; the clamp keeps the caret at most one
  // place past the last character. For "sin(x)+5)" and column 9, eight spaces put the caret under
  // the final ")".
  column = std::min(column, text.size() + 1);
  return "formula " + std::to_string(number) + ", column " + std::to_string(column) + ": " + what +
         "\n  " + Shown(text) + "\n  " + std::string(column - 1, ' ') + "^";
}

std::string Quoted(const std::string& token) {
  return "\"" + Shown(token) + "\"";
}

// The parser's fault in the program's words.
std::string Explained(const mu::Parser::exception_type& e, const FormulaVariables& variables) {
  const std::string token = e.GetToken();
  switch (e.GetCode()) {
    case mu::ecUNASSIGNABLE_TOKEN: {
      // The parser hands the rest of the formula from the unknown spot on.
      std::size_t end = 0;
      while (end < token.size() && PlainName(token.substr(0, end + 1))) ++end;
      // The prefix loop above keeps the longest plain name at the token's start: "foo+1" gives
      // "foo", while "$x" gives no name and is reported as the single byte "$".
      if (end == 0) return "unexpected " + Quoted(token.substr(0, 1));
      return "unknown name " + Quoted(token.substr(0, end)) +
             " (known: " + KnownFormulaNames(variables) + ")";
    }
    case mu::ecUNEXPECTED_EOF:
      return "the formula ends too soon";
    case mu::ecMISSING_PARENS:
      return "missing \")\"";
    case mu::ecTOO_MANY_PARAMS:
      return "too many arguments" + (token.empty() ? "" : " for " + Quoted(token));
    case mu::ecTOO_FEW_PARAMS:
      return "too few arguments" + (token.empty() ? "" : " for " + Quoted(token));
    case mu::ecEMPTY_EXPRESSION:
      return "the formula is empty";
    case mu::ecMISSING_ELSE_CLAUSE:
      return "\"?\" without its \":\"";
    case mu::ecIDENTIFIER_TOO_LONG:
      return "a name longer than the parser takes";
    case mu::ecUNEXPECTED_OPERATOR:
    case mu::ecUNEXPECTED_ARG_SEP:
    case mu::ecUNEXPECTED_ARG:
    case mu::ecUNEXPECTED_VAL:
    case mu::ecUNEXPECTED_VAR:
    case mu::ecUNEXPECTED_PARENS:
    case mu::ecUNEXPECTED_STR:
    case mu::ecUNEXPECTED_FUN:
    case mu::ecUNEXPECTED_CONDITIONAL:
    case mu::ecMISPLACED_COLON:
      if (!token.empty()) return "unexpected " + Quoted(token);
      break;
    default:
      break;
  }
  // Any other code falls back to the parser's own message, made printable.
  return Shown(e.GetMsg());
}

}  // namespace

bool SetFormulaParameter(FormulaVariables* variables, const std::string& name, double value) {
  // A refused name leaves the variables unchanged.
  if (!PlainName(name) || TakenName(name)) return false;
  // An existing parameter is overwritten in place, so compiled formulas holding its address read
  // the new value.
  if (double* slot = FormulaParameter(variables, name)) {
    *slot = value;
    return true;
  }
  // push_back on a deque keeps the addresses of earlier values valid. Formulas compiled before
  // this call do not know the new name.
  variables->names.push_back(name);
  variables->values.push_back(value);
  return true;
}

double* FormulaParameter(FormulaVariables* variables, const std::string& name) {
  // Names stay unique because SetFormulaParameter updates rather than appends, so the first match
  // is the only one.
  for (std::size_t i = 0; i < variables->names.size(); ++i) {
    if (variables->names[i] == name) return &variables->values[i];
  }
  return nullptr;
}

// The order is x, k, then the parameters as given, then the constants, then every function sorted
// alphabetically.
std::string KnownFormulaNames(const FormulaVariables& variables) {
  std::string known = "x, k";
  for (const std::string& name : variables.names) known += ", " + name;
  for (const char* c : kConstantNames) known += std::string(", ") + c;
  std::vector<std::string> functions{"atan2", "max", "min"};
  for (const OneArgument& f : kFunctions) functions.push_back(f.name);
  std::sort(functions.begin(), functions.end());
  for (const std::string& f : functions) known += ", " + f;
  return known;
}

bool CompileFormula(const std::string& text, int number, FormulaVariables* variables,
                    CompiledFormula* formula, std::string* error) {
  // The length is refused before any character is scanned.
  if (text.size() > kFormulaMaxLength) {
    *error = "formula " + std::to_string(number) + " is " + std::to_string(text.size()) +
             " characters long; at most " + std::to_string(kFormulaMaxLength) + " are taken";
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Control bytes and bytes from 0x7f up are refused at their 1-based column.
    if (c < 0x20 || c >= 0x7f) {
      *error = Fault(text, number, i + 1, "unexpected character");
      return false;
    }
    // "=" alone would assign to a variable: a formula computes only.
    // "==", "<=", ">=" and "!=" compare and stay.
    if (c == '=' && (i == 0 || std::string("<>!=").find(text[i - 1]) == std::string::npos) &&
        (i + 1 == text.size() || text[i + 1] != '=')) {
      *error = Fault(text, number, i + 1, "unexpected \"=\"");
      // For "a=1" the "=" follows "a" and precedes "1", so column 2 is reported. "a<=1" and "a==1"
      // pass the check.
      return false;
    }
  }

  // Each formula gets its own parser; copies of a CompiledFormula share it through the shared_ptr.
  auto parser = std::make_shared<mu::Parser>();
  try {
    // The library's built-in functions, constants and variables are removed, so only the names
    // defined below are known.
    parser->ClearFun();
    parser->ClearConst();
    parser->ClearVar();
    for (const OneArgument& f : kFunctions) parser->DefineFun(f.name, f.function);
    // The cast turns the capture-free lambda into the two-argument function pointer that DefineFun
    // takes.
    parser->DefineFun("atan2", static_cast<Value (*)(Value, Value)>(
                                   [](Value y, Value x) { return std::atan2(y, x); }));
    // Min and Max take a pointer and a count, so the parser accepts them with any number of
    // arguments.
    parser->DefineFun("min", Min);
    parser->DefineFun("max", Max);
    parser->DefineConst("pi", 3.141592653589793238462643);
    parser->DefineConst("e", 2.718281828459045235360287);
    // The parser keeps these addresses, so the FormulaVariables record must stay put and outlive
    // the formula.
    parser->DefineVar("x", &variables->x);
    parser->DefineVar("k", &variables->k);
    for (std::size_t i = 0; i < variables->names.size(); ++i) {
      parser->DefineVar(variables->names[i], &variables->values[i]);
    }
    parser->SetExpr(text);
    parser->Eval();  // parses now, so that every fault shows here
  } catch (const mu::Parser::exception_type& e) {
    // A negative position puts the caret one past the end; otherwise the 0-based position becomes
    // a 1-based column.
    const int pos = e.GetPos();
    *error = Fault(text, number, pos < 0 ? text.size() + 1 : static_cast<std::size_t>(pos) + 1,
                   Explained(e, *variables));
    return false;
  }
  // "a, b" is a list of results to the parser; a curve has one value.
  if (parser->GetNumResults() != 1) {
    // Finds the first comma outside parentheses. In "max(x,1), 2" the inner comma is skipped and
    // column 9 is reported; with none found, the caret goes past the end.
    int depth = 0;
    std::size_t column = text.size() + 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '(') ++depth;
      if (text[i] == ')') --depth;
      if (text[i] == ',' && depth == 0) {
        column = i + 1;
        break;
      }
    }
    *error = Fault(text, number, column, "unexpected \",\"");
    return false;
  }
  // The outputs are written only on success, so a failed compile leaves *formula as it was.
  formula->text = text;
  formula->parser = std::move(parser);
  return true;
}

double EvaluateFormula(const CompiledFormula& formula) {
  // Eval reads x, k and the parameters through the addresses given at compile time, so it uses
  // their values as they stand now.
  return formula.parser->Eval();
}

}  // namespace ploterra
