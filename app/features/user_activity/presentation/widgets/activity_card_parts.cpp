/*
 * Supplies the pieces that activity cards are put together from: the author's details, a tappable
 * painted frame, text labels of limited height, a photo and name row, and exam figures as text.
 * ActivityAuthor::of reads the shared app state once into plain values, which ActivityAuthorRow
 * then displays without listening for later changes. Colours are instead tied to the look through
 * kitFollowLook, by a repaint for the frame and new style sheets for the labels.
 */
#include "features/user_activity/presentation/widgets/activity_card_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/utils/app_links.h"
#include "core/utils/app_tables.h"
#include "core/utils/text_styles.h"
#include "features/user_activity/domain/entities/activity_item.h"

ActivityAuthor ActivityAuthor::of(const AppDataState& state, qint64 memberId) {
  // This fallback already carries the asked-for id, so userId is right even when the profile held
  // is someone else's.
  ActivityAuthor author{getUserImage(std::nullopt), QString(), QString(), memberId};
  const auto* held = std::get_if<AppUserProfile>(&state);
  if (!held || held->profile.user.id != memberId) return author;
  const FullUserModel& user = held->profile.user;
  author.imageUrl = getUserImage(user.imageUrl);
  author.name = user.firstName.value_or(QString()) + QStringLiteral(" ") + user.lastName.value_or(QString());
  author.username = user.username.value_or(QString());
  return author;
}

// The box is drawn from the theme in paintEvent, so a new look needs only a repaint.
ActivityCardFrame::ActivityCardFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ActivityCard"));
  kitFollowLook(this, [this] { update(); });
}

// Passing an empty function makes the card untappable again and restores the arrow cursor.
void ActivityCardFrame::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Acts on a left-button release inside the card, so dragging off before letting go cancels the
// tap. With `this` as the timer's context, the action is dropped if the card is destroyed first.
void ActivityCardFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // The tap may close the page that holds the card: act on the next turn.
    QTimer::singleShot(0, this, onTap_);
  }
  QFrame::mouseReleaseEvent(event);
}

void ActivityCardFrame::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.cardColor);
  // The pen is centred on the path, so half a pixel of inset keeps the whole border inside: on a
  // card 100 wide the path runs from 0.5 to 99.5 and the line covers 0 to 100.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

namespace {

QLabel* clampedLabel(const QString& text, QWidget* parent, int lines) {
  // The label shows a few lines; a long text is cut before it is laid out.
  auto* label = new QLabel(cutLongText(text).shown, parent);
  // Plain text keeps Qt from reading markup in the text as formatting.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // The limit is a height, not a line count: with a line spacing of 16, two lines allow 34 pixels.
  label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 2);
  return label;
}

}  // namespace

QLabel* activityCaption(const QString& text, QWidget* parent, int lines) {
  auto* label = clampedLabel(text, parent, lines);
  label->setFont(enlargedFont(label->font(), -1));
  // Measured again because the font has just changed; the limit set by clampedLabel was for the
  // label's first font.
  label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 2);
  kitFollowLook(label, [label] {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kitTheme(label).roles.mutedText.name()));
  });
  return label;
}

QLabel* activityTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(cutLongText(text).shown, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = enlargedFont(label->font(), 1);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  // Must follow setFont, or the two lines would be measured in the wrong font.
  label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
  kitFollowLook(label, [label] {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kitTheme(label).roles.titleInk.name()));
  });
  return label;
}

// Lays out the optional prefix, the photo and the name column from left to right. The author's
// values are taken once, so a changed profile needs a new row.
ActivityAuthorRow::ActivityAuthorRow(const ActivityAuthor& author, int radius, const QString& prefix,
                                     const QString& under, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ActivityAuthorRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // Stays null without a prefix, which the colour lambda below checks. The lambda can keep the
  // pointer because the label is a child of this row.
  QLabel* by = nullptr;
  if (!prefix.isEmpty()) {
    by = new QLabel(prefix, this);
    row->addWidget(by);
  }
  photo_ = new NetworkImage(this);
  photo_->setObjectName(QStringLiteral("ActivityAuthorPhoto"));
  photo_->setFixedSize(radius * 2, radius * 2);
  photo_->setFit(NetworkImage::Fit::cover);
  // A corner radius of half the side makes the square a circle: a radius of 16 gives a 32 by 32
  // photo.
  photo_->setCornerRadius(radius);
  photo_->setUrl(QUrl(author.imageUrl));
  row->addWidget(photo_, 0, Qt::AlignVCenter);
  auto* who = new QVBoxLayout;
  who->setSpacing(2);
  // One line, elided: a long name never widens the card.
  name_ = new ClampedLabel(author.name, 1, this);
  name_->setObjectName(QStringLiteral("ActivityAuthorName"));
  QFont nameFont = name_->font();
  nameFont.setWeight(QFont::DemiBold);
  name_->setFont(nameFont);
  who->addWidget(name_);
  // With no text the label is never made, so underLabel() returns null and callers must check it.
  if (!under.isEmpty()) {
    under_ = new QLabel(under, this);
    under_->setObjectName(QStringLiteral("ActivityAuthorUnder"));
    under_->setTextFormat(Qt::PlainText);
    under_->setFont(enlargedFont(under_->font(), -1));
    who->addWidget(under_);
  }
  // The stretch hands the name column all the width the prefix and photo leave.
  row->addLayout(who, 1);
  kitFollowLook(this, [this, by] {
    const ThemeData& theme = kitTheme(this);
    name_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    const QString muted = QStringLiteral("color: %1;").arg(theme.roles.mutedText.name());
    if (under_) under_->setStyleSheet(muted);
    if (by) by->setStyleSheet(muted);
  });
}

// The zero test guards the division, and the casts keep it from being whole-number division: 7 of
// 12 is 58.33 and gives "58%", 1 of 8 is 12.5 and gives "13%".
QString examPercentText(const ExamActivity& exam) {
  if (exam.total_questions == 0) return QStringLiteral("--");
  const double share = double(exam.num_correct) / double(exam.total_questions) * 100.0;
  return QString::number(static_cast<qint64>(std::round(share))) + QStringLiteral("%");
}

// The score is a JSON value that may be null or text, so its type is checked before it is read:
// 249.5 gives "250".
QString jambScoreText(const ExamActivity& exam) {
  if (!exam.jamb_score.is_number()) return QStringLiteral("--");
  const double score = exam.jamb_score.get<double>();
  // Converting an infinity or NaN to qint64 is undefined, so such values must leave before the
  // cast.
  if (!std::isfinite(score)) return QStringLiteral("--");
  return QString::number(static_cast<qint64>(std::round(score)));
}

// Titles keep the order of the ids, and a repeated id is listed twice. An empty title is skipped,
// so no stray ", " appears.
QString examSubjectsText(const ExamActivity& exam) {
  QStringList titles;
  for (qint64 id : exam.subjects) {
    const QString title = getNewSubjectById(id).title();
    if (!title.isEmpty()) titles << title;
  }
  return titles.isEmpty() ? QStringLiteral("No subjects") : titles.join(QStringLiteral(", "));
}
