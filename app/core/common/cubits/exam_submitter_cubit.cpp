/*
 * Runs one upload and publishes its stages; each state is built from defaults, so an earlier error
 * or submitted flag does not carry over.
 */
#include "core/common/cubits/exam_submitter_cubit.h"

#include <QPointer>
#include <utility>

QCoro::Task<> ExamSubmitterCubit::submit(Upload upload) {
  QPointer<ExamSubmitterCubit> self(this);
  publish(ExamSubmitterState{.submitting = true});
  Result<bool> result = co_await upload();
  if (!self) co_return;
  if (result) {
    publish(ExamSubmitterState{.submitted = true});
  } else {
    publish(ExamSubmitterState{.error = result.error().message});
  }
}
