#include "core/storage/settings_preference_store.h"

#include <QFileInfo>
#include <QVariantList>

#include "core/storage/private_files.h"

namespace {

QString encodeKey(const QString& key) {
  QString encoded;
  encoded.reserve(key.size());
  for (const QChar c : key) {
    if (c == u'%')
      encoded += QStringLiteral("%25");
    else if (c == u'/')
      encoded += QStringLiteral("%2F");
    else if (c == u'\\')
      encoded += QStringLiteral("%5C");
    else
      encoded += c;
  }
  return encoded;
}

QString decodeKey(const QString& encoded) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toUtf8()));
}

}  // namespace

namespace {

// The file holds the member's name, address and phone: it is made the user's alone before
// QSettings first writes it, and its writes keep that mode.
const QString& privateFile(const QString& filePath) {
  makePrivateFolder(QFileInfo(filePath).absolutePath());
  makePrivateFile(filePath);
  return filePath;
}

}  // namespace

SettingsPreferenceStore::SettingsPreferenceStore(const QString& filePath)
    : settings_(privateFile(filePath), QSettings::IniFormat) {}

std::optional<PreferenceStore::StoredValue> SettingsPreferenceStore::load(const QString& key) const {
  const QString storedKey = encodeKey(key);
  if (!settings_.contains(storedKey)) return std::nullopt;
  const QVariant value = settings_.value(storedKey);
  switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::QStringList:
    case QMetaType::QVariantList:  // how a one-element list comes back from the file
      return value.toStringList();
    case QMetaType::UnknownType:  // "@Invalid()", how QSettings writes an empty list
      return QStringList{};
    default:  // some other Qt type, so not written by this class
      return std::nullopt;
  }
}

void SettingsPreferenceStore::store(const QString& key, const StoredValue& value) {
  const QString storedKey = encodeKey(key);
  if (const auto* text = std::get_if<QString>(&value)) {
    settings_.setValue(storedKey, *text);
  } else {
    const auto& list = std::get<QStringList>(value);
    // QSettings writes a one-element QStringList as a plain text that reads back as a
    // QString; a one-element QVariantList goes out as a typed "@Variant(...)" instead.
    if (list.size() == 1)
      settings_.setValue(storedKey, QVariantList{list.front()});
    else
      settings_.setValue(storedKey, list);
  }
  writeThrough();
}

void SettingsPreferenceStore::erase(const QString& key) {
  settings_.remove(encodeKey(key));
  writeThrough();
}

void SettingsPreferenceStore::eraseAll() {
  settings_.clear();
  writeThrough();
}

QStringList SettingsPreferenceStore::storedKeys() const {
  QStringList keys;
  for (const QString& storedKey : settings_.allKeys()) {
    // A key inside a group was not written by this class (its keys never hold a '/').
    if (!storedKey.contains(u'/')) keys << decodeKey(storedKey);
  }
  return keys;
}

void SettingsPreferenceStore::writeThrough() {
  // Save now, so that nothing chosen is lost if the program dies.
  settings_.sync();
  if (settings_.status() == QSettings::AccessError)  // FormatError only tells of a damaged file read earlier
    qWarning("Preferences could not be saved to %s", qPrintable(settings_.fileName()));
}
