#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <variant>

// The app's small key-value store of user choices ("TOKEN", "theme", "clicked_ids", ...).
//
// Values are kept as an ini file keeps them: a scalar as its text, a list of texts as a list.
// So a typed read converts the stored text and gives nullopt when the key is absent or when
// the text does not convert faithfully (getInt of "abc" or "4.5"); a text that reads as a
// number is a number (setString("42") then getInt gives 42), which is the same in every
// implementation. Scalars and lists never convert into each other. The empty key is not a
// key: writes to it are ignored and reads find nothing.
class PreferenceStore {
 public:
  PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  virtual ~PreferenceStore() = default;

  std::optional<QString> getString(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  // Only the texts "true" and "false", which setBool writes.
  std::optional<bool> getBool(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  void setString(const QString& key, const QString& value);
  void setInt(const QString& key, qint64 value);
  void setBool(const QString& key, bool value);
  // Written in the shortest form that reads back as the same double ("0.1", "inf", "nan").
  void setDouble(const QString& key, double value);
  void setStringList(const QString& key, const QStringList& value);

  bool containsKey(const QString& key) const;
  void remove(const QString& key);
  void clear();
  // Every stored key, sorted.
  QStringList keys() const;

 protected:
  // What an implementation keeps for one key.
  using StoredValue = std::variant<QString, QStringList>;

 private:
  // The implementation's part; never called with the empty key.
  virtual std::optional<StoredValue> load(const QString& key) const = 0;
  virtual void store(const QString& key, const StoredValue& value) = 0;
  virtual void erase(const QString& key) = 0;
  virtual void eraseAll() = 0;
  virtual QStringList storedKeys() const = 0;

  std::optional<QString> loadText(const QString& key) const;
};
