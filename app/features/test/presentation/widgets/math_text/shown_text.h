#pragma once

#include <QString>

#include "core/json/json_reader.h"

// The longest text the maths and markdown views lay out: the bound that records from the service
// are read with. A text stored before that bound existed may be far longer, and laying it out
// whole would hold the UI thread for minutes.
inline constexpr qsizetype kMaxShownTextLength = qsizetype(json::kMaxTextBytes);

// The text, cut to kMaxShownTextLength.
inline QString boundedForDisplay(QString text) {
  if (text.size() > kMaxShownTextLength) text.truncate(kMaxShownTextLength);
  return text;
}
