/*
 * Lets the user search and tick subjects and set a question count for each ticked one. The
 * constructor places the lasting parts (header, Proceed, search field) in the frame, while build()
 * redraws the subject list and the counts below them. Ticks and counts live in ClassroomCubit,
 * whose changes trigger the redraw; the search result lives in the page, so a search has to ask
 * for the redraw itself.
 */
#include "features/test/presentation/pages/setup/custom_simulator_page_desktop.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/check_list.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/utils/app_tables.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/widgets/setup/simulator_header.h"

namespace {

// Both ends are offered, which makes 96 entries with the index five below the value: 20 questions
// sit at index 15.
constexpr int kFewestQuestions = 5;
constexpr int kMostQuestions = 100;

}  // namespace

// A count is read by subject id but written by the subject's position in the selection, fixed when
// the block is built. A caller must build a new block whenever the selection changes: with three
// subjects chosen, removing the first moves the third from position 2 to 1, and an old drop-down
// would write to the wrong place.
QWidget* questionCountsBlock(const std::shared_ptr<ClassroomCubit>& classroom, QWidget* parent) {
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("questionCounts"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(setupText(QStringLiteral("Select Number of Questions"), kBoldStyle, block));
  column->addWidget(
      setupText(QStringLiteral("Select the number of question for each select subjects"), greyStyle(block), block));
  const ClassroomInitial& setUp = classroom->setUp();
  const QList<Subject>& chosen = setUp.selectedCustomSubjects;
  for (int position = 0; position < chosen.size(); ++position) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(chosen[position].title(), block), 1);
    auto* counts = new QComboBox(block);
    counts->setObjectName(QStringLiteral("questionCount_%1").arg(chosen[position].id()));
    counts->setPlaceholderText(QStringLiteral("Question Number"));
    for (int n = kFewestQuestions; n <= kMostQuestions; ++n) counts->addItem(QString::number(n), n);
    const std::optional<int> count = setUp.questionCount(chosen[position].id());
    // A subject without a count yet gets index -1 and so shows the placeholder instead of the
    // first entry, 5.
    counts->setCurrentIndex(count ? counts->findData(*count) : -1);
    QObject::connect(counts, &QComboBox::activated, block, [classroom, position, counts](int index) {
      classroom->setQnumber(position, counts->itemData(index).toInt());
    });
    row->addWidget(counts);
    column->addLayout(row);
  }
  return block;
}

CustomSimulatorPageDesktop::CustomSimulatorPageDesktop(QWidget* parent)
    : SetupPage(parent), classroom_(read<ClassroomCubit>(parent)) {
  setObjectName(QStringLiteral("customSimulatorPage"));
  // Before any search the list is the whole table; this must be filled before the first rebuild()
  // reads it.
  for (const SubjectModel& subject : subjects()) filtered_.append(subject);
  // The header and the search field stay while the lists below are rebuilt, so typing keeps its focus.
  frame_->setContentsMargins(24, 24, 24, 0);
  frame_->addWidget(new SimulatorHeader(
      QStringLiteral("CBT Simulator"),
      QStringLiteral("To start studying past questions, please select the subject(s) to be examined on. After "
                     "selection, click next to enter test hall."),
      QStringLiteral("custom"), this));
  auto* top = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->addWidget(setupText(QStringLiteral("Customize your CBT"), kHeadingStyle, this));
  texts->addWidget(
      setupText(QStringLiteral("Select subjects of your choice and your preferred test mode"), greyStyle(this), this));
  top->addLayout(texts, 1);
  proceed_ = new Button(
      QStringLiteral("Proceed"),
      [this] {
        // build() disables the button for an empty selection; this checks the state at the moment
        // of the press as well.
        if (classroom_->setUp().selectedCustomSubjects.isEmpty()) return;
        classroom_->setSimulator(Simulator::custom);
        navigationOf(this).pushNamed(routes::kCustomSetup);
      },
      this);
  proceed_->setObjectName(QStringLiteral("proceedButton"));
  proceed_->setButtonWidth(140);
  top->addWidget(proceed_);
  frame_->addLayout(top);
  search_ = new AppTextField(QStringLiteral("Search Subject "), QStringLiteral("search"), false, std::nullopt,
                             [this](const QString& text) { onSearchChanged(text); });
  search_->setParent(this);
  search_->setObjectName(QStringLiteral("subjectSearch"));
  frame_->addWidget(search_);
  connect(classroom_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  // The connection above already stands, so a change reported from here runs rebuild() at once.
  // What build() uses, such as proceed_ and filtered_, has to be set before this line.
  classroom_->setSimulator(Simulator::custom);
  rebuild();
}

// Matches any part of the title without regard to case, starting from the full table each time, so
// deleting letters brings subjects back. An empty text is contained in every title and restores
// the whole list.
void CustomSimulatorPageDesktop::onSearchChanged(const QString& text) {
  const QString query = text.toLower();
  filtered_.clear();
  for (const SubjectModel& subject : subjects())
    if (subject.title().toLower().contains(query)) filtered_.append(subject);
  rebuild();
}

void CustomSimulatorPageDesktop::build() {
  proceed_->setIsDisabled(classroom_->setUp().selectedCustomSubjects.isEmpty());
  QVBoxLayout* column = freshBody();
  QWidget* body = column->parentWidget();
  QBoxLayout* sides = columns();
  auto* left = new QWidget(body);
  if (desktop()) left->setFixedWidth(420);
  auto* list = new QVBoxLayout(left);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  for (const Subject& subject : filtered_) {
    // The tick comes from the cubit, not from the list, so a subject hidden by a search stays
    // selected and shows its tick when it returns.
    const bool ticked = classroom_->getSubjectCById(subject.id()).has_value();
    // The subject is captured by value because the next search clears filtered_, which would leave
    // a reference dangling.
    auto* row = new CheckList(
        subject.title(), ticked, Type::checkbox,
        [classroom = classroom_, subject] { classroom->toggleCustomSubject(subject); }, left);
    row->setObjectName(QStringLiteral("subjectCheck_%1").arg(subject.id()));
    list->addWidget(row);
  }
  sides->addWidget(left, 0, Qt::AlignTop);
  if (desktop()) sides->addStretch(1);
  // The counts follow the selection, not the search: a chosen subject keeps its drop-down here
  // while the list beside it is filtered.
  QWidget* counts = questionCountsBlock(classroom_, body);
  if (desktop()) counts->setFixedWidth(420);
  sides->addWidget(counts, 0, Qt::AlignTop);
  column->addLayout(sides);
  column->addStretch(1);
}
