#pragma once

// The countries of the world with their dialling codes, compiled in from a table written at
// build time from the ISO 3166-1 list.

#include <QList>
#include <QString>
#include <optional>

// One country: its ISO 3166-1 two-letter code ("NG"), English name, dialling code without "+"
// ("234") and flag emoji.
struct Country {
  QString code;
  QString name;
  QString dialCode;
  QString flag;

  bool operator==(const Country&) const = default;
};

// Every country that has a dialling code, by name (accents and case aside).
const QList<Country>& countries();
// The country of a two-letter code, in either case; none for a code of no country.
std::optional<Country> countryByCode(const QString& code);
// The flag emoji of a two-letter code: the two regional indicator symbols of its letters. Empty
// for anything that is not two ASCII letters.
QString flagEmoji(const QString& code);
