/*
 * Turns a friend entry into the plain values of one row, then shows them as a clickable card.
 * conversationRowOf settles the texts and the status beforehand; the widget keeps that row and
 * builds its children from it once, in the constructor, so a changed entry needs a new widget. The
 * message line is the exception: its text is set on resize, when its width is known. Mouse and
 * keyboard both end in tapped().
 */
#include "features/chat/presentation/widgets/conversations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/utils/date_utils.h"
#include "core/utils/member_text.h"
#include "core/utils/relative_time.h"
#include "features/chat/presentation/widgets/chat_status_icon.h"

// The status text is compared exactly: empty means still sending, "read" means read, and anything
// else counts as not read, so "Read" with a capital would too.
ConversationRow conversationRowOf(const Friend& entry, const QDateTime& now) {
  ConversationRow row;
  row.name = entry.friendUser.displayName.value_or(QString());
  row.image = entry.friendUser.image;
  if (entry.status.isEmpty())
    row.status = ChatStatus::sending;
  else if (entry.status == QStringLiteral("read"))
    row.status = ChatStatus::read;
  else
    row.status = ChatStatus::notRead;
  // A zero date means nothing was sent; the time then stays empty instead of becoming a relative
  // phrase.
  if (entry.latestSentDate != 0) row.time = timeAgo(timeToDate(entry.latestSentDate), now);
  row.message = entry.message;
  row.partnerId = entry.friendUser.userId.value_or(0);
  return row;
}

Conversations::Conversations(ConversationRow row, QWidget* parent) : QWidget(parent), row_(std::move(row)) {
  setObjectName(QStringLiteral("Conversations"));
  setCursor(Qt::PointingHandCursor);
  tapsOnKeys(this, [this] { emit tapped(); });
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(12);

  picture_ = new NetworkImage(this);
  picture_->setFixedSize(48, 48);
  picture_->setFit(NetworkImage::Fit::cover);
  // Half of the 48 pixel side, which rounds the square picture into a circle.
  picture_->setCornerRadius(24);
  if (row_.image.isEmpty())
    picture_->setStoragePath(QStringLiteral("members/cache"), kPlaceholder);
  else
    picture_->setStoragePath(QStringLiteral("members"), row_.image);
  layout->addWidget(picture_);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  // The partner's name and message are the members' own text: shown as written, never as markup.
  // One line, elided: a long name never widens the row past its pane.
  auto* name = new ClampedLabel(isolatedName(row_.name), 1, this);
  name->setObjectName(QStringLiteral("ConversationName"));
  QFont nameFont = name->font();
  nameFont.setWeight(QFont::Medium);
  name->setFont(nameFont);
  // Folds line breaks and runs of spaces first, so "Hi\n\n  there" becomes "Hi there" and fits one
  // line. The cut keeps each resize from measuring a very long text.
  preview_ = leftWhole(row_.message.simplified(), kLongTextCut);
  message_ = new QLabel(this);
  auto* message = message_;
  message->setObjectName(QStringLiteral("ConversationMessage"));
  message->setTextFormat(Qt::PlainText);
  message->setToolTip(plainToolTip(cutLongText(row_.message).shown));
  message->setMinimumWidth(40);
  // Ignored keeps the label's own text from driving the row's width, since resizeEvent sets that
  // text from the width.
  message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(name);
  texts->addWidget(message);
  layout->addLayout(texts, 1);

  auto* side = new QVBoxLayout;
  side->setSpacing(4);
  time_ = new QLabel(row_.time, this);
  time_->setObjectName(QStringLiteral("ConversationTime"));
  QFont timeFont = time_->font();
  timeFont.setPixelSize(12);
  time_->setFont(timeFont);
  time_->setAlignment(Qt::AlignRight);
  status_ = new ChatStatusIcon(row_.status, this);
  side->addWidget(time_, 0, Qt::AlignRight);
  side->addWidget(status_, 0, Qt::AlignRight);
  layout->addLayout(side);
}

void Conversations::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // A one pixel pen is centred on its path; the half pixel inset puts the border fully inside the
  // widget.
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(card, theme.cardColor);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.drawPath(card);
}

void Conversations::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the row cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
  QWidget::mouseReleaseEvent(event);
}

// Qt lets the layout place the children before this handler runs, so the label's width is already
// the new one. Eliding starts from preview_, not from the shown text, so a widened row gets its
// words back.
void Conversations::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // One line, cut with an ellipsis at the width the row leaves it.
  message_->setText(message_->fontMetrics().elidedText(preview_, Qt::ElideRight, qMax(0, message_->width())));
}
