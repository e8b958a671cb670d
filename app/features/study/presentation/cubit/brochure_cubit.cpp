/*
 * Keeps the brochure and one course page in a single state, copied and published anew at each
 * change. Both loads hold their own pointer to the use case and a guarded one to the cubit, which
 * may be destroyed while they wait. Course-page requests share a counter that decides whose reply
 * counts. The faculty lookup reads the brochure already held and starts no load.
 */
#include "features/study/presentation/cubit/brochure_cubit.h"

#include <QPointer>
#include <exception>
#include <utility>

BrochureLoaded BrochureLoaded::copyWith(bool loading, std::optional<QString> newData,
                                        std::optional<QString> newError) const {
  BrochureLoaded next = *this;
  next.isLoading = loading;
  // An empty string counts as given and clears the field; only nullopt keeps it.
  if (newData) next.data = std::move(*newData);
  if (newError) next.error = std::move(*newError);
  return next;
}

BrochureCubit::BrochureCubit(std::shared_ptr<GetBrochure> getBrochure,
                             std::shared_ptr<GetBrochureDetails> getBrochureDetails)
    : Cubit(BrochureInitial{}),
      getBrochure_(std::move(getBrochure)),
      getBrochureDetails_(std::move(getBrochureDetails)) {}

BrochureLoaded BrochureCubit::loadedOrEmpty() const {
  if (const auto* loaded = std::get_if<BrochureLoaded>(&state())) return *loaded;
  // The empty brochure is a real object, not a null pointer, so a course page can be asked for
  // before a brochure is loaded.
  return BrochureLoaded{.brochure = std::make_shared<const Brochure>(), .data = {}, .error = {}, .isLoading = false};
}

QCoro::Task<std::optional<Failure>> BrochureCubit::getBrochure() {
  QPointer<BrochureCubit> self(this);
  const auto usecase = getBrochure_;
  std::optional<Result<Brochure>> result;
  try {
    QCoro::Task<Result<Brochure>> task = usecase->call(NoParam{});
    result = co_await std::move(task);
  } catch (const std::exception& error) {
    // A database fault reading the offline copy: nothing to publish, the caller still hears of it.
    qWarning("BrochureCubit: the brochure load failed: %s", error.what());
  }
  // The result is still unset only when the load threw; a returned failure is set and goes on to
  // the next check.
  if (!result) co_return Failure{QStringLiteral("An unexpected error occurred")};
  if (!*result) co_return std::move(result->error());
  if (self) {
    auto brochure = std::make_shared<const Brochure>(std::move(**result));
    self->publish(BrochureLoaded{.brochure = std::move(brochure), .data = {}, .error = {}, .isLoading = false});
  }
  co_return std::nullopt;
}

QCoro::Task<> BrochureCubit::getBrochureDetails(BrochureDetailsParams params) {
  QPointer<BrochureCubit> self(this);
  const auto usecase = getBrochureDetails_;
  // Two quick requests take 1 and 2; the reply to 1 then finds 2 here and is dropped, whichever
  // comes first.
  const quint64 request = ++newestDetails_;
  // The empty string clears the last error, while the page loaded before stays in place during the
  // wait.
  publish(loadedOrEmpty().copyWith(true, std::nullopt, QString()));
  std::optional<Result<QString>> result;
  try {
    QCoro::Task<Result<QString>> task = usecase->call(std::move(params));
    result = co_await std::move(task);
  } catch (const std::exception& error) {
    qWarning("BrochureCubit: the course page load failed: %s", error.what());
  }
  // A reply to an older request would put another course's page on the one now open.
  if (!self || !result || request != self->newestDetails_) co_return;
  // Read again after the wait: a copy taken before it could bring back a brochure replaced since.
  const BrochureLoaded current = self->loadedOrEmpty();
  if (*result) {
    self->publish(current.copyWith(false, std::move(**result)));
  } else {
    self->publish(current.copyWith(false, std::nullopt, result->error().message));
  }
}

std::optional<CategoryFaculty> BrochureCubit::geCourses(const QString& facultyId, const QString& categorySlug) const {
  const auto* loaded = std::get_if<BrochureLoaded>(&state());
  const std::optional<BCategory> category = bCategoryFromName(categorySlug);
  bool ok = false;
  const qint64 id = facultyId.toLongLong(&ok, 10);
  // Without the ok check, an id that is no number, such as "12a", would read as 0 and could match
  // a faculty with id 0.
  if (!loaded || !loaded->brochure || !category || !ok) return std::nullopt;
  for (const CategoryFaculty& faculty : loaded->brochure->list(*category))
    if (faculty.id == id) return faculty;
  return std::nullopt;
}
