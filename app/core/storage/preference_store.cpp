/*
 * Lays typed getters and setters over the few storage primitives a subclass supplies. Numbers and
 * booleans travel as text: their setters format and go through setString, their getters fetch
 * through loadText and parse, while string lists are stored as they are. An empty key is never
 * stored and reads as absent. A value of the wrong kind, or text that does not parse, also reads
 * as nullopt.
 */
#include "core/storage/preference_store.h"

#include <QLocale>

std::optional<QString> PreferenceStore::loadText(const QString& key) const {
  if (key.isEmpty()) return std::nullopt;
  const auto value = load(key);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<QString>(&*value)) return *text;
  return std::nullopt;
}

std::optional<QString> PreferenceStore::getString(const QString& key) const { return loadText(key); }

std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
  const auto text = loadText(key);
  if (!text) return std::nullopt;
  bool ok = false;
  const qint64 value = text->toLongLong(&ok);  // fails on fractions and on overflow
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
  const auto text = loadText(key);
  // Compares the optional itself, so an absent value matches neither; "True" or "1" gives nullopt
  // as well.
  if (text == QStringLiteral("true")) return true;
  if (text == QStringLiteral("false")) return false;
  return std::nullopt;
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const {
  const auto text = loadText(key);
  if (!text) return std::nullopt;
  bool ok = false;
  const double value = text->toDouble(&ok);  // C locale, accepts "inf" and "nan"
  return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
  if (key.isEmpty()) return std::nullopt;
  const auto value = load(key);
  if (!value) return std::nullopt;
  if (const auto* list = std::get_if<QStringList>(&*value)) return *list;
  return std::nullopt;
}

void PreferenceStore::setString(const QString& key, const QString& value) {
  if (!key.isEmpty()) store(key, value);
}

void PreferenceStore::setInt(const QString& key, qint64 value) { setString(key, QString::number(value)); }

void PreferenceStore::setBool(const QString& key, bool value) {
  setString(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void PreferenceStore::setDouble(const QString& key, double value) {
  // Writes the fewest digits that read back as the same double: 0.1 is stored as "0.1".
  setString(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void PreferenceStore::setStringList(const QString& key, const QStringList& value) {
  if (!key.isEmpty()) store(key, value);
}

// True for a value of either kind, so getInt may still give nullopt for such a key.
bool PreferenceStore::containsKey(const QString& key) const { return !key.isEmpty() && load(key).has_value(); }

void PreferenceStore::remove(const QString& key) {
  if (!key.isEmpty()) erase(key);
}

void PreferenceStore::clear() { eraseAll(); }

QStringList PreferenceStore::keys() const {
  // Sorted here so that the order does not depend on the subclass's storage.
  QStringList result = storedKeys();
  result.sort();
  return result;
}
