/*
 * The interface between the chat use cases and the code that reaches the service. Each operation
 * returns a task that ends in a Result, so callers check the value instead of catching exceptions.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/error/failure.h"
#include "features/chat/domain/entities/friend.h"
#include "features/chat/domain/entities/message.h"
#include "features/chat/domain/entities/user_contact.h"

// Private messages as results: a failure carries the text to show.
class ChatRepository {
 public:
  virtual ~ChatRepository() = default;

  virtual QCoro::Task<Result<QList<Message>>> getMessages(qint64 friendId, qint64 limit, qint64 offset) = 0;
  // Pass no image for a message of text alone.
  virtual QCoro::Task<Result<bool>> sendMessage(std::optional<QString> image, QString message, qint64 receiverId) = 0;
  virtual QCoro::Task<Result<bool>> sendComposedMessage(QString message, qint64 userId) = 0;
  virtual QCoro::Task<Result<QList<UserContact>>> getContacts() = 0;
  virtual QCoro::Task<Result<QList<Friend>>> getFriends() = 0;
};
