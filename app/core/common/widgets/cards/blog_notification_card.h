#pragma once

#include "core/common/model/blog_notification_modal.h"
#include "core/common/widgets/cards/notification_card_frame.h"

class QLabel;

// One news notification: its subject and message (two lines each at most), its date and the
// post's comment count. The list decides what a tap opens.
class BlogNotificationCard : public NotificationCardFrame {
  Q_OBJECT

 public:
  explicit BlogNotificationCard(BlogNotification notification, QWidget* parent = nullptr);

  const BlogNotification& notification() const { return notification_; }
  ClampedLabel* subjectLabel() const { return subject_; }
  ClampedLabel* messageLabel() const { return message_; }
  QLabel* dateLabel() const { return date_; }
  QLabel* commentsLabel() const { return comments_; }

 private:
  BlogNotification notification_;
  ClampedLabel* subject_;
  ClampedLabel* message_;
  QLabel* date_;
  QLabel* comments_;
};
