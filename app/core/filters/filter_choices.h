#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/common/dropdown/dropdown.h"
#include "core/state/cubit.h"
#include "core/utils/enums.h"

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

// The filter lists and choices as the shared filter sheets read and change them. The news
// feature's holder implements it and loads the lists, so the news, group and question pages open
// the same sheets without the sheets depending on that feature.
class FilterChoices : public Cubit<FilterdataState> {
 public:
  using Cubit<FilterdataState>::Cubit;

  virtual void setCategory(Category category) = 0;
  virtual void setSubject(Category subject) = 0;
  virtual void setIntitution(Institution institution) = 0;
  virtual void setSort(Sort sort) = 0;
  virtual void setGSort(GroupSort sort) = 0;
  virtual void setQuestionType(SchoolQuestionType type) = 0;
  // Narrows filteredInstitutions to the schools that match the query.
  virtual void filterIntitutions(const QString& query) = 0;
  // "All Categories" and "All Institutions" (id 0) in one publication; the rest stays.
  virtual void resetFilter() = 0;
  // Whether the Apply buttons are enabled.
  virtual bool canApply() const = 0;
  // The current choices; after a failed load, empty lists and the default choices.
  virtual FormdataInitial current() const = 0;
};
