#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// Why an expression has no value: a malformed number, a division by zero or a value too large to show.
class CalculatorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The calculator's arithmetic on the typed text: the operator test, the tokenizer, the
// evaluator with the usual precedence (in double precision) and the text form of a value.
class CalculatorExpression {
 public:
  // True for exactly "+", "-", "×", "÷", "*" and "/".
  static bool isOperator(const QString& text);

  // Splits a text whose "×" and "÷" were already replaced by "*" and "/": "+", "*" and "/"
  // are tokens of their own; "-" is one too unless it starts the text or follows an operator,
  // where it becomes the sign of the number after it (12+-5 gives 12, +, -5).
  static QStringList tokenize(const QString& text);

  // Products and quotients first, chaining from the left, then sums and differences; no tokens
  // give 0 and a trailing operator is ignored. Throws CalculatorError on a token that is not a
  // decimal number or a division by zero.
  static double evaluateTokens(const QStringList& tokens);

  // The value of the typed text, with "×" and "÷" as typed. Throws as evaluateTokens does.
  static double evaluateExpression(QString expression);

  // A whole value without a decimal point (0 for negative zero), any other with at most eight
  // decimals and no trailing zeros. Throws CalculatorError on a value that is not finite.
  static QString formatResult(double value);

  // The value of one number as typed (an optional "-", digits and at most one "."). Throws
  // CalculatorError on anything else, a lone "-" or "." included.
  static double readNumber(const QString& text);
};
