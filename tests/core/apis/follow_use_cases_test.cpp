// Following and unfollowing a member, from the use case down to the service.

#include <gtest/gtest.h>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/domain/usecases/add_friend.h"
#include "features/my_account/domain/usecases/un_friend.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/fake_service.h"

namespace follow_use_cases_test {

// Calls both use cases through the real repository and data source over HTTP, giving them the same
// reply so that one row covers following and unfollowing. Each row has its own service and address
// override, while the token source is set once around the loop and cleared afterwards. In a row,
// failure is the exact message expected, and an empty optional means the call must yield true.
struct FollowRow {
  const char* name;
  FakeReply reply;
  std::optional<QString> failure;  // none: success
};

// Takes no address: the data source finds the service through ServiceAddress, so an Override must
// be alive while a call runs.
std::shared_ptr<MemberAccountRepository> repository() {
  return std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
}

TEST(FollowUseCases, PostToTheirAddressesAndFoldTheReply) {
  // Success depends on the HTTP status and on the body being JSON, not on the envelope: status 0
  // in a 200 reply still succeeds, while HTML in a 200 reply fails. An error reply without a
  // message falls back to a text for its status, as 403 gives "Forbidden".
  const FollowRow rows[] = {
      {"ok", FakeReply::json(200, R"({"status":1,"message":"Followed"})"), std::nullopt},
      {"envelopeIsNotRead", FakeReply::json(200, R"({"status":0,"message":"ignored"})"), std::nullopt},
      {"refusedWithMessage", FakeReply::json(422, R"({"message":"You cannot follow yourself"})"),
       "You cannot follow yourself"},
      {"refusedWithoutMessage", FakeReply::json(403, "{}"), "Forbidden"},
      {"okButNotJson", FakeReply::text(200, "<html>ok</html>"), "Unexpected Error"},
  };
  setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-9"); });
  for (const FollowRow& row : rows) {
    SCOPED_TRACE(row.name);
    FakeService service;
    // Declared after the service and so undone before it, which keeps the address from pointing at
    // a service that is gone.
    ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
    service.on("POST", "/api/members/add-friend/57", row.reply);
    service.on("POST", "/api/members/unfriend/57", row.reply);

    const Result<bool> followed = awaitTask(AddFriend(repository()).call(AddFriendParams{57}));
    const Result<bool> unfollowed = awaitTask(UnFriend(repository()).call(UnFriendParams{57}));
    // Pointers avoid copying the results; below, the first star follows the pointer and the second
    // opens the Result.
    for (const Result<bool>* result : {&followed, &unfollowed}) {
      if (row.failure) {
        ASSERT_FALSE(result->has_value());
        EXPECT_EQ(result->error().message, *row.failure);
      } else {
        ASSERT_TRUE(result->has_value());
        EXPECT_TRUE(**result);
      }
    }
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The calls were awaited one after the other, so the order of the requests is fixed.
    EXPECT_EQ(requests[0].path, "/api/members/add-friend/57");
    EXPECT_EQ(requests[1].path, "/api/members/unfriend/57");
    for (const auto& request : requests) {
      EXPECT_EQ(request.header("Authorization"), "Bearer tok-9");
      // The member id travels in the path alone.
      EXPECT_EQ(request.body, "");
    }
  }
  // The token source outlasts this test, so it is emptied for the tests that follow.
  setTokenSource({});
}

TEST(FollowUseCases, WithoutANetworkSayNoInternetConnection) {
  // Nothing listens on this port, so no HTTP reply exists to take a message from.
  ServiceAddress::Override address(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  const Result<bool> result = awaitTask(AddFriend(repository()).call(AddFriendParams{57}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message, "No internet connection");
}

}  // namespace follow_use_cases_test
