/*
 * Turns the community-question operations into HTTP requests and their payloads into entities.
 * Each method builds a query or a form, picks the policy that decides what counts as success, and
 * hands both to `remoteCall` with a parser for the reply. The own list has a step before that: it
 * needs the stored member's id, and a failure to get it is translated by the same policy as a
 * failed call.
 */
#include "features/community_questions/data/datasources/school_question_remote_datasource_impl.h"

#include <stdexcept>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/community_questions/data/models/school_question_model.h"

namespace {

// The list is judged by its HTTP status alone and fails with one fixed text.
CallPolicy listPolicy() {
  return CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).failWith(CatchAll::unexpectedError());
}

// The own list and the post are refused by "status" as well.
CallPolicy acceptedPolicy() {
  return CallPolicy::member().httpOkAndStatusOne().failWith(CatchAll::unexpectedErrorWithDescription());
}

// Form values travel as text, so a switch goes out as "1" or "0".
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

SchoolQuestionRemoteDatasourceImpl::SchoolQuestionRemoteDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session)
    : session_(std::move(session)) {}

// Builds the query from three fixed pairs, then appends the optional ones that are given. Offset
// 22 and category 1 with no options give limit 22, offset 22 and category_id 1. A caller that
// pages has to count in steps of 22, whatever limit it passes.
QCoro::Task<SqData> SchoolQuestionRemoteDatasourceImpl::getSchoolQuestions(qint64 categoryId,
                                                                           std::optional<qint64> itemId, qint64 limit,
                                                                           qint64 offset,
                                                                           std::optional<QString> searchText,
                                                                           std::optional<QString> selectedFilter) {
  // In this order; the limit is always 22 whatever is asked.
  Q_UNUSED(limit);
  QList<std::pair<QString, QString>> query{{QStringLiteral("limit"), QStringLiteral("22")},
                                           {QStringLiteral("offset"), QString::number(offset)},
                                           {QStringLiteral("category_id"), QString::number(categoryId)}};
  if (searchText) query.push_back({QStringLiteral("search_text"), *searchText});
  if (selectedFilter) query.push_back({QStringLiteral("selected_filter"), *selectedFilter});
  if (itemId) query.push_back({QStringLiteral("item_id"), QString::number(*itemId)});
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/questions/v2"), query));
  CallPolicy policy = listPolicy();
  auto parse = [](const RemoteReply& reply) { return SQDataModel::fromJson(reply.data()); };
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}

// Runs in two stages: it reads the stored member, then requests that member's questions. `limit`
// is ignored here too, and pages hold at most the 22 asked for.
QCoro::Task<SqData> SchoolQuestionRemoteDatasourceImpl::getMyQuestions(qint64 limit, qint64 offset) {
  Q_UNUSED(limit);
  // Made before the session is read because both stages use it; it is moved away only in the last
  // statement.
  CallPolicy policy = acceptedPolicy();
  std::optional<qint64> memberId;
  std::exception_ptr error;
  try {
    std::optional<UserModel> user = co_await session_->getUser();
    if (user) memberId = user->userId;
    // Without a stored id no request is sent. The throw is caught just below, so this case takes
    // the same path as a failed session read.
    if (!memberId) throw std::runtime_error("(no signed-in member is stored)");
  } catch (...) {
    error = std::current_exception();
  }
  // Past this line `memberId` holds a value, which the dereference in the query relies on.
  if (error) throw remote::translate(error, policy);
  // The token goes with the member's id: the id alone would let anyone read anyone's list.
  QList<std::pair<QString, QString>> query{{QStringLiteral("limit"), QStringLiteral("22")},
                                           {QStringLiteral("offset"), QString::number(offset)},
                                           {QStringLiteral("user_id"), QString::number(*memberId)}};
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/questions/user_questions"), query));
  auto parse = [](const RemoteReply& reply) { return SQDataModel::ownFromJson(reply.data()); };
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}

// Sends the question as a form post. The parser keeps only the similar questions from the reply,
// so an empty result is the sign that nothing similar was reported.
QCoro::Task<SqCreateData> SchoolQuestionRemoteDatasourceImpl::createQuestion(qint64 categoryId, bool findMatch,
                                                                             std::optional<qint64> catItemId,
                                                                             QString question, bool sendNotification) {
  QList<FormField> form{{QStringLiteral("category_id"), QString::number(categoryId)},
                        {QStringLiteral("question"), question},
                        {QStringLiteral("find_match"), flag(findMatch)},
                        {QStringLiteral("send_notification"), flag(sendNotification)}};
  // A question without an item leaves the field out altogether; it does not send 0 or an empty
  // text.
  if (catItemId) form.push_back({QStringLiteral("cat_item_id"), QString::number(*catItemId)});
  HttpRequest request = HttpRequest::post(ServiceAddress::api(QStringLiteral("/questions/v2/store")));
  request.body = std::move(form);
  // Refusal by "status" matters here: a reply with HTTP 200 but another status than 1 must not
  // pass as a stored question.
  CallPolicy policy = acceptedPolicy();
  auto parse = [](const RemoteReply& reply) { return SqCreateDataModel::fromJson(reply.data()); };
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}
