#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "features/chat/domain/entities/friend.h"
#include "features/chat/domain/entities/message.h"
#include "features/chat/domain/entities/user_contact.h"

// Private messages, contacts and the conversation list on the service; every operation raises
// ServerException (status 400) on any failure.
class RemoteChatDataSource {
 public:
  virtual ~RemoteChatDataSource() = default;

  // Newest first, in the service's order.
  virtual QCoro::Task<QList<Message>> getMessages(qint64 friendId, qint64 limit, qint64 offset) = 0;
  // `image` is the path of a local picture file.
  virtual QCoro::Task<bool> sendMessage(std::optional<QString> image, QString message, qint64 receiverId) = 0;
  virtual QCoro::Task<bool> composeMessage(QString message, qint64 userId) = 0;
  virtual QCoro::Task<QList<UserContact>> getContacts() = 0;
  virtual QCoro::Task<QList<Friend>> getFriends() = 0;
};
