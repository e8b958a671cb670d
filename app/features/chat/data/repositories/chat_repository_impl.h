#pragma once

#include <memory>

#include "features/chat/data/datasources/remote_chat_data_source.h"
#include "features/chat/domain/repositories/chat_repository.h"

// Passes the data source's values on and turns its ServerException into a Failure; it does not
// ask whether the device is online first.
class ChatRepositoryImpl : public ChatRepository {
 public:
  explicit ChatRepositoryImpl(std::shared_ptr<RemoteChatDataSource> remote);

  QCoro::Task<Result<QList<Message>>> getMessages(qint64 friendId, qint64 limit, qint64 offset) override;
  QCoro::Task<Result<bool>> sendMessage(std::optional<QString> image, QString message, qint64 receiverId) override;
  QCoro::Task<Result<bool>> sendComposedMessage(QString message, qint64 userId) override;
  QCoro::Task<Result<QList<UserContact>>> getContacts() override;
  QCoro::Task<Result<QList<Friend>>> getFriends() override;

 private:
  std::shared_ptr<RemoteChatDataSource> remote_;
};
