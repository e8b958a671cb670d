/*
 * Shows one page of past questions as cards, with a search above them and an explanation sheet
 * that steps from question to question. A search, a page box of the frame and a step past either
 * end of a page all go through getQuestions(), which sends the cubit a request made of its own
 * filters, the novel's id and the typed text. The answer arrives as a state change, on which
 * onState() takes over the page number and rebuilds the cards. Question numbers run on across
 * pages, so the cards and the sheet both derive them from currentPage_ and kPage.
 */
#include "features/study/presentation/pages/past_questions/past_question_page_desktop.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/router/page_state.h"
#include "core/state/start_detached.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/widgets/explanation/explanation_modal.h"
#include "features/test/presentation/widgets/question_card/question_card.h"

namespace {

constexpr int kPage = kPastQuestionPageSize;

}  // namespace

PastQuestionPageDesktop::PastQuestionPageDesktop(QVariantMap extra, QWidget* parent,
                                                 std::unique_ptr<DebounceTimer> timer)
    : QWidget(parent), extra_(std::move(extra)), cubit_(read<PastQuestionsCubit>(parent)) {
  setObjectName(QStringLiteral("PastQuestionPageDesktop"));
  // May be null: then no save messages are connected, and the sheet is given the null pointer.
  saved_ = lookUp<SaveQuestionCubit>(parent);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(16);
  search_ = new AppTextField(QStringLiteral("Search Question "), QStringLiteral("search"));
  search_->setObjectName(QStringLiteral("pastQuestionSearch"));
  column->addWidget(search_);

  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("pastQuestionList"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget;
  column_ = new QVBoxLayout(list_);
  column_->setContentsMargins(0, 0, 8, 24);
  column_->setSpacing(12);
  // This stretch stays the last item, and the cards are inserted before it, so a few cards keep to
  // the top.
  column_->addStretch(1);
  scroll_->setWidget(list_);
  // The viewport is watched rather than the page, because its width also changes when the scroll
  // bar comes or goes.
  scroll_->viewport()->installEventFilter(this);
  column->addWidget(scroll_, 1);

  scrollAnimation_ = new QVariantAnimation(this);
  scrollAnimation_->setDuration(kScrollMs);
  scrollAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
  connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { scroll_->verticalScrollBar()->setValue(value.toInt()); });

  // The holder keeps the page of questions; the page keeps what was typed and how far it was read.
  PageState::of(this).keepText(QStringLiteral("search"), search_).keepScroll(QStringLiteral("list"), scroll_);

  debouncer_ = timer ? new SearchDebouncer(std::move(timer), this) : new SearchDebouncer(this);
  debouncer_->watch(search_->lineEdit());
  // New text starts again at page 1, since the page being read may not exist among the new
  // matches.
  connect(debouncer_, &SearchDebouncer::fired, this, [this] { getQuestions(1); });

  connect(cubit_.get(), &StateNotifier::changed, this, &PastQuestionPageDesktop::onState);
  if (saved_) {
    connect(saved_.get(), &StateNotifier::changed, this, [this] {
      const SaveQuestionState& state = saved_->state();
      if (const auto* done = std::get_if<SaveQuestionSaved>(&state)) showSnackBar(this, done->message);
      if (const auto* failed = std::get_if<SaveQuestionFailure>(&state))
        showSnackBar(this, failed->message, MessageType::error);
    });
  }
  // The cubit may already hold a later page when this widget is made. Its number must be taken
  // before the cards are built, or they would be numbered from 1.
  if (const auto* state = std::get_if<PastQuestionsInitial>(&cubit_->state())) currentPage_ = state->page;
  rebuildCards();
}

// Stops a waiting search, so that it can't fire while the page is being taken down.
PastQuestionPageDesktop::~PastQuestionPageDesktop() { debouncer_->cancel(); }

QString PastQuestionPageDesktop::searchText() const { return search_->lineEdit()->text(); }

// The pointer leads into the cubit's state, so use it at once and don't keep it across a state
// change. It is null while there is no data.
const QList<QuestionEntity>* PastQuestionPageDesktop::pageQuestions() const {
  const auto* state = std::get_if<PastQuestionsInitial>(&cubit_->state());
  if (!state || !state->questionData) return nullptr;
  return &state->questionData->questions;
}

// The filters come from the current state, so turning a page repeats the same query. In another
// kind of state they keep their defaults, and the novel's id is set only if the route passed one.
PastQuestionParams PastQuestionPageDesktop::requestFor(int page) const {
  PastQuestionParams params;
  if (const auto* state = std::get_if<PastQuestionsInitial>(&cubit_->state())) {
    params.subject = state->subject;
    params.type = state->type;
    params.questionType = state->questionType;
    params.topic = state->topic;
    params.examYear = state->examYear;
  }
  if (extra_.contains(QStringLiteral("id"))) params.novelId = extra_.value(QStringLiteral("id")).toLongLong();
  params.search = searchText();
  params.limit = kPage;
  // Pages count from 1, so with 20 a page, page 3 starts at offset 40.
  params.offset = (page - 1) * kPage;
  params.page = page;
  return params;
}

void PastQuestionPageDesktop::getQuestions(int page) {
  startDetached(cubit_->getPastQuestions(requestFor(page)), this, QStringLiteral("loading a page of past questions"));
  scrollToTop();
  // Set without waiting for the answer; onState() later replaces it with the page that the state
  // names.
  currentPage_ = page;
}

void PastQuestionPageDesktop::onState() {
  if (const auto* state = std::get_if<PastQuestionsInitial>(&cubit_->state())) {
    currentPage_ = state->page;
    scrollToTop();
  }
  // Runs for other states too: pageQuestions() is then null and the old cards are simply cleared.
  rebuildCards();
}

void PastQuestionPageDesktop::rebuildCards() {
  for (QuestionCard* card : cards_) {
    column_->removeWidget(card);
    card->hide();
    // Deleted later, because the change may come while a card is still handling an event.
    card->deleteLater();
  }
  cards_.clear();
  const QList<QuestionEntity>* questions = pageQuestions();
  if (!questions) return;
  // Each question is compared only with the one before it on this page, so a passage that began on
  // the previous page is shown again at the top.
  for (int i = 0; i < questions->size(); ++i) {
    const QuestionEntity& q = questions->at(i);
    QuestionCard::Params params;
    params.question = q.question;
    params.photo = q.photo;
    // The number counts through all pages: on page 2 the card at index 4 is 20 + 4 + 1 = 25.
    params.number = (currentPage_ - 1) * kPage + i + 1;
    params.optionA = q.optionA;
    params.optionB = q.optionB;
    params.optionC = q.optionC;
    params.optionD = q.optionD;
    params.optionE = q.optionE;
    params.questionId = q.questionId;
    const QString passage = q.content.value_or(QString());
    if (!passage.isEmpty()) params.passage = passage;
    // A run of questions on one passage shows it once, above the first of them.
    params.showPassage = i == 0 || q.refId != questions->at(i - 1).refId;
    // Only the index is captured; showExplanationModal() looks the question up in the state at the
    // time of the click.
    params.onViewExplanation = [this, i] { showExplanationModal(i); };
    params.isSaved = false;
    auto* card = new QuestionCard(std::move(params), list_);
    // The last item is the stretch, so count() - 1 places each card after the earlier ones and
    // above it.
    column_->insertWidget(column_->count() - 1, card);
    cards_.append(card);
  }
  sizeCards();
}

// Needed after each rebuild and each change of the viewport's width, as the fixed heights hold for
// one width only.
void PastQuestionPageDesktop::sizeCards() {
  // A resizable scroll area squeezes its body to the viewport down to the children's minimum
  // sizes, which are far too short for the cards: each card is held at its height for its width.
  const QMargins margins = column_->contentsMargins();
  const int width = scroll_->viewport()->width() - margins.left() - margins.right();
  // There is no usable width before the first layout; the viewport's resize event brings the call
  // back.
  if (width <= 0) return;
  for (QuestionCard* card : cards_) {
    const int height = card->hasHeightForWidth() ? card->heightForWidth(width) : -1;
    card->setFixedHeight(height > 0 ? height : card->sizeHint().height());
  }
  // The new heights are applied now, and the scroll area is told directly instead of through a
  // posted event, so its scroll range fits the cards as soon as this returns.
  column_->activate();
  QEvent layoutRequest(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(scroll_, &layoutRequest);
}

bool PastQuestionPageDesktop::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) sizeCards();
  // The event is only observed: passing it on lets the viewport finish its own resize.
  return QWidget::eventFilter(watched, event);
}

void PastQuestionPageDesktop::scrollToTop() {
  QScrollBar* bar = scroll_->verticalScrollBar();
  // Stopped before the check, so an earlier run can't go on moving the list. A second call during
  // a scroll starts again from wherever the bar is.
  scrollAnimation_->stop();
  if (bar->value() == 0) return;
  scrollAnimation_->setStartValue(bar->value());
  scrollAnimation_->setEndValue(0);
  scrollAnimation_->start();
}

void PastQuestionPageDesktop::showExplanationModal(int index) {
  const auto* state = std::get_if<PastQuestionsInitial>(&cubit_->state());
  // The state may have changed since the card was built, so the index is checked against the
  // questions held now.
  if (!state || !state->questionData || index < 0 || index >= state->questionData->questions.size()) return;
  // Kept as a copy, so the sheet's question doesn't depend on the state staying the same.
  currentQuestion_ = state->questionData->questions.at(index);
  currentNumber_ = (currentPage_ - 1) * kPage + index + 1;
  // The sheet is shown by the overlay host and not by this page, so its callbacks check that the
  // page still exists.
  QPointer<PastQuestionPageDesktop> self(this);
  ExplanationModal::Params params;
  params.question = *currentQuestion_;
  params.onClose = [self] {
    if (self) self->closeExplanation();
  };
  params.onNext = [self] {
    if (self) self->handleNext();
  };
  params.onPrevious = [self] {
    if (self) self->handlePrev();
  };
  params.number = currentNumber_;
  params.total = static_cast<int>(state->questionData->count);
  params.showNavigation = true;
  auto* modal = new ExplanationModal(std::move(params), saved_);
  explanation_ = modal;
  if (OverlayHost* host = OverlayHost::of(this)) host->showBottomSheet(modal);
}

// Numbers start at 1 and indexes at 0, so n % kPage is already the index of the next question:
// from 25 it is 5, which is number 26. On 40 it is 0, which means the page has ended.
void PastQuestionPageDesktop::handleNext() {
  const int n = currentNumber_;
  if (n % kPage == 0) {
    // The last question of a full page: the next page loads behind the closing sheet.
    getQuestions(currentPage_ + 1);
    closeExplanation();
    return;
  }
  const QList<QuestionEntity>* questions = pageQuestions();
  const int position = n % kPage;
  // On a part-filled last page there is no next question, and the sheet stays as it is.
  if (!questions || position >= questions->size()) return;
  currentQuestion_ = questions->at(position);
  currentNumber_ = n + 1;
  if (explanation_) explanation_->setQuestion(*currentQuestion_, currentNumber_, std::nullopt);
}

// Mirrors handleNext(): from 26 the index is 25 % 20 - 1 = 4, which is number 25. On 21 the
// remainder is 0, so page 1 is loaded and the sheet closes; on number 1 nothing happens.
void PastQuestionPageDesktop::handlePrev() {
  const int n = currentNumber_;
  if ((n - 1) % kPage == 0) {
    if (currentPage_ <= 1) return;
    getQuestions(currentPage_ - 1);
    closeExplanation();
    return;
  }
  const QList<QuestionEntity>* questions = pageQuestions();
  const int position = ((n - 1) % kPage) - 1;
  if (!questions || position < 0 || position >= questions->size()) return;
  currentQuestion_ = questions->at(position);
  currentNumber_ = n - 1;
  if (explanation_) explanation_->setQuestion(*currentQuestion_, currentNumber_, std::nullopt);
}

void PastQuestionPageDesktop::closeExplanation() {
  // Both the sheet's close callback and a step to another page lead here, so a call without an
  // open sheet must do nothing.
  if (!explanation_) return;
  if (OverlayHost* host = OverlayHost::of(this)) host->close(explanation_);
  explanation_ = nullptr;
}
