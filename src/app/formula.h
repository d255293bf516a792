// Formulas of the formula family: parsed once into an expression library's
// bytecode, then evaluated for each point. A formula only computes: it
// names numbers, x, k, the family's parameters, pi, e, the operators and a
// fixed set of functions, and nothing in it can assign, run a program or
// reach a file. Portable C++ with no system calls, so the page builds the
// same file.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace mu {
class Parser;
}

namespace ploterra {

// Formulas longer than this are refused before they are parsed.
inline constexpr std::size_t kFormulaMaxLength = 1000;

// The values a formula reads. The formulas keep the addresses of these
// fields, so the record stays where it is made while they live.
struct FormulaVariables {
  double x = 0;
  double k = 0;
  std::vector<std::string> names;  // the parameters, in the order given
  std::deque<double> values;       // one per name; a deque keeps addresses
};

struct CompiledFormula {
  std::string text;
  std::shared_ptr<mu::Parser> parser;
};

// Adds a parameter, or sets it when it is there already. False when the
// name is not a plain name or is taken by x, k, a constant or a function.
bool SetFormulaParameter(FormulaVariables* variables, const std::string& name, double value);
// The parameter's value slot, or nullptr when there is no such parameter.
double* FormulaParameter(FormulaVariables* variables, const std::string& name);

// Parses formula number `number` (1-based, for messages). On a fault,
// false and *error holds three lines without a final line break:
//   formula 1, column 12: unexpected ")"
//     sin(x) + 5)
//                ^
bool CompileFormula(const std::string& text, int number, FormulaVariables* variables,
                    CompiledFormula* formula, std::string* error);

// The formula's value for the variables as they stand now; NaN or an
// infinity where it has none (sqrt(-1), ln(0), 1/0).
double EvaluateFormula(const CompiledFormula& formula);

// The names a formula may use besides its parameters, for messages:
// "x, k, pi, e, abs, acos, ...".
std::string KnownFormulaNames(const FormulaVariables& variables);

}  // namespace ploterra
