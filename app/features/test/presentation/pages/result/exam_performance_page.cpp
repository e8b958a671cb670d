/*
 * Shows the result of one finished exam: scores, time spent, a row per subject, and buttons to
 * send it to the online ranking, open the corrections or leave. The exam state holder supplies the
 * log, and each relevant change makes render rebuild the whole content from it, while changes of
 * the submitter only touch the send button until a successful send has the log read again. The id
 * "0" means the newest log and also decides where leaving goes. On its first show the page may ask
 * for a rating after a delay.
 */
#include "features/test/presentation/pages/result/exam_performance_page.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/apis/quick_api.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/message_info_box.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/app_tables.h"
#include "core/utils/date_utils.h"
#include "core/utils/exam_score.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"
#include "features/test/presentation/widgets/setup/intruction_header.h"

namespace {

QLabel* label(const QString& text, const QString& name, const QString& css, QWidget* parent) {
  auto* view = new QLabel(text, parent);
  view->setObjectName(name);
  if (!css.isEmpty()) view->setStyleSheet(css);
  view->setWordWrap(true);
  return view;
}

// QColor::name() gives the #rrggbb form, so any alpha of the colour is dropped.
QString colorCss(const QColor& color) { return QStringLiteral("color: %1;").arg(color.name()); }

// A bordered box holding a column: one of the app sheet's cards, so it follows the theme.
QFrame* box(const QString& name, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setProperty("card", true);
  // Constructing the layout on the frame installs it, which is why callers can add to the box
  // through layout() at once.
  new QVBoxLayout(frame);
  return frame;
}

// These simulators get the JAMB score line, and their theory questions count in the maximum handed
// to getScore.
bool isJambLike(const QString& simulator) {
  return simulator == QLatin1String("jamb") || simulator == QLatin1String("challenge");
}

// These simulators get a grade beside each subject title and the note that only objective
// questions are graded.
bool isWaecOrNeco(const QString& simulator) {
  return simulator == QLatin1String("waec") || simulator == QLatin1String("neco");
}

QString subjectTitle(qint64 id) {
  const QString title = getNewSubjectById(id).title();
  // A subject the static table lacks still gets a row that says which one it is.
  return title.isEmpty() ? QStringLiteral("Subject %1").arg(id) : title;
}

}  // namespace

ExamPerformancePage::ExamPerformancePage(QString id, QWidget* parent)
    : ExamPerformancePage(std::move(id), parent, Options{}) {}

ExamPerformancePage::ExamPerformancePage(QString id, QWidget* parent, Options options)
    : QWidget(parent), id_(std::move(id)), options_(std::move(options)) {
  setObjectName(QStringLiteral("ExamPerformancePage"));
  // Both holders are looked up from this widget, so the parent passed in must already stand below
  // their providers.
  cubit_ = read<ExamCubitCubit>(this);
  submitter_ = read<ExamSubmitterCubit>(this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* column = new QWidget(this);
  column->setMaximumWidth(kColumnWidth);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  auto* header = new IntructionHeader(QStringLiteral("Examination Performance"), false, column);
  // The way back of the whole page, there before the result has loaded: as a back request goes.
  back_ = new BackWidget(std::nullopt, std::nullopt, std::nullopt, header);
  back_->setToolTip(QStringLiteral("Back"));
  back_->setOnTap([this] { leaveByBack(); });
  header->setLeading(back_);
  columnLayout->addWidget(header);
  scroll_ = new QScrollArea(column);
  scroll_->setObjectName(QStringLiteral("resultScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll_);
  bodyLayout_ = new QVBoxLayout(body);
  bodyLayout_->setContentsMargins(24, 24, 24, 24);
  scroll_->setWidget(body);
  columnLayout->addWidget(scroll_, 1);
  // No alignment flag (with one the column would shrink to its size hint): it takes the page's
  // width up to its maximum, and resizeEvent splits what is left between the two sides.
  outer->addWidget(column, 1);
  outer_ = outer;

  // Connected before the log is requested, so that no state published by the request is missed.
  // The first render shows whatever the holder has at this moment, which may be a loader or an
  // empty body.
  connect(cubit_.get(), &StateNotifier::changed, this, &ExamPerformancePage::onExamChanged);
  connect(submitter_.get(), &StateNotifier::changed, this, &ExamPerformancePage::onSubmitterChanged);
  render();
  startDetached(cubit_->examLog(logId()), this, QStringLiteral("loading the exam log"));
  // A back request takes the same way out as the arrow in the header. The guard is kept in a
  // member so that it lasts as long as the page.
  backGuard_ = BackRequests::intercept(this, [this] {
    leaveByBack();
    return true;
  });
}

qint64 ExamPerformancePage::logId() const {
  bool ok = false;
  const qint64 id = id_.toLongLong(&ok);
  // An id that is no number finds no log (0 would mean the newest), so the page keeps loading.
  return ok ? id : -1;
}

// Up to 15 significant digits, with ".0" added to whole numbers: 12 becomes "12.0" and 12.5 stays
// "12.5". Text in exponent form is left alone, as are infinity and NaN, where a suffix would make
// no sense.
QString ExamPerformancePage::pointsText(double points) {
  QString text = QString::number(points, 'g', 15);
  if (std::isfinite(points) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
    text += QStringLiteral(".0");
  return text;
}

// Theory questions are left out of the total: 20 correct of 50 questions, 10 of them theory, is
// taken as 20 of 40.
int ExamPerformancePage::subjectPercentage(const ExamSubjectLogEntity& subject) {
  return percentOf(subject.correctNum, subject.totalQuestions - subject.totalTheoryNum);
}

void ExamPerformancePage::onExamChanged() {
  // The correction page and the history share the holder: their states leave the result as it is.
  const ExamCubitState& state = cubit_->state();
  if (std::holds_alternative<ExamCorrectionLoaded>(state) || std::holds_alternative<ExamHistoryLoaded>(state)) return;
  render();
}

// Replaces the content with one built from the holder's present state. log_ is set only by a
// successful load that carries a log; in any other case it is empty, and the methods that need a
// log return early.
void ExamPerformancePage::render() {
  ++renderCount_;
  const ExamCubitState& state = cubit_->state();
  const auto* loaded = std::get_if<ExamLogLoaded>(&state);
  // A result read again (after it went online) stays on show while it is read, and comes back
  // where the student had scrolled it, the send button in view.
  if (log_ && loaded && loaded->status == Status::initial) return;
  // Remembered before log_ is cleared, because the scroll position is restored only if the same
  // log comes back.
  const std::optional<qint64> shownId = log_ ? std::optional<qint64>(log_->id) : std::nullopt;
  const int scrolled = scroll_->verticalScrollBar()->value();
  log_.reset();
  if (loaded && loaded->status == Status::success && loaded->log) log_ = loaded->log;

  // These widgets live inside the content about to go, and refreshSendButton takes a null
  // sendButton_ as nothing to update.
  sendButton_ = nullptr;
  sendIcon_ = nullptr;
  correctionsButton_ = nullptr;
  leaveButton_ = nullptr;
  if (content_) {
    bodyLayout_->removeWidget(content_);
    content_->hide();
    // Deleted later rather than at once, so a handler still running in one of its widgets can
    // finish. Until then it is hidden and out of the layout, and takes no room.
    content_->deleteLater();
  }
  QWidget* body = bodyLayout_->parentWidget();
  if (log_) {
    content_ = buildContent(*log_);
  } else {
    content_ = new QWidget(body);
    auto* layout = new QVBoxLayout(content_);
    // The loader stands for a log state without a usable log; with another kind of state the body
    // stays blank.
    if (loaded) layout->addWidget(new Loader(content_), 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch();
  }
  content_->setParent(body);
  bodyLayout_->addWidget(content_);
  content_->show();
  // Showing the content lays it out at once, but in the body's old height: the scroll area resizes
  // its body only when the layout request posted up to it arrives. Until then (and in any frame
  // drawn meanwhile) the rows are squeezed and nothing scrolls, so hand the request over now.
  QEvent layoutRequest(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(scroll_, &layoutRequest);
  // This must follow the layout request: a scroll bar clamps its value to its range, and the range
  // grows only once the body has its new height.
  if (log_ && shownId == log_->id) scroll_->verticalScrollBar()->setValue(scrolled);
}

// Builds the result from top to bottom and fills the button members on the way. render sets log_
// before calling this, which refreshSendButton below relies on.
QWidget* ExamPerformancePage::buildContent(const ExamLogEntity& log) {
  auto* content = new QWidget(bodyLayout_->parentWidget());
  content->setObjectName(QStringLiteral("resultContent"));
  auto* layout = new QVBoxLayout(content);
  layout->setSpacing(12);
  const bool jambLike = isJambLike(log.simulator);
  const QString big = QStringLiteral("font-size: 40px; font-weight: 700;");
  const ThemeData& theme = kitTheme(content);
  const QString caption = QStringLiteral("font-size: 14px; ") + colorCss(theme.roles.captionText);

  QList<SubjectScore> inputs;
  for (const ExamSubjectLogEntity& subject : log.subjectLogs) {
    // With 50 questions, 10 of them theory, the maximum is 50 for a JAMB-like simulator and 40 for
    // the others.
    const qint64 max = jambLike ? subject.totalQuestions : subject.totalQuestions - subject.totalTheoryNum;
    inputs.append(SubjectScore{int(subject.correctNum), int(max)});
  }
  const ExamScore score = getScore(inputs, jambLike);

  // A challenge is also JAMB-like, so it shows its points and then the JAMB score, while "jamb"
  // shows just the score and other simulators neither.
  if (log.simulator == QLatin1String("challenge")) {
    layout->addWidget(label(QStringLiteral("Your Kelvora Points"), QStringLiteral("pointsCaption"), caption, content));
    layout->addWidget(label(pointsText(log.kelvoraPoints), QStringLiteral("kelvoraPoints"), big, content));
  }
  if (jambLike) {
    layout->addWidget(label(QStringLiteral("Your JAMB score"), QStringLiteral("jambCaption"), caption, content));
    layout->addWidget(label(QString::number(score.score), QStringLiteral("jambScore"),
                            big + colorCss(kitReadableOn(score.color, theme.card())), content));
  }
  // The sentence leaves theory out for every simulator: 30 correct of 60 questions with 10 theory
  // reads "30 of 50 questions".
  const qint64 objective = log.totalNum - log.totalTheoryNum;
  auto* passed = label(QStringLiteral("You passed <b>%1 of %2 questions</b>").arg(log.correctNum).arg(objective),
                       QStringLiteral("passedText"), QString(), content);
  passed->setTextFormat(Qt::RichText);
  layout->addWidget(passed);
  layout->addWidget(
      label(QString::number(score.percentage) + QLatin1Char('%'), QStringLiteral("percentage"), big, content));

  auto* spent = new QWidget(content);
  auto* spentRow = new QHBoxLayout(spent);
  spentRow->setContentsMargins(0, 0, 0, 0);
  spentRow->addWidget(label(QStringLiteral("You spent"), QStringLiteral("spentChip"),
                            QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 4px 10px;")
                                .arg(theme.roles.brandTint.name(), theme.roles.ink.name()),
                            spent));
  spentRow->addWidget(label(QStringLiteral("%1 Hour %2 Min")
                                .arg(getTimeDifferenceInHour(log.startTime, log.endTime))
                                .arg(getTimeDifferenceInMin(log.startTime, log.endTime)),
                            QStringLiteral("timeSpent"), QStringLiteral("font-weight: 600;"), spent));
  spentRow->addStretch();
  layout->addWidget(spent);

  QFrame* times = box(QStringLiteral("timesBox"), content);
  times->layout()->addWidget(
      label(QStringLiteral("Start Time: ") + getTime(log.startTime), QStringLiteral("startTime"), QString(), times));
  times->layout()->addWidget(
      label(QStringLiteral("End Time: ") + getTime(log.endTime), QStringLiteral("endTime"), QString(), times));
  layout->addWidget(times);

  QFrame* breakdown = box(QStringLiteral("breakdownBox"), content);
  breakdown->layout()->addWidget(label(QStringLiteral("Score breakdown"), QStringLiteral("breakdownTitle"),
                                       QStringLiteral("font-size: 16px; font-weight: 600;"), breakdown));
  breakdown->layout()->addWidget(
      label(QStringLiteral("Below is a breakdown of your scores per subject with the number of question attempted"),
            QStringLiteral("breakdownText"), caption, breakdown));
  if (isWaecOrNeco(log.simulator)) {
    auto* info =
        new MessageInfoBox(QStringLiteral("Only objective questions are graded at this time"), std::nullopt, breakdown);
    info->setObjectName(QStringLiteral("objectiveInfo"));
    breakdown->layout()->addWidget(info);
  }
  for (const ExamSubjectLogEntity& subject : log.subjectLogs)
    breakdown->layout()->addWidget(subjectRow(log, subject, breakdown));
  layout->addWidget(breakdown);

  // Send, then the way to the corrections and out.
  sendButton_ = new Button(
      QString(), [this] { send(); }, content);
  sendButton_->setObjectName(QStringLiteral("sendButton"));
  sendButton_->setButtonWidth(260);
  sendIcon_ = new QLabel(sendButton_);
  sendIcon_->setObjectName(QStringLiteral("sendIcon"));
  sendIcon_->setStyleSheet(colorCss(theme.roles.onColour));
  sendButton_->setPrefix(sendIcon_);
  layout->addWidget(sendButton_, 0, Qt::AlignRight);
  // The button was created without text; this gives it its label, icon and enabled state, so both
  // the button and its icon must exist by now.
  refreshSendButton();

  auto* actions = new QWidget(content);
  auto* actionRow = new QHBoxLayout(actions);
  actionRow->setContentsMargins(0, 0, 0, 0);
  correctionsButton_ = new Button(
      QStringLiteral("View Corrections"), [this] { viewCorrections(); }, actions);
  correctionsButton_->setObjectName(QStringLiteral("correctionsButton"));
  // The wording follows the same test of the id as leave(): "0" goes to the main page, any other
  // id goes back to the page below.
  leaveButton_ = new Button(
      id_ == QLatin1String("0") ? QStringLiteral("Go Home") : QStringLiteral("Go Back"), [this] { leave(); }, actions);
  leaveButton_->setObjectName(QStringLiteral("leaveButton"));
  leaveButton_->setColor(theme.roles.paleFill);
  leaveButton_->setTextColor(theme.primary());
  leaveButton_->setBorderColor(theme.roles.buttonBorder);
  actionRow->addWidget(correctionsButton_);
  actionRow->addWidget(leaveButton_);
  layout->addWidget(actions);
  layout->addStretch();
  return content;
}

// One subject's row: title and attempts on the left, score on the right, a divider underneath. The
// subject id, and the grade where there is one, are also kept as properties of the row.
QWidget* ExamPerformancePage::subjectRow(const ExamLogEntity& log, const ExamSubjectLogEntity& subject,
                                         QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("subjectRow"));
  row->setProperty("subjectId", subject.subjectId);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 8, 0, 0);
  auto* line = new QHBoxLayout();
  column->addLayout(line);

  const qint64 objective = subject.totalQuestions - subject.totalTheoryNum;
  const int percentage = subjectPercentage(subject);
  auto* left = new QVBoxLayout();
  // The label is rich text because the grade is added as a coloured span, so the title itself is
  // escaped; otherwise a "<" or "&" in it would be read as markup.
  QString title = subjectTitle(subject.subjectId).toHtmlEscaped();
  if (isWaecOrNeco(log.simulator)) {
    const ExamGradeResult grade = getExamGrade(percentage);
    title +=
        QStringLiteral(" <span style=\"color: %1;\">(%2)</span>").arg(grade.color.name(), grade.grade.toHtmlEscaped());
    row->setProperty("grade", grade.grade);
  }
  auto* titleLabel = label(title, QStringLiteral("subjectTitle"), QStringLiteral("font-weight: 600;"), row);
  titleLabel->setTextFormat(Qt::RichText);
  left->addWidget(titleLabel);
  // Attempts are set against the objective questions: 35 attempted in a subject of 50 questions
  // with 10 theory reads "35 of 40 Attempted".
  left->addWidget(label(QStringLiteral("%1 of %2 Attempted").arg(subject.numAttempted).arg(objective),
                        QStringLiteral("subjectAttempted"), QString(), row));
  if (subject.totalTheoryNum > 0)
    left->addWidget(label(QStringLiteral("%1 Theories").arg(subject.totalTheoryNum), QStringLiteral("subjectTheories"),
                          QString(), row));
  line->addLayout(left, 1);

  auto* right = new QVBoxLayout();
  // For "jamb" the row has one number, taken over all questions, theory included. Every other
  // simulator, "challenge" among them, shows the correct answers and the percentage of the
  // objective questions.
  if (log.simulator == QLatin1String("jamb")) {
    right->addWidget(label(QString::number(percentOf(subject.correctNum, subject.totalQuestions)),
                           QStringLiteral("subjectScore"), QStringLiteral("font-weight: 600;"), row));
  } else {
    right->addWidget(label(QString::number(subject.correctNum), QStringLiteral("subjectCorrect"),
                           QStringLiteral("font-weight: 600;"), row));
    right->addWidget(
        label(QString::number(percentage) + QLatin1Char('%'), QStringLiteral("subjectPercentage"), QString(), row));
  }
  line->addLayout(right);

  auto* divider = new QFrame(row);
  divider->setFrameShape(QFrame::HLine);  // coloured by the app sheet's divider rule
  column->addWidget(divider);
  return row;
}

// Brings the send button in line with the log and the submitter. A log whose online flag is unset
// counts as not sent.
void ExamPerformancePage::refreshSendButton() {
  if (!sendButton_ || !log_) return;
  const bool sent = log_->isSubmittedOnline.value_or(false);
  // The submitter's state alone is not enough: without sending_, a submission started elsewhere
  // would make this page's button show as loading.
  const bool submitting = sending_ && submitter_->state().submitting;
  sendButton_->setText((sent ? QStringLiteral("Sent") : QStringLiteral("Send")) + QStringLiteral(" to Online Ranking"));
  sendIcon_->setPixmap(
      kitGlyphPixmap(sent ? KitGlyph::cloudDone : KitGlyph::cloudUp, 16, kitTheme(this).roles.onColour));
  sendIcon_->setProperty("icon", sent ? QStringLiteral("cloud_done") : QStringLiteral("cloud_upload"));
  sendButton_->setIsLoading(submitting);
  // Disabled while the result is on its way, and for as long as the log says it has been sent;
  // after a failed send it can be pressed again.
  sendButton_->setIsDisabled(submitting || sent);
}

// Ignores the press when there is no log, when a send from this page is under way, or when the
// result is already online.
void ExamPerformancePage::send() {
  if (!log_ || sending_ || log_->isSubmittedOnline.value_or(false)) return;
  // Only a signed-in member can send: a guest is asked to sign in and nothing goes out.
  requireSignIn(this, [this] {
    // Signing in can take a while, and a render in the meantime may have cleared the log.
    if (!log_) return;
    // Set before submit is called, because onSubmitterChanged ignores every change that comes
    // while it is false.
    sending_ = true;
    ExamLogEntity log = *log_;
    startDetached(submitter_->submit(std::move(log)), this, QStringLiteral("sending the result"));
  });
}

// Follows only a submission started by this page. While it runs, just the button is refreshed;
// once it ends, the outcome decides between a reload, an error message and simply a usable button
// again.
void ExamPerformancePage::onSubmitterChanged() {
  if (!sending_) return;
  const ExamSubmitterState& state = submitter_->state();
  if (!state.submitting) {
    // Cleared before the outcome is handled, so that the refresh at the end no longer shows the
    // button as loading and later submitter changes are ignored.
    sending_ = false;
    if (state.submitted) {
      OverlayHost::of(this)->showSnackBar(kSentMessage);
      // Read again so that the log's own online flag, not a local guess, turns the button to
      // "Sent". render keeps the present result on show meanwhile.
      startDetached(cubit_->examLog(logId()), this, QStringLiteral("reloading the exam log"));
    } else if (state.error) {
      // The service's message, so the student knows why and can try again.
      OverlayHost::of(this)->showSnackBar(*state.error, MessageType::error);
    }
  }
  refreshSendButton();
}

void ExamPerformancePage::viewCorrections() {
  if (!log_) return;
  // Uses the id of the loaded log rather than id_, which may be "0" and names no particular exam.
  navigationOf(this).pushNamed(routes::kExamCorrection, {{QStringLiteral("id"), QString::number(log_->id)}});
}

// Opens the main page on tab 2 for the newest exam, and otherwise returns to the page below.
void ExamPerformancePage::leave() {
  if (id_ == QLatin1String("0")) {
    navigationOf(this).pushNamed(routes::kMain, {{QStringLiteral("tab"), QStringLiteral("2")}});
    return;
  }
  // The history goes through the same holder that feeds this page; onExamChanged skips the history
  // state, so the result does not go blank on the way out.
  startDetached(cubit_->examExamHistory(), this, QStringLiteral("loading the exam history"));
  navigationOf(this).pop();
}

// Differs from leave() only for the id "0", where the stack is replaced instead of pushed upon.
void ExamPerformancePage::leaveByBack() {
  if (id_ == QLatin1String("0")) {
    // Home in place of the whole stack: the finished exam below is never shown again.
    navigationOf(this).goNamed(routes::kMain, {{QStringLiteral("tab"), QStringLiteral("2")}});
    return;
  }
  leave();
}

// Centres the column by widening the side margins: a page 100 pixels wider than kColumnWidth gets
// 50 on each side. On a narrower page the difference is negative and is held at 0, so the column
// takes the full width.
void ExamPerformancePage::resizeEvent(QResizeEvent* event) {
  const int side = std::max(0, (width() - kColumnWidth) / 2);
  outer_->setContentsMargins(side, 0, side, 0);
  QWidget::resizeEvent(event);
}

void ExamPerformancePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (ratingShown_) return;
  // Set before the claim, so a page shown again neither claims nor asks a second time, even if the
  // first claim was refused.
  ratingShown_ = true;
  if (!cubit_->claimRatingPrompt(options_.opening)) return;
  // With the page as context, the timer does not fire once the page is destroyed.
  QTimer::singleShot(options_.ratingDelayMs, this,
                     [this] { startDetached(askForRating(), this, QStringLiteral("asking for a rating")); });
}

// Asks the service whether a rating was already given and, if not, opens the rating sheet. The
// page can be destroyed while the answer is awaited, so after the wait it is reached through a
// guarded pointer that is checked first.
QCoro::Task<> ExamPerformancePage::askForRating() {
  QPointer<ExamPerformancePage> self(this);
  QuickApi api(options_.appData);
  // Starts as true so that a failed request counts as already rated and no sheet opens.
  bool rated = true;
  try {
    rated = co_await api.getRate();
  } catch (...) {
    // Without an answer the student is not bothered.
  }
  if (!self) co_return;
  // A page that is hidden by now gets no sheet either. ratingChecked is emitted on this way out as
  // well as after the sheet is shown, but not when the page is gone.
  if (rated || !self->isVisible()) {
    emit self->ratingChecked();
    co_return;
  }
  QPointer<OverlayHost> host(OverlayHost::of(self));
  // The close callback has to be passed to the modal's constructor, before a pointer to the modal
  // exists. Both sides therefore share this slot, which is filled right after construction.
  auto shown = std::make_shared<QPointer<QWidget>>();
  auto* modal = new RatingModal(
      [host, shown] {
        // Both pointers turn null when their widgets are destroyed, so a late call closes nothing.
        if (host && *shown) host->close(*shown);
      },
      self->options_.appData);
  *shown = modal;
  host->showBottomSheet(modal);
  emit self->ratingChecked();
}
