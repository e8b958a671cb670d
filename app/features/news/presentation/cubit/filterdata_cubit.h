#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <tuple>

#include "core/filters/filter_choices.h"
#include "features/news/domain/usecases/get_form_data.h"

// The app-wide holder of the filter lists and choices that the news, group and question filters share.
class FilterdataCubit : public FilterChoices {
 public:
  // The shared filter sheets read the lists and choices through their core interface.
  using ProvidedAs = std::tuple<FilterChoices>;

  explicit FilterdataCubit(std::shared_ptr<GetFormData> getFormData);

  // Loads the lists afresh, every choice back to its default; FormdataError on failure.
  QCoro::Task<> getData();

  void setCategory(Category category) override;
  void setSubject(Category subject) override;
  void setIntitution(Institution institution) override;
  void setSort(Sort sort) override;
  void setGSort(GroupSort sort) override;
  void setQuestionType(SchoolQuestionType type) override;
  // The institutions whose title or acronym holds the query, in any letter case, in their order.
  void filterIntitutions(const QString& query) override;
  // "category" clears the category to id 0; any other text clears the institution.
  void removeCategoryFilter(const QString& which);
  // "All Categories" and "All Institutions" (id 0) in one publication; the rest stays.
  void resetFilter() override;
  // The Apply buttons ask; nothing ever stops them.
  bool canApply() const override { return true; }
  QCoro::Task<> setCategories(QList<Category> categories);
  QCoro::Task<> setInstitutions(QList<Institution> institutions);

  // The current choices; after a failed load, empty lists and the default choices.
  FormdataInitial current() const override;

 private:
  void change(FormdataInitial::Changes changes);

  std::shared_ptr<GetFormData> getFormData_;
};

// The institutions of `all` whose lower-cased title, or else acronym, holds the lower-cased query.
QList<Institution> matchingInstitutions(const QList<Institution>& all, const QString& query);
