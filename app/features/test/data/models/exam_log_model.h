#pragma once

#include <QList>
#include <optional>

#include "core/data/datasources/tables/exam_log_table.h"
#include "core/data/datasources/tables/exam_subject_log_table.h"
#include "features/system_user/data/models/system_user_model.h"
#include "features/test/domain/entities/exam_log_entity.h"

// An exam log as built from its stored rows.
struct ExamLogModel : ExamLogEntity {
  // The row's duration and time spent must both be present; a row without them throws
  // DatabaseException, since no result page can show such a log.
  static ExamLogModel fromJson(const ExamLogData& row, QList<ExamSubjectLogData> subjectLogs = {},
                               double kelvoraPoints = 0, std::optional<SystemUserModel> user = std::nullopt);
};
