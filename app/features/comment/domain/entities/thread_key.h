#pragma once

// Which thread a list, a request or an outcome belongs to: the commented item (kind and id) and
// the way the thread is shown (sort, archive marker, the comment it starts from). Every page that
// shows a thread shares one state holder, so each compares keys to react only to its own thread.

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/utils/enums.h"

struct ThreadKey {
  Commentable kind = Commentable::classroom;
  qint64 id = 0;
  Sort sort = Sort::newest;
  std::optional<qint64> achievedAt;
  std::optional<QString> achievedType;
  std::optional<qint64> fromId;

  // Whether the key names the thread of this item, whatever its order or marker.
  bool isOf(Commentable otherKind, qint64 otherId) const { return kind == otherKind && id == otherId; }

  bool operator==(const ThreadKey&) const = default;
};
