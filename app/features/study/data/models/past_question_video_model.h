#pragma once

#include "core/json/json_reader.h"
#include "features/study/domain/entities/past_question_video.h"

// The service's form of a past-question video. Every key is required; the player, page and
// thread addresses are checked for their type and not kept.
struct PastQuestionVideoModel {
  static PastQuestionVideo fromJson(const Json& json);
};
