/*
 * Keeps typeset formulas in a list ordered by last use, with a hash from key to list position.
 * Lookup, insertion and counting hold the mutex, and list and hash must change together because
 * the hash stores iterators into the list.
 */
#include "core/common/widgets/math/math_formula_cache.h"

#include <QMutexLocker>

MathFormulaCache::Key::Key(const QString& tex, const MathStyle& style)
    : source(tex),
      pixelSize(style.pixelSize),
      weight(style.weight),
      colour(quint64(style.colour.rgba64())),
      display(style.display) {}

size_t qHash(const MathFormulaCache::Key& key, size_t seed) {
  return qHashMulti(seed, key.source, key.pixelSize, key.weight, key.colour, key.display);
}

MathFormulaCache& MathFormulaCache::shared() {
  // Enough for every formula of a long question session; each holds a few kilobytes.
  static MathFormulaCache cache(1024);
  return cache;
}

std::shared_ptr<const MathFormula> MathFormulaCache::find(const Key& key) {
  QMutexLocker lock(&mutex_);
  auto found = index_.constFind(key);
  if (found == index_.constEnd()) return nullptr;
  // Splicing moves the node without copying it, so the iterator kept in the hash stays valid.
  order_.splice(order_.begin(), order_, *found);
  return order_.front().second;
}

void MathFormulaCache::insert(const Key& key, std::shared_ptr<const MathFormula> formula) {
  QMutexLocker lock(&mutex_);
  auto found = index_.constFind(key);
  if (found != index_.constEnd()) {
    order_.erase(*found);
    index_.erase(found);
  }
  order_.emplace_front(key, std::move(formula));
  index_.insert(key, order_.begin());
  // At capacity 1024 the 1025th entry drops the back one, whose key is needed for the hash before
  // the node goes.
  while (order_.size() > size_t(capacity_)) {
    index_.remove(order_.back().first);
    order_.pop_back();
  }
}

qsizetype MathFormulaCache::size() const {
  QMutexLocker lock(&mutex_);
  return qsizetype(order_.size());
}
