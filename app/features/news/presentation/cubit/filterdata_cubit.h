#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/dropdown/dropdown.h"
#include "core/state/cubit.h"
#include "core/utils/enums.h"
#include "features/news/domain/usecases/get_form_data.h"

// The filter lists and the user's current choices. A null filteredInstitutions tells the school
// sheet that the list is not loaded yet.
struct FormdataInitial {
  QList<Category> categories;
  QList<Institution> institutions;
  QList<Category> questionCategories;
  std::optional<Category> category;
  std::optional<Category> subject;
  std::optional<Institution> institution;
  std::optional<QList<Institution>> filteredInstitutions;
  Sort sort = Sort::newest;
  GroupSort gSort = GroupSort::newest;
  SchoolQuestionType qustionType = SchoolQuestionType::all;

  // Every given value replaces its field; none keeps it, so no field goes back to null.
  struct Changes {
    std::optional<QList<Category>> categories;
    std::optional<QList<Institution>> institutions;
    std::optional<QList<Category>> questionCategories;
    std::optional<Category> category;
    std::optional<Category> subject;
    std::optional<Institution> institution;
    std::optional<QList<Institution>> filteredInstitutions;
    std::optional<Sort> sort;
    std::optional<GroupSort> gSort;
    std::optional<SchoolQuestionType> qustionType;
  };
  FormdataInitial copyWith(Changes changes) const;

  bool operator==(const FormdataInitial&) const = default;
};

// The last load failed; its message is not kept.
struct FormdataError {
  bool operator==(const FormdataError&) const = default;
};

// Published by identity: every operation publishes, and every listener hears of it, even when
// nothing changed; operator== only compares contents, for readers and tests.
using FilterdataState = std::variant<FormdataInitial, FormdataError>;

// The app-wide holder of the filter lists and choices that the news, group and question filters share.
class FilterdataCubit : public Cubit<FilterdataState> {
 public:
  explicit FilterdataCubit(std::shared_ptr<GetFormData> getFormData);

  // Loads the lists afresh, every choice back to its default; FormdataError on failure.
  QCoro::Task<> getData();

  void setCategory(Category category);
  void setSubject(Category subject);
  void setIntitution(Institution institution);
  void setSort(Sort sort);
  void setGSort(GroupSort sort);
  void setQuestionType(SchoolQuestionType type);
  // The institutions whose title or acronym holds the query, in any letter case, in their order.
  void filterIntitutions(const QString& query);
  // "category" clears the category to id 0; any other text clears the institution.
  void removeCategoryFilter(const QString& which);
  // "All Categories" and "All Institutions" (id 0) in one publication; the rest stays.
  void resetFilter();
  // The Apply buttons ask; nothing ever stops them.
  bool canApply() const { return true; }
  QCoro::Task<> setCategories(QList<Category> categories);
  QCoro::Task<> setInstitutions(QList<Institution> institutions);

  // The current choices; after a failed load, empty lists and the default choices.
  FormdataInitial current() const;

 private:
  void change(FormdataInitial::Changes changes);

  std::shared_ptr<GetFormData> getFormData_;
};

// The institutions of `all` whose lower-cased title, or else acronym, holds the lower-cased query.
QList<Institution> matchingInstitutions(const QList<Institution>& all, const QString& query);
