// The account's list reads over real HTTP against the fake service: what is asked, how the rows
// are read, and each failure as its message.

#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <functional>
#include <string>
#include <vector>

#include "core/apis/service_address.h"
#include "core/error/server_exception.h"
#include "core/network/remote_call.h"
#include "fake_service/block_routes.h"
#include "fake_service/member_account_routes.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "support/await.h"
#include "support/captured_messages.h"
#include "support/closed_port.h"
#include "support/fake_service.h"

namespace member_account_datasource_test {

// Sets the token source that requests take their token from, and clears it again when the object
// goes, so that no token reaches the next test. The source is global: two of these alive at once
// would disturb each other, since the first to go clears it for both.
struct TokenFor {
  explicit TokenFor(QString token) {
    // The token is captured by value, because the source is called long after the constructor's
    // argument is gone.
    setTokenSource([token]() -> QCoro::Task<std::optional<QString>> { co_return token; });
  }
  ~TokenFor() { setTokenSource({}); }
};

// The call's outcome in words: its summary or the exception's message.
template <class T>
QString outcome(QCoro::Task<T> task, std::function<QString(const T&)> summary) {
  // Turns success and failure into the same kind of string, so one expected column covers both.
  // Only ServerException is caught; any other exception escapes and fails the test. Callers name T
  // themselves, since it cannot be deduced from a lambda passed as std::function.
  try {
    return summary(awaitTask(std::move(task)));
  } catch (const ServerException& error) {
    return QStringLiteral("error: ") + error.message;
  }
}

QString count(const auto& rows) { return QString::number(rows.size()); }

TEST(MemberAccountRemoteDatasource, ReadsEachListAsTheServiceSendsIt) {
  // A path and a body belong together: the body is read whenever a path is given. Without them the
  // demo routes answer.
  struct Row {
    const char* name;
    const char* path;                 // the route replaced, or none for the demo routes
    std::optional<std::string> body;  // its 200 reply
    std::function<QString(MemberAccountRemoteDatasourceImpl&)> call;
    QString expected;
    std::string target;  // the request as sent
  };
  using Source = MemberAccountRemoteDatasourceImpl;
  // Each row makes one call and checks both what came back and what was sent. The first row passes
  // 10 yet expects limit=22 in the request, so the sent limit does not follow that argument.
  const std::vector<Row> rows{
      {"groups at offset 44", nullptr, std::nullopt,
       [](Source& s) { return outcome<QList<Group>>(s.getGroups(10, 44), [](auto& r) { return count(r); }); },
       QStringLiteral("0"), "/api/groups/member/groups?limit=22&offset=44"},
      {"groups, second page", nullptr, std::nullopt,
       [](Source& s) {
         // The demo member has 30 groups: offset 22 leaves 8, and offset 44 leaves none. The first
         // of the eight has an empty status, which gives the gap before the comma in "8
         // ,approved".
         return outcome<QList<Group>>(s.getGroups(22, 22), [](auto& r) {
           return count(r) + " " + r.front().reviewStatus + "," + r.back().reviewStatus;
         });
       },
       QStringLiteral("8 ,approved"), "/api/groups/member/groups?limit=22&offset=22"},
      {"orders without the one whose item is gone", nullptr, std::nullopt,
       [](Source& s) {
         // Writes each order as its code and its number of items, so ORD-77:2 has two. An order
         // left out shows as a missing code, and one without items as a 0.
         return outcome<QList<OrderEntity>>(s.getOrders(), [](auto& r) {
           QStringList codes;
           for (const OrderEntity& o : r) codes << o.orderCode + ":" + QString::number(o.items.size());
           return codes.join(' ');
         });
       },
       QStringLiteral("C-1042:0 PAY-C-7:0 ORD-77:2 ORD-79:3 ORD-80:0"), "/api/orders/member/orders?limit=50"},
      {"reminders, one without a news post", nullptr, std::nullopt,
       [](Source& s) {
         // Prints 1 where the event has a news post and 0 where it has none, so a missing post
         // must not lose the reminder.
         return outcome<QList<Reminder>>(s.getReminders(), [](auto& r) {
           return r[0].event.slug + " " + QString::number(r[0].event.newsRef.has_value()) + " " +
                  QString::number(r[1].event.newsRef.has_value());
         });
       },
       QStringLiteral("university-open-day 1 0"), "/api/events/member/event/reminder"},
      {"a material row without material", "/api/materials/downloads",
       R"({"data":[{"id":3,"created_at":null},{"id":null,"material":{"title":"Notes","file":"n.pdf"}}]})",
       [](Source& s) {
         // A missing material leaves title and file empty and a null id reads as 0, hence "3[|]
         // 0[Notes|n.pdf]". Neither gap costs the row.
         return outcome<QList<MemberMaterial>>(s.getMaterials(), [](auto& r) {
           return QStringLiteral("%1[%2|%3] %4[%5|%6]")
               .arg(r[0].id)
               .arg(r[0].title, r[0].file)
               .arg(r[1].id)
               .arg(r[1].title, r[1].file);
         });
       },
       QStringLiteral("3[|] 0[Notes|n.pdf]"), "/api/materials/downloads"},
      {"a text created_at fails the whole list", "/api/materials/downloads",
       R"({"data":[{"id":1,"created_at":null},{"id":2,"created_at":"2024-12-01"}]})",
       [](Source& s) { return outcome<QList<MemberMaterial>>(s.getMaterials(), [](auto& r) { return count(r); }); },
       QStringLiteral("error: Unexpected Error"), "/api/materials/downloads"},
      {"the demo blocked members", nullptr, std::nullopt,
       [](Source& s) {
         // Gives the number of rows, then the first blocked member's name and id. The id is
         // optional, and 0 would show that it was not read.
         return outcome<QList<BlockedUser>>(s.getBlockedUsers(), [](auto& r) {
           return count(r) + " " + r.front().targetUser.firstName + " " +
                  QString::number(r.front().targetUser.userId.value_or(0));
         });
       },
       QStringLiteral("3 Funke 62"), "/api/members/v2/blocked-users"},
      {"a null following link beside a follower link", "/api/members/follower-following",
       R"({"data":{"follower":{"data":[],"current_page":1,"total":25,"next_page_url":"/f?fr_page=2",)"
       R"("prev_page_url":null},"following":{"data":[],"current_page":2,"total":12,"next_page_url":null,)"
       R"("prev_page_url":"/f?fi_page=1"}}})",
       [](Source& s) {
         // The following page comes first in the call and the follower page second:
         // getConnections(2, 1) must send fr_page=1 and fi_page=2. A null link must stay absent,
         // printed as "none", even though the other list has one.
         return outcome<Connection>(s.getConnections(2, 1), [](const Connection& c) {
           return c.follower.nextPageUrl.value_or("none") + " " + c.following.nextPageUrl.value_or("none") + " " +
                  QString::number(c.following.currentPage);
         });
       },
       QStringLiteral("/f?fr_page=2 none 2"), "/api/members/follower-following?fr_page=1&fi_page=2"},
      {"demo connections, following's last page", nullptr, std::nullopt,
       [](Source& s) {
         // Ten rows make a page: the third page of 25 followers holds 5, and the second page of 12
         // followed members holds 2.
         return outcome<Connection>(s.getConnections(2, 3), [](const Connection& c) {
           return count(c.follower.data) + "/" + QString::number(c.follower.total) + " " + count(c.following.data) +
                  "/" + QString::number(c.following.total);
         });
       },
       QStringLiteral("5/25 2/12"), "/api/members/follower-following?fr_page=3&fi_page=2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh service for each row, so that its recorded requests are this call's alone.
    FakeService service;
    // Made after the service, whose address it needs, and destroyed before it, so the override
    // never points at a stopped service.
    ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
    BlockRoutes blocks(service);
    member_account_routes::install(service);
    // Registered after the demo routes so that it replaces the one at this path.
    if (row.path) service.on("GET", row.path, FakeReply::json(200, *row.body));
    const TokenFor token(QStringLiteral("tok-ada"));
    Source source;
    EXPECT_EQ(row.call(source), row.expected);
    const auto requests = service.requests();
    // Stops here on any other number, since the lines below read the first request. It also shows
    // that one call sends one request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, row.target);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer tok-ada");
    EXPECT_EQ(requests[0].header("Accept"), "application/json");
  }
}

TEST(MemberAccountRemoteDatasource, FailuresCarryTheirMessage) {
  // Every row makes the same call, so only the reply decides the message.
  const auto blockedList = [](MemberAccountRemoteDatasourceImpl& s) {
    return outcome<QList<BlockedUser>>(s.getBlockedUsers(), [](auto& r) { return count(r); });
  };
  struct Row {
    const char* name;
    std::optional<FakeReply> reply;  // none: nothing listens
    QString expected;
  };
  // The service's own message wins when there is one. A 403 without it falls back to the status's
  // name, a 200 that cannot be read gives the general message, and a connection that fails gives
  // the one about the internet.
  const std::vector<Row> rows{
      {"403 without a message", FakeReply::json(403, "{}"), QStringLiteral("error: Forbidden")},
      {"the service's message", FakeReply::json(500, R"({"message":"Try later"})"), QStringLiteral("error: Try later")},
      {"200 that is no JSON", FakeReply::text(200, "<html></html>"), QStringLiteral("error: Unexpected Error")},
      {"a refused port", std::nullopt, QStringLiteral("error: No internet connection")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeService service;
    // Without a reply the address names a port where nothing listens, so the connection is refused
    // although the fake service is running.
    ServiceAddress::Override address(row.reply ? QString::fromStdString(service.baseUrl())
                                               : QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    if (row.reply) service.on("GET", "/api/members/v2/blocked-users", *row.reply);
    const TokenFor token(QStringLiteral("tok-ada"));
    MemberAccountRemoteDatasourceImpl source;
    EXPECT_EQ(blockedList(source), row.expected);
  }
}

// The followers reply is logged only when its debug category is switched on, and then as totals and
// page numbers: the rows are other members' names and pictures.
TEST(MemberAccountRemoteDatasource, TheFollowersDebugLineIsOffByDefaultAndNamesNoMember) {
  // The default is tried first, before any filter rule has been set here.
  for (const bool switchedOn : {false, true}) {
    SCOPED_TRACE(switchedOn ? "debug on" : "default");
    if (switchedOn) QLoggingCategory::setFilterRules(QStringLiteral("kelvora.account.debug=true"));
    FakeService service;
    ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
    member_account_routes::install(service);
    const TokenFor token(QStringLiteral("tok-ada"));
    MemberAccountRemoteDatasourceImpl source;
    // Starts capturing just before the call, after the service and the routes have been set up.
    CapturedMessages messages;
    const Connection connection = awaitTask(source.getConnections(1, 1));
    // The rules hold for the whole process. They are reset before the first assertion, because a
    // failed ASSERT leaves the test at once and would otherwise leave the category switched on.
    QLoggingCategory::setFilterRules(QString());
    // With no followers read there would be no names to leak, and the checks below would prove
    // nothing.
    ASSERT_FALSE(connection.follower.data.isEmpty());
    if (!switchedOn) {
      EXPECT_FALSE(messages.contains(QStringLiteral("followers"))) << messages.texts.join('\n').toStdString();
      continue;
    }
    // The line gives the total of 25 and not the ten rows of the page.
    ASSERT_TRUE(messages.contains(QStringLiteral("followers 25 page 1"))) << messages.texts.join('\n').toStdString();
    // Searches every captured message and not only the totals line, so a name in any other line
    // fails too. The comparison is case-sensitive, which is why both spellings are looked for.
    for (const QString& text : messages.texts) {
      EXPECT_FALSE(text.contains(QStringLiteral("Member"))) << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("member2"))) << text.toStdString();
    }
  }
}

}  // namespace member_account_datasource_test
