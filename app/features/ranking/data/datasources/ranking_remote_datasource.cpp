/*
 * Fetches the leaderboard and a user's exam history. Each method builds a request and hands it to
 * remoteCall with the same policy and a function that turns the reply into entities; parsing
 * errors therefore fall under that policy too.
 */
#include "features/ranking/data/datasources/ranking_remote_datasource.h"

#include <utility>

#include "core/apis/class_room_apis.h"
#include "core/network/remote_call.h"
#include "features/ranking/data/models/ranking_model.h"

namespace {

CallPolicy rankingPolicy() {
  CallPolicy policy = CallPolicy::publicCall();
  // An unreadable ranking reply fails like an unreadable history, so the page never stays loading.
  policy.envelope().failWith(CatchAll::unexpectedError());
  return policy;
}

}  // namespace

// The limit is ignored; only the offset and the filters shape the address.
QCoro::Task<QList<Ranking>> RankingRemoteDatasourceImpl::getRankings(int /*limit*/, int offset, QString viewOption,
                                                                     std::optional<QString> simulator,
                                                                     std::optional<QString> week) {
  // The address always asks for the service's page size.
  HttpRequest request = HttpRequest::get(ClassRoomApis::getRankings(offset, viewOption, simulator, week));
  return remoteCall(std::move(request), rankingPolicy(), [](const RemoteReply& reply) {
    QList<Ranking> rows;
    // There is no skipping of bad rows: one that cannot be read fails the whole reply rather than
    // leaving a gap in the ranking.
    for (const Json& row : json::required<json::Array>(reply.data(), "rankings"))
      rows.push_back(RankingModel::fromJson(row));
    return rows;
  });
}

QCoro::Task<ExamLogs> RankingRemoteDatasourceImpl::getUserProfile(qint64 id) {
  HttpRequest request = HttpRequest::get(ClassRoomApis::getUserProfile(id));
  return remoteCall(std::move(request), rankingPolicy(),
                    [](const RemoteReply& reply) { return ExamLogsModel::fromJson(reply.data()); });
}
