/*
 * Builds the sheet in two stages: the constructor lays out the fixed header, scroll area and
 * footer, then buildContent fills the scroll area from the question in params_. refreshFooter
 * derives the comment count, the navigation limits and the video button from params_ and details_.
 * It has to run after each buildContent, which discards the video button and makes the row a new
 * one goes into. The online details arrive asynchronously, once on opening and again a pause after
 * each Previous or Next. The coroutines that store them hold a QPointer to the sheet and check it
 * after each wait, since the sheet can be destroyed meanwhile.
 */
#include "features/test/presentation/widgets/explanation/explanation_modal.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <chrono>
#include <coroutine>

#include "core/apis/quick_api.h"
#include "core/apis/service_address.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/platform/web_player.h"
#include "core/state/start_detached.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_button.h"
#include "features/test/presentation/widgets/explanation/explanation_card.h"
#include "features/test/presentation/widgets/math_text/math_text.h"
#include "features/test/presentation/widgets/question_card/option_row.h"
#include "features/test/presentation/widgets/report/report_question_modal.h"

namespace {

// The refetch's pause. It ends at the next turn of the event loop once the modal has gone,
// rather than keeping its caller waiting out the delay (or for ever, when the program ends first).
class PauseWhileOpen {
 public:
  PauseWhileOpen(QObject* owner, int ms) : owner_(owner), ms_(ms) {}
  // With the owner already gone there is no suspension at all, so await_suspend can use the owner
  // without a null check.
  bool await_ready() const noexcept { return owner_.isNull(); }
  void await_suspend(std::coroutine_handle<> waiting) {
    // The timer has no parent, so it outlives the modal and can still resume the coroutine; its
    // own timeout handler disposes of it.
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waiting] {
      // Deletion is deferred because the timer is still emitting timeout here, and the resumed
      // coroutine runs inside that same call.
      timer->deleteLater();
      waiting.resume();
    });
    // Restarting with 0 replaces the remaining delay, so the coroutine is resumed from the event
    // loop and not in the middle of the owner's destructor. The timer is the connection's context,
    // so an owner that dies after the pause has ended triggers nothing.
    QObject::connect(owner_.data(), &QObject::destroyed, timer, [timer] { timer->start(0); });
    timer->start(ms_);
  }
  void await_resume() const noexcept {}

 private:
  QPointer<QObject> owner_;
  int ms_;
};

// The pointer is taken by value so that it lives in the coroutine's own frame, independent of the
// modal.
QCoro::Task<> threeSeconds(QPointer<QObject> owner) {
  PauseWhileOpen pause(owner.data(), ExplanationModal::kRefetchDelayMs);
  co_await pause;
}

// The footer's small outlined buttons: surface fill, the brand's text colour for cards (the plain
// primary is too dark to read on the dark look's card), a grey border; at least `width` wide, wider
// when the label and its mark need it.
Button* footerButton(const QString& text, std::function<void()> onPressed, int width, int height, QWidget* parent) {
  auto* button = new Button(text, std::move(onPressed), parent);
  const ThemeData& theme = kitTheme(parent);
  button->setColor(theme.surface());
  button->setTextColor(theme.brandOnCard());
  button->setBorderColor(theme.roles.buttonBorder);
  button->setHugsLabel(12);
  button->setButtonWidth(width);
  button->setButtonHeight(height);
  return button;
}

}  // namespace

ExplanationModal::ExplanationModal(Params params, std::shared_ptr<SaveQuestionCubit> saved, Wait wait, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), saved_(std::move(saved)), wait_(std::move(wait)) {
  setObjectName(QStringLiteral("explanationModal"));
  if (!wait_) {
    // The lambda holds a QPointer, not a bare `this`, because refetchAfterWait runs a copy of it
    // that can outlast the sheet. Each call hands on a fresh copy of the pointer, so the stored
    // function can be used again for the next step.
    wait_ = [owner = QPointer<QObject>(this)] {
      QPointer<QObject> pausing = owner;
      return threeSeconds(std::move(pausing));
    };
  }
  // A holder passed in wins over the one provided above `parent`; without either, saved_ stays
  // null and the connection below is skipped.
  if (!saved_ && parent) {
    // A scope without the holder leaves Save inert.
    try {
      saved_ = read<SaveQuestionCubit>(parent);
    } catch (const std::logic_error&) {
    }
  }

  auto* outer = new QHBoxLayout(this);
  // These margins are counted again in sizeHint: 12 + 12 in the width, 24 + 24 in the height.
  // Change both places together.
  outer->setContentsMargins(12, 24, 12, 24);
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("explanationBox"));
  box->setAttribute(Qt::WA_StyledBackground);
  box->setFixedWidth(kWidth);
  box->setStyleSheet(
      QStringLiteral("#explanationBox { background: %1; border-radius: 12px; }").arg(kitCss(kitTheme(this).card())));
  outer->addWidget(box, 0, Qt::AlignHCenter);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Header: close, "Question <n>", Save.
  auto* header = new QWidget(box);
  header->setFixedHeight(67);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 0, 16, 0);
  headerRow->setSpacing(12);
  headerRow->addWidget(new Close(
      [this] {
        if (params_.onClose) params_.onClose();
      },
      header));
  title_ = new QLabel(header);
  title_->setObjectName(QStringLiteral("explanationTitle"));
  title_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
  headerRow->addWidget(title_);
  headerRow->addStretch(1);
  save_ = footerButton(
      QStringLiteral("Save"), [this] { saveQuestion(); }, 79, 34, header);
  save_->setObjectName(QStringLiteral("explanationSaveButton"));
  save_->setPrefix(kitGlyphLabel(KitGlyph::bookmark, 16, kitTheme(this).brandOnCard()));
  headerRow->addWidget(save_);
  column->addWidget(header);
  auto* divider = new QFrame(box);
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(kitTheme(this).divider())));
  column->addWidget(divider);

  // Content.
  scroll_ = new QScrollArea(box);
  scroll_->setObjectName(QStringLiteral("explanationContent"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, so with the horizontal bar off the text has to wrap
  // within it.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The only stretch in the column: the scroll area takes the height that the header, divider and
  // footer leave over.
  column->addWidget(scroll_, 1);
  // One animation serves all steps; scrollUp sets its start and end values before each run.
  scrollUp_ = new QVariantAnimation(this);
  scrollUp_->setDuration(kScrollUpMs);
  scrollUp_->setEasingCurve(QEasingCurve::OutCubic);
  connect(scrollUp_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { scroll_->verticalScrollBar()->setValue(value.toInt()); });

  // Footer: View Discussion; Report, then Previous and Next.
  auto* footer = new QWidget(box);
  auto* footerColumn = new QVBoxLayout(footer);
  footerColumn->setContentsMargins(16, 16, 16, 16);
  footerColumn->setSpacing(26);
  // Created without a label because the text holds the comment count, which refreshFooter writes.
  discussion_ = footerButton(
      QString(), [this] { showDiscussion(); }, 217, 40, footer);
  discussion_->setObjectName(QStringLiteral("viewDiscussionButton"));
  discussion_->setPrefix(kitGlyphLabel(KitGlyph::speechBubble, 16, kitTheme(this).brandOnCard()));
  footerColumn->addWidget(discussion_, 0, Qt::AlignLeft);
  auto* actions = new QHBoxLayout;
  actions->setSpacing(8);
  report_ = footerButton(
      QStringLiteral("Report"), [this] { showReport(); }, 79, 34, footer);
  report_->setObjectName(QStringLiteral("reportButton"));
  report_->setPrefix(kitGlyphLabel(KitGlyph::flag, 16, kitTheme(this).brandOnCard()));
  actions->addWidget(report_);
  actions->addStretch(1);
  // Without navigation both pointers stay null, which is why refreshFooter tests them before use.
  if (params_.showNavigation) {
    previous_ = new Button(
        QStringLiteral("Previous"), [this] { goPrevious(); }, footer);
    previous_->setObjectName(QStringLiteral("explanationPreviousButton"));
    next_ = new Button(
        QStringLiteral("Next"), [this] { goNext(); }, footer);
    next_->setObjectName(QStringLiteral("explanationNextButton"));
    for (Button* move : {previous_, next_}) {
      move->setColor(kitTheme(footer).primary());
      move->setTextColor(kitTheme(footer).onPrimary());
      move->setButtonWidth(96);
      move->setButtonHeight(34);
      actions->addWidget(move);
    }
  }
  footerColumn->addLayout(actions);
  column->addWidget(footer);

  // The sheet shares ownership of the holder, so it cannot vanish while connected; the connection
  // itself ends with the sheet.
  if (saved_) connect(saved_.get(), &StateNotifier::changed, this, &ExplanationModal::onSavedChanged);

  buildContent();
  refreshFooter();
  startDetached(getOnlineDetails(), this, QStringLiteral("fetching the online details"));
}

// For a window 900 high this gives 900 * 9 / 10 + 48 = 858. Without a separate top-level window,
// 800 is assumed: 720 + 48 = 768. Multiplying before dividing keeps the integer division from
// losing more than a fraction of a pixel.
QSize ExplanationModal::sizeHint() const {
  // 90 % of the window the sheet covers, plus the margins above and below.
  const QWidget* top = window();
  const int height = top && top != this ? top->height() : 800;
  return {kWidth + 24, height * 9 / 10 + 48};
}

// Code "abc" with a start of 90 gives the query v=abc and s=90.
QUrl ExplanationModal::videoAddress(const QString& videoCode, qint64 startSeconds) {
  return withQuery(QUrl(ServiceAddress::host() + QStringLiteral("/app/youtube-player")),
                   {{QStringLiteral("v"), videoCode}, {QStringLiteral("s"), QString::number(startSeconds)}});
}

// Starts no fetch itself; step does that. refreshFooter follows the rebuild so that the video
// button, deleted with the old content, is made again when details_ still names a video.
void ExplanationModal::setQuestion(QuestionEntity question, int number, std::optional<QString> chosenAnswer) {
  params_.question = std::move(question);
  params_.number = number;
  params_.chosenAnswer = std::move(chosenAnswer);
  buildContent();
  refreshFooter();
}

void ExplanationModal::buildContent() {
  const QuestionEntity& question = params_.question;
  title_->setText(QStringLiteral("Question ") + QString::number(params_.number));

  // The whole content is rebuilt for a new question; the scroll position is kept for the
  // scroll-up animation to start from.
  const int offset = scroll_->verticalScrollBar()->value();
  // The AI button carries the request's flag and outlives the rebuild: an answer still on its way
  // reaches the question it was asked for, and the new content shows it is still thinking.
  QPointer<AiExplanationButton> ai = qobject_cast<AiExplanationButton*>(ai_);
  if (ai) ai->setParent(this);
  // Deletes the option rows, texts, card and video button with their parent, so the pointers to
  // them must be cleared before anything reads them. On the first call content_ is null and
  // nothing happens.
  delete content_;
  options_.clear();
  questionText_ = nullptr;
  card_ = nullptr;
  ai_ = nullptr;
  video_ = nullptr;
  content_ = new QWidget;
  contentColumn_ = new QVBoxLayout(content_);
  contentColumn_->setContentsMargins(16, 16, 16, 16);
  contentColumn_->setSpacing(0);

  if (!question.photo.isEmpty()) {
    auto* photo = storageImage(QStringLiteral("classroom"), question.photo, content_);
    photo->setObjectName(QStringLiteral("explanationPhoto"));
    contentColumn_->addWidget(photo);
  }
  if (question.answerImage && !question.answerImage->isEmpty()) {
    auto* answer = storageImage(QStringLiteral("classroom_answers"), *question.answerImage, content_);
    answer->setObjectName(QStringLiteral("explanationAnswerImage"));
    contentColumn_->addWidget(answer);
  }
  if (question.novelTitle && !question.novelTitle->isEmpty()) {
    auto* novel = new QLabel(QStringLiteral("From the novel: ") + *question.novelTitle, content_);
    novel->setObjectName(QStringLiteral("explanationNovel"));
    const ThemeRoles& roles = kitTheme(content_).roles;
    novel->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 4px 10px;")
                             .arg(roles.greyChip.name(), roles.ink.name()));
    contentColumn_->addWidget(novel, 0, Qt::AlignLeft);
  }
  questionText_ =
      new MathText(question.question, &ThemeRoles::mathText, QFont::DemiBold, question.questionId, content_);
  questionText_->setObjectName(QStringLiteral("explanationQuestion"));
  contentColumn_->addWidget(questionText_);
  contentColumn_->addSpacing(16);

  // An empty option A means the question has no options, and no row is built, whatever the other
  // options hold.
  if (!question.optionA.isEmpty()) {
    const Brightness brightness = kitIsDark(this) ? Brightness::dark : Brightness::light;
    const QString chosen = params_.chosenAnswer.value_or(QString());
    const QList<std::pair<QString, QString>> letters{{QStringLiteral("A"), question.optionA},
                                                     {QStringLiteral("B"), question.optionB},
                                                     {QStringLiteral("C"), question.optionC},
                                                     {QStringLiteral("D"), question.optionD},
                                                     {QStringLiteral("E"), question.optionE}};
    // Only E is left out when empty; B, C and D get a row even without text.
    for (const auto& [letter, text] : letters) {
      if (letter == QLatin1String("E") && question.optionE.isEmpty()) break;
      // Only a wrong choice is crossed; the correct option always carries the check.
      const bool missed = letter.toLower() == chosen && chosen != question.correctAnswer;
      OptionRow* row = buildOptions(letter, text, brightness, question.correctAnswer, true, missed);
      row->setParent(content_);
      contentColumn_->addWidget(row);
      options_.append(row);
    }
  }

  contentColumn_->addSpacing(16);
  // Only a question of type "obj" passes its correct answer on; for others the empty string keeps
  // the card from naming an option.
  card_ = new ExplanationCard(question.explanation,
                              question.type == QLatin1String("obj") ? question.correctAnswer : QString(),
                              question.answerImage, content_);
  contentColumn_->addWidget(card_);
  contentColumn_->addSpacing(16);
  // The AI explanation decides by itself whether the question qualifies.
  if (ai) {
    // Moves the kept button into the new content before giving it the new question, so it is again
    // owned by content_ until the next rebuild.
    ai->setParent(content_);
    ai->setQuestion(question);
    ai_ = ai;
  } else {
    ai_ = new AiExplanationButton(question, content_);
    ai_->setObjectName(QStringLiteral("explanationAiButton"));
  }
  contentColumn_->addWidget(ai_, 0, Qt::AlignLeft);
  contentColumn_->addSpacing(16);
  // The row exists even without a video, holding just a stretch, so refreshFooter can add or
  // remove the button without rebuilding the content.
  videoRow_ = new QWidget(content_);
  auto* videoLine = new QHBoxLayout(videoRow_);
  videoLine->setContentsMargins(0, 0, 0, 0);
  videoLine->addStretch(1);
  contentColumn_->addWidget(videoRow_);
  contentColumn_->addSpacing(16);
  contentColumn_->addStretch(1);

  // The scroll area takes ownership of the content here.
  scroll_->setWidget(content_);
  // The bar clamps the old offset to its current range, so shorter content may start higher up
  // than before.
  scroll_->verticalScrollBar()->setValue(offset);
}

void ExplanationModal::refreshFooter() {
  // Before the first reply, or after a reply without details, the count reads 0.
  const qint64 comments = details_ ? details_->commentCount : 0;
  discussion_->setText(QStringLiteral("View Discussion ") + QString::number(comments));
  // With a total of 5, question 1 disables Previous and question 5 disables Next. The default
  // number and total of 1 disable both.
  if (previous_) previous_->setIsDisabled(params_.number <= 1);
  if (next_) next_->setIsDisabled(params_.number >= params_.total);

  const bool hasVideo = details_ && !details_->videoCode.isEmpty();
  // Acts only when the button and the details disagree, so repeated calls neither duplicate the
  // button nor replace one that is still wanted.
  if (hasVideo && !video_) {
    video_ = new Button(
        QStringLiteral("Play Explanation Video"),
        [this] { startDetached(playVideo(), this, QStringLiteral("opening the explanation video")); }, videoRow_);
    video_->setObjectName(QStringLiteral("playVideoButton"));
    video_->setButtonWidth(220);
    // Index 0 places the button before the row's stretch, which keeps it at the left. The cast
    // relies on buildContent having given the row a QHBoxLayout.
    static_cast<QHBoxLayout*>(videoRow_->layout())->insertWidget(0, video_);
  } else if (!hasVideo && video_) {
    delete video_;
    video_ = nullptr;
  }
}

// Only starts the request; the outcome comes back through the holder's state in onSavedChanged.
void ExplanationModal::saveQuestion() {
  if (!saved_) return;
  SaveQuestionParams params{params_.question.questionId, std::nullopt};
  startDetached(saved_->saveQuestion(std::move(params)), this, QStringLiteral("saving the question"));
}

void ExplanationModal::onSavedChanged() {
  // Runs on every state change of the holder, but only the saved state closes the sheet. `done`
  // points into that state, so the message is copied out before the callback runs.
  const auto* done = std::get_if<SaveQuestionSaved>(&saved_->state());
  if (!done) return;
  // The sheet may be gone once closed: the message goes through the window's host.
  const QString message = done->message;
  QPointer<OverlayHost> host = OverlayHost::of(this);
  if (params_.onClose) params_.onClose();
  if (host) host->showSnackBar(message);
}

void ExplanationModal::showDiscussion() {
  // The discussion is keyed by the question's `id`, whereas saving and the online details use
  // `questionId`; the two fields are not interchangeable.
  DiscussionArgs args{QString::number(params_.question.id), QStringLiteral("classroom"), std::nullopt, std::nullopt};
  DiscussionPage* discussion = DiscussionPage::create(std::move(args), this);
  OverlayHost::of(this)->showSideSheet(discussion, kitTheme(this).surface());
}

void ExplanationModal::showReport() {
  QPointer<OverlayHost> host = OverlayHost::of(this);
  QPointer<ExplanationModal> self(this);
  // The callbacks need the report sheet, which exists only once they are given to it.
  auto sheet = std::make_shared<QPointer<ReportQuestionModal>>();
  auto onClose = [host, sheet] {
    if (host && *sheet) host->close(*sheet);
  };
  // Shows the message, closes the report sheet, then closes this one. Each target is checked at
  // the time of the call, since any of them may have gone while the report was open.
  auto onReported = [host, sheet, self] {
    if (!host) return;
    host->showSnackBar(QStringLiteral("Question reported"));
    if (*sheet) host->close(*sheet);
    if (self && self->params_.onClose) self->params_.onClose();
  };
  // Both callbacks share the pointer behind `sheet`, so filling it after construction reaches the
  // copies already handed over. Until then it is null and they close no report sheet.
  auto* report = new ReportQuestionModal(onClose, onReported, params_.question);
  *sheet = report;
  host->showBottomSheet(report);
}

QCoro::Task<> ExplanationModal::playVideo() {
  // A known video is assumed beyond this point: the button that calls this exists only while
  // videoCode is not empty.
  if (!details_) co_return;
  // Address and title are locals, so nothing of the sheet is read once playback has been awaited.
  QUrl address = videoAddress(details_->videoCode, details_->startTime);
  QString title = QStringLiteral("Explanation Video");
  co_await WebPlayer::play(std::move(address), std::move(title));
}

void ExplanationModal::goPrevious() { step(false); }
void ExplanationModal::goNext() { step(true); }

void ExplanationModal::step(bool forward) {
  // Deferred to the event loop so the scroll starts after the callback below has let the caller
  // swap in the new question. It is dropped if the sheet is destroyed first.
  QTimer::singleShot(0, this, &ExplanationModal::scrollUp);
  if (forward) {
    if (params_.onNext) params_.onNext();
  } else if (params_.onPrevious) {
    params_.onPrevious();
  }
  // Each step starts its own refetch and cancels no earlier one.
  startDetached(refetchAfterWait(), this, QStringLiteral("fetching the next question's details"));
}

void ExplanationModal::scrollUp() {
  QScrollBar* bar = scroll_->verticalScrollBar();
  // Stopped even when already at the top, so an earlier run cannot go on moving the bar.
  scrollUp_->stop();
  if (bar->value() == 0) return;
  scrollUp_->setStartValue(bar->value());
  scrollUp_->setEndValue(0);
  scrollUp_->start();
}

// The id is read before the wait and the sheet is touched again only after the check. An empty
// reply is stored too, which resets the count to 0 and removes the video button.
QCoro::Task<> ExplanationModal::getOnlineDetails() {
  QPointer<ExplanationModal> self(this);
  const qint64 questionId = params_.question.questionId;
  QuickApi api;
  std::optional<QuestionDetailsModel> details = co_await api.getQuestionDetails(questionId);
  if (!self) co_return;
  details_ = std::move(details);
  refreshFooter();
  emit detailsChanged();
}

QCoro::Task<> ExplanationModal::refetchAfterWait() {
  QPointer<ExplanationModal> self(this);
  // A copy in the coroutine's frame, because wait_ is destroyed with the sheet while the pause may
  // still be running.
  Wait wait = wait_;
  co_await wait();
  if (!self) co_return;
  try {
    // The id is read after the pause, so it is that of the question shown by then. With steps at 0
    // s and 1 s, the refetches at 3 s and 4 s both ask for the second step's question, provided
    // the caller has set it.
    const qint64 questionId = params_.question.questionId;
    QuickApi api;
    std::optional<QuestionDetailsModel> details = co_await api.getQuestionDetails(questionId);
    // The request is a second suspension, so the earlier check no longer holds.
    if (!self) co_return;
    details_ = std::move(details);
    refreshFooter();
    emit detailsChanged();
  } catch (const std::exception& error) {
    // A failed refetch leaves details_ and the footer as they were, since the assignment is never
    // reached.
    qDebug("Error refetching details: %s", error.what());
  }
}
