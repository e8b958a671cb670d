/*
 * Builds the addresses of the comment service, passing each variable path piece through
 * ServiceAddress::segment. The thread address serves twice: with a query it reads a page, and bare
 * it takes a new post.
 */
#include "features/comment/data/datasources/comment_apis.h"

#include "core/apis/service_address.h"

QUrl CommentApis::getComments(Commentable kind, qint64 id) {
  return ServiceAddress::api("/comments/v2/" + ServiceAddress::segment(enumName(kind)) + "/" +
                             ServiceAddress::segment(id));
}

// With page 2, no marker, a marker type and a from id of 40, the query is c_page=2, the filter and
// from_id=40; the type is dropped.
QUrl CommentApis::threadPage(Commentable kind, qint64 id, int page, Sort sort, std::optional<qint64> achievedAt,
                             const std::optional<QString>& achievedType, std::optional<qint64> fromId) {
  QList<std::pair<QString, QString>> query{{QStringLiteral("c_page"), QString::number(page)},
                                           {QStringLiteral("filter"), enumName(sort)}};
  // The marker type means nothing without the marker.
  if (achievedAt) {
    query.append({QStringLiteral("achieved_at"), QString::number(*achievedAt)});
    // A marker without a type still sends the key, with an empty value.
    query.append({QStringLiteral("achieved_type"), achievedType.value_or(QString())});
  }
  if (fromId) query.append({QStringLiteral("from_id"), QString::number(*fromId)});
  return withQuery(getComments(kind, id), query);
}

QUrl CommentApis::getReplies(qint64 commentId) {
  return ServiceAddress::api("/comments/replies/" + ServiceAddress::segment(commentId));
}

QUrl CommentApis::ratePost() { return ServiceAddress::api(QStringLiteral("/comments/v2/p/rate_post")); }

QUrl CommentApis::report() { return ServiceAddress::api(QStringLiteral("/comments/v2/p/report")); }
