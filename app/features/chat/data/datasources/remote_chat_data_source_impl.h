#pragma once

#include <memory>

#include "features/chat/data/datasources/remote_chat_data_source.h"

class AuthUserDataLocalSource;
class ConnectionChecker;

// Calls the service with the member's token (read from the session store before each request):
// only HTTP 200 succeeds, the envelope's status is never read, a failed status takes the reply's
// "message" or the standard text of its status.
class RemoteChatDataSourceImpl : public RemoteChatDataSource {
 public:
  // The connectivity checker is accepted for the wiring's sake; a request that cannot reach the
  // service fails with "No internet connection" on its own.
  RemoteChatDataSourceImpl(std::shared_ptr<AuthUserDataLocalSource> session,
                           std::shared_ptr<ConnectionChecker> connection);

  QCoro::Task<QList<Message>> getMessages(qint64 friendId, qint64 limit, qint64 offset) override;
  QCoro::Task<bool> sendMessage(std::optional<QString> image, QString message, qint64 receiverId) override;
  QCoro::Task<bool> composeMessage(QString message, qint64 userId) override;
  // The member id comes from the stored user; without one nothing is sent.
  QCoro::Task<QList<UserContact>> getContacts() override;
  QCoro::Task<QList<Friend>> getFriends() override;

 private:
  std::shared_ptr<AuthUserDataLocalSource> session_;
  std::shared_ptr<ConnectionChecker> connection_;
};
