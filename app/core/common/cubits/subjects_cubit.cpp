/*
 * Keeps the full subject list beside a filtered one and derives every new state from the current
 * one through copyWith. Both public loads differ only in the selection they pass to load, which
 * publishes the loading state, awaits the use case and stores what the selection keeps. Filtering
 * works on the lists already in memory.
 */
#include "core/common/cubits/subjects_cubit.h"

#include <QPointer>
#include <utility>

namespace {

bool hasDescription(const Subject& subject) {
  return subject.description().has_value() && !subject.description()->isEmpty();
}

QList<Subject> withDescription(QList<Subject> subjects) {
  subjects.removeIf([](const Subject& subject) { return !hasDescription(subject); });
  return subjects;
}

}  // namespace

SubjectsState SubjectsState::copyWith(Changes changes) const {
  SubjectsState next = *this;
  // An optional that holds an empty list or text still counts as given, which is how load clears
  // an old error.
  if (changes.subjects) next.subjects = std::move(*changes.subjects);
  if (changes.filteredSubjects) next.filteredSubjects = std::move(*changes.filteredSubjects);
  if (changes.loading) next.loading = *changes.loading;
  if (changes.error) next.error = std::move(*changes.error);
  return next;
}

SubjectsCubit::SubjectsCubit(std::shared_ptr<GetSubjects> getSubjects)
    : Cubit(SubjectsState{}), getSubjects_(std::move(getSubjects)) {}

template <class Select>
QCoro::Task<> SubjectsCubit::load(Select select) {
  QPointer<SubjectsCubit> self(this);
  auto usecase = getSubjects_;
  publish(state().copyWith({.loading = true, .error = QString()}));
  Result<QList<Subject>> result = co_await usecase->call(NoParam{});
  if (!self) co_return;
  if (!result) {
    publish(state().copyWith({.loading = false, .error = result.error().message}));
    co_return;
  }
  QList<Subject> kept = select(std::move(*result));
  // Both lists get the same content, so a load discards an earlier filter; the error was already
  // cleared when loading began.
  publish(state().copyWith({.subjects = kept, .filteredSubjects = kept, .loading = false}));
}

QCoro::Task<> SubjectsCubit::getSubjects(bool onlyWithDescription) {
  auto select = [onlyWithDescription](QList<Subject> subjects) {
    return onlyWithDescription ? withDescription(std::move(subjects)) : subjects;
  };
  // load takes the selection by value, so it lives in the coroutine's own frame and stays valid
  // after this function returns.
  return load(std::move(select));
}

void SubjectsCubit::filterSubject(const QString& query, bool onlyWithDescription) {
  const QString needle = query.toLower();
  QList<Subject> filtered;
  // Starts from the full list, not the last filtered one, so shortening the query brings subjects
  // back; an empty query matches every title.
  for (const Subject& subject : state().subjects) {
    if (subject.title().toLower().contains(needle)) filtered.push_back(subject);
  }
  if (onlyWithDescription) filtered = withDescription(std::move(filtered));
  publish(state().copyWith({.filteredSubjects = std::move(filtered)}));
}

QCoro::Task<> SubjectsCubit::getChallengeSubjects() {
  // A page-wide loading overlay, once the shell hosts one, is closed here before publishing.
  auto select = [](QList<Subject> subjects) {
    // Only an explicit false leaves a subject out.
    subjects.removeIf([](const Subject& subject) { return subject.challenge() == false; });
    return subjects;
  };
  return load(std::move(select));
}
