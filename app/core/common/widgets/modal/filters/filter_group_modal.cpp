/*
 * Fills the filter sheet frame with a school row and the sort radios in a scrolling column, above
 * an apply button. A tap on a radio writes to the shared choices, whose change notice rebuilds the
 * body with the new mark. The school picker is given the same holder, so a change made there comes
 * back the same way.
 */
#include "core/common/widgets/modal/filters/filter_group_modal.h"

#include <QVBoxLayout>

#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/modal/filters/filter_modal.h"
#include "core/common/widgets/modal/filters/institutions_modal.h"
#include "core/di/provider_scope.h"
#include "core/filters/filter_choices.h"

FilterGroupModal::FilterGroupModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent)
    : FilterSheet(std::move(cubit), {450, 0.7, 12}, parent) {
  setObjectName(QStringLiteral("filterGroupModal"));
  start();
}

FilterGroupModal* FilterGroupModal::open(QWidget* context) {
  if (!context) return nullptr;
  // Without an overlay window the new sheet is deleted and null comes back; otherwise the same
  // pointer returns, which is why the downcast holds.
  return static_cast<FilterGroupModal*>(showFilterSheet(context, new FilterGroupModal(read<FilterChoices>(context))));
}

void FilterGroupModal::buildTop(QVBoxLayout* column) { addFilterHeader(column, this); }

void FilterGroupModal::buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) {
  QVBoxLayout* column = addScrollingColumn(body);
  QWidget* owner = column->parentWidget();
  const auto institution = state.institution ? std::optional<QString>(state.institution->title) : std::nullopt;
  column->addWidget(new ListAction(
      QStringLiteral("Institutions"), filterValue(loaded, institution, QStringLiteral("All Institutions")),
      [this] { showFilterSheet(this, new InstitutionsModal(sharedCubit())); }, owner));
  column->addWidget(filterSectionTitle(QStringLiteral("Sort by"), owner));
  // Keep the order stable between rebuilds: the keyboard focus is handed to the control at the
  // same index in the new body.
  for (const GroupSort sort : {GroupSort::newest, GroupSort::recentlyActive, GroupSort::mostPopular,
                               GroupSort::allFeatured, GroupSort::allKelvora}) {
    auto* row = new FilterRadioRow(label(sort), state.gSort == sort, owner);
    connect(row, &FilterRadioRow::tapped, this, [this, sort] { cubit().setGSort(sort); });
    column->addWidget(row);
  }
  column->addStretch(1);
  // Goes into the body and not the scrolling column, so it stays in view below the rows.
  body->addWidget(filterApplyButton(this, [this] { emit applyRequested(); }));
}
