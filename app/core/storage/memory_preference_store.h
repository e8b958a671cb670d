#pragma once

#include <QMap>

#include "core/storage/preference_store.h"

// A PreferenceStore that lives in memory only: for tests and for runs that must not touch disk.
class MemoryPreferenceStore : public PreferenceStore {
 private:
  std::optional<StoredValue> load(const QString& key) const override;
  void store(const QString& key, const StoredValue& value) override;
  void erase(const QString& key) override;
  void eraseAll() override;
  QStringList storedKeys() const override;

  QMap<QString, StoredValue> values_;
};
