#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include "core/utils/enums.h"
#include "features/chat/domain/entities/friend.h"

class QLabel;
class NetworkImage;

// What one row of the conversation list shows.
struct ConversationRow {
  QString name;
  // "" when nothing was sent, else a relative phrase ("2 minutes ago").
  QString time;
  ChatStatus status = ChatStatus::sending;
  // The partner's picture file under "/storage/members/"; empty for the placeholder.
  QString image;
  QString message;
  qint64 partnerId = 0;
  bool operator==(const ConversationRow&) const = default;
};

// The row of one conversation-list entry, its time measured to `now`.
ConversationRow conversationRowOf(const Friend& entry, const QDateTime& now);

// One row of the conversation list: the partner's picture, name and latest message, and on the
// right the time over the status icon; the whole card takes the click.
class Conversations : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kPlaceholder = QStringLiteral("40_0_no_image_placeholder.png");

  explicit Conversations(ConversationRow row, QWidget* parent = nullptr);

  const ConversationRow& row() const { return row_; }
  NetworkImage* picture() const { return picture_; }
  QLabel* timeLabel() const { return time_; }
  QWidget* statusIcon() const { return status_; }

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ConversationRow row_;
  NetworkImage* picture_;
  QLabel* time_;
  QLabel* message_;
  // The message as its one line starts: a long text is cut long before the line is full.
  QString preview_;
  QWidget* status_;
};
