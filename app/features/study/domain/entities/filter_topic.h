#pragma once

#include <QString>
#include <QtGlobal>

// The short form of a topic that the past-question filter offers.
struct FilterTopic {
  qint64 id = 0;
  QString title;

  bool operator==(const FilterTopic&) const = default;
};
