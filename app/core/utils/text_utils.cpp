/*
 * Reshapes text for display and for the service: letter case, shortened text, formula mark-up,
 * naira amounts, e-mail and phone input. The functions keep no state between calls beyond constant
 * patterns and tags. Both truncating functions cut through leftWhole, and getPhone builds on
 * formatPhoneNumber.
 */
#include "core/utils/text_utils.h"

#include <QRegularExpression>
#include <cmath>

#include "core/common/widgets/furniture/long_text.h"

QString StringExtension::capitalize(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1).toLower();
}

QString capitalizeFirstLetter(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1);
}

QString truncateHtmlContent(const QString& text, qsizetype limit) {
  // A negative limit is raised to 0 for the cut, so the result is then the dots alone.
  if (limit < text.size()) return leftWhole(text, std::max<qsizetype>(limit, 0)) + QStringLiteral("...");
  return text;
}

QString truncateWithEllipsis(const QString& text) {
  constexpr qsizetype kLimit = 50;
  if (text.size() <= kLimit) return text;
  return leftWhole(text, kLimit) + QStringLiteral("...");
}

QStringList stringToArrayString(const QString& text) {
  QStringList pieces = text.split(QLatin1Char(','));
  for (QString& piece : pieces) piece = piece.trimmed();
  return pieces;
}

QString formatMathText(const QString& text) {
  static const QRegularExpression emptyRow(QStringLiteral(R"(<tr>\s*</tr>)"));
  static const QRegularExpression emptyTable(QStringLiteral(R"(<table>\s*</table>)"));
  static const QString open = QStringLiteral("<tex>");
  static const QString close = QStringLiteral("</tex>");
  QString marked = text;
  marked.replace(QStringLiteral("\\("), open);
  marked.replace(QStringLiteral("\\)"), close);
  // "&amp;" becomes TeX spacing only inside a formula, where a bare "&" would break a matrix
  // row into columns; in the text around it, it is the HTML ampersand and stays one.
  QString result;
  result.reserve(marked.size());
  qsizetype from = 0;
  // Each pass copies the text up to and including an opening tag, then the mended formula. The
  // position is left on the closing tag, so the next pass or the final copy brings that tag along.
  for (qsizetype start = marked.indexOf(open); start >= 0; start = marked.indexOf(open, from)) {
    const qsizetype end = marked.indexOf(close, start + open.size());
    // A formula that is never closed is copied unchanged by the line after the loop.
    if (end < 0) break;
    result += QStringView(marked).mid(from, start + open.size() - from);
    result += marked.mid(start + open.size(), end - start - open.size())
                  .replace(QStringLiteral("&amp;"), QStringLiteral(" \\qquad "));
    from = end;
  }
  result += QStringView(marked).mid(from);
  // Blanks are mended before the empty rows go, so a row holding just a non-breaking space is
  // removed too. Rows go before tables, because a table may be empty only once its rows are gone.
  result.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
  result.replace(QStringLiteral("<bmatrix"), QStringLiteral("bmatrix"));
  result.replace(QStringLiteral("<br />"), QStringLiteral(" "));
  result.remove(QChar(0x2039));
  result.remove(emptyRow);
  result.remove(emptyTable);
  return result;
}

QString formatCurrency(double amount) {
  // Infinity and NaN have no decimal point to split at, so they skip the grouping below.
  if (!std::isfinite(amount)) return QStringLiteral("₦") + QString::number(amount);
  // Whole kobo, rounded half away from zero, then split into naira and kobo.
  const double kobo = std::round(std::fabs(amount) * 100.0);
  // The sign depends on the rounded amount: -0.004 rounds to 0 kobo and shows as "₦0.00", without
  // a minus.
  const bool negative = amount < 0 && kobo > 0;
  const QString digits = QString::number(kobo / 100.0, 'f', 2);
  const qsizetype point = digits.indexOf(QLatin1Char('.'));
  QString whole = digits.left(point);
  // Working from the right keeps the earlier positions valid: "1234567" gets a comma at 4, then at
  // 1, giving "1,234,567".
  for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
  return (negative ? QStringLiteral("-") : QString()) + QStringLiteral("₦") + whole + digits.mid(point);
}

std::optional<QString> validateEmail(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(R"(^[^@]+@[^@]+\.[^@]+)"));
  if (text.isEmpty()) return QStringLiteral("Please enter an email");
  if (!pattern.match(text).hasMatch()) return QStringLiteral("Enter a valid email");
  return std::nullopt;
}

QString formatPhoneNumber(const QString& text) { return text.startsWith(QLatin1Char('0')) ? text.mid(1) : text; }

QString getPhone(const QString& /*countryCode*/, const QString& number) {
  return QStringLiteral("+234") + formatPhoneNumber(number);
}

bool isNetworkError(const QString& message) { return message.contains(QStringLiteral("No internet connection")); }
