/*
 * Holds the filter lists and choices in one FormdataInitial value and replaces that value whole on
 * each change. The setters pass the fields they alter to change, which publishes a modified copy
 * of the current value, while getData builds a new value from the reply. The full institution list
 * stays apart from the filtered one, so a search can widen again after it has narrowed. A setter
 * called after a failed load starts from an empty value and thereby ends the error state.
 */
#include "features/news/presentation/cubit/filterdata_cubit.h"

#include <QPointer>
#include <utility>

QList<Institution> matchingInstitutions(const QList<Institution>& all, const QString& query) {
  // An empty query matches every institution. A missing acronym counts as empty text, so a
  // non-empty query can then match by title only.
  const QString needle = query.toLower();
  QList<Institution> matches;
  for (const Institution& institution : all) {
    if (institution.title.toLower().contains(needle) ||
        institution.acronym.value_or(QString()).toLower().contains(needle))
      matches.push_back(institution);
  }
  return matches;
}

FilterdataCubit::FilterdataCubit(std::shared_ptr<GetFormData> getFormData)
    : FilterChoices(FormdataInitial{}, PublishRule::Every), getFormData_(std::move(getFormData)) {}

QCoro::Task<> FilterdataCubit::getData() {
  // The cubit may be destroyed while the request runs; the local copy of the use case keeps the
  // call valid, and this pointer shows whether publishing is still possible.
  QPointer<FilterdataCubit> self(this);
  auto usecase = getFormData_;
  Result<FormData> result = co_await usecase->call(NoParam{});
  if (!self) co_return;
  if (!result) {
    publish(FormdataError{});
    co_return;
  }
  // Built from scratch rather than from current(), which is what drops the earlier choices.
  FormdataInitial loaded;
  loaded.categories = std::move(result->categories);
  loaded.institutions = std::move(result->institutions);
  // Copied from loaded, because the list in result has just been moved from.
  loaded.filteredInstitutions = loaded.institutions;
  loaded.questionCategories = std::move(result->questionCat);
  publish(std::move(loaded));
}

FormdataInitial FilterdataCubit::current() const {
  // After a failed load the sheets still work: they start over from empty lists and defaults.
  if (const auto* initial = std::get_if<FormdataInitial>(&state())) return *initial;
  return FormdataInitial{};
}

void FilterdataCubit::change(FormdataInitial::Changes changes) { publish(current().copyWith(std::move(changes))); }

void FilterdataCubit::setCategory(Category category) { change({.category = std::move(category)}); }
void FilterdataCubit::setSubject(Category subject) { change({.subject = std::move(subject)}); }
void FilterdataCubit::setIntitution(Institution institution) { change({.institution = std::move(institution)}); }
void FilterdataCubit::setSort(Sort sort) { change({.sort = sort}); }
void FilterdataCubit::setGSort(GroupSort sort) { change({.gSort = sort}); }
void FilterdataCubit::setQuestionType(SchoolQuestionType type) { change({.qustionType = type}); }

void FilterdataCubit::filterIntitutions(const QString& query) {
  // Always from the full list, never from the last result.
  const FormdataInitial now = current();
  change({.filteredInstitutions = matchingInstitutions(now.institutions, query)});
}

void FilterdataCubit::removeCategoryFilter(const QString& which) {
  if (which == QStringLiteral("category")) {
    change({.category = Category{}});
    return;
  }
  change({.institution = Institution{}});
}

void FilterdataCubit::resetFilter() {
  Category allCategories;
  // The title matters: the news filter page draws a chip for a choice whose title is not empty.
  allCategories.title = QStringLiteral("All Categories");
  Institution allInstitutions;
  allInstitutions.title = QStringLiteral("All Institutions");
  // Two separate calls would publish twice, and the news filter page asks for its first page on
  // each publication.
  change({.category = std::move(allCategories), .institution = std::move(allInstitutions)});
}

QCoro::Task<> FilterdataCubit::setCategories(QList<Category> categories) {
  change({.categories = categories, .questionCategories = categories});
  co_return;
}

QCoro::Task<> FilterdataCubit::setInstitutions(QList<Institution> institutions) {
  // The filtered list is replaced too, or results of a search in the old list would remain.
  change({.institutions = institutions, .filteredInstitutions = institutions});
  co_return;
}
