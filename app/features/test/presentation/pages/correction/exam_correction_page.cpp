/*
 * Shows the corrections of one exam and lets the user move through its subjects and questions. The
 * page holds no selection of its own: tabs, tiles and the explanation sheet pass their choice to
 * the exam cubit, and its change signal leads to onStateChanged, which picks the view, and to
 * render, which fills the tabs, the card and the panel. The overlay and the panel float over the
 * body outside its layout, so their geometry is set by hand. The explanation sheet is not redrawn
 * by render; stepExplanation updates it directly.
 */
#include "features/test/presentation/pages/correction/exam_correction_page.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/fixed_width_box.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/overlay_widget.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/app_tables.h"
#include "core/utils/date_utils.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/pages/correction/correction_question_panel.h"
#include "features/test/presentation/pages/correction/question_correction_exam_card.h"
#include "features/test/presentation/pages/exam_scroll_scaffold.h"
#include "features/test/presentation/widgets/question_card/subject_list_item.h"

ExamCorrectionPage::ExamCorrectionPage(QString id, QWidget* parent, ExplanationModal::Wait wait)
    : QWidget(parent), wait_(std::move(wait)) {
  setObjectName(QStringLiteral("ExamCorrectionPage"));
  cubit_ = read<ExamCubitCubit>(this);
  saved_ = lookUp<SaveQuestionCubit>(this);
  activeRoute_ = lookUp<DesktopActiveRouteCubit>(this);

  // Back to the result the corrections were opened from, whatever the page shows.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* backRow = new QHBoxLayout;
  backRow->setContentsMargins(24, 16, 24, 0);
  back_ = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back_->setToolTip(QStringLiteral("Back"));
  backRow->addWidget(back_);
  backRow->addStretch(1);
  outer->addLayout(backRow);
  auto* stack = new QWidget(this);
  outer->addWidget(stack, 1);
  // The order in which the views are added gives the indexes onStateChanged uses: 0 loader, 1
  // failure, 2 body.
  views_ = new QStackedLayout(stack);
  auto* loading = new QWidget(this);
  auto* loadingBox = new QVBoxLayout(loading);
  auto* ring = new ProgressRing(loading);
  ring->setFixedSize(24, 24);
  loadingBox->addWidget(ring, 0, Qt::AlignCenter);
  loader_ = loading;
  views_->addWidget(loading);
  failure_ = new QLabel(kFailure, this);
  failure_->setObjectName(QStringLiteral("correctionFailure"));
  failure_->setAlignment(Qt::AlignCenter);
  views_->addWidget(failure_);

  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(24, 16, 24, 0);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  auto* timeColumn = new QVBoxLayout;
  timeColumn->setSpacing(2);
  auto* timeCaption = new QLabel(QStringLiteral("Time Spent"), body_);
  timeCaption->setStyleSheet(QStringLiteral("color: %1;").arg(kitTheme(this).roles.captionText.name()));
  timeColumn->addWidget(timeCaption);
  timeSpent_ = new QLabel(body_);
  timeSpent_->setObjectName(QStringLiteral("correctionTimeSpentTotal"));
  timeSpent_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
  timeColumn->addWidget(timeSpent_);
  header->addLayout(timeColumn);
  header->addStretch(1);
  writeAnother_ = new Button(
      QStringLiteral("Write Another Test"), [this] { writeAnotherTest(); }, body_);
  writeAnother_->setObjectName(QStringLiteral("writeAnotherTestButton"));
  writeAnother_->setButtonWidth(180);
  header->addWidget(writeAnother_);
  column->addLayout(header);

  QScrollArea* tabs = subjectTabStrip(body_, QStringLiteral("correctionSubjectTabs"), &subjectRow_);
  column->addWidget(tabs);

  const ExamScrollScaffold area = ExamScrollScaffold::build(body_, QStringLiteral("correctionArea"));
  scroll_ = area.scroll;
  cardColumn_ = area.cardColumn;
  // Room under the floating panel.
  area.finish(CorrectionQuestionPanel::kClosedHeight + 2 * CorrectionQuestionPanel::kMargin);
  column->addWidget(scroll_, 1);
  views_->addWidget(body_);

  // Overlay and panel are children of `body_` but in none of its layouts; resizeEvent and render
  // place them.
  overlay_ = new OverlayWidget(
      false, [this] { setPanelOpen(false); }, body_);
  panel_ = new CorrectionQuestionPanel(
      [this](int index) {
        // Only the cubit is told; the card and the filled tile follow when its change signal
        // brings a new render.
        cubit_->examExamSetQuestion(index);
        if (isPanelOpen_) setPanelOpen(false);
      },
      [this] { setPanelOpen(!isPanelOpen_); }, body_);

  // Connected before the load starts, so that no state it publishes is missed.
  connect(cubit_.get(), &StateNotifier::changed, this, &ExamCorrectionPage::onStateChanged);
  views_->setCurrentIndex(0);
  // An `id` that is not a number becomes 0 here, and the load is asked for exam 0.
  startDetached(cubit_->examExamCorrection(id.toLongLong()), this, QStringLiteral("loading the correction"));
}

int ExamCorrectionPage::shownView() const { return views_->currentIndex(); }

void ExamCorrectionPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  overlay_->setGeometry(body_->rect());
  panel_->place();
}

// The order of the two raise calls matters: the overlay goes over the page content, then the panel
// over the overlay, so the panel stays usable while the rest is covered.
void ExamCorrectionPage::setPanelOpen(bool open) {
  isPanelOpen_ = open;
  overlay_->setOverlayVisible(open);
  overlay_->raise();
  panel_->setOpen(open);
  panel_->raise();
}

void ExamCorrectionPage::onStateChanged() {
  const auto* state = std::get_if<ExamCorrectionLoaded>(&cubit_->state());
  // The loader also stands for the cubit's other states, not just for a correction whose load has
  // not finished.
  if (!state || state->status == Status::initial) {
    views_->setCurrentIndex(0);
    return;
  }
  // A state without a correction counts as a failure whatever its status, so render and its
  // helpers can dereference `correction` without a check.
  if (state->status == Status::failure || !state->correction) {
    views_->setCurrentIndex(1);
    return;
  }
  views_->setCurrentIndex(2);
  render(*state);
}

void ExamCorrectionPage::render(const ExamCorrectionLoaded& state) {
  const ExamLogEntity& log = state.correction->examLog;
  timeSpent_->setText(QString::number(getTimeDifferenceInHour(log.startTime, log.endTime)) + QStringLiteral(" Hours ") +
                      QString::number(getTimeDifferenceInMin(log.startTime, log.endTime)) + QStringLiteral(" Mins"));
  renderSubjects(state);
  renderCard(state);
  panel_->setTiles(int(state.currentQuestions().size()), state.currentIndex, log.totalNum);
  // The body may only now have become visible, with no resize of the page to follow, so the
  // floating parts are placed here too.
  overlay_->setGeometry(body_->rect());
  panel_->place();
}

void ExamCorrectionPage::renderSubjects(const ExamCorrectionLoaded& state) {
  const QList<qint64>& ids = state.correction->subjects;
  // The tabs are rebuilt only when the list of subjects changes; otherwise just their marks move.
  // A tap on a tab changes the current subject and not the list, so the tab is not deleted by the
  // render its own tap causes.
  if (ids != subjectIds_) {
    qDeleteAll(subjectTabs_);
    subjectTabs_.clear();
    subjectIds_ = ids;
    // The loop pairs `subjects[i]` with `ids[i]`, so it relies on subjectIdsToSubjects giving one
    // subject per id in the same order.
    const QList<Subject> subjects = subjectIdsToSubjects(ids);
    for (int i = 0; i < subjects.size(); ++i) {
      const qint64 id = ids[i];
      auto* tab = new SubjectListItem(subjects[i].title(), true, false, [this, id] { cubit_->examExamSetSubject(id); });
      tab->setObjectName(QStringLiteral("correctionSubjectTab%1").arg(id));
      // Inserted at its own index rather than appended, so the tabs stand in subject order ahead
      // of whatever else the row holds.
      subjectRow_->insertWidget(i, tab);
      subjectTabs_.append(tab);
    }
  }
  for (int i = 0; i < subjectTabs_.size(); ++i) subjectTabs_[i]->setMarks(true, subjectIds_[i] == state.currSubjectId);
}

// Turns the empty answer of a question left open into nullopt, so the card and the sheet can tell
// "not answered" from an answer.
std::optional<QString> ExamCorrectionPage::chosenAnswer(const ExamCorrectionLoaded& state) {
  const QString answer = state.getAnswer();
  if (answer.isEmpty()) return std::nullopt;
  return answer;
}

// The card is built anew on each render rather than updated, so nothing of the previous question
// can remain in it.
void ExamCorrectionPage::renderCard(const ExamCorrectionLoaded& state) {
  delete card_;
  card_ = nullptr;
  const QuestionEntity question = state.currentQuestion();
  // Questions are counted from 0 in the state and from 1 on the card: index 0 is shown as 1. A
  // time spent that does not parse as a number is passed as 0.
  QuestionCorrectionExamCard::Params params{state.currentIndex + 1,
                                            question.question,
                                            question.photo,
                                            question.optionA,
                                            question.optionB,
                                            question.optionC,
                                            question.optionD,
                                            question.optionE,
                                            question.correctAnswer,
                                            question.questionId,
                                            chosenAnswer(state),
                                            question.content.value_or(QString()),
                                            question,
                                            state.getTimeSpent().toInt(),
                                            [this] { openExplanation(); }};
  card_ = new QuestionCorrectionExamCard(std::move(params), saved_);
  cardColumn_->addWidget(new FixedWidthBox(card_, QuestionCorrectionExamCard::kWidth), 0, Qt::AlignLeft);
  // The scroll area resizes its body only when the layout request posted to it arrives; until
  // then a taller card would be drawn squeezed into the old height. Hand it over now.
  QEvent layoutRequest(QEvent::LayoutRequest);
  // sendEvent handles the event before it returns and does not take ownership, so an event on the
  // stack is fine here; postEvent would need one from the heap.
  QCoreApplication::sendEvent(scroll_, &layoutRequest);
}

void ExamCorrectionPage::openExplanation() {
  const auto* state = std::get_if<ExamCorrectionLoaded>(&cubit_->state());
  if (!state || !state->correction) return;
  // Copies of the question and its number are kept, so the sheet's content does not hang on a
  // state the cubit may replace while the sheet is open.
  explanationQuestion_ = state->currentQuestion();
  explanationNumber_ = state->currentIndex + 1;
  OverlayHost* host = OverlayHost::of(this);
  QPointer<ExamCorrectionPage> self(this);
  // The close callback needs the modal, but the modal is built from the params that hold the
  // callback. The shared holder breaks this circle: it is captured empty and filled once the modal
  // exists. Its QPointer turns null when the modal is destroyed, so a later close does nothing.
  auto sheet = std::make_shared<QPointer<ExplanationModal>>();
  ExplanationModal::Params params{*explanationQuestion_,
                                  [host, sheet] {
                                    if (*sheet) host->close(*sheet);
                                  },
                                  [self] {
                                    if (self) self->stepExplanation(+1);
                                  },
                                  [self] {
                                    if (self) self->stepExplanation(-1);
                                  },
                                  explanationNumber_,
                                  int(state->currentQuestions().size()),
                                  true,
                                  chosenAnswer(*state)};
  auto* modal = new ExplanationModal(std::move(params), saved_, wait_);
  *sheet = modal;
  // Remembered so that stepExplanation can change the open sheet in place instead of showing
  // another one.
  explanation_ = modal;
  host->showBottomSheet(modal);
}

void ExamCorrectionPage::stepExplanation(int delta) {
  const auto* state = std::get_if<ExamCorrectionLoaded>(&cubit_->state());
  if (!state || !state->correction) return;
  // A copy of the list, because examExamSetQuestion below can replace the state that `state`
  // points into. After that call `state` is not used again.
  const QList<QuestionEntity> questions = state->currentQuestions();
  const int index = state->currentIndex + delta;
  // Stepping stops at both ends without wrapping: with 40 questions, -1 from index 0 and +1 from
  // index 39 change nothing.
  if (index < 0 || index >= questions.size()) return;
  cubit_->examExamSetQuestion(index);
  explanationQuestion_ = questions[index];
  // Stays one above the index: from index 4, shown as 5, a step of +1 gives index 5, shown as 6.
  explanationNumber_ += delta;
  // The card behind the sheet has followed; the sheet shows the same question.
  const auto* moved = std::get_if<ExamCorrectionLoaded>(&cubit_->state());
  // The sheet may have been closed in the meantime. The answer comes from the state read after the
  // move, since chosenAnswer goes by the current question; the old state would give the answer to
  // the question just left.
  if (explanation_)
    explanation_->setQuestion(*explanationQuestion_, explanationNumber_, moved ? chosenAnswer(*moved) : std::nullopt);
}

void ExamCorrectionPage::writeAnotherTest() {
  const auto* state = std::get_if<ExamCorrectionLoaded>(&cubit_->state());
  // Only a loaded correction whose simulator is "custom" leads to the custom page. Any other
  // simulator, and a page still loading or failed, leads to the JAMB one.
  const bool custom = state && state->correction && state->correction->examLog.simulator == QLatin1String("custom");
  const QString route = QString::fromLatin1(custom ? routes::kCustomSimulatorPage : routes::kJambSimulatorPage);
  const QString title = custom ? QStringLiteral("custom simulator page") : QStringLiteral("JAMB simulator page");
  // Started before the navigation but not awaited, so the move to the other page does not wait for
  // the active entry to be marked. Without this cubit the page just navigates.
  if (activeRoute_)
    startDetached(activeRoute_->updateRoute(route, title), this, QStringLiteral("marking the active entry"));
  navigationOf(this).goNamed(route);
}
