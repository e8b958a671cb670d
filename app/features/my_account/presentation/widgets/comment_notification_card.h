#pragma once

#include <functional>

#include "core/common/model/comments_notifications.h"
#include "core/common/widgets/cards/notification_card_frame.h"

class HtmlData;
class ProgressRing;
class QLabel;
class QPushButton;

// One comment notification: the commented item's headline (its title, else its question, cut
// to 50 characters), the comment in the shaded box with a speech-bubbles mark for a reply, the
// date and a delete button that turns into a small spinner while this notification is deleted.
// The button stays pressable meanwhile; the list decides what a tap on the card opens.
class CommentNotificationCard : public NotificationCardFrame {
  Q_OBJECT

 public:
  CommentNotificationCard(comments_notifications::CommentData data, bool deleting, qint64 deletingId,
                          std::function<void()> onDelete, bool isReply, QWidget* parent = nullptr);

  // The headline's text before it is shown as HTML.
  static QString headlineOf(const comments_notifications::CommentData& data);

  const comments_notifications::CommentData& data() const { return data_; }
  HtmlData* headline() const { return headline_; }
  QLabel* replyMark() const { return replyMark_; }
  QLabel* dateLabel() const { return date_; }
  QPushButton* deleteButton() const { return delete_; }
  // Null unless this notification is being deleted.
  ProgressRing* spinner() const { return spinner_; }

 private:
  comments_notifications::CommentData data_;
  HtmlData* headline_;
  QLabel* replyMark_ = nullptr;
  QLabel* date_;
  QPushButton* delete_;
  ProgressRing* spinner_ = nullptr;
};
