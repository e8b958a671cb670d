/*
 * Builds a radio list of categories inside the filter sheet frame. start() makes the header and
 * first body, and each later change of the choices rebuilds the rows, so the mark comes from the
 * state and not from the tapped widget. The setter is passed as a member pointer, so the list is
 * not tied to one field.
 */
#include "core/common/widgets/modal/filters/category_modal.h"

#include <QVBoxLayout>
#include <optional>

#include "core/common/widgets/fields/check_list.h"
#include "core/filters/filter_choices.h"

void addCategoryRows(FilterSheet* sheet, QVBoxLayout* body, const QList<Category>& entries,
                     const std::optional<Category>& chosen, void (FilterChoices::*pick)(Category)) {
  QVBoxLayout* column = addScrollingColumn(body);
  column->setSpacing(0);
  QWidget* owner = column->parentWidget();
  for (const Category& entry : entries) {
    const bool marked = chosen && chosen->id == entry.id;
    // The handler copies the entry because the list is only borrowed for this call. A rebuild set
    // off by the setter merely schedules the old row's deletion, so the handler can still ask to
    // close afterwards.
    column->addWidget(new CheckList(
        entry.title, marked, Type::radio,
        [sheet, entry, pick] {
          (sheet->cubit().*pick)(entry);
          emit sheet->closeRequested();
        },
        owner));
  }
  column->addStretch(1);
}

CategoryModal::CategoryModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent)
    : FilterSheet(std::move(cubit), {450, 0.7, 0}, parent) {
  setObjectName(QStringLiteral("categoryModal"));
  start();
}

void CategoryModal::buildTop(QVBoxLayout* column) {
  addPickerHeader(column, this, QStringLiteral("Filter by Category "));
}

void CategoryModal::buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) {
  if (!loaded) return;
  addCategoryRows(this, body, state.categories, state.category, &FilterChoices::setCategory);
}
