/*
 * Fills the shared filter sheet with the question categories, marking the current subject and
 * sending a pick to the cubit's setSubject.
 */
#include "features/news/presentation/widgets/filters/subject_filter_modal.h"

#include "core/common/widgets/furniture/page_column.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "features/news/presentation/widgets/filters/category_modal.h"

SubjectFilterModal::SubjectFilterModal(std::shared_ptr<FilterdataCubit> cubit, QWidget* parent)
    : FilterSheet(std::move(cubit), {page_column::kFormWidth, 0.7, 12}, parent) {
  setObjectName(QStringLiteral("subjectFilterModal"));
  // Called here and not in the base constructor, where virtual calls would not reach the buildTop
  // and buildBody overrides below.
  start();
}

void SubjectFilterModal::buildTop(QVBoxLayout* column) {
  addPickerHeader(column, this, QStringLiteral("Filter by Category "));
}

void SubjectFilterModal::buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) {
  // Without loaded lists there are no categories to show, so the body stays empty.
  if (!loaded) return;
  addCategoryRows(this, body, state.questionCategories, state.subject, &FilterdataCubit::setSubject);
}
