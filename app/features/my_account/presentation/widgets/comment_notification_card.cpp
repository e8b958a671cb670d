/*
 * Builds a card for one comment notification: a headline from the commented item, the comment's
 * text, and a foot with the date and a delete button. The constructor lays these out from top to
 * bottom in the frame's column, then hands the colouring to a look callback that also draws the
 * icons. Whether a deletion is running is settled at construction, and deleting itself is left to
 * the caller's callback.
 */
#include "features/my_account/presentation/widgets/comment_notification_card.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>

#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"

using comments_notifications::CommentData;

// Takes the title, then the question, then the dashes. Trimming serves only the test for
// blankness: a title of two spaces gives way to the question, while a title with text keeps its
// outer spaces when passed on to be shortened.
QString CommentNotificationCard::headlineOf(const CommentData& data) {
  const auto& item = data.comment.commentable;
  // A commentable with neither title nor question reads "--", as a missing text does elsewhere.
  QString headline = item.title.value_or(QString());
  if (headline.trimmed().isEmpty()) headline = item.question.value_or(QString());
  if (headline.trimmed().isEmpty()) return QStringLiteral("--");
  return truncateWithEllipsis(headline);
}

CommentNotificationCard::CommentNotificationCard(CommentData data, bool deleting, qint64 deletingId,
                                                 std::function<void()> onDelete, bool isReply, QWidget* parent)
    : NotificationCardFrame(parent), data_(std::move(data)) {
  setObjectName(QStringLiteral("CommentNotificationCard"));
  // Reads data_ and not the parameter, which has been moved from by now.
  headline_ = new HtmlData(headlineOf(data_), this);
  headline_->setObjectName(QStringLiteral("notificationHeadline"));
  headline_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  headline_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without the margin the document's height is that of its text, which the fixed height set below
  // relies on.
  headline_->document()->setDocumentMargin(0);
  headline_->setFont(textBoldSm(this).font);
  headline_->viewport()->setAutoFillBackground(false);
  // A taller headline grows the card instead of scrolling inside it.
  headline_->setFixedHeight(QFontMetrics(headline_->font()).lineSpacing());
  connect(headline_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, headline_,
          [view = headline_](const QSizeF& size) { view->setFixedHeight(qMax(1, qCeil(size.height()))); });
  // The title line is text to read, not to select: a tap on it is a tap on the card.
  headline_->setTextInteractionFlags(Qt::NoTextInteraction);
  headline_->setAttribute(Qt::WA_TransparentForMouseEvents);
  headline_->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
  column()->addWidget(headline_);

  // The mark is made for replies alone, and its picture is set later in the look callback.
  if (isReply) {
    replyMark_ = new QLabel;
    replyMark_->setObjectName(QStringLiteral("notificationReplyMark"));
    replyMark_->setFixedSize(18, 18);
  }
  addShadedText(data_.comment.comment, replyMark_);

  auto* foot = new QHBoxLayout;
  foot->setContentsMargins(0, 0, 0, 0);
  date_ = new QLabel(formatDate(data_.createdAt), this);
  date_->setObjectName(QStringLiteral("notificationDate"));
  date_->setFont(textSm(this).font);
  foot->addWidget(date_);
  foot->addStretch(1);
  delete_ = new QPushButton(this);
  delete_->setObjectName(QStringLiteral("notificationDelete"));
  delete_->setFlat(true);
  delete_->setFixedSize(32, 32);
  delete_->setCursor(Qt::PointingHandCursor);
  delete_->setAccessibleName(QStringLiteral("Delete"));
  // The id picks out the card concerned: with deletingId 7, cards 6 and 8 keep their bin and card
  // 7 gets the ring.
  if (deleting && deletingId == data_.id) {
    spinner_ = new ProgressRing(delete_);
    spinner_->setFixedSize(12, 12);
    // No layout centres the ring, so its place is worked out from the button's fixed size, which
    // must be set before: (32 - 12) / 2 = 10 on both axes.
    spinner_->move((delete_->width() - 12) / 2, (delete_->height() - 12) / 2);
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // An empty callback makes the click do nothing. The card does not remove itself.
  connect(delete_, &QPushButton::clicked, this, [onDelete = std::move(onDelete)] {
    if (onDelete) onDelete();
  });
  foot->addWidget(delete_);
  column()->addLayout(foot);

  // Comes last because the callback uses the labels, the button and, where present, the mark and
  // the ring.
  kitFollowLook(this, [this] {
    const ThemeData& theme = kitTheme(this);
    date_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.mutedText)));
    headline_->setStyleSheet(
        QStringLiteral("QTextBrowser { border: none; padding: 0px; background: transparent; color: %1; }")
            .arg(kitCss(theme.roles.titleInk)));
    if (replyMark_) replyMark_->setPixmap(kitGlyphPixmap(KitGlyph::speechBubbles, 18, theme.roles.mutedText));
    if (spinner_) {
      spinner_->setColor(theme.primary());
      // The icon is cleared so that the bin does not show behind the ring.
      delete_->setIcon(QIcon());
    } else {
      delete_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::bin, 18, theme.roles.mutedText)));
      delete_->setIconSize(QSize(18, 18));
    }
  });
}
