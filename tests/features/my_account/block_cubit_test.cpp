// Blocking and unblocking a member, from the block holder down to the service over real HTTP:
// the form and headers, the states on the way, and every failure as its message.

#include "features/my_account/presentation/cubit/block_cubit.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "fake_service/block_routes.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/fake_service.h"

namespace block_cubit_test {

// Builds the real chain from holder to data source. Nothing here takes an address or a token: both
// come from process-wide settings, which each test puts in place before calling this.
std::shared_ptr<BlockCubit> blockCubit() {
  auto repository =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  return std::make_shared<BlockCubit>(std::make_shared<GetBlockedUsers>(repository),
                                      std::make_shared<UnBlockUser>(repository),
                                      std::make_shared<BlockUser>(repository));
}

// Every state the holder publishes, in order.
struct Recorder {
  // Attach it before the first action: the state the holder already has is not recorded, only the
  // changes that follow. The lambda takes a raw pointer because a shared one, stored in the
  // holder's own connection, would keep the holder alive.
  explicit Recorder(const std::shared_ptr<BlockCubit>& cubit) {
    QObject::connect(cubit.get(), &StateNotifier::changed, &context,
                     [this, raw = cubit.get()] { states.push_back(raw->state()); });
  }
  // The receiver of the connection; when the recorder is destroyed Qt drops the connection, so no
  // later change writes to a dead vector.
  QObject context;
  std::vector<BlockState> states;
};

// Makes the given token the process-wide one for as long as the object lives. The destructor
// leaves an empty source, not the one before, so two of these must not be nested.
struct TokenFor {
  explicit TokenFor(QString token) {
    setTokenSource([token]() -> QCoro::Task<std::optional<QString>> { co_return token; });
  }
  ~TokenFor() { setTokenSource({}); }
};

TEST(BlockCubit, BlocksAndUnblocksWithTheFormAndTheMembersHeaders) {
  // Declared first and so destroyed last, after the address override, the routes and the token
  // that are used with it.
  FakeService service;
  ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
  BlockRoutes routes(service);
  const TokenFor token(QStringLiteral("tok-9"));
  auto cubit = blockCubit();
  EXPECT_EQ(cubit->state(), BlockState(BlockInitial{}));
  Recorder recorder(cubit);

  // Waits for the whole call, so the service's record can be checked on the next line.
  awaitTask(cubit->blockUser(BlockUserParams{57}));
  EXPECT_EQ(routes.blockedBy("tok-9"), std::set<long long>{57});
  awaitTask(cubit->unblockedUser(UnBlockUserParams{57}));
  EXPECT_TRUE(routes.blockedBy("tok-9").empty());

  // Blocking announces its loading with 0, while unblocking carries the member's id, here 57.
  // Comparing the whole list also catches a state that is missing, repeated or out of order.
  EXPECT_EQ(recorder.states,
            (std::vector<BlockState>{BlockUserActionLoading{0}, BlockUserActionLoaded{"User Blocked"},
                                     BlockUserActionLoading{57}, BlockUserActionLoaded{"User unblocked"}}));
  const auto requests = service.requests();
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/api/members/v2/block");
  EXPECT_EQ(requests[1].path, "/api/members/v2/unblock");
  for (const RecordedRequest& request : requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "user_id=57");
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-9");
    EXPECT_EQ(request.header("Accept"), "application/json");
  }
}

// Each row runs both calls against a new service and expects the same message from each.
TEST(BlockCubit, AFailedBlockOrUnblockCarriesItsMessage) {
  struct Row {
    const char* name;
    std::optional<FakeReply> reply;  // none: the demo routes answer
    const char* token;
    QString message;
  };
  // The third row shows that status 200 alone is no success: the body must be JSON too. The last
  // sends the text "null" as its token and lets the demo routes refuse it.
  const std::vector<Row> rows{
      {"403 without a message", FakeReply::json(403, "{}"), "tok-9", QStringLiteral("Forbidden")},
      {"a refusal with its message", FakeReply::json(422, R"({"message":"You cannot block yourself"})"), "tok-9",
       QStringLiteral("You cannot block yourself")},
      {"200 that is no JSON", FakeReply::text(200, "<html>ok</html>"), "tok-9", QStringLiteral("Unexpected Error")},
      {"a guest's call", std::nullopt, "null", QStringLiteral("Unauthenticated.")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeService service;
    ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
    BlockRoutes routes(service);
    if (row.reply) {
      // Set after BlockRoutes, so that the row's reply answers on these two paths.
      service.on("POST", "/api/members/v2/block", *row.reply);
      service.on("POST", "/api/members/v2/unblock", *row.reply);
    }
    const TokenFor token(QString::fromLatin1(row.token));
    auto cubit = blockCubit();
    awaitTask(cubit->blockUser(BlockUserParams{57}));
    EXPECT_EQ(cubit->state(), BlockState(BlockUserActionLoadedError{row.message}));
    awaitTask(cubit->unblockedUser(UnBlockUserParams{57}));
    EXPECT_EQ(cubit->state(), BlockState(BlockUserActionLoadedError{row.message}));
    // A refused call must leave nothing behind at the service either.
    EXPECT_TRUE(routes.blockedBy(row.token).empty());
  }
}

TEST(BlockCubit, WithoutANetworkSaysNoInternetConnection) {
  // Nothing listens on this port, so the connection itself fails and there is no HTTP status to
  // take a message from.
  ServiceAddress::Override address(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  const TokenFor token(QStringLiteral("tok-9"));
  auto cubit = blockCubit();
  awaitTask(cubit->blockUser(BlockUserParams{57}));
  EXPECT_EQ(cubit->state(), BlockState(BlockUserActionLoadedError{"No internet connection"}));
}

}  // namespace block_cubit_test
