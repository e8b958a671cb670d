/*
 * Loads one syllabus at a time into shared state: each request first publishes the initial state,
 * awaits the use case, then publishes the text only if no newer request has begun. Both a thrown
 * exception and a failed result reach the caller through the return value.
 */
#include "features/study/presentation/cubit/syllabus_cubit.h"

#include <QPointer>
#include <exception>
#include <utility>

SyllabusCubit::SyllabusCubit(std::shared_ptr<GetSyllabusDetails> getSyllabusDetails)
    : Cubit(SyllabusInitial{}), getSyllabusDetails_(std::move(getSyllabusDetails)) {}

QCoro::Task<std::optional<Failure>> SyllabusCubit::getDetails(SyllabusDetailsParams params) {
  QPointer<SyllabusCubit> self(this);
  const auto usecase = getSyllabusDetails_;
  // Requests are numbered: if request 2 starts while 1 is awaited, newest_ is 2 and the reply to 1
  // is not published.
  const quint64 request = ++newest_;
  publish(SyllabusInitial{});
  std::optional<Result<QString>> result;
  try {
    QCoro::Task<Result<QString>> task = usecase->call(std::move(params));
    result = co_await std::move(task);
  } catch (const std::exception& error) {
    qWarning("SyllabusCubit: the syllabus load failed: %s", error.what());
  }
  if (!result) co_return Failure{QStringLiteral("An unexpected error occurred")};
  if (!*result) co_return std::move(result->error());
  // A reply to an older request would put another subject's syllabus on the page now open.
  if (self && request == self->newest_) self->publish(SyllabusLoaded{std::move(**result)});
  co_return std::nullopt;
}
