/*
 * Builds the updates page once and fills it from three sources. The shared BatchQuestionBloc
 * drives the status line and the button through onState(), the local question log gives the date,
 * and the updater decides whether the new-version notice shows. The last two are read by
 * coroutines that the constructor starts at its end and that may finish after the page is gone. A
 * press on the update button just adds an event to the bloc, and its outcome comes back as a
 * state. Colours are set by applyLook(), at the start and again after a palette change.
 */
#include "features/settings/presentation/pages/questions_updates.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_styles.h"

namespace {

const QString kUpdateQuestions = QStringLiteral("Update Questions");
// Shared by the label and lastUpdatedText(), so what is shown and what is reported stay the same.
const QString kNoDate = QStringLiteral("--");

// A circular arrow in the button's text colour.
QPixmap refreshIcon(const QColor& color) {
  // The colour is written into the picture's source as "#rrggbb", so white gives stroke='#ffffff'.
  // A new colour therefore needs a new rendering, which applyLook() asks for.
  const QByteArray svg = QByteArrayLiteral(
                             "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'"
                             " fill='none' stroke='") +
                         color.name().toLatin1() +
                         QByteArrayLiteral(
                             "' stroke-width='2' stroke-linecap='round' stroke-linejoin='round'>"
                             "<path d='M20 11a8 8 0 1 0-2.3 5.7'/><path d='M20 4v7h-7'/></svg>");
  // 28 pixels at a ratio of 2 take up 14 by 14 logical pixels, which keeps the icon sharp on a
  // dense screen.
  QPixmap pixmap = renderSvg(svg, QSize(28, 28));
  pixmap.setDevicePixelRatio(2);
  return pixmap;
}

QLabel* text(const QString& value, const QString& name, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setObjectName(name);
  // Without wrapping, a long sentence would force its full width on the page and the narrow side
  // sheet could not hold it.
  label->setWordWrap(true);
  return label;
}

}  // namespace

QuestionsUpdates::QuestionsUpdates(QWidget* parent) : QWidget(parent), bloc_(read<BatchQuestionBloc>(parent)) {
  setObjectName(QStringLiteral("questionsUpdates"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 24);
  // As narrow as the side sheet allows, and no wider than reads well on the full window.
  auto* content = new QWidget(this);
  content->setMaximumWidth(kMaxContentWidth);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  // The weights 1, 100 and 1 give the content nearly the whole width until it reaches its maximum.
  // In a row of 1020 pixels its share would be about 1000; it stops at 640 and the two stretches
  // split the rest, about 190 on either side.
  centred->addWidget(content, 100);
  centred->addStretch(1);
  outer->addLayout(centred);
  outer->addStretch(1);

  auto* heading = text(QStringLiteral("Updates"), QStringLiteral("updatesHeading"), this);
  heading->setStyleSheet(QStringLiteral("font-size:22px;font-weight:600;"));
  column->addWidget(heading);

  TextStyle versionStyle = kitTheme(this).bodyLarge();
  versionStyle.font.setPixelSize(kVersionFontSize);
  versionStyle.font.setWeight(QFont::Bold);
  auto* version = new GradientText(getVersion(), versionStyle, kitOrangeToBlue(this), this);
  version->setObjectName(QStringLiteral("appVersion"));
  column->addWidget(version, 0, Qt::AlignHCenter);

  notice_ = new QWidget(this);
  notice_->setObjectName(QStringLiteral("updateNotice"));
  auto* noticeColumn = new QVBoxLayout(notice_);
  noticeColumn->setContentsMargins(0, 0, 0, 0);
  auto* newVersion = text(QStringLiteral("New version available"), QStringLiteral("newVersionText"), notice_);
  newVersion->setAlignment(Qt::AlignCenter);
  noticeColumn->addWidget(newVersion);
  auto* updateApp = new Button(
      QStringLiteral("Update app"), [this] { openUpdateSheet(); }, notice_);
  updateApp->setObjectName(QStringLiteral("updateAppButton"));
  updateApp->setButtonWidth(129);
  updateApp->setButtonHeight(56);
  noticeColumn->addWidget(updateApp, 0, Qt::AlignHCenter);
  // Hidden until checkVersion() finds a newer version, so a check that is slow or fails shows
  // nothing.
  notice_->hide();
  column->addWidget(notice_);

  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("updateQuestionsBox"));
  auto* boxColumn = new QVBoxLayout(box);
  boxColumn->setContentsMargins(16, 16, 16, 16);
  boxColumn->setSpacing(10);
  auto* boxHeading = text(kUpdateQuestions, QStringLiteral("updateQuestionsHeading"), box);
  boxHeading->setStyleSheet(QStringLiteral("font-size:16px;font-weight:600;"));
  boxColumn->addWidget(boxHeading);
  boxColumn->addWidget(text(QStringLiteral("Click the button below to update new questions into your app."),
                            QStringLiteral("updateQuestionsText"), box));

  // The press changes nothing on the page itself. The button and the status line move when the
  // bloc's state does, so they also follow a download begun elsewhere.
  updateButton_ = new Button(
      kUpdateQuestions, [this] { bloc_->add(FetchBatchQuestionsUpdatesEvent{}); }, box);
  updateButton_->setObjectName(QStringLiteral("updateQuestionsButton"));
  updateButton_->setButtonWidth(156);
  updateButton_->setButtonHeight(34);
  updateButton_->setRadius(8);
  // The label fits beside the icon in the button's 156 pixels.
  QFont labelFont = updateButton_->label()->font();
  labelFont.setPixelSize(12);
  labelFont.setWeight(QFont::DemiBold);
  updateButton_->label()->setFont(labelFont);
  // Still without a picture: applyLook() draws it, since its colour is that of the button's text.
  refreshIcon_ = new QLabel;
  refreshIcon_->setObjectName(QStringLiteral("refreshIcon"));
  updateButton_->setPrefix(refreshIcon_);
  boxColumn->addWidget(updateButton_, 0, Qt::AlignLeft);

  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(text(QStringLiteral("Last updated"), QStringLiteral("lastUpdatedLabel"), box));
  lastUpdated_ = new QStackedWidget(box);
  lastUpdated_->setObjectName(QStringLiteral("lastUpdated"));
  noDate_ = text(kNoDate, QStringLiteral("noUpdateDate"), lastUpdated_);
  lastUpdated_->addWidget(noDate_);
  // The frame gets its layout now but its date later, when showLastUpdate() adds one through that
  // layout.
  dateField_ = new QFrame(lastUpdated_);
  dateField_->setObjectName(QStringLiteral("updateDateField"));
  auto* fieldRow = new QHBoxLayout(dateField_);
  fieldRow->setContentsMargins(8, 4, 8, 4);
  lastUpdated_->addWidget(dateField_);
  lastUpdated_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  dateRow->addWidget(lastUpdated_);
  dateRow->addStretch(1);
  boxColumn->addLayout(dateRow);

  status_ = text(QString(), QStringLiteral("updateStatus"), box);
  boxColumn->addWidget(status_);
  column->addWidget(box);

  auto* closing = text(QStringLiteral("Ensure you have a stable internet connection to update questions"),
                       QStringLiteral("updatesAdvice"), this);
  closing->setAlignment(Qt::AlignCenter);
  column->addWidget(closing);

  // Has to come after the box, the button, the icon and the date field are made, as applyLook()
  // uses them without checking for null.
  applyLook();
  showLastUpdate(std::nullopt);
  connect(bloc_.get(), &StateNotifier::changed, this, [this] { onState(); });
  // The signal tells of later changes only, so the present state is put on the page by hand.
  // Unlike onState(), this shows no snack bar: a failed count left from before the page opened
  // appears on the line without being announced again.
  const BatchQuestionState state = bloc_->state();
  status_->setText(statusText(state));
  updateButton_->setIsDisabled(std::holds_alternative<BatchQuestionUpdateFetching>(state));

  // Asked after the connection is made, so even an answer given at once reaches onState().
  bloc_->add(FetchBatchUpdatesEvent{});
  startDetached(readLog(), this, QStringLiteral("reading the update log"));
  startDetached(checkVersion(), this, QStringLiteral("checking the app version"));
}

QString QuestionsUpdates::statusText(const BatchQuestionState& state) {
  if (const auto* failed = std::get_if<BatchQuestionUpdateError>(&state)) return failed->message;
  if (const auto* counted = std::get_if<BatchQuestionUpdateFetched>(&state)) {
    const QuestionUpdateInfo& info = counted->info;
    // One waiting item of whichever kind is enough: 0 new, 2 updated and 0 references add up to 2
    // and give "All questions are not up-to-date.", while three zeros leave out the "not".
    const bool waiting = info.newQuestions + info.updatedQuestions + info.updatedRefs >= 1;
    return QStringLiteral("All questions are ") + (waiting ? QStringLiteral("not ") : QString()) +
           QStringLiteral("up-to-date.");
  }
  if (std::holds_alternative<BatchQuestionLoading>(state)) return QStringLiteral("Updating Questions");
  // A download's pages (the start's own, or the updates) say what goes on and how it ended.
  if (const auto* progress = std::get_if<QuestionBatchProgress>(&state))
    return progress->isDone ? QStringLiteral("All questions are up-to-date.") : QStringLiteral("Updating Questions");
  // The fallback for the states not named above. BatchQuestionError is one of them, which is why
  // onState() handles it before calling this function.
  return QStringLiteral("Checking for updates...");
}

// Read from the view that is showing, not from lastUpdateDate_, so the answer is what the member
// sees.
QString QuestionsUpdates::lastUpdatedText() const {
  if (lastUpdated_->currentWidget() == noDate_) return kNoDate;
  auto* date = dateField_->findChild<GradientText*>();
  return date ? date->text() : kNoDate;
}

void QuestionsUpdates::onState() {
  // A copy, so the messages that the pointers below refer to stay valid even if the bloc moves on
  // while a snack bar is being shown.
  const BatchQuestionState state = bloc_->state();
  // Held only while the waiting updates are being counted; any other state, a failure included,
  // enables the button again.
  updateButton_->setIsDisabled(std::holds_alternative<BatchQuestionUpdateFetching>(state));
  if (const auto* failed = std::get_if<BatchQuestionError>(&state)) {
    // The refusal ("No update available", "Update in progress") or the download's failure is the
    // press's outcome: on the line, which would otherwise stay on what it said before, and in a bar.
    if (!failed->message.isEmpty()) status_->setText(failed->message);
    showSnackBar(this, failed->message, MessageType::error);
    return;
  }
  status_->setText(statusText(state));
  if (const auto* failed = std::get_if<BatchQuestionUpdateError>(&state))
    showSnackBar(this, failed->message, MessageType::error);
}

void QuestionsUpdates::showLastUpdate(std::optional<qint64> date) {
  lastUpdateDate_ = date;
  // Zero counts as no date, like an empty value, so it shows "--" and not the date that
  // formatDate() would make of 0.
  if (!date || *date == 0) {
    lastUpdated_->setCurrentWidget(noDate_);
    return;
  }
  // Read once per opening, so the date's view is made once.
  if (!dateField_->findChild<GradientText*>()) {
    TextStyle style = kitTheme(this).bodySmall();
    style.font.setWeight(QFont::DemiBold);
    auto* value = new GradientText(formatDate(*date), style, kitOrangeToBlue(this), dateField_);
    value->setObjectName(QStringLiteral("updateDate"));
    dateField_->layout()->addWidget(value);
  }
  lastUpdated_->setCurrentWidget(dateField_);
  // Measured after the date has joined the layout; before that the hint would not include its
  // text. Fixing the size makes the border fit the date, where the stack's own hint would follow
  // the larger of its two views.
  lastUpdated_->setFixedSize(dateField_->sizeHint());
}

void QuestionsUpdates::openUpdateSheet() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // "0": the sheet names no version number. Its close action pops the sheet.
  auto holder = std::make_shared<QPointer<QWidget>>();
  // The close action has to be written before the sheet exists, so it shares a holder that is
  // filled just after the sheet is made. Host and sheet are both held by guarded pointers: if
  // either is gone when the action runs, nothing happens.
  QPointer<OverlayHost> owner(host);
  auto* sheet = new UpdateAvailable(
      [owner, holder] {
        if (owner && *holder) owner->close(*holder);
      },
      QStringLiteral("0"));
  *holder = sheet;
  host->showBottomSheet(sheet);
}

void QuestionsUpdates::applyLook() {
  const ThemeData& theme = kitTheme(this);
  // Black on light, white on dark: the button stands apart from either surface.
  const QColor fill = theme.roles.titleInk;
  const QColor ink = theme.roles.titleInkInverse;
  updateButton_->setColor(fill);
  updateButton_->setTextColor(ink);
  refreshIcon_->setPixmap(refreshIcon(ink));
  // Reaches the version and, once it has been made, the date. A date made later takes its gradient
  // in showLastUpdate().
  for (auto* ramped : findChildren<GradientText*>()) ramped->setGradient(kitOrangeToBlue(this));
  const QString border = kitCss(theme.divider());
  // The selector keeps the border on the box; a bare border rule would also be inherited by the
  // labels inside it. The name must match the one given in the constructor, because the result of
  // the search is used unchecked.
  findChild<QFrame*>(QStringLiteral("updateQuestionsBox"))
      ->setStyleSheet(QStringLiteral("#updateQuestionsBox{border:1px solid %1;border-radius:12px;}").arg(border));
  dateField_->setStyleSheet(QStringLiteral("#updateDateField{border:1px solid %1;border-radius:6px;}").arg(border));
}

void QuestionsUpdates::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // After the theme change has reached every view: a style sheet set on a child while the
  // application's is being replaced would upset that walk over the views.
  const bool themed = event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange;
  // The button is null until the constructor has made it, and an earlier event needs no answer
  // since the constructor applies the look itself. The queued call runs from the event loop, and
  // Qt drops it if the page is destroyed first.
  if (themed && updateButton_)
    QMetaObject::invokeMethod(
        this, [this] { applyLook(); }, Qt::QueuedConnection);
}

QCoro::Task<> QuestionsUpdates::readLog() {
  // The page may close while the log is being read. After the wait it is reached through this
  // guarded pointer alone, never directly.
  QPointer<QuestionsUpdates> self(this);
  std::optional<qint64> date;
  try {
    AppDataLocalDataSourceImpl appData;
    // The data source is a local of the coroutine, so it lives across the wait. With no log, the
    // date stays empty and the page goes on showing "--".
    const std::optional<QuestionLog> log = co_await appData.getQuestionData();
    if (log) date = log->lastUpdateDate;
  } catch (const std::exception& error) {
    // An unreadable log shows no date.
    qWarning("The question download log could not be read: %s", error.what());
  }
  if (self) self->showLastUpdate(date);
}

QCoro::Task<> QuestionsUpdates::checkVersion() {
  QPointer<QuestionsUpdates> self(this);
  // The check runs on a copy kept by the coroutine, because updater_ is destroyed with the page
  // and the wait may outlast it.
  Updater updater = updater_;
  const bool upToDate = co_await updater.isUpToDate();  // a failed check answers true
  if (!self) co_return;
  self->versionChecked_ = true;
  // Set before showUpdateNotice(), which reads it. A failed check answers true, so this becomes
  // false and the notice stays hidden.
  self->updateAvailable_ = !upToDate;
  self->showUpdateNotice();
}

void QuestionsUpdates::showUpdateNotice() { notice_->setVisible(updateAvailable_); }

// The match's host becomes the page's parent, and that is where the constructor begins its search
// for the bloc.
void registerQuestionsUpdatesPage(AppRouter& router) {
  router.setPageBuilder(pages::kQuestionsUpdates,
                        [](const RouteMatch& match) -> QWidget* { return new QuestionsUpdates(match.host); });
}
