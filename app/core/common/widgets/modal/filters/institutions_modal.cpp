/*
 * Builds a school picker whose searching is done by the filter holder, not by the list. Typed text
 * goes to the holder; the state handed to buildBody carries the result, which is copied to shown_
 * and turned into rows. A chosen row is looked up in shown_ again, so rows and shown_ must come
 * from the same result. buildTop has to run before buildBody, which uses the list made there.
 */
#include "core/common/widgets/modal/filters/institutions_modal.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/filters/filter_choices.h"

InstitutionsModal::InstitutionsModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent)
    : FilterSheet(std::move(cubit), {450, 0.8, 12}, parent) {
  setObjectName(QStringLiteral("institutionsModal"));
  // Called from this constructor's body, so virtual calls made by start() reach this class's
  // overrides; from the FilterSheet constructor they would not.
  start();
}

void InstitutionsModal::buildTop(QVBoxLayout* column) {
  addPickerHeader(column, this, QStringLiteral("Filter by school"));
  list_ = new SearchableChoiceList(QStringLiteral("Search school "), QString(), this);
  // The holder searches; the list shows its result as it stands.
  list_->setMatcher([](const ChoiceItem&, const QString&) { return true; });
  connect(list_->searchField()->lineEdit(), &QLineEdit::textChanged, this,
          [this](const QString& text) { cubit().filterIntitutions(text); });
  connect(list_, &SearchableChoiceList::chosen, this, [this](const ChoiceItem& item) {
    for (const Institution& institution : shown_) {
      // Rows carry the school's id as text, so the comparison is textual: id 7 matches key "7".
      if (QString::number(institution.id) != item.key) continue;
      cubit().setIntitution(institution);
      emit closeRequested();
      return;
    }
  });
  column->addWidget(list_, 1);
}

void InstitutionsModal::buildBody(QVBoxLayout*, bool loaded, const FormdataInitial& state) {
  list_->setVisible(loaded);
  if (!loaded) return;
  // No result is not the same as an empty one: without a value the spinner shows, while an empty
  // result goes on to set zero rows.
  if (!state.filteredInstitutions) {
    list_->setLoading(true);
    return;
  }
  shown_ = *state.filteredInstitutions;
  QList<ChoiceItem> rows;
  rows.reserve(shown_.size());
  for (const Institution& institution : shown_)
    rows.append(ChoiceItem{QString::number(institution.id), institution.title});
  list_->setRows(std::move(rows));
  list_->setCurrentKey(state.institution ? QString::number(state.institution->id) : QString());
}
