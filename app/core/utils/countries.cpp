/*
 * Builds, once per process, a sorted list of countries and an index from code to list position,
 * out of rows compiled into the program. Listing and lookup both read that one table, which never
 * changes after it is built. The flag is computed from the code, not stored in the rows.
 */
#include "core/utils/countries.h"

#include <QHash>
#include <algorithm>

namespace {

struct CountryRow {
  const char* code;
  const char* name;
  const char* dialCode;
};

constexpr CountryRow kRows[] = {
#include <kelvora/country_table.inc>
};

// The name as the list sorts it: accents taken off and case folded, so "Åland Islands" sits among
// the A's and "Côte d'Ivoire" among the C's whatever the machine's locale.
QString sortKey(const QString& name) {
  // Decomposition splits "Å" into a plain "A" and a combining ring, so the loop can drop the ring
  // as a non-spacing mark.
  const QString split = name.normalized(QString::NormalizationForm_D);
  QString key;
  key.reserve(split.size());
  for (const QChar c : split)
    if (c.category() != QChar::Mark_NonSpacing) key.append(c);
  return key.toCaseFolded();
}

struct Table {
  QList<Country> list;
  QHash<QString, qsizetype> byCode;
};

// The static local is built on first use, and the language makes concurrent first calls wait for
// it.
const Table& table() {
  static const Table built = [] {
    Table t;
    std::vector<std::pair<QString, Country>> keyed;
    keyed.reserve(std::size(kRows));
    for (const CountryRow& row : kRows) {
      Country country{QString::fromLatin1(row.code), QString::fromUtf8(row.name), QString::fromLatin1(row.dialCode),
                      flagEmoji(QString::fromLatin1(row.code))};
      keyed.emplace_back(sortKey(country.name), std::move(country));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    t.list.reserve(static_cast<qsizetype>(keyed.size()));
    for (auto& [key, country] : keyed) {
      // Inserted before the append, so the list's size is still the index this country is about to
      // take.
      t.byCode.insert(country.code, t.list.size());
      t.list.append(std::move(country));
    }
    return t;
  }();
  return built;
}

}  // namespace

const QList<Country>& countries() { return table().list; }

std::optional<Country> countryByCode(const QString& code) {
  const Table& t = table();
  const auto found = t.byCode.constFind(code.toUpper());
  if (found == t.byCode.constEnd()) return std::nullopt;
  return t.list.at(*found);
}

QString flagEmoji(const QString& code) {
  if (code.size() != 2) return {};
  // REGIONAL INDICATOR SYMBOL LETTER A; the letters follow in order.
  constexpr char32_t kIndicatorA = 0x1F1E6;
  char32_t symbols[2];
  for (int i = 0; i < 2; ++i) {
    const char16_t letter = code.at(i).toUpper().unicode();
    if (letter < u'A' || letter > u'Z') return {};
    // For "NG", N is 13 letters after A and gives 0x1F1F3, G is 6 after and gives 0x1F1EC.
    symbols[i] = kIndicatorA + (letter - u'A');
  }
  return QString::fromUcs4(symbols, 2);
}
