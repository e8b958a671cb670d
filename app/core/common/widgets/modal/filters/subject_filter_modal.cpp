/*
 * Shows the question categories as picker rows under a header. Once the state is loaded, the rows
 * are built by the shared addCategoryRows, which gets the categories, the current subject and the
 * holder's setSubject; before that the body gets no rows.
 */
#include "core/common/widgets/modal/filters/subject_filter_modal.h"

#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/modal/filters/category_modal.h"
#include "core/filters/filter_choices.h"

SubjectFilterModal::SubjectFilterModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent)
    : FilterSheet(std::move(cubit), {page_column::kFormWidth, 0.7, 12}, parent) {
  setObjectName(QStringLiteral("subjectFilterModal"));
  start();
}

void SubjectFilterModal::buildTop(QVBoxLayout* column) {
  addPickerHeader(column, this, QStringLiteral("Filter by Category "));
}

void SubjectFilterModal::buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) {
  if (!loaded) return;
  addCategoryRows(this, body, state.questionCategories, state.subject, &FilterChoices::setSubject);
}
