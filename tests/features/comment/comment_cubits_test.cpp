// The reply page's two holders against the demo comment routes: posting a reply and the reply
// list of one comment.

#include <gtest/gtest.h>

#include <QtTest>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "counted_use_case.h"
#include "fake_service/comment_routes.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/cubit/comment_action_cubit.h"
#include "features/comment/presentation/cubit/comment_reply_cubit.h"
#include "support/fake_service.h"

namespace comment_cubits_test {

using namespace std::chrono_literals;

// The members depend on their order: the routes and the address are both built from the service,
// so it comes first and is destroyed last.
struct Fixture {
  FakeService service;
  CommentRoutes routes{service};
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  std::shared_ptr<CommentRepository> repository =
      std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());

  Fixture() {
    setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-7"); });
  }
  // Clearing the token in the destructor also covers a test that leaves early on a failed
  // assertion.
  ~Fixture() { setTokenSource({}); }
};

TEST(CommentActionCubit, AFailedReplyKeepsSuccessFalseAndTheNextStartsLoading) {
  Fixture fixture;
  auto bloc = std::make_shared<CommentBloc>(
      std::make_shared<GetComments>(fixture.repository), std::make_shared<RateComment>(fixture.repository),
      std::make_shared<ReportComment>(fixture.repository), std::make_shared<CreateComment>(fixture.repository));
  CommentActionCubit cubit(std::make_shared<CreateComment>(fixture.repository), bloc);
  // A new holder already says it is loading, with no parent comment, although nothing has been
  // sent yet.
  EXPECT_EQ(cubit.state(), (CommentActionState{ActionType::reply, true, QString(), false, {}}));
  std::vector<CommentActionState> published;
  QObject::connect(&cubit, &StateNotifier::changed, [&] { published.push_back(cubit.state()); });

  struct Row {
    const char* name;
    SaveComment record;
    CommentActionState outcome;
  };
  // The refused reply comes first on purpose of order: the next row's loading state must have an
  // empty message, so the refusal may not carry over. The last row changes the parent from 1059 to
  // 1058, and both of its states must name the new one.
  const Row rows[] = {
      {"an empty reply is refused",
       {1, QString(), Commentable::classroom, 1059, {}, {}},
       {ActionType::reply, false, QStringLiteral("The comment field is required."), false, 1059}},
      {"a reply",
       {1, QStringLiteral("<p>Agreed</p>"), Commentable::classroom, 1059, {}, {}},
       {ActionType::reply, false, QString(), true, 1059}},
      {"a reply to another comment",
       {1, QStringLiteral("<p>Nice</p>"), Commentable::classroom, 1058, {}, {}},
       {ActionType::reply, false, QString(), true, 1058}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    published.clear();
    cubit.onSaveComment(row.record);
    // Each save publishes exactly two states, loading and outcome; waiting for the second makes
    // both safe to index.
    QTRY_COMPARE_WITH_TIMEOUT(published.size(), 2u, 20000);
    EXPECT_EQ(published[0], (CommentActionState{ActionType::reply, true, QString(), false, row.record.parentId}));
    EXPECT_EQ(published[1], row.outcome);
  }
}

TEST(CommentReplyCubit, RepliesBelongToTheirComment) {
  Fixture fixture;
  // The replies of 1064 come late; a request for 1059 made meanwhile wins.
  fixture.routes.setTweak([](const RecordedRequest& request, FakeReply& reply) {
    if (request.path.ends_with("/1064")) reply.delay = 400ms;
    // Fails only requests that start at 1, so the first load of 1059, which gives no start, still
    // gets its replies.
    if (request.queryValue("start_id") == "1") reply = FakeReply::json(500, R"({"message":"Server is tired"})");
  });
  // Counts open calls, since the number of published states cannot show when an answer that is
  // dropped has come in.
  int pending = 0;
  CommentReplyCubit cubit(
      std::make_shared<Counted<GetReplies, CommentReplyParams, comments::CommentReply>>(fixture.repository, &pending));
  std::vector<CommentReplyInitial> published;
  QObject::connect(&cubit, &StateNotifier::changed, [&] { published.push_back(cubit.state()); });
  auto ids = [](const CommentReplyInitial& state) {
    std::vector<qint64> out;
    for (const comments::Comment& reply : state.replies) out.push_back(reply.id);
    return out;
  };

  cubit.getReplies(1059);
  QTRY_COMPARE_WITH_TIMEOUT(published.size(), 2u, 20000);
  EXPECT_TRUE(published[0].isLoading);
  EXPECT_EQ(ids(published[1]), (std::vector<qint64>{1060, 1061}));

  // A silent reload that fails keeps the replies and shows why.
  published.clear();
  // The second argument makes the reload silent, so no loading state comes first and one
  // publication is expected instead of two. The third is sent as the start id, which the tweak
  // above answers with a failure.
  cubit.getReplies(1059, true, 1);
  QTRY_COMPARE_WITH_TIMEOUT(published.size(), 1u, 20000);
  EXPECT_EQ(published[0].error, "Server is tired");
  EXPECT_EQ(ids(published[0]), (std::vector<qint64>{1060, 1061}));

  // Another comment starts from an empty list, and its late answer loses to the later request.
  published.clear();
  cubit.getReplies(1064);
  // No wait here: the empty loading state has to be published before the call returns, so the
  // replies of 1059 are never shown under 1064.
  ASSERT_EQ(published.size(), 1u);
  EXPECT_TRUE(published[0].replies.isEmpty());
  EXPECT_EQ(published[0].commentId, 1064);
  EXPECT_TRUE(published[0].isLoading);
  // Asked while the answer for 1064 is held back by 400 ms, so the older request is the last to be
  // answered.
  cubit.getReplies(1059);
  // Both answers are in: the late one for 1064 was dropped.
  QTRY_COMPARE_WITH_TIMEOUT(pending, 0, 20000);
  EXPECT_FALSE(cubit.state().isLoading);
  EXPECT_EQ(cubit.state().commentId, 1059);
  EXPECT_EQ(ids(cubit.state()), (std::vector<qint64>{1060, 1061}));
  // Looks at every state published since the switch, not just the final one, so replies shown
  // briefly under 1064 would fail too.
  for (const CommentReplyInitial& state : published) EXPECT_TRUE(state.replies.isEmpty() || state.commentId == 1059);
}

}  // namespace comment_cubits_test
