// The demo service's private messages, driven through the application's own chat client and
// shared client: a posted picture comes back newest first and moves its conversation to the top,
// the contact list is the caller's own, blocking answers per member and deleting per message.
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "chat_fixture.h"
#include "core/apis/quick_api.h"
#include "fake_service/demo_chat_routes.h"
#include "support/real_picture.h"

namespace demo_chat_test {

// Wires the demo routes onto the fixture's fake service and stores a signed-in member holding the
// demo token, so calls through `remote` go out under a token those routes know. The base class is
// built before `routes`, which is why `service` can be handed to it here. Each test makes its own
// instance, so a message sent or deleted in one test does not reach the next.
struct DemoChat : ChatFixture {
  DemoChatRoutes routes{service};
  DemoChat() { storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken)); }

  // The failure's text of a call that must fail.
  template <class T>
  QString failureOf(QCoro::Task<T> task) {
    // The task keeps its exception until it is awaited, so the wait has to sit inside the try.
    // Only ServerException is turned into text; another kind escapes and fails the test by itself.
    // A call that succeeds gives the marker below, which matches no expected message.
    try {
      awaitTask(std::move(task));
    } catch (const ServerException& error) {
      return error.message;
    }
    return QStringLiteral("(succeeded)");
  }
};

TEST(DemoChatService, APostedPictureComesBackNewestFirstAndItsConversationMovesUp) {
  DemoChat f;
  const QList<Friend> before = awaitTask(f.remote->getFriends());
  // Three rows at least, with Bola not in front: if her conversation already led the list, finding
  // it first after the send would prove nothing.
  ASSERT_GE(before.size(), 3);
  EXPECT_NE(before.front().friendUser.userId, DemoChatRoutes::kBolaId);

  // The space in the name matters: the service stores the file under a name ending in
  // `my_photo.png`, checked below.
  const QString picture = f.dir.filePath(QStringLiteral("my photo.png"));
  const QByteArray bytes = saveRealPicture(picture);
  ASSERT_FALSE(bytes.isEmpty());
  std::optional<QString> image = picture;
  QString text = QStringLiteral("Look at this");
  EXPECT_TRUE(awaitTask(f.remote->sendMessage(std::move(image), std::move(text), DemoChatRoutes::kBolaId)));

  const QList<Message> conversation = awaitTask(f.remote->getMessages(DemoChatRoutes::kBolaId, 500, 0));
  ASSERT_FALSE(conversation.isEmpty());
  EXPECT_EQ(conversation.front().message, QStringLiteral("Look at this"));
  EXPECT_EQ(conversation.front().senderUserId, DemoChatRoutes::kDemoMemberId);
  // Asserted, not just expected, because the lines below dereference the optional.
  ASSERT_TRUE(conversation.front().image.has_value());
  EXPECT_TRUE(conversation.front().image->endsWith(QStringLiteral("my_photo.png")))
      << conversation.front().image->toStdString();

  const QList<Friend> after = awaitTask(f.remote->getFriends());
  // Writing to a partner already in the list reorders the rows and adds none.
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(after.front().friendUser.userId, DemoChatRoutes::kBolaId);
  EXPECT_EQ(after.front().message, QStringLiteral("Look at this"));

  QNetworkAccessManager manager;
  // The message holds only the part of the address after `/storage/pm/`. The manager is declared
  // first, so the reply is destroyed before the manager that is its parent.
  std::unique_ptr<QNetworkReply> served(manager.get(QNetworkRequest(
      QUrl(QString::fromStdString(f.service.baseUrl()) + "/storage/pm/" + *conversation.front().image))));
  // The reply fills in as the event loop runs; reading it before it finishes could give only part
  // of the bytes.
  ASSERT_TRUE(eventually([&] { return served->isFinished(); }));
  EXPECT_EQ(served->readAll(), bytes);
}

TEST(DemoChatService, TheContactListIsTheCallersOwnWithNamesThatDifferInCase) {
  DemoChat f;
  const QList<UserContact> contacts = awaitTask(f.remote->getContacts());
  QStringList names;
  for (const UserContact& c : contacts) names << c.username;
  // `contains` compares case-sensitively, so both spellings have to be present as separate
  // contacts.
  EXPECT_TRUE(names.contains("tunde") && names.contains("Tunde")) << names.join(',').toStdString();
  EXPECT_FALSE(names.contains("ada"));

  // Another member's list is refused: the token names the caller. So is a call without a known token.
  UserModel other = UserModel::fromJson(Json::parse(kServiceUser));
  // The id changes to 71 while the demo token stays, so the two disagree and the answer is
  // "Forbidden". Storing an unknown token afterwards gives the other refusal, "Unauthenticated.".
  other.userId = 71;
  std::optional<QString> token = QString::fromStdString(DemoChatRoutes::kDemoToken);
  awaitTask(f.session->storeUserData(std::move(other), std::move(token)));
  EXPECT_EQ(f.failureOf(f.remote->getContacts()), QStringLiteral("Forbidden"));
  f.storeSignedIn(QStringLiteral("someone-else"));
  EXPECT_EQ(f.failureOf(f.remote->getContacts()), QStringLiteral("Unauthenticated."));
}

TEST(DemoChatService, BlockingAnswersPerMember) {
  DemoChat f;
  QuickApi api;
  struct Row {
    int partner;
    bool blocked;
    qint64 blockedBy;
    QString sendFailure;
  };
  // `blockedBy` is the id of whoever set the block: the partner in the second row, the demo member
  // in the third, and 0 where there is none. An empty `sendFailure` means the message must go
  // through.
  const Row rows[] = {
      {DemoChatRoutes::kBolaId, false, 0, QString()},
      {DemoChatRoutes::kBlockedByPartnerId, true, DemoChatRoutes::kBlockedByPartnerId,
       QStringLiteral("This member has blocked you")},
      {DemoChatRoutes::kBlockedByMemberId, true, DemoChatRoutes::kDemoMemberId,
       QStringLiteral("You have blocked this member")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.partner);
    const BlockStatus status = awaitTask(api.getBlockedStatus(row.partner));
    EXPECT_EQ(status.isBlocked, row.blocked);
    EXPECT_EQ(status.blockedBy, row.blockedBy);
    QString text = QStringLiteral("Hi");
    // A task can be awaited once, so it is made here and moved into whichever branch applies.
    QCoro::Task<bool> compose = f.remote->composeMessage(std::move(text), row.partner);
    if (row.sendFailure.isEmpty()) {
      EXPECT_TRUE(awaitTask(std::move(compose)));
    } else {
      EXPECT_EQ(f.failureOf(std::move(compose)), row.sendFailure);
    }
  }
}

TEST(DemoChatService, DeletingAnswersPerMessage) {
  DemoChat f;
  QuickApi api;
  EXPECT_TRUE(awaitTask(api.deleteMessage(1)));
  // The first call removed message 1, so the same id is now unknown.
  EXPECT_EQ(f.failureOf(api.deleteMessage(1)), QStringLiteral("Message not found"));
  const QList<Message> conversation = awaitTask(f.remote->getMessages(DemoChatRoutes::kBolaId, 500, 0));
  const auto partners = std::find_if(conversation.begin(), conversation.end(),
                                     [](const Message& m) { return m.senderUserId == DemoChatRoutes::kBolaId; });
  // The partner's message is looked up by sender, not by a fixed id; without this check a
  // conversation lacking one would dereference the end iterator.
  ASSERT_NE(partners, conversation.end());
  EXPECT_EQ(f.failureOf(api.deleteMessage(partners->id)), QStringLiteral("You can only delete your own messages"));
}

}  // namespace demo_chat_test
