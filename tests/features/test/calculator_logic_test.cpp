// The calculator without its sheet: tokenizer, evaluator, number formatting and the key
// operations, each as a table of cases.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <limits>

#include "features/test/presentation/widgets/calculator/calculator_expression.h"
#include "features/test/presentation/widgets/calculator/calculator_state.h"

namespace calculator_logic_test {

TEST(CalculatorExpression, TokenizeTellsSubtractionFromASign) {
  struct Row {
    QString text;
    QStringList tokens;
  };
  const Row rows[] = {
      {"", {}},
      {"12+-5", {"12", "+", "-5"}},
      {"-3*2", {"-3", "*", "2"}},
      {"9-3", {"9", "-", "3"}},
      {"2/-0.5", {"2", "/", "-0.5"}},
      {"5*", {"5", "*"}},
      {"-", {"-"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.toStdString());
    EXPECT_EQ(CalculatorExpression::tokenize(row.text), row.tokens);
  }
}

TEST(CalculatorExpression, EvaluatesWithPrecedenceFromTheLeft) {
  struct Row {
    QString expression;
    double value;
  };
  const Row rows[] = {
      {"", 0},   {"2+3×4", 14}, {"8÷2×3", 12}, {"9-3-2", 4},    {"-3×2", -6},      {"12+-5", 7}, {"5×", 5},
      {"5+", 5}, {"7÷2", 3.5},  {"1.5+.5", 2}, {"2×3+4×5", 26}, {"10-2×3÷4", 8.5}, {"5.", 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expression.toStdString());
    EXPECT_DOUBLE_EQ(CalculatorExpression::evaluateExpression(row.expression), row.value);
  }
}

TEST(CalculatorExpression, RefusesMalformedNumbersAndDivisionByZero) {
  for (const char* expression : {"5÷0", "5÷-0", "1÷0.0×2", "-", ".", "5+.", "×5", "1.2.3", "1e5"}) {
    SCOPED_TRACE(expression);
    EXPECT_THROW(CalculatorExpression::evaluateExpression(QString::fromUtf8(expression)), CalculatorError);
  }
}

TEST(CalculatorExpression, FormatsWholeValuesBareAndOthersToEightDecimals) {
  struct Row {
    double value;
    QString text;
  };
  const Row rows[] = {
      {14, "14"},
      {-5, "-5"},
      {-0.0, "0"},
      {3.5, "3.5"},
      {1.0 / 3, "0.33333333"},
      {2.0 / 3, "0.66666667"},
      {0.1 + 0.2, "0.3"},
      {-0.125, "-0.125"},
      // Large values keep all their digits, so that they read back as a number.
      {1e21, "1000000000000000000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.toStdString());
    EXPECT_EQ(CalculatorExpression::formatResult(row.value), row.text);
  }
  EXPECT_THROW(CalculatorExpression::formatResult(std::numeric_limits<double>::infinity()), CalculatorError);
  EXPECT_THROW(CalculatorExpression::formatResult(std::nan("")), CalculatorError);
}

// Each character of `keys` is one key label.
TEST(CalculatorState, KeySequences) {
  struct Row {
    QString keys;
    QString expression;
    QString result;
    bool hasError = false;
    bool justCalculated = false;
  };
  const Row rows[] = {
      {"", "", "0"},
      {"=", "", "0"},
      {"%", "", "0"},
      {"⌫", "", "0"},
      // Precedence, in the preview and on "=".
      {"2+3×4", "2+3×4", "14"},
      {"2+3×4=", "2+3×4", "14", false, true},
      {"8÷2×3=", "8÷2×3", "12", false, true},
      {"7÷2=", "7÷2", "3.5", false, true},
      {"1÷3=", "1÷3", "0.33333333", false, true},
      {"0.1+0.2=", "0.1+0.2", "0.3", false, true},
      // Division by zero: the preview keeps its value, "=" fails, the next key keeps the word.
      {"5÷0", "5÷0", "5"},
      {"5÷0=", "5÷0", "Error", true},
      {"5÷0=+", "5÷0+", "Error"},
      {"5÷0=C", "", "0"},
      // Operators: a trailing one is ignored, only "-" may start, a new one replaces the last.
      {"5×=", "5×", "5", false, true},
      {"×", "", "0"},
      {"-", "-", "0"},
      {"-3×2", "-3×2", "-6"},
      {"5×+", "5+", "5"},
      // One point per number.
      {"1.2.3", "1.23", "1.23"},
      {"1.2+3.4=", "1.2+3.4", "4.6", false, true},
      {".", ".", "0"},
      // After "=": a digit starts afresh, an operator continues the expression.
      {"2+3=4", "4", "4"},
      {"2+3=+", "2+3+", "5"},
      {"2+3=⌫", "", "0"},
      // Sign flip and percent.
      {"12=±", "-12", "-12"},
      {"12=%", "0.12", "0.12"},
      {"1÷3=%", "0.00333333", "0.00333333"},
      {"12+5±", "12+-5", "7"},
      {"12+5±±", "12+5", "17"},
      {"2×3±=", "2×-3", "-6", false, true},
      {"-5±", "5", "5"},
      {"5+±", "5+", "5"},
      {"±", "-", "0"},
      {"50+10%", "0.6", "0.6"},
      {"5÷0%", "5÷0", "5", true},
      // Backspace.
      {"7⌫", "", "0"},
      {"12+3⌫", "12+", "15"},
      {"12⌫", "1", "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys.toStdString());
    CalculatorState state;
    for (const QChar key : row.keys) state.onButtonPressed(QString(key));
    EXPECT_EQ(state.expression(), row.expression);
    EXPECT_EQ(state.result(), row.result);
    EXPECT_EQ(state.hasError(), row.hasError);
    EXPECT_EQ(state.justCalculated(), row.justCalculated);
  }
}

}  // namespace calculator_logic_test
