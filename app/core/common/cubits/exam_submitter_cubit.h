#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "core/error/failure.h"
#include "core/state/cubit.h"

// Where one exam log's upload to the online ranking stands.
struct ExamSubmitterState {
  bool submitting = false;
  std::optional<QString> error;
  bool submitted = false;

  bool operator==(const ExamSubmitterState&) const = default;
};

// Sends finished exam logs to the online ranking for the result and performance pages.
class ExamSubmitterCubit : public Cubit<ExamSubmitterState> {
 public:
  // One upload of one exam log: the results feature's SendResultOnline bound to that log.
  using Upload = std::function<QCoro::Task<Result<bool>>()>;

  ExamSubmitterCubit() : Cubit(ExamSubmitterState{}) {}

  // Submitting, then submitted or failed with the message; a new call starts again.
  QCoro::Task<> submit(Upload upload);
};
