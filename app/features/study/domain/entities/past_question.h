#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/common/entities/filter_drop_down.h"
#include "features/study/domain/entities/filter_topic.h"
#include "features/test/domain/entities/question_entity.h"

// The page size of the past-question browser: every page asks for, numbers and pages by 20.
inline constexpr int kPastQuestionPageSize = 20;

// The request of one page of past questions. An absent or empty value, 0 for the ids and the
// year, is no filter.
struct PastQuestionParams {
  qint64 subject = 0;
  std::optional<QString> type;          // exam body: "jamb", "waec" or "neco"
  std::optional<QString> questionType;  // "obj", "theory" or "practical"
  std::optional<qint64> topic;
  std::optional<int> examYear;
  std::optional<qint64> novelId;
  int limit = kPastQuestionPageSize;
  int offset = 0;
  std::optional<QString> search;
  std::optional<int> page;  // the 1-based page this request loads; not a filter
};

// One page of past questions and the number of all that match, ignoring limit and offset.
struct PastQuestion {
  qint64 count = 0;
  QList<QuestionEntity> questions;
};

struct FilterOptionParams {
  qint64 subjectId = 0;
};

// What a subject offers to filter by: its years, newest first, and its topics in table order.
struct FilterOptions {
  QList<int> years;
  QList<FilterTopic> topics;

  bool operator==(const FilterOptions&) const = default;
};

// The three option lists of the past-question videos, in the service's order.
struct VideoFilter {
  QList<FilterDropDown> subjects;
  QList<FilterDropDown> examYears;
  QList<FilterDropDown> examTypes;

  bool operator==(const VideoFilter&) const = default;
};

// The answer of a page request.
enum class PastQuestionStatus { hasData, noData, hasError };
