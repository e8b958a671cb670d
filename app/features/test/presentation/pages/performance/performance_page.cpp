/*
 * Shows a student's exam averages and, below them, a bar per subject that can be filtered by
 * simulator and period. Two sources feed it: the exam cubit's figures reach buildStatistics
 * through the callback given to the statistics widget, and the performance cubit's changes redraw
 * the rows through renderRows. The filter box, the tabs and the rows come into being only in
 * buildStatistics, so the methods that touch them check for null first. A new choice is stored in
 * the page, then sent with the other one in a fresh request.
 */
#include "features/test/presentation/pages/performance/performance_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/utils/app_tables.h"
#include "core/utils/enums.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/pages/performance/performance_statistics.h"
#include "features/test/presentation/widgets/performance/performance_cards.h"

namespace {

QLabel* pageTitle(QWidget* parent) {
  auto* title = new QLabel(QStringLiteral("Performance Analysis"), parent);
  title->setObjectName(QStringLiteral("performanceTitle"));
  title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
  return title;
}

}  // namespace

// A cubit passed in is used as it is; without one, the page reads it from the providers above
// `parent`. Both filters start on the first entry of their option lists.
PerformancePage::PerformancePage(QWidget* parent, std::shared_ptr<ExamCubitCubit> exam,
                                 std::shared_ptr<ExamPerformanceCubit> overall)
    : QWidget(parent),
      exam_(exam ? std::move(exam) : read<ExamCubitCubit>(parent)),
      overall_(overall ? std::move(overall) : read<ExamPerformanceCubit>(parent)),
      simulator_(simulatorOptions().first()),
      period_(periodOptions().first()) {
  setObjectName(QStringLiteral("PerformancePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 12, 0);
  column->setSpacing(16);
  column->addWidget(pageTitle(this));
  statistics_ = new performance::PerformanceStatistics(
      exam_,
      [this](const ExamPerformance& figures, QVBoxLayout* into, QWidget* host) {
        buildStatistics(figures, into, host);
      },
      this);
  column->addWidget(statistics_, 1);
  // Connected before askOverall runs, so that no change the request causes is missed.
  connect(overall_.get(), &StateNotifier::changed, this, &PerformancePage::renderRows);
  startDetached(exam_->examPerformance(), this, QStringLiteral("reading the performance figures"));
  askOverall();
}

// "All" has to stay first, because the constructor takes the first entry as the opening choice.
// The code of each entry is what the combo box keeps as item data and what the request sends.
QList<QuestionType> PerformancePage::simulatorOptions() {
  QList<QuestionType> options{{QStringLiteral("All"), QString()}};
  for (const SimulatorContent& content : simulatorContents())
    options.append({content.title, enumName(content.simulator)});
  return options;
}

// The list is built once and lives on, so the returned reference stays valid. An entry's place is
// also its tab's index: tab 2 is "This Month" and sends "this_month".
const QList<DropdownOption>& PerformancePage::periodOptions() {
  static const QList<DropdownOption> options{
      {QStringLiteral("All time"), QString()},
      {QStringLiteral("This Week"), QStringLiteral("this_week")},
      {QStringLiteral("This Month"), QStringLiteral("this_month")},
      {QStringLiteral("This Year"), QStringLiteral("this_year")},
  };
  return options;
}

// Looks the option up by its code, so a value that matches none leaves the choice as it was and
// starts no request.
void PerformancePage::selectSimulator(const QString& value) {
  for (const QuestionType& option : simulatorOptions()) {
    if (option.code != value) continue;
    simulator_ = option;
    if (simulatorBox_) simulatorBox_->setCurrentIndex(simulatorBox_->findData(value));
    askOverall();
    return;
  }
}

// An index outside the list is dropped before anything changes; with four periods, 0 to 3 pass.
void PerformancePage::selectPeriod(int index) {
  if (index < 0 || index >= periodOptions().size()) return;
  period_ = periodOptions().at(index);
  if (periodTabs_) periodTabs_->setCurrentIndex(index);
  askOverall();
}

// Returns without waiting for the figures: they are drawn when the cubit reports a change and
// renderRows runs.
void PerformancePage::askOverall() {
  startDetached(overall_->examOverallPerformance(simulator_.code, period_.value), this,
                QStringLiteral("reading the performance per subject"));
}

// Adds the overview card, the simulator cards and the filter box to `column`, with `parent` as the
// owner of the widgets. Only the JAMB card carries a score, which its title repeats: an average
// score of 210 reads "JAMB Test Score (210)". The others pass std::nullopt in its place.
void PerformancePage::buildStatistics(const ExamPerformance& figures, QVBoxLayout* column, QWidget* parent) {
  column->addWidget(new performance::PerformanceOverviewCard(figures.overallAverage, figures.totalExams, parent));
  auto* cards = new QGridLayout;
  cards->setSpacing(16);
  const QList<performance::SimulatorCard*> list{
      new performance::SimulatorCard(QStringLiteral("JAMB Test Score (%1)").arg(figures.jambAverageScore),
                                     QStringLiteral("jamb"), figures.jambAverage, figures.jambExams,
                                     figures.jambAverageScore, parent),
      new performance::SimulatorCard(QStringLiteral("CBT Test"), QStringLiteral("custom"), figures.customAverage,
                                     figures.customExams, std::nullopt, parent),
      new performance::SimulatorCard(QStringLiteral("WAEC Test"), QStringLiteral("waec"), figures.waecAverage,
                                     figures.waecExams, std::nullopt, parent),
      new performance::SimulatorCard(QStringLiteral("NECO Test"), QStringLiteral("neco"), figures.necoAverage,
                                     figures.necoExams, std::nullopt, parent),
      new performance::SimulatorCard(QStringLiteral("Challenge Test"), QStringLiteral("challenge"),
                                     figures.challengeAverage, figures.challengeExams, std::nullopt, parent),
  };
  // Fills rows of three from the left: card 3 opens the second row, and card 4 goes to row 1,
  // column 1.
  for (int i = 0; i < list.size(); ++i) cards->addWidget(list[i], i / 3, i % 3);
  // Equal stretch keeps the three columns sharing spare width evenly, also where the second row
  // has no card.
  for (int c = 0; c < 3; ++c) cards->setColumnStretch(c, 1);
  column->addLayout(cards);

  QFrame* box =
      performance::titledBox(QStringLiteral("Overall Performance"), QStringLiteral("overallPerformanceBox"), parent);
  // The cast is unchecked, so titledBox must keep giving its box a QVBoxLayout.
  auto* boxColumn = static_cast<QVBoxLayout*>(box->layout());
  simulatorBox_ = new QComboBox(box);
  simulatorBox_->setObjectName(QStringLiteral("questionTypeBox"));
  simulatorBox_->setPlaceholderText(QStringLiteral("Question Type"));
  for (const QuestionType& option : simulatorOptions()) simulatorBox_->addItem(option.label, option.code);
  // The choice lives in the page, not in the box, so a newly built box opens on what was last
  // picked.
  simulatorBox_->setCurrentIndex(simulatorBox_->findData(simulator_.code));
  simulatorBox_->setMaximumWidth(320);
  // `activated` fires only when the user picks an entry, so the setCurrentIndex in selectSimulator
  // does not call back into it.
  connect(simulatorBox_, &QComboBox::activated, this,
          [this](int index) { selectSimulator(simulatorBox_->itemData(index).toString()); });
  boxColumn->addWidget(simulatorBox_);
  periodTabs_ = new PillTabBar(PillTabBar::Shape::pill, box);
  periodTabs_->setObjectName(QStringLiteral("periodTabs"));
  periodTabs_->setAccent(true);
  for (const DropdownOption& option : periodOptions()) periodTabs_->addTab(option.label);
  // Set before the connection below, so that showing the stored period cannot start another
  // request.
  periodTabs_->setCurrentIndex(int(periodOptions().indexOf(period_)));
  connect(periodTabs_, &PillTabBar::currentChanged, this, &PerformancePage::selectPeriod);
  boxColumn->addWidget(periodTabs_, 0, Qt::AlignLeft);
  auto* divider = new QFrame(box);
  divider->setObjectName(QStringLiteral("divider"));
  divider->setFixedHeight(1);
  boxColumn->addWidget(divider);
  rows_ = new QWidget(box);
  rows_->setObjectName(QStringLiteral("subjectRows"));
  auto* rowsColumn = new QVBoxLayout(rows_);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  rowsColumn->setSpacing(14);
  boxColumn->addWidget(rows_);
  column->addWidget(box);
  // Figures that arrived before the rows existed were skipped by renderRows, so what the cubit
  // holds now is drawn here.
  renderRows();
}

void PerformancePage::renderRows() {
  if (!rows_) return;
  QLayout* layout = rows_->layout();
  // takeAt hands over the layout item but leaves its widget a child of `rows_`, so both are
  // deleted. Otherwise old bars would stay on show beside the new ones.
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const auto& state = std::get<ExamPerformanceInitial>(overall_->state());
  const QList<SubjectPercentage>& subjects = state.overallPerformance.subjects;
  // With no subjects, a single centred line stands in for the bars; the next redraw clears it like
  // any other row.
  if (subjects.isEmpty()) {
    auto* none = new QLabel(QStringLiteral("No Performance Data"), rows_);
    none->setObjectName(QStringLiteral("noPerformanceData"));
    none->setAlignment(Qt::AlignCenter);
    none->setMinimumHeight(60);
    layout->addWidget(none);
    return;
  }
  for (const SubjectPercentage& subject : subjects) {
    // A subject the table lacks still gets its bar, without a name.
    const std::optional<SubjectModel> known = getSubjectById(subject.subjectId);
    layout->addWidget(
        new performance::PerformanceProgress(known ? known->title() : QString(), subject.percentage, rows_));
  }
}
