#include "features/test/presentation/widgets/calculator/calculator_expression.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool isOperatorChar(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'×' || c == u'÷'; }

// An entry of the first pass: a token as typed, or the value of a product or quotient.
struct Entry {
  QString text;
  std::optional<double> value;
};

double valueOf(const Entry& entry) { return entry.value ? *entry.value : CalculatorExpression::readNumber(entry.text); }

}  // namespace

bool CalculatorExpression::isOperator(const QString& text) { return text.size() == 1 && isOperatorChar(text[0]); }

QStringList CalculatorExpression::tokenize(const QString& text) {
  QStringList tokens;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'+' || c == u'*' || c == u'/') {
      if (!current.isEmpty()) tokens.append(std::exchange(current, QString()));
      tokens.append(QString(c));
    } else if (c == u'-') {
      if (!current.isEmpty()) tokens.append(std::exchange(current, QString()));
      if (i > 0 && !isOperatorChar(text[i - 1])) {
        tokens.append(QString(c));
      } else {
        current = QString(c);
      }
    } else {
      current.append(c);
    }
  }
  if (!current.isEmpty()) tokens.append(current);
  return tokens;
}

double CalculatorExpression::evaluateTokens(const QStringList& tokens) {
  if (tokens.isEmpty()) return 0;
  std::vector<Entry> output;
  const qsizetype last = tokens.size() - 1;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const QString& token = tokens[i];
    if (i > 0 && i < last && (token == u"*" || token == u"/")) {
      const double left = valueOf(output.back());
      const double right = readNumber(tokens[i + 1]);
      if (token == u"/" && right == 0) throw CalculatorError("Division by zero");
      output.back() = Entry{{}, token == u"*" ? left * right : left / right};
      ++i;
    } else {
      output.push_back(Entry{token, std::nullopt});
    }
  }
  double value = valueOf(output.front());
  // Operators stand at the odd places; one in the last place has no operand and is ignored.
  for (std::size_t i = 1; i + 1 < output.size(); i += 2) {
    if (output[i].text == u"+") {
      value += valueOf(output[i + 1]);
    } else if (output[i].text == u"-") {
      value -= valueOf(output[i + 1]);
    }
  }
  return value;
}

double CalculatorExpression::evaluateExpression(QString expression) {
  expression.replace(u'×', u'*').replace(u'÷', u'/');
  return evaluateTokens(tokenize(expression));
}

QString CalculatorExpression::formatResult(double value) {
  if (!std::isfinite(value)) throw CalculatorError("Not a finite number");
  if (value == std::trunc(value)) {
    if (value == 0) return QStringLiteral("0");
    // All digits, never an exponent, so that the text reads back as a number when it becomes the expression.
    return QString::number(value, 'f', 0);
  }
  QString text = QString::number(value, 'f', 8);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

double CalculatorExpression::readNumber(const QString& text) {
  // Only what the keys can type: no exponent, no "+", no spaces, no names of special values.
  const qsizetype start = text.startsWith(u'-') ? 1 : 0;
  int digits = 0;
  int points = 0;
  for (qsizetype i = start; i < text.size(); ++i) {
    if (text[i].isDigit() && text[i].unicode() < 128) {
      ++digits;
    } else if (text[i] == u'.') {
      ++points;
    } else {
      throw CalculatorError("Malformed number");
    }
  }
  if (digits == 0 || points > 1) throw CalculatorError("Malformed number");
  const QByteArray latin = text.toLatin1();
  double value = 0;
  const auto [end, error] =
      std::from_chars(latin.constData(), latin.constData() + latin.size(), value, std::chars_format::fixed);
  if (end != latin.constData() + latin.size()) throw CalculatorError("Malformed number");
  // A number past the double range has no value to show either.
  if (error != std::errc()) throw CalculatorError("Number out of range");
  return value;
}
