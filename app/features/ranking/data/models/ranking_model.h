#pragma once

// The service forms of the leaderboard replies. Each reader raises JsonError on a missing key
// or a value of the wrong type.

#include "core/json/json_reader.h"
#include "features/ranking/domain/entities/ranking.h"

struct RankingModel {
  static Ranking fromJson(const Json& json);
};

// The paging keys of a member's exam page: validated, nothing kept.
struct PaginationInfo {
  static void validate(const Json& json);
};

// The week object of a member's history: validated, nothing kept.
struct WeekExam {
  static void validate(const Json& json);
};

struct ExamModel {
  static Exam fromJson(const Json& json);
};

struct ExamDataModel {
  static ExamData fromJson(const Json& json);
};

struct ExamLogsModel {
  static ExamLogs fromJson(const Json& json);
};
