/*
 * Builds the question filter, where the type given at opening decides which picker row, if any,
 * stands above the two radio groups. Taps write to the shared choices and the resulting change
 * rebuilds the whole body, so no row updates its own mark. The type stays fixed for the sheet's
 * life, while the marks and titles are read from the state each time.
 */
#include "core/common/widgets/modal/filters/filter_question_modal.h"

#include <QVBoxLayout>

#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/modal/filters/filter_modal.h"
#include "core/common/widgets/modal/filters/institutions_modal.h"
#include "core/common/widgets/modal/filters/subject_filter_modal.h"
#include "core/di/provider_scope.h"
#include "core/filters/filter_choices.h"
#include "core/utils/text_styles.h"

FilterQuestionModal::FilterQuestionModal(std::shared_ptr<FilterChoices> cubit, QString type, QWidget* parent)
    : FilterSheet(std::move(cubit), {450, 0.9, 0}, parent), type_(std::move(type)) {
  setObjectName(QStringLiteral("filterQuestionModal"));
  // Must stay after type_ is set, since start() builds the first body at once and buildBody reads
  // it. It is called here and not in the base constructor, where the pure virtual builders would
  // have no override yet.
  start();
}

FilterQuestionModal* FilterQuestionModal::open(QWidget* context, QString type) {
  if (!context) return nullptr;
  return static_cast<FilterQuestionModal*>(
      showFilterSheet(context, new FilterQuestionModal(read<FilterChoices>(context), std::move(type))));
}

void FilterQuestionModal::buildTop(QVBoxLayout* column) { addFilterHeader(column, this); }

void FilterQuestionModal::buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) {
  QVBoxLayout* column = addScrollingColumn(body);
  QWidget* owner = column->parentWidget();
  // The match is exact and case-sensitive: "School_Based" would get no picker row.
  if (type_ == QStringLiteral("school_based")) {
    const auto institution = state.institution ? std::optional<QString>(state.institution->title) : std::nullopt;
    column->addWidget(new ListAction(
        QStringLiteral("Institutions"), filterValue(loaded, institution, QStringLiteral("All Institutions")),
        [this] { showFilterSheet(this, new InstitutionsModal(sharedCubit())); }, owner));
  } else if (type_ == QStringLiteral("academic_based")) {
    // The question's subject, not the news category.
    const auto subject = state.subject ? std::optional<QString>(state.subject->title) : std::nullopt;
    column->addWidget(new ListAction(
        QStringLiteral("Categories"), filterValue(loaded, subject, QStringLiteral("All Categories")),
        [this] { showFilterSheet(this, new SubjectFilterModal(sharedCubit())); }, owner));
  }

  // The kinds of question in a bordered box.
  auto* box = new QWidget(owner);
  box->setObjectName(QStringLiteral("questionTypeBox"));
  box->setAttribute(Qt::WA_StyledBackground);
  // The id selector keeps the border on the box alone; a bare declaration would also apply to the
  // labels and rows inside it. The brightness is looked up again on each rebuild.
  box->setStyleSheet(QStringLiteral("#questionTypeBox{%1}").arg(roundBorder(brightnessOf(this)).styleSheet()));
  auto* boxColumn = new QVBoxLayout(box);
  boxColumn->setContentsMargins(12, 12, 12, 12);
  boxColumn->setSpacing(12);
  boxColumn->addWidget(filterSectionTitle(QStringLiteral("Question Type"), box));
  for (const SchoolQuestionType type :
       {SchoolQuestionType::all, SchoolQuestionType::recentlyAnswered, SchoolQuestionType::unanswered}) {
    // The mark is fixed when the row is built. A tap only calls the setter, and the new mark
    // appears when the changed state rebuilds the rows.
    auto* row = new FilterRadioRow(label(type), state.qustionType == type, box);
    connect(row, &FilterRadioRow::tapped, this, [this, type] { cubit().setQuestionType(type); });
    boxColumn->addWidget(row);
  }
  column->addWidget(box);

  column->addWidget(filterSectionTitle(QStringLiteral("Sort by"), owner));
  // A separate field from the question type, so one mark in each group can stand at the same time,
  // for example unanswered with oldest.
  for (const Sort sort : {Sort::newest, Sort::oldest, Sort::best}) {
    auto* row = new FilterRadioRow(label(sort), state.sort == sort, owner);
    connect(row, &FilterRadioRow::tapped, this, [this, sort] { cubit().setSort(sort); });
    column->addWidget(row);
  }
  // Takes up the spare height when the rows are shorter than the sheet, so they stay together at
  // the top.
  column->addStretch(1);
  body->addWidget(filterApplyButton(this, [this] { emit applyRequested(); }));
}
