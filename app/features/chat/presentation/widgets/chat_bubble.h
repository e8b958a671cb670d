#pragma once

#include <QString>
#include <QWidget>

#include "features/chat/domain/entities/message.h"

class NetworkImage;
class QLabel;
class ReadMore;

// Whether the signed-in member (`memberId`) wrote the message.
bool isMine(const Message& message, qint64 memberId);

// One message of a conversation: own messages on the right in brand red, the partner's on the
// left in pale pink, each beside its author's round picture; links to the service's site are
// tappable, a picture opens full-window, and a long press on an own message asks for its actions.
class ChatBubble : public QWidget {
  Q_OBJECT

 public:
  // How long a press lasts before it counts as a long press.
  static constexpr int kLongPressMs = 500;

  ChatBubble(Message message, bool isMine, bool sending, bool isFirst, QString friendImage, QString myImage,
             qint64 friendId, QWidget* parent = nullptr);

  const Message& message() const { return message_; }
  bool mine() const { return isMine_; }
  QLabel* textLabel() const { return text_; }
  // The clock under the newest message while it is sent; null otherwise.
  QWidget* clock() const { return clock_; }
  // The stored picture; null without one or while the message is not stored.
  NetworkImage* picture() const { return picture_; }
  // The bundled stand-in shown while the message is not stored; null otherwise.
  QWidget* placeholder() const { return placeholder_; }
  QWidget* bubble() const { return bubble_; }
  // Under a long message shown cut: opens the whole of it; null otherwise.
  ReadMore* readMore() const { return readMore_; }

  // Acts as a long press on the bubble.
  void longPress();

 signals:
  // A long press on an own message: its actions should open.
  void actionsRequested(qint64 messageId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Message message_;
  bool isMine_;
  qint64 friendId_;
  QWidget* bubble_;
  QLabel* text_;
  ReadMore* readMore_ = nullptr;
  QWidget* clock_ = nullptr;
  NetworkImage* picture_ = nullptr;
  QWidget* placeholder_ = nullptr;
  qint64 pressedAt_ = -1;
};
