/*
 * Fills the shared notification frame from one notification: subject, then message, then a foot
 * row with date and comment count. The texts are set once in the constructor, while the colours
 * come from a callback tied to the current look.
 */
#include "core/common/widgets/cards/blog_notification_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_styles.h"

BlogNotificationCard::BlogNotificationCard(BlogNotification notification, QWidget* parent)
    : NotificationCardFrame(parent), notification_(std::move(notification)) {
  setObjectName(QStringLiteral("BlogNotificationCard"));
  // A notification without a subject reads "--" rather than a blank line.
  subject_ = new ClampedLabel(
      notification_.emailSubject.trimmed().isEmpty() ? QStringLiteral("--") : notification_.emailSubject, 2, this);
  // Trimming only decides whether the subject counts as blank; a subject with text is shown with
  // its own spaces.
  subject_->setObjectName(QStringLiteral("notificationSubject"));
  subject_->setFont(textBoldSm(this).font);
  column()->addWidget(subject_);
  message_ = addShadedText(notification_.message);

  auto* foot = new QHBoxLayout;
  foot->setContentsMargins(0, 0, 0, 0);
  date_ = new QLabel(formatDate(notification_.createdAt.toSecsSinceEpoch()), this);
  date_->setObjectName(QStringLiteral("notificationDate"));
  date_->setFont(textSm(this).font);
  comments_ = new QLabel(QString::number(notification_.blog.commentsCount) + QStringLiteral(" comment(s)"), this);
  comments_->setObjectName(QStringLiteral("notificationComments"));
  comments_->setFont(textSm(this).font);
  foot->addWidget(date_);
  // The stretch takes the spare width, keeping the date at the left and the count at the right.
  foot->addStretch(1);
  foot->addWidget(comments_);
  column()->addLayout(foot);

  // The callback uses the subject, date and comment labels, so it is registered after they are
  // created.
  kitFollowLook(this, [this] {
    const ThemeRoles& roles = kitTheme(this).roles;
    subject_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(roles.titleInk)));
    const QString muted = QStringLiteral("color: %1;").arg(kitCss(roles.mutedText));
    date_->setStyleSheet(muted);
    comments_->setStyleSheet(muted);
  });
}
