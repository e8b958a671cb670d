#pragma once

#include <QString>

// What the calculator shows and how its next key acts: the typed expression, the large line's
// result, whether the last key failed, and whether the last key was a successful "=".
class CalculatorState {
 public:
  // The one entry of every key: "C", "⌫", "=", "±", "%", "+", "-", "×", "÷", the digits and ".".
  void onButtonPressed(const QString& label);

  const QString& expression() const { return expression_; }
  const QString& result() const { return result_; }
  bool hasError() const { return hasError_; }
  bool justCalculated() const { return justCalculated_; }

 private:
  void addNumber(const QString& key);
  void addOperator(const QString& op);
  void calculatePreview();
  void calculate();
  void percentage();
  void toggleSign();
  void backspace();
  void clear();
  // Puts a value derived from the last result into both lines and leaves the "=" mode.
  void rewriteResult(double value);

  QString expression_;
  QString result_ = QStringLiteral("0");
  bool hasError_ = false;
  bool justCalculated_ = false;
};
