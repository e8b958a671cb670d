/*
 * Reports one upload as a sequence of states. Both overloads of submit end in the one taking a
 * callable; the other first binds the use case and the log into such a callable.
 */
#include "features/test/presentation/cubit/exam_submitter_cubit.h"

#include <QPointer>
#include <utility>

#include "features/test/domain/usecases/send_result_online.h"

QCoro::Task<> ExamSubmitterCubit::submit(Upload upload) {
  QPointer<ExamSubmitterCubit> self(this);
  publish(ExamSubmitterState{.submitting = true});
  // `upload` is a by-value parameter, so the callable and its captures stay alive in this
  // coroutine's frame until the await ends.
  Result<bool> result = co_await upload();
  if (!self) co_return;
  if (result) {
    publish(ExamSubmitterState{.submitted = true});
  } else {
    publish(ExamSubmitterState{.error = result.error().message});
  }
}

namespace {

// Built outside any coroutine: g++ 12 destroys a coroutine local moved into a capture twice.
ExamSubmitterCubit::Upload bindUpload(std::shared_ptr<ExamSubmitterCubit::SendResult> useCase, ExamLogEntity log) {
  return [useCase = std::move(useCase), log = std::move(log)]() -> QCoro::Task<Result<bool>> {
    // With no use case given at construction, submit ends in the error state with this text.
    if (!useCase) co_return std::unexpected(Failure{QStringLiteral("Unknown Error")});
    SendResultOnlineParams params{log};
    co_return co_await useCase->call(std::move(params));
  };
}

}  // namespace

QCoro::Task<> ExamSubmitterCubit::submit(ExamLogEntity log) {
  return submit(bindUpload(sendResultOnline_, std::move(log)));
}
