/*
 * Turns an exam log into display values and shows them as one tappable card. historyCardParams
 * does the scoring and formatting, so the widget only lays out ready values, and the constructor
 * builds the labels once from them. After that only the send button changes: each change of the
 * submitter runs refreshSend, which compares the exam being sent with the card's own. The card
 * sends nothing itself; it emits sendRequested and leaves the work to the listener. An exam id of
 * 0 turns off both the hand cursor and the tap.
 */
#include "features/my_account/presentation/widgets/performance_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/utils/app_tables.h"
#include "core/utils/date_utils.h"
#include "core/utils/exam_score.h"
#include "core/utils/plain_phrases.h"
#include "core/utils/text_utils.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"

namespace {

QString css(const QColor& colour, int size, bool bold = false) {
  return QStringLiteral("color:%1;font-size:%2px;%3background:transparent;")
      .arg(kitCss(colour))
      .arg(size)
      .arg(bold ? QStringLiteral("font-weight:600;") : QString());
}

}  // namespace

// `index` counts from 0 and the card from 1, so the first log shows number 1. Scores are gathered
// for every subject but names only for those the table knows, so the two lists can differ in
// length and must not be paired by position.
PerformanceCard::Params historyCardParams(const ExamLogEntity& log, int index, HistoryCardKind kind) {
  const bool isJamb = log.simulator == QLatin1String("jamb") || log.simulator == QLatin1String("challenge");
  QList<SubjectScore> scores;
  QStringList names;
  for (const ExamSubjectLogEntity& subject : log.subjectLogs) {
    // Outside the two simulators scored as jamb, theory questions do not count towards the
    // maximum: 50 questions with 10 theory ones give 40, while a jamb exam keeps 50.
    const qint64 max = isJamb ? subject.totalQuestions : subject.totalQuestions - subject.totalTheoryNum;
    scores.append(SubjectScore{int(subject.correctNum), int(max)});
    // A subject the table lacks is left out rather than failing the whole card.
    if (const std::optional<SubjectModel> known = getSubjectById(subject.subjectId)) names.append(known->title());
  }
  const ExamScore score = getScore(scores, isJamb);
  PerformanceCard::Params params;
  params.number = index + 1;
  params.subjects = names;
  // The constructor compares this text with "JAMB", so the upper-casing decides whether the score
  // shows: "jamb" becomes "JAMB" and shows it, "challenge" becomes "CHALLENGE" and does not,
  // though both are scored alike. "custom" reads "CBT" only in the student's own history; on a
  // system user's sheet it reads "CUSTOM".
  params.type = kind == HistoryCardKind::ownHistory && log.simulator == QLatin1String("custom")
                    ? QStringLiteral("CBT")
                    : log.simulator.toUpper();
  params.scoreText = QString::number(score.score);
  // An invalid colour becomes none, which makes the card fall back to its neutral grey.
  params.scoreColour = score.color.isValid() ? std::optional<QColor>(score.color) : std::nullopt;
  // The whole duration in minutes: a two-hour paper reads "120 min", not its minutes part.
  const qint64 minutes =
      getTimeDifferenceInHour(log.startTime, log.endTime) * 60 + getTimeDifferenceInMin(log.startTime, log.endTime);
  // One hour and 35 minutes give 1 * 60 + 35, shown as "95 min".
  params.subtitle = QString::number(minutes) + QStringLiteral(" min");
  // The fixed English locale keeps month names the same whatever language the system uses.
  params.date = QLocale(QLocale::English).toString(log.examDate, QStringLiteral("MMM dd, yyyy"));
  params.percentage = score.percentage;
  params.examId = log.id;
  if (kind == HistoryCardKind::ownHistory && log.user)
    params.userName = log.user->firstName + QLatin1Char(' ') + log.user->lastName;
  params.showSend = kind == HistoryCardKind::ownHistory;
  // An unknown submission state counts as not sent, so the button still offers to send.
  params.sent = log.isSubmittedOnline.value_or(false);
  return params;
}

// The arguments are moved into the members before the body runs, so the body must read params_ and
// submitter_, not the emptied parameters.
PerformanceCard::PerformanceCard(Params params, std::shared_ptr<ExamSubmitterCubit> submitter, SendingId sendingId,
                                 QWidget* parent)
    : QWidget(parent), params_(std::move(params)), submitter_(std::move(submitter)), sendingId_(std::move(sendingId)) {
  setObjectName(QStringLiteral("performanceCard"));
  if (params_.examId != 0) setCursor(Qt::PointingHandCursor);
  const ThemeData& theme = kitTheme(this);
  const QColor& card = theme.cardColor;
  const QColor muted = kitReadableOn(theme.roles.mutedText, card);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setSpacing(14);

  auto* number = new QLabel(QString::number(params_.number), this);
  number->setObjectName(QStringLiteral("cardNumber"));
  number->setStyleSheet(css(kitReadableOn(theme.textColor, card), 16, true));
  row->addWidget(number, 0, Qt::AlignTop);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  const QString subjects = listedNames(params_.subjects);
  // Subject names, dates and the user's name come from the service or the user: shown as written.
  // Three lines at most, elided, the whole list (to the kit's bound) in its tooltip.
  auto* names = new ClampedLabel(subjects, 3, this);
  names->setObjectName(QStringLiteral("cardSubjects"));
  names->setStyleSheet(css(kitReadableOn(theme.textColor, card), 14, true));
  middle->addWidget(names);
  // One line, elided.
  auto* meta = new ClampedLabel(params_.type + QStringLiteral(" \u2022 ") + params_.date, 1, this);
  meta->setObjectName(QStringLiteral("cardMeta"));
  meta->setStyleSheet(css(muted, 12));
  middle->addWidget(meta);
  // Only the middle column has a stretch factor, so it takes the spare width while the number and
  // the results keep their own.
  row->addLayout(middle, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  top->addStretch(1);
  if (params_.type == QLatin1String("JAMB")) {
    score_ = new QLabel(QStringLiteral(" Score(") + params_.scoreText + QStringLiteral(")"), this);
    score_->setObjectName(QStringLiteral("cardScore"));
    score_->setStyleSheet(css(kitReadableOn(params_.scoreColour.value_or(theme.roles.neutralGrey), card), 13, true));
    top->addWidget(score_);
  }
  auto* percentage = new QLabel(QString::number(params_.percentage) + QStringLiteral("%"), this);
  percentage->setObjectName(QStringLiteral("cardPercentage"));
  percentage->setStyleSheet(css(kitReadableOn(theme.textColor, card), 24, true));
  top->addWidget(percentage);
  right->addLayout(top);
  auto* subtitle = new QLabel(params_.subtitle, this);
  subtitle->setObjectName(QStringLiteral("cardSubtitle"));
  subtitle->setTextFormat(Qt::PlainText);
  subtitle->setAlignment(Qt::AlignRight);
  subtitle->setStyleSheet(css(muted, 12));
  right->addWidget(subtitle);
  row->addLayout(right);
  column->addLayout(row);

  if (params_.userName) {
    auto* userRow = new QHBoxLayout;
    userRow->setSpacing(4);
    userRow->addWidget(kitGlyphLabel(KitGlyph::person, 14, muted, this));
    // One line, elided: a long name never widens the card.
    user_ = new ClampedLabel(*params_.userName, 1, this);
    user_->setObjectName(QStringLiteral("cardUser"));
    user_->setStyleSheet(css(muted, 13));
    userRow->addWidget(user_, 1);
    column->addLayout(userRow);
  }

  if (params_.showSend) {
    send_ = new Button(
        QString(), [this] { emit sendRequested(params_.examId); }, this);
    send_->setObjectName(QStringLiteral("cardSendButton"));
    send_->setButtonWidth(170);
    send_->setButtonHeight(38);
    sendIcon_ = new QLabel(send_);
    sendIcon_->setStyleSheet(css(theme.roles.onColour, 13));
    send_->setPrefix(sendIcon_);
    column->addWidget(send_, 0, Qt::AlignRight);
    // With the card as context the connection ends when the card is destroyed; the shared pointer
    // keeps the submitter alive until then.
    if (submitter_) connect(submitter_.get(), &StateNotifier::changed, this, [this] { refreshSend(); });
    // The button was made with an empty text, so this first call gives it its text, icon and state
    // before any change arrives.
    refreshSend();
  }
}

// Works out the whole look of the button from params_.sent and the submitter's state, so it can
// run any number of times. Without a submitter nothing counts as being sent. params_ is not
// changed after construction, so "Sent" appears only on a card built with `sent` set.
void PerformanceCard::refreshSend() {
  if (!send_) return;
  const bool submitting = submitter_ && submitter_->state().submitting;
  // Only the card whose exam is being sent shows the loading look, but every card sharing the
  // submitter is disabled meanwhile: while exam 7 is sent, card 7 loads and card 9 just rests.
  const bool mine = submitting && sendingId_ && sendingId_() == params_.examId;
  send_->setText((params_.sent ? QStringLiteral("Sent") : QStringLiteral("Send")) + QStringLiteral(" Online"));
  sendIcon_->setPixmap(
      kitGlyphPixmap(params_.sent ? KitGlyph::cloudDone : KitGlyph::cloudUp, 16, kitTheme(this).roles.onColour));
  sendIcon_->setProperty("icon", params_.sent ? QStringLiteral("cloud_done") : QStringLiteral("cloud_upload"));
  send_->setIsLoading(mine);
  send_->setIsDisabled(submitting || params_.sent);
}

void PerformanceCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  painter.setPen(QPen(theme.dividerColor, 1));
  painter.setBrush(theme.cardColor);
  // A 1 pixel pen is centred on its path, so the half-pixel inset keeps the outline inside the
  // widget: a 300 by 100 card is outlined from 0.5 to 299.5 and from 0.5 to 99.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void PerformanceCard::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A press dragged off the card and released outside it opens nothing.
  if (event->button() != Qt::LeftButton || params_.examId == 0 || !rect().contains(event->position().toPoint())) return;
  // router_ is a QPointer and turns null when its router is destroyed; the card then uses the
  // router found from its own place in the tree.
  Navigation& router = router_ ? *router_ : navigationOf(this);
  router.pushNamed(routes::kExamPerformance, {{QStringLiteral("id"), QString::number(params_.examId)}});
}
