/*
 * Wraps each data source call in a lambda and gives it to passThrough, which makes the Result. The
 * methods are not coroutines themselves: they return passThrough's task directly, so whatever the
 * call needs must be captured by value.
 */
#include "features/chat/data/repositories/chat_repository_impl.h"

#include "core/network/repository_forms.h"

ChatRepositoryImpl::ChatRepositoryImpl(std::shared_ptr<RemoteChatDataSource> remote) : remote_(std::move(remote)) {}

// The calls hold the data source themselves, so they outlive a dropped repository.
QCoro::Task<Result<QList<Message>>> ChatRepositoryImpl::getMessages(qint64 friendId, qint64 limit, qint64 offset) {
  return passThrough(
      [remote = remote_, friendId, limit, offset] { return remote->getMessages(friendId, limit, offset); });
}

QCoro::Task<Result<bool>> ChatRepositoryImpl::sendMessage(std::optional<QString> image, QString message,
                                                          qint64 receiverId) {
  // The lambda is not mutable, so its captures are const and the data source receives copies of
  // the image and text.
  return passThrough([remote = remote_, image = std::move(image), message = std::move(message), receiverId] {
    return remote->sendMessage(image, message, receiverId);
  });
}

QCoro::Task<Result<bool>> ChatRepositoryImpl::sendComposedMessage(QString message, qint64 userId) {
  // The data source's name for this operation is composeMessage.
  return passThrough(
      [remote = remote_, message = std::move(message), userId] { return remote->composeMessage(message, userId); });
}

QCoro::Task<Result<QList<UserContact>>> ChatRepositoryImpl::getContacts() {
  return passThrough([remote = remote_] { return remote->getContacts(); });
}

QCoro::Task<Result<QList<Friend>>> ChatRepositoryImpl::getFriends() {
  return passThrough([remote = remote_] { return remote->getFriends(); });
}
