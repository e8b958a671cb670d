#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/study/domain/entities/past_question.h"
#include "features/study/domain/entities/past_question_video.h"

// The filters of the last page request of the past-question browser and what it loaded.
struct PastQuestionsInitial {
  qint64 subject = 0;
  std::optional<QString> type;
  std::optional<int> examYear;
  std::optional<QString> questionType;
  std::optional<qint64> topic;
  std::optional<PastQuestion> questionData;
  std::optional<FilterOptions> filterOptions;
  int page = 1;

  // A field whose change is absent keeps its value, so a field once set is never reset.
  struct Changes {
    std::optional<qint64> subject;
    std::optional<QString> type;
    std::optional<int> examYear;
    std::optional<QString> questionType;
    std::optional<qint64> topic;
    std::optional<PastQuestion> questionData;
    std::optional<FilterOptions> filterOptions;
    std::optional<int> page;
  };
  PastQuestionsInitial copyWith(Changes changes) const;

  // States compare by identity: every published state is a new one.
  bool operator==(const PastQuestionsInitial&) const { return false; }
};

// The past-question videos' filter lists, the chosen filters and the videos listed for them.
struct VideoPastQuestionsInitial {
  VideoFilter filter;
  bool isLoading = false;
  QList<PastQuestionVideo> videos;
  bool hasMore = true;
  std::optional<QString> type;
  std::optional<int> examYear;
  qint64 subject = 0;
  // Why the last page failed; a first page that failed shows it in place of the skeletons.
  std::optional<QString> failure;

  // The filter is always kept; an absent change keeps its field.
  struct Changes {
    std::optional<int> examYear;
    std::optional<bool> hasMore;
    std::optional<bool> isLoading;
    std::optional<qint64> subject;
    std::optional<QString> type;
    std::optional<QList<PastQuestionVideo>> videos;
  };
  VideoPastQuestionsInitial copyWith(Changes changes) const;

  bool operator==(const VideoPastQuestionsInitial&) const { return false; }
};

using PastQuestionsState = std::variant<PastQuestionsInitial, VideoPastQuestionsInitial>;
