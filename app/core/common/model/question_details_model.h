#pragma once

#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"

// Extra data of a past question: its comment count and the explanation video.
struct QuestionDetailsModel {
  qint64 commentCount = 0;
  QString videoCode;
  qint64 startTime = 0;

  // "video" must be an object; without it the reading fails.
  static QuestionDetailsModel fromJson(const Json& json);

  bool operator==(const QuestionDetailsModel&) const = default;
};
