/*
 * Turns key labels into edits of the typed expression and keeps a result beside it.
 * onButtonPressed() picks the handler; digits, sign changes and deletions refresh the result
 * through calculatePreview(), which swallows errors, while calculate() reports them.
 * justCalculated_ is set by a successful "=" and changes what the next key does: a digit starts
 * afresh, an operator continues the expression, "±" and "%" work on the result, and backspace
 * clears.
 */
#include "features/test/presentation/widgets/calculator/calculator_state.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

#include "features/test/presentation/widgets/calculator/calculator_expression.h"

namespace {

bool endsWithOperator(const QString& expression) {
  return !expression.isEmpty() && CalculatorExpression::isOperator(expression.right(1));
}

// The result text read back as a number; a text that is none (the word "Error") counts as 0.
double valueOrZero(const QString& text) {
  try {
    return CalculatorExpression::readNumber(text);
  } catch (const CalculatorError&) {
    return 0;
  }
}

}  // namespace

void CalculatorState::onButtonPressed(const QString& label) {
  // An error lasts for one key only; the handlers below set the flag again if they fail.
  hasError_ = false;
  if (label == u"C") {
    clear();
  } else if (label == u"⌫") {
    backspace();
  } else if (label == u"=") {
    calculate();
  } else if (label == u"±") {
    toggleSign();
  } else if (label == u"%") {
    percentage();
  } else if (CalculatorExpression::isOperator(label)) {
    addOperator(label);
  } else {
    addNumber(label);
  }
}

void CalculatorState::addNumber(const QString& key) {
  // A digit after "=" starts a new calculation.
  if (justCalculated_) {
    expression_.clear();
    justCalculated_ = false;
  }
  if (key == u"." && !expression_.isEmpty()) {
    static const QRegularExpression operators(QStringLiteral("[+\\-×÷]"));
    const QStringList pieces = expression_.split(operators);
    // Only the number being typed matters: after 1.5+2 a point is accepted, as the last piece is
    // "2", but a second one after 1.5+2. is dropped.
    if (pieces.last().contains(u'.')) return;
  }
  expression_ += key;
  calculatePreview();
}

void CalculatorState::addOperator(const QString& op) {
  // An operator after "=" continues the expression, not its result.
  justCalculated_ = false;
  // An empty expression takes only "-", as the sign of the first number.
  if (expression_.isEmpty()) {
    if (op == u"-") expression_ = op;
    return;
  }
  // A second operator replaces the first: 12+ followed by × becomes 12×.
  if (endsWithOperator(expression_)) expression_.chop(1);
  expression_ += op;
}

void CalculatorState::calculatePreview() {
  if (expression_.isEmpty()) {
    result_ = QStringLiteral("0");
    return;
  }
  // While an operator waits for its number, the previous preview stays: 5+ still shows 5.
  if (endsWithOperator(expression_)) return;
  // A preview that has no value yet (5÷0, a lone ".") keeps the previous one.
  try {
    result_ = CalculatorExpression::formatResult(CalculatorExpression::evaluateExpression(expression_));
  } catch (const CalculatorError&) {
  }
}

void CalculatorState::calculate() {
  if (expression_.isEmpty()) return;
  try {
    result_ = CalculatorExpression::formatResult(CalculatorExpression::evaluateExpression(expression_));
    // The expression is left as typed, so pressing "=" again gives the same result and does not
    // repeat the last operation.
    justCalculated_ = true;
  } catch (const CalculatorError&) {
    // The expression survives and justCalculated_ stays unset, so typing goes on from there: 5÷0,
    // "=", then 2 gives 5÷02 and a preview of 2.5.
    hasError_ = true;
    result_ = QStringLiteral("Error");
  }
}

void CalculatorState::rewriteResult(double value) {
  // Formatting may throw, so it comes before the assignments; a failure then leaves both lines
  // untouched.
  const QString text = CalculatorExpression::formatResult(value);
  result_ = text;
  expression_ = text;
  justCalculated_ = false;
}

void CalculatorState::percentage() {
  try {
    if (justCalculated_) {
      rewriteResult(valueOrZero(result_) / 100);
    } else if (!expression_.isEmpty()) {
      // The hundredth of the whole expression, not of its last number: 50+10 becomes 0.6.
      const QString text =
          CalculatorExpression::formatResult(CalculatorExpression::evaluateExpression(expression_) / 100);
      result_ = text;
      // The new text counts as typed, so a digit extends it: 0.6 followed by 5 becomes 0.65.
      expression_ = text;
    }
  } catch (const CalculatorError&) {
    hasError_ = true;
  }
}

void CalculatorState::toggleSign() {
  if (justCalculated_) {
    try {
      rewriteResult(-valueOrZero(result_));
    } catch (const CalculatorError&) {
      hasError_ = true;
    }
    return;
  }
  if (expression_.isEmpty()) {
    expression_ = QStringLiteral("-");
    return;
  }
  // Cut into numbers and operators; a "-" that starts a piece stays in it as the number's sign.
  QStringList pieces;
  QString current;
  for (const QChar c : std::as_const(expression_)) {
    if (CalculatorExpression::isOperator(QString(c)) && !current.isEmpty()) {
      pieces.append(std::exchange(current, QString()));
      pieces.append(QString(c));
    } else {
      current.append(c);
    }
  }
  if (!current.isEmpty()) pieces.append(current);
  QString& lastPiece = pieces.last();
  // Flips the sign of the last number only: 12+5 becomes 12+-5 with the preview 7, and the next
  // press turns it back. A trailing operator or a lone "-" is left alone.
  if (lastPiece.startsWith(u'-') && lastPiece.size() > 1) {
    lastPiece.remove(0, 1);
  } else if (!CalculatorExpression::isOperator(lastPiece)) {
    lastPiece.prepend(u'-');
  }
  expression_ = pieces.join(QString());
  calculatePreview();
}

void CalculatorState::backspace() {
  // Right after "=" the key clears everything.
  if (justCalculated_) {
    clear();
    return;
  }
  if (expression_.isEmpty()) return;
  // Each key, × and ÷ included, typed a single UTF-16 unit, so this removes exactly one of them.
  expression_.chop(1);
  if (expression_.isEmpty()) {
    result_ = QStringLiteral("0");
  } else {
    calculatePreview();
  }
}

void CalculatorState::clear() {
  // hasError_ needs no reset here, since onButtonPressed() has already done it.
  expression_.clear();
  result_ = QStringLiteral("0");
  justCalculated_ = false;
}
