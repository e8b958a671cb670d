/*
 * Shows the chosen category and school as two rows that open pickers, with an apply button at the
 * bottom. The pickers share this sheet's holder of choices, so a change made in one rebuilds the
 * rows here with the new titles. Applying only emits a signal; the sheet neither hands over the
 * choices nor closes itself.
 */
#include "core/common/widgets/modal/filters/filter_modal.h"

#include <QVBoxLayout>

#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/modal/filters/category_modal.h"
#include "core/common/widgets/modal/filters/institutions_modal.h"
#include "core/di/provider_scope.h"
#include "core/filters/filter_choices.h"

// Loading wins over a choice: with `loaded` false even a chosen title gives an empty string. Once
// loaded, no choice gives `none`, such as "All Categories".
QString filterValue(bool loaded, const std::optional<QString>& chosenTitle, const QString& none) {
  if (!loaded) return {};
  return chosenTitle ? *chosenTitle : none;
}

// The height share is taken from the window: one 800 high gives a sheet 450 high.
FilterModal::FilterModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent)
    : FilterSheet(std::move(cubit), {page_column::kFormWidth, kHeightShare, 12}, parent) {
  setObjectName(QStringLiteral("filterModal"));
  start();
}

FilterModal* FilterModal::open(QWidget* context) {
  if (!context) return nullptr;
  return static_cast<FilterModal*>(showFilterSheet(context, new FilterModal(read<FilterChoices>(context))));
}

void FilterModal::buildTop(QVBoxLayout* column) { addFilterHeader(column, this); }

void FilterModal::buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) {
  QWidget* owner = body->parentWidget();
  const auto category = state.category ? std::optional<QString>(state.category->title) : std::nullopt;
  const auto institution = state.institution ? std::optional<QString>(state.institution->title) : std::nullopt;
  body->addWidget(new ListAction(
      QStringLiteral("Categories"), filterValue(loaded, category, QStringLiteral("All Categories")),
      [this] { showFilterSheet(this, new CategoryModal(sharedCubit())); }, owner));
  body->addWidget(new ListAction(
      QStringLiteral("Institution"), filterValue(loaded, institution, QStringLiteral("All Institutions")),
      [this] { showFilterSheet(this, new InstitutionsModal(sharedCubit())); }, owner));
  body->addStretch(1);
  // Created as a child of the sheet, but adding it to the layout moves it into the body, so it
  // goes away with the old body on a rebuild.
  body->addWidget(filterApplyButton(this, [this] { emit applyRequested(); }));
}
