#pragma once

#include <QSettings>

#include "core/storage/preference_store.h"

// A PreferenceStore in an ini file at a path of the caller's choosing, written through at once.
//
// Keys are kept exactly as given: '/' and '\' (QSettings' group separators) and '%' are
// percent-encoded in the file, so "a/b" is one key, not key "b" of a group "a". On Windows,
// QSettings matches ini keys without regard to case ("theme" and "THEME" are one key there).
// Stores over the same file in one process share its contents through Qt's cache of open files.
class SettingsPreferenceStore : public PreferenceStore {
 public:
  explicit SettingsPreferenceStore(const QString& filePath);

  QString filePath() const { return settings_.fileName(); }

 private:
  std::optional<StoredValue> load(const QString& key) const override;
  void store(const QString& key, const StoredValue& value) override;
  void erase(const QString& key) override;
  void eraseAll() override;
  QStringList storedKeys() const override;

  void writeThrough();

  QSettings settings_;
};
