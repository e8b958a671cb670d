/*
 * Backs the preference primitives with an in-memory map, so the values vanish with the object.
 */
#include "core/storage/memory_preference_store.h"

std::optional<PreferenceStore::StoredValue> MemoryPreferenceStore::load(const QString& key) const {
  const auto found = values_.constFind(key);
  if (found == values_.constEnd()) return std::nullopt;
  return *found;
}

// Replaces whatever the key held, even a value of the other kind.
void MemoryPreferenceStore::store(const QString& key, const StoredValue& value) { values_.insert(key, value); }

void MemoryPreferenceStore::erase(const QString& key) { values_.remove(key); }

void MemoryPreferenceStore::eraseAll() { values_.clear(); }

QStringList MemoryPreferenceStore::storedKeys() const { return values_.keys(); }
