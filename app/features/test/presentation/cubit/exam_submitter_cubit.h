#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include <memory>

#include "core/error/failure.h"
#include "core/state/cubit.h"
#include "core/usecase/usecase.h"

struct ExamLogEntity;
struct SendResultOnlineParams;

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

  // The results feature's upload use case.
  using SendResult = UseCase<bool, SendResultOnlineParams>;

  explicit ExamSubmitterCubit(std::shared_ptr<SendResult> sendResultOnline = nullptr)
      : Cubit(ExamSubmitterState{}), sendResultOnline_(std::move(sendResultOnline)) {}

  // Submitting, then submitted or failed with the message; a new call starts again.
  QCoro::Task<> submit(Upload upload);
  // The same with the upload use case given at construction, for this exam log.
  QCoro::Task<> submit(ExamLogEntity log);

 private:
  std::shared_ptr<SendResult> sendResultOnline_;
};
