#include "features/test/presentation/pages/exam/exam_question_page_desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/fixed_width_box.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/platform/window_manager.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/enum_traits.h"
#include "core/utils/text_styles.h"
#include "features/settings/presentation/pages/questions_updates.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/pages/exam/question_number_strip.h"
#include "features/test/presentation/pages/exam_scroll_scaffold.h"
#include "features/test/presentation/widgets/calculator/calculator_modal.h"
#include "features/test/presentation/widgets/question_card/keyboard_info_modal.h"
#include "features/test/presentation/widgets/question_card/question_exam_card.h"
#include "features/test/presentation/widgets/question_card/subject_list_item.h"
#include "features/test/presentation/widgets/setup/question_caution_box.h"
#include "features/test/presentation/widgets/submit_modal/submit_modal.h"

namespace {

constexpr int kPanelHeight = 110;
// The floating panel keeps this much of the page below it.
constexpr int kPanelBottom = 20;
// Between the question area's end and the panel.
constexpr int kPanelGap = 8;

const QString kCautionMessage = QStringLiteral(
    "The questions on this computer are not fully updated. Update your questions to get all the questions of "
    "this CBT simulator.");

// A red cross in a circle, the quit sheet's badge.
QByteArray quitIcon(const ThemeRoles& roles) {
  return QByteArrayLiteral(
             "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48' viewBox='0 0 48 48'>"
             "<circle cx='24' cy='24' r='22' fill='") +
         roles.dangerFill.name().toLatin1() + QByteArrayLiteral("'/><path d='M16 16 L32 32 M32 16 L16 32' stroke='") +
         roles.onColour.name().toLatin1() + QByteArrayLiteral("' stroke-width='4' stroke-linecap='round'/></svg>");
}

// The header tools' line icons (24-unit grid). Drawn from SVG because the symbol characters
// they would otherwise need are missing from most fonts.
constexpr const char* kKeyboardIcon =
    "<rect x='2.5' y='6' width='19' height='12' rx='2'/>"
    "<path d='M6.5 10h.01M10 10h.01M14 10h.01M17.5 10h.01M8 14h8'/>";
constexpr const char* kBookmarkIcon = "<path d='M7 3.5h10a1 1 0 0 1 1 1V21l-6-4-6 4V4.5a1 1 0 0 1 1-1z'/>";
constexpr const char* kCalculatorIcon =
    "<rect x='5' y='2.5' width='14' height='19' rx='2'/><rect x='8' y='5.5' width='8' height='4' rx='0.5'/>"
    "<path d='M8.5 13h.01M12 13h.01M15.5 13h.01M8.5 17h.01M12 17h.01M15.5 17h.01'/>";
constexpr const char* kFullScreenIcon = "<path d='M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5'/>";
constexpr const char* kLeaveFullScreenIcon = "<path d='M9 4v5H4M15 4v5h5M4 15h5v5M20 15h-5v5'/>";
constexpr int kToolIconSide = 18;

QIcon toolIcon(const char* shapes, const QColor& color) {
  const QByteArray svg = QByteArrayLiteral(
                             "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'"
                             " viewBox='0 0 24 24' fill='none' stroke='") +
                         color.name().toLatin1() +
                         QByteArrayLiteral("' stroke-width='1.8' stroke-linecap='round' stroke-linejoin='round'>") +
                         shapes + QByteArrayLiteral("</svg>");
  // Drawn at twice the size so the icon stays sharp on high-density screens.
  QPixmap pixmap = renderSvg(svg, QSize(2 * kToolIconSide, 2 * kToolIconSide));
  pixmap.setDevicePixelRatio(2);
  return QIcon(pixmap);
}

QPushButton* toolButton(const char* icon, const QString& name, const QString& tip, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setFixedSize(34, 34);
  button->setProperty("focusRadius", 17);
  button->setCursor(Qt::PointingHandCursor);
  button->setIcon(toolIcon(icon, kitTheme(parent).textColor));
  button->setIconSize(QSize(kToolIconSide, kToolIconSide));
  // No padding: the app-wide button padding (12px 16px) would leave a 34-pixel circle no room
  // for its icon.
  button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 17px;"
                                       " background: transparent; padding: 0; }")
                            .arg(kitTheme(parent).roles.buttonBorder.name()));
  return button;
}

// Leaves full screen without waiting: the page may be gone before the window answers.
QCoro::Task<> leaveFullScreen() {
  WindowManager windows;
  co_await windows.setFullScreen(false);
}

}  // namespace

ExamQuestionPageDesktop::ExamQuestionPageDesktop(QWidget* parent, ExamCountdown::Clock clock) : QWidget(parent) {
  setObjectName(QStringLiteral("ExamQuestionPageDesktop"));
  // It holds the keyboard from the start and takes it back on a click, but Tab does not stop at
  // it: a stop on the whole page would show nothing.
  setFocusPolicy(Qt::ClickFocus);
  // The page holds the keyboard to hear the exam's letters: no ring around the whole of it.
  setProperty("focusMark", false);
  cubit_ = read<ExamCubitCubit>(this);
  // The save tool needs the saved-questions holder; a scope without one leaves the tool inert.
  try {
    saved_ = read<SaveQuestionCubit>(this);
  } catch (const std::logic_error&) {
  }

  questionTimer_.setInterval(1000);
  connect(&questionTimer_, &QTimer::timeout, this, [this] { ++questionSeconds_; });

  const ExamCubitInitial* exam = cubit_->exam();
  const ExamCubitInitial none;
  // The countdown ends at the end time; an exam without one runs for its duration from now.
  qint64 end = 0;
  if (exam && exam->endTime)
    end = *exam->endTime;
  else
    end = (clock ? clock() : QDateTime::currentDateTime()).toSecsSinceEpoch() + (exam ? exam->duration.value_or(0) : 0);
  build(exam ? *exam : none, end, std::move(clock));

  connect(cubit_.get(), &StateNotifier::changed, this, &ExamQuestionPageDesktop::onExamChanged);
  if (saved_) {
    connect(saved_.get(), &StateNotifier::changed, this, [this] {
      if (const auto* done = std::get_if<SaveQuestionSaved>(&saved_->state()))
        OverlayHost::of(this)->showSnackBar(done->message);
    });
  }
  renderExam();
  keepKeysOnPage(this);
  // The tools and Quit have no letter of their own: Tab reaches them, and Submit (a click still
  // leaves the keyboard on the page), and the letters they do not use go on to the page.
  for (const char* tool : {"keyboardGuideButton", "saveQuestionButton", "calculatorButton", "fullScreenButton",
                           "quitButton", "submitButton"})
    if (auto* button = findChild<QWidget*>(QLatin1String(tool))) button->setFocusPolicy(Qt::TabFocus);
  letTabReachOptions();
  // An option that Tab reached comes into view (the ring's follower scrolls to it), and a scroll
  // back under way must not take it away again.
  followFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || !scroll_->widget() || !scroll_->widget()->isAncestorOf(now)) return;
    scrollAnimation_->stop();
    scroll_->ensureWidgetVisible(now, 8, 8);
  });
  startQuestionTimer();
  // A back request never leaves an exam: the way out is Quit or Submit.
  backGuard_ = BackRequests::intercept(this, [] { return true; });
  // Nor does the window's close button end it unasked: it asks as Quit does, and closes on a yes.
  closeHold_ = WindowCloseRequests::hold(this, [this] { onCloseRequested(); });
}

ExamQuestionPageDesktop::~ExamQuestionPageDesktop() {
  questionTimer_.stop();
  // The children go after this page's own part, and the keyboard moves among them as they go: the
  // question area must not be asked for then.
  disconnect(followFocus_);
}

QString ExamQuestionPageDesktop::examTitle(const ExamCubitInitial& exam) {
  if (exam.currentSimulator == Simulator::custom) {
    const QString type = exam.examType.isEmpty() ? QStringLiteral("All") : exam.examType.toUpper();
    return QStringLiteral("CBT Simulator (") + type + QLatin1Char(')');
  }
  const QString mode = exam.mode ? exam.mode->title : QString();
  return enumName(exam.currentSimulator).toUpper() + QStringLiteral(" Simulator (") + mode + QLatin1Char(')');
}

void ExamQuestionPageDesktop::build(const ExamCubitInitial& exam, qint64 endTime, ExamCountdown::Clock clock) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 24, 0);
  column->setSpacing(12);
  column->addLayout(buildHeader(exam));
  column->addLayout(buildTimerBar(endTime, std::move(clock)));
  column->addWidget(buildQuestionArea(), 1);
  // The question area ends above the number panel: on a short screen an option or a move that
  // does not fit waits below the area's end, to be scrolled to, never behind the panel.
  column->addSpacing(kPanelGap + kPanelHeight + kPanelBottom);
  buildNumberPanel();
}

QHBoxLayout* ExamQuestionPageDesktop::buildHeader(const ExamCubitInitial& exam) {
  // Title and the four tools.
  auto* header = new QHBoxLayout;
  title_ = new QLabel(examTitle(exam), this);
  title_->setObjectName(QStringLiteral("examTitle"));
  title_->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
  header->addWidget(title_);
  header->addStretch(1);
  auto* guide = toolButton(kKeyboardIcon, QStringLiteral("keyboardGuideButton"), tr("Keyboard guide"), this);
  connect(guide, &QPushButton::clicked, this, &ExamQuestionPageDesktop::showKeyboardModal);
  auto* save = toolButton(kBookmarkIcon, QStringLiteral("saveQuestionButton"), tr("Save question"), this);
  connect(save, &QPushButton::clicked, this, [this] {
    const ExamCubitInitial* running = cubit_->exam();
    if (!saved_ || !running) return;
    SaveQuestionParams params{running->question().questionId, std::nullopt};
    startDetached(saved_->saveQuestion(std::move(params)), this, QStringLiteral("saving the question"));
  });
  auto* calculator = toolButton(kCalculatorIcon, QStringLiteral("calculatorButton"), tr("Calculator"), this);
  connect(calculator, &QPushButton::clicked, this, &ExamQuestionPageDesktop::showCalModal);
  fullScreenButton_ = toolButton(kFullScreenIcon, QStringLiteral("fullScreenButton"), tr("Full screen"), this);
  connect(fullScreenButton_, &QPushButton::clicked, this,
          [this] { startDetached(toggleFull(), this, QStringLiteral("switching full screen")); });
  for (QPushButton* tool : {guide, save, calculator, fullScreenButton_}) header->addWidget(tool);
  return header;
}

QHBoxLayout* ExamQuestionPageDesktop::buildTimerBar(qint64 endTime, ExamCountdown::Clock clock) {
  // Subject tabs, then the countdown, Quit and Submit.
  auto* bar = new QHBoxLayout;
  QScrollArea* tabs = subjectTabStrip(this, QStringLiteral("subjectTabs"), &subjectRow_);
  bar->addWidget(tabs, 1);
  countdown_ = new ExamCountdown(
      endTime, [this] { countdownEnded(); }, std::move(clock), this);
  countdown_->setFixedWidth(130);
  bar->addWidget(countdown_);
  auto* quit = new Button(
      QStringLiteral("Quit"), [this] { showQuitConfirmModal(); }, this);
  quit->setObjectName(QStringLiteral("quitButton"));
  quit->setColor(Qt::transparent);
  quit->setTextColor(kitTheme(this).textColor);
  quit->setBorderColor(kitTheme(this).roles.buttonBorder);
  quit->setButtonWidth(96);
  bar->addWidget(quit);
  auto* submit = new Button(
      QStringLiteral("Submit"),
      [this] {
        handleQuestionChange();
        if (const ExamCubitInitial* running = cubit_->exam())
          showConfirmModal(SubmitModal::attemptedMessage(running->attempted(), running->totalQuestions(), this));
      },
      this);
  submit->setObjectName(QStringLiteral("submitButton"));
  submit->setButtonWidth(110);
  bar->addWidget(submit);
  return bar;
}

QScrollArea* ExamQuestionPageDesktop::buildQuestionArea() {
  // Card or caution panel, Previous/Next, and room under the floating panel.
  // The card keeps its reading width in the middle of the page: a wide window has the same room
  // on both sides rather than an empty half on the right.
  const ExamScrollScaffold area =
      ExamScrollScaffold::build(this, QStringLiteral("questionArea"), QuestionExamCard::kWidth);
  scroll_ = area.scroll;
  area.column->setSpacing(16);
  questionColumn_ = area.cardColumn;
  auto* moves = new QWidget(area.body);
  moves->setFixedWidth(400);
  auto* moveRow = new QHBoxLayout(moves);
  moveRow->setContentsMargins(0, 0, 0, 0);
  previous_ = new Button(
      QStringLiteral("Previous"),
      [this] {
        scrollToTop();
        handleQuestionChange();
        cubit_->handlePrev();
      },
      moves);
  previous_->setObjectName(QStringLiteral("previousButton"));
  previous_->setPrefix(new QLabel(QStringLiteral("‹")));
  next_ = new Button(
      QStringLiteral("Next"),
      [this] {
        scrollToTop();
        handleQuestionChange();
        cubit_->handleNext();
      },
      moves);
  next_->setObjectName(QStringLiteral("nextButton"));
  next_->setSuffix(new QLabel(QStringLiteral("›")));
  for (Button* move : {previous_, next_}) {
    move->setColor(Qt::transparent);
    move->setBorderColor(kitTheme(this).roles.buttonBorder);
    moveRow->addWidget(move);
  }
  area.column->addWidget(moves, 0, Qt::AlignLeft);
  area.finish(16);

  scrollAnimation_ = new QVariantAnimation(this);
  scrollAnimation_->setDuration(1000);
  scrollAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { scroll_->verticalScrollBar()->setValue(value.toInt()); });
  return scroll_;
}

void ExamQuestionPageDesktop::buildNumberPanel() {
  // Floats over the page's foot: the subject's question count and the number strip.
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("questionPanel"));
  panel_->setAttribute(Qt::WA_StyledBackground);
  panel_->setStyleSheet(QStringLiteral("#questionPanel { background: %1; border-radius: 12px;"
                                       " border: 1px solid %2; }")
                            .arg(kitCss(kitTheme(this).card()), kitCss(kitTheme(this).roles.hairline)));
  auto* panelColumn = new QVBoxLayout(panel_);
  panelColumn->setContentsMargins(16, 10, 16, 10);
  panelColumn->setSpacing(8);
  countLabel_ = new QLabel(panel_);
  countLabel_->setObjectName(QStringLiteral("questionCount"));
  countLabel_->setTextFormat(Qt::RichText);
  panelColumn->addWidget(countLabel_, 0, Qt::AlignLeft);
  strip_ = new QuestionNumberStrip(
      [this](int index) {
        handleQuestionChange();
        scrollToTop();
        cubit_->jumpIndex(index);
      },
      panel_);
  panelColumn->addWidget(strip_);
}

void ExamQuestionPageDesktop::onExamChanged() {
  if (leaving_) return;
  const ExamCubitState& state = cubit_->state();
  if (const auto* failure = std::get_if<ExamSubmitFailure>(&state)) {
    // The exam is kept: the student sees why and may submit again.
    const QString message = failure->message.isEmpty() ? QStringLiteral("Unknown Error") : failure->message;
    if (submitModal_) {
      submitModal_->setSubmitting(false);
      submitModal_->setErrorText(message);
    } else {
      OverlayHost::of(this)->showSnackBar(message, MessageType::error);
    }
  }
  const ExamCubitInitial* exam = std::get_if<ExamCubitInitial>(&state);
  if (exam && exam->examState == ExamState::finished) {
    leaving_ = true;
    questionTimer_.stop();
    closeSheets();
    navigationOf(this).replaceNamed(routes::kExamPerformance, {{QStringLiteral("id"), QStringLiteral("0")}});
    return;
  }
  renderExam();
}

void ExamQuestionPageDesktop::renderExam() {
  const ExamCubitInitial* exam = cubit_->exam();
  if (!exam) return;
  title_->setText(examTitle(*exam));
  renderSubjects(*exam);
  renderQuestion(*exam);
  previous_->setIsDisabled(!exam->canPrev());
  next_->setIsDisabled(!exam->canNext());
  for (Button* move : {previous_, next_})
    move->setTextColor(move->isDisabled() ? kitTheme(this).roles.disabledText : kitTheme(this).brand());

  const QList<QuestionEntity>* questions = exam->currentQuestions();
  QList<bool> answered;
  if (questions) {
    for (const QuestionEntity& question : *questions)
      answered.append(!exam->getAttemptedByid(question.questionId).answer.isEmpty());
  }
  countLabel_->setText(QStringLiteral("<span style='font-weight:600'>%1<span style='color:%2'> Questions</span></span>")
                           .arg(answered.size())
                           .arg(kitTheme(this).roles.disabledText.name()));
  strip_->setTiles(answered, exam->currQuestionIndex);
}

void ExamQuestionPageDesktop::renderSubjects(const ExamCubitInitial& exam) {
  const QList<Subject> subjects = exam.selectedSubject.value_or(QList<Subject>{});
  QList<qint64> ids;
  for (const Subject& subject : subjects) ids.append(subject.id());
  if (ids != subjectIds_) {
    qDeleteAll(subjectTabs_);
    subjectTabs_.clear();
    subjectIds_ = ids;
    for (int i = 0; i < subjects.size(); ++i) {
      const qint64 id = subjects[i].id();
      auto* tab = new SubjectListItem(subjects[i].title(), false, false, [this, id, i] {
        handleQuestionChange();
        cubit_->jumpToSubject(id, i);
      });
      tab->setObjectName(QStringLiteral("subjectTab%1").arg(id));
      subjectRow_->insertWidget(i, tab);
      subjectTabs_.append(tab);
    }
  }
  for (int i = 0; i < subjectTabs_.size(); ++i)
    subjectTabs_[i]->setMarks(exam.isCompleted(subjectIds_[i]), subjectIds_[i] == exam.curSubjectId);
}

void ExamQuestionPageDesktop::renderQuestion(const ExamCubitInitial& exam) {
  const QuestionEntity question = exam.question();
  const Shown now{exam.curSubjectId, exam.currQuestionIndex, question.questionId, exam.curQuestionNumber.value_or(1)};
  if (now == shown_) {
    // Same question: only the chosen option may have changed.
    if (card_) card_->refreshMarks();
    return;
  }
  shown_ = now;
  // The keyboard on an option of the question that goes stays with the page, which hears the keys.
  if (QWidget* focus = QApplication::focusWidget();
      focus &&
      ((card_ && card_->isAncestorOf(focus)) || (caution_ && (focus == caution_ || caution_->isAncestorOf(focus)))))
    setFocus(Qt::OtherFocusReason);
  delete card_;
  card_ = nullptr;
  delete caution_;
  caution_ = nullptr;
  if (!question.isPlaceholder()) {
    ExamCardQuestion data{now.number,
                          question.question,
                          question.photo,
                          question.optionA,
                          question.optionB,
                          question.optionC,
                          question.optionD,
                          question.optionE,
                          question.correctAnswer,
                          question.questionId,
                          question.content,
                          question.novelTitle,
                          false,
                          question.isTheory()};
    card_ = new QuestionExamCard(std::move(data), cubit_);
    auto* box = new FixedWidthBox(card_, QuestionExamCard::kWidth);
    questionColumn_->addWidget(box, 0, Qt::AlignLeft);
    keepKeysOnPage(box);
    letTabReachOptions();
  } else {
    caution_ = new QuestionCautionBox(kCautionMessage, [this] { showUpdatesModal(); });
    // Its message wraps, so it is measured at its own width like the question card.
    auto* box = new FixedWidthBox(caution_, QuestionCautionBox::kWidth);
    questionColumn_->addWidget(box, 0, Qt::AlignLeft);
    keepKeysOnPage(box);
    letTabReachOptions();
  }
  // The scroll area resizes its body only when the layout request posted to it arrives; until
  // then a taller question would be drawn squeezed into the old height. Hand it over now.
  QEvent layoutRequest(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(scroll_, &layoutRequest);
}

void ExamQuestionPageDesktop::keepKeysOnPage(QWidget* root) {
  for (QWidget* child : root->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

void ExamQuestionPageDesktop::letTabReachOptions() {
  // The options are the card's controls: Tab reaches each (a click still leaves the keyboard on the
  // page), Space or Enter answers with it, and the letters go on to the page.
  if (card_)
    for (ExamOptionRow* option : card_->optionRows()) option->setFocusPolicy(Qt::TabFocus);
  // In a question's place, the panel that opens the bank's updates is reached the same way.
  if (caution_) caution_->setFocusPolicy(Qt::TabFocus);
}

void ExamQuestionPageDesktop::startQuestionTimer() {
  questionTimer_.stop();
  questionSeconds_ = 0;
  questionTimer_.start();
}

void ExamQuestionPageDesktop::handleQuestionChange() {
  const ExamCubitInitial* exam = cubit_->exam();
  if (exam) {
    const QList<QuestionEntity>* questions = exam->questions.find(exam->curSubjectId);
    if (questions && exam->currQuestionIndex >= 0 && exam->currQuestionIndex < questions->size())
      cubit_->updateTimeSpent(questions->at(exam->currQuestionIndex).questionId, questionSeconds_);
  }
  startQuestionTimer();
}

bool ExamQuestionPageDesktop::sheetOpen() const {
  OverlayHost* host = OverlayHost::of(const_cast<ExamQuestionPageDesktop*>(this));
  return host && host->top() != nullptr;
}

void ExamQuestionPageDesktop::keyPressEvent(QKeyEvent* event) {
  // Any open sheet holds the keys, not only the submit sheet.
  if (sheetOpen()) return;
  event->accept();
  // The scrolling keys scroll the question area: a passage's options may lie below its end.
  if (scrollQuestionArea(event->key())) return;
  if (!isExamKey(event->key())) return;
  if (!event->isAutoRepeat()) handleKey(event);
  scrollToTop();
}

void ExamQuestionPageDesktop::keyReleaseEvent(QKeyEvent* event) {
  if (sheetOpen()) return;
  event->accept();
  if (isExamKey(event->key())) scrollToTop();
}

bool ExamQuestionPageDesktop::isExamKey(int key) {
  return (key >= Qt::Key_A && key <= Qt::Key_E) || key == Qt::Key_N || key == Qt::Key_P || key == Qt::Key_S;
}

bool ExamQuestionPageDesktop::scrollQuestionArea(int key) {
  QScrollBar* vertical = scroll_->verticalScrollBar();
  QScrollBar* horizontal = scroll_->horizontalScrollBar();
  const auto step = [this](QScrollBar* bar, QAbstractSlider::SliderAction action) {
    // The student's own scrolling wins over a scroll back still under way.
    scrollAnimation_->stop();
    bar->triggerAction(action);
    return true;
  };
  switch (key) {
    case Qt::Key_Up: return step(vertical, QAbstractSlider::SliderSingleStepSub);
    case Qt::Key_Down: return step(vertical, QAbstractSlider::SliderSingleStepAdd);
    case Qt::Key_PageUp: return step(vertical, QAbstractSlider::SliderPageStepSub);
    case Qt::Key_PageDown: return step(vertical, QAbstractSlider::SliderPageStepAdd);
    case Qt::Key_Home: return step(vertical, QAbstractSlider::SliderToMinimum);
    case Qt::Key_End: return step(vertical, QAbstractSlider::SliderToMaximum);
    case Qt::Key_Left: return step(horizontal, QAbstractSlider::SliderSingleStepSub);
    case Qt::Key_Right: return step(horizontal, QAbstractSlider::SliderSingleStepAdd);
    default: return false;
  }
}

void ExamQuestionPageDesktop::handleKey(QKeyEvent* event) {
  const ExamCubitInitial* exam = cubit_->exam();
  if (!exam || exam->examState != ExamState::started) return;
  const int key = event->key();
  if (key >= Qt::Key_A && key <= Qt::Key_E) {
    cubit_->registerAnswer(exam->question().questionId, QString(QChar('A' + (key - Qt::Key_A))));
  } else if (key == Qt::Key_N) {
    if (!exam->canNext()) return;
    handleQuestionChange();
    cubit_->handleNext();
  } else if (key == Qt::Key_P) {
    if (!exam->canPrev()) return;
    handleQuestionChange();
    cubit_->handlePrev();
  } else if (key == Qt::Key_S) {
    handleQuestionChange();
    // The same count as the Submit button: answered questions only.
    const ExamCubitInitial* running = cubit_->exam();
    if (running) showConfirmModal(SubmitModal::attemptedMessage(running->attempted(), running->totalQuestions(), this));
  }
}

void ExamQuestionPageDesktop::scrollToTop() {
  QScrollBar* bar = scroll_->verticalScrollBar();
  scrollAnimation_->stop();
  if (bar->value() == 0) return;
  scrollAnimation_->setStartValue(bar->value());
  scrollAnimation_->setEndValue(0);
  scrollAnimation_->start();
}

void ExamQuestionPageDesktop::showConfirmModal(const QString& message) {
  auto* modal = new SubmitModal(
      [this] {
        if (submitModal_) OverlayHost::of(this)->close(submitModal_);
      },
      [this] { confirmSubmit(); }, message);
  modal->setObjectName(QStringLiteral("submitModal"));
  submitModal_ = modal;
  OverlayHost::of(this)->showBottomSheet(modal);
}

void ExamQuestionPageDesktop::confirmSubmit() {
  if (submitModal_) {
    submitModal_->setErrorText(QString());
    submitModal_->setSubmitting(true);
  }
  startDetached(cubit_->submit(), this, QStringLiteral("submitting the exam"));
  minimize();
}

void ExamQuestionPageDesktop::countdownEnded() {
  // No confirmation: whatever sheet is open (the calculator too) gives way to the submission.
  closeSheets();
  startDetached(cubit_->submit(), this, QStringLiteral("submitting the exam"));
  minimize();
}

void ExamQuestionPageDesktop::closeSheets() {
  OverlayHost* host = OverlayHost::of(this);
  while (host && host->closeTop()) {
  }
}

void ExamQuestionPageDesktop::onCloseRequested() {
  const ExamCubitInitial* exam = cubit_->exam();
  if (leaving_ || !exam || exam->examState != ExamState::started) {
    // Nothing runs that closing would lose.
    closeHold_.release();
    WindowCloseRequests::closeWindow();
    return;
  }
  // The question on screen already (from Quit or an earlier close) is asked once, not twice, and
  // now answers for the close too: its yes closes the window after quitting.
  if (quitModal_ && quitModal_->isVisible()) {
    closeAfterQuit_ = true;
    return;
  }
  // Over whatever sheet is open (the calculator, the submit sheet, the updates): the question
  // comes on top of it.
  showQuitConfirmModal(true);
}

void ExamQuestionPageDesktop::showQuitConfirmModal(bool thenCloseWindow) {
  closeAfterQuit_ = thenCloseWindow;
  auto* modal = new ConfirmModal(
      [this] {
        // "No Thanks" keeps the exam and the window, whoever asked.
        closeAfterQuit_ = false;
        if (quitModal_) OverlayHost::of(this)->close(quitModal_);
      },
      [this] {
        // Read now: the page may be gone after the navigation below.
        const bool thenClose = closeAfterQuit_;
        cubit_->quit();
        leaving_ = true;
        questionTimer_.stop();
        minimize();
        closeSheets();
        // Quitting lets go of the window's close button; closing comes after the quit, as asked.
        closeHold_.release();
        // The frame's menu marks the home page that follows, not the entry that led to the exam.
        std::shared_ptr<DesktopActiveRouteCubit> active;
        try {
          active = read<DesktopActiveRouteCubit>(this);
        } catch (const std::logic_error&) {
        }
        navigationOf(this).replaceNamed(routes::kMain, {{QStringLiteral("tab"), QStringLiteral("2")}});
        // The page may be gone after the navigation: the holder owns the task.
        if (active)
          startDetached(active->updateRoute(DesktopActiveRouteCubit::kHome, QStringLiteral("Home")), active.get(),
                        QStringLiteral("marking the home entry"));
        if (thenClose) WindowCloseRequests::closeWindow();
      },
      QStringLiteral("Are you sure ?"), QStringLiteral("Quit"), std::nullopt, quitIcon(kitTheme(this).roles));
  modal->setObjectName(QStringLiteral("quitConfirmModal"));
  quitModal_ = modal;
  OverlayHost::of(this)->showBottomSheet(modal);
}

void ExamQuestionPageDesktop::showCalModal() {
  auto* modal = new CalculatorModal([this] { OverlayHost::of(this)->closeTop(); });
  modal->setObjectName(QStringLiteral("calculatorModal"));
  OverlayHost::of(this)->showBottomSheet(modal);
}

void ExamQuestionPageDesktop::showKeyboardModal() {
  auto* modal = new KeyboardInfoModal([this] { OverlayHost::of(this)->closeTop(); });
  OverlayHost::of(this)->showBottomSheet(modal);
}

void ExamQuestionPageDesktop::showUpdatesModal() {
  // Built under the page so that it reads the app-wide holders; the sheet then takes it over.
  auto* updates = new QuestionsUpdates(this);
  OverlayHost::of(this)->showSideSheet(updates, kitTheme(this).surface());
}

QCoro::Task<> ExamQuestionPageDesktop::toggleFull() {
  QPointer<ExamQuestionPageDesktop> self(this);
  WindowManager windows;
  co_await windows.ensureInitialized();
  if (!self) co_return;
  const bool target = !isFullScreen_;
  co_await windows.setFullScreen(target);
  if (!self) co_return;
  isFullScreen_ = target;
  fullScreenButton_->setIcon(
      toolIcon(isFullScreen_ ? kLeaveFullScreenIcon : kFullScreenIcon, kitTheme(this).textColor));
}

void ExamQuestionPageDesktop::minimize() {
  if (isFullScreen_) startDetached(leaveFullScreen(), this, QStringLiteral("leaving full screen"));
}

void ExamQuestionPageDesktop::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setFocus(Qt::OtherFocusReason);
}

void ExamQuestionPageDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  panel_->setGeometry(12, height() - kPanelBottom - kPanelHeight, width() - 24, kPanelHeight);
  panel_->raise();
}
