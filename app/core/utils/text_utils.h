#pragma once

// Text helpers: capitalisation, truncation, the naira currency, e-mail and phone numbers, the
// clean-up of question HTML before the maths renderer, and the no-internet test.

#include <QString>
#include <QStringList>
#include <optional>

// Capitalisation of a whole text.
struct StringExtension {
  // First character upper-cased, the rest lower-cased; the empty text stays empty.
  static QString capitalize(const QString& text);
};

// First character upper-cased, the rest unchanged.
QString capitalizeFirstLetter(const QString& text);
// The first `limit` characters and "..." when the text is longer than the limit; fewer when the
// limit falls inside a character a reader sees as one (a flag, a letter with its accents).
QString truncateHtmlContent(const QString& text, qsizetype limit);
// Up to 50 characters unchanged; longer: the first 50 (fewer, as above) and "...".
QString truncateWithEllipsis(const QString& text);
// Split at every "," with each piece trimmed; the empty text gives one empty piece.
QStringList stringToArrayString(const QString& text);
// Inline-maths delimiters as <tex> tags and the service's HTML quirks mended for the renderer;
// "&amp;" becomes TeX spacing inside formulas only.
QString formatMathText(const QString& text);

// "₦1,500.00": the naira sign, thousands grouped with ",", two decimals, "-" before the sign.
QString formatCurrency(double amount);

// A form validator: "Please enter an email" for the empty text, "Enter a valid email" when the
// text does not start like name@host.domain, none when valid.
std::optional<QString> validateEmail(const QString& text);
// One leading "0" removed.
QString formatPhoneNumber(const QString& text);
// "+234" and the number without one leading "0"; the country code does not change the result.
QString getPhone(const QString& countryCode, const QString& number);

// Whether a failure message says the service was unreachable ("No internet connection"), so
// views show the no-internet view instead of the message.
bool isNetworkError(const QString& message);
