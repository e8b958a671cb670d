#pragma once

#include <QHash>
#include <QMutex>
#include <QRgba64>
#include <QString>
#include <list>
#include <memory>

#include "core/common/widgets/math/math_formula.h"

// A bounded store of typeset formulas, safe to share between threads; the least recently used
// formula is dropped first.
class MathFormulaCache {
 public:
  struct Key {
    QString source;
    qreal pixelSize;
    int weight;
    quint64 colour;
    bool display;

    Key(const QString& tex, const MathStyle& style);
    bool operator==(const Key& other) const = default;
  };

  explicit MathFormulaCache(qsizetype capacity) : capacity_(capacity) {}

  // The store that MathFormula::typeset uses.
  static MathFormulaCache& shared();

  std::shared_ptr<const MathFormula> find(const Key& key);
  void insert(const Key& key, std::shared_ptr<const MathFormula> formula);
  qsizetype size() const;

 private:
  using Entry = std::pair<Key, std::shared_ptr<const MathFormula>>;

  qsizetype capacity_;
  mutable QMutex mutex_;
  std::list<Entry> order_;  // most recently used first
  QHash<Key, std::list<Entry>::iterator> index_;
};

size_t qHash(const MathFormulaCache::Key& key, size_t seed = 0);
