#pragma once

#include <QString>
#include <memory>

#include "core/storage/preference_store.h"

class PreferenceFile;

// A PreferenceStore in an ini file at a path of the caller's choosing. Reads answer from memory;
// each change is written to the file at once, but on a thread of the file's own: the disk's flush
// (seconds on a busy school hard disk) never holds the caller. Changes reach the file in the order
// they were made.
//
// Keys are kept exactly as given: '/' and '\' (QSettings' group separators) and '%' are
// percent-encoded in the file, so "a/b" is one key, not key "b" of a group "a". On Windows,
// QSettings matches ini keys without regard to case ("theme" and "THEME" are one key there).
// Stores over the same file in one process share its contents.
class SettingsPreferenceStore : public PreferenceStore {
 public:
  explicit SettingsPreferenceStore(const QString& filePath);
  ~SettingsPreferenceStore() override;

  QString filePath() const;

  // Blocks until every change made so far to this store's file is on the disk.
  void waitUntilSaved() const;
  // The same for every file a store has open: the program's end waits for its choices to be saved.
  static void waitUntilAllSaved();

 private:
  std::optional<StoredValue> load(const QString& key) const override;
  void store(const QString& key, const StoredValue& value) override;
  void erase(const QString& key) override;
  void eraseAll() override;
  QStringList storedKeys() const override;

  std::shared_ptr<PreferenceFile> file_;
};
