/*
 * Fetches a member's activity entries and totals over HTTP and turns the replies into entities.
 * Each public method builds its URL and hands it, with a parser, to one shared coroutine that
 * reads the token, sends the request and runs the parser on the reply. That coroutine takes its
 * arguments by value, so they stay alive in its frame while it is suspended.
 */
#include "features/user_activity/data/datasources/remote_activity_datasource_impl.h"

#include "core/apis/member_chat_account.h"
#include "core/network/remote_call.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"

namespace {

// Runs one GET with the session's token; a failure to read the token leaves as the call's own
// errors do ("Unexpected Error " and its text).
template <class Parse>
auto getWithToken(std::shared_ptr<AuthUserDataLocalSource> session, QUrl url, Parse parse)
    -> QCoro::Task<std::decay_t<std::invoke_result_t<Parse, const RemoteReply&>>> {
  CallPolicy policy = CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError);
  std::exception_ptr error;
  std::optional<QString> token;
  try {
    token = co_await session->getToken();
  } catch (...) {
    error = std::current_exception();
  }
  // A failed token read ends here, before any request is sent. A read that succeeds without a
  // token goes on to the call.
  if (error) throw remote::translate(error, policy);
  policy.withToken(token.value_or(QStringLiteral("null")));
  HttpRequest request = HttpRequest::get(std::move(url));
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}

}  // namespace

RemoteActivityDatasourceImpl::RemoteActivityDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session)
    : session_(std::move(session)) {}

QCoro::Task<ActivityList> RemoteActivityDatasourceImpl::getActivities(qint64 userId, QString type) {
  QUrl url = MemberChatAccount::getActivities(userId, type);
  return getWithToken(session_, std::move(url), [](const RemoteReply& reply) {
    const Json& data = reply.data();
    // An empty list is valid and gives no entries; a missing or differently shaped value is an
    // error.
    if (!data.is_array()) json::fail("data", "list", &data);
    ActivityList entries;
    for (const Json& entry : data) {
      if (!entry.is_object()) json::fail("data", "list of objects", &entry);
      entries.push_back(parseActivity(entry));
    }
    return entries;
  });
}

QCoro::Task<ActivityStat> RemoteActivityDatasourceImpl::getActivityStat(qint64 userId) {
  QUrl url = MemberChatAccount::getActivityState(userId);
  return getWithToken(session_, std::move(url), [](const RemoteReply& reply) {
    return ActivityStat::fromJson(json::required<json::Object>(reply.data(), "activity_stats"));
  });
}
