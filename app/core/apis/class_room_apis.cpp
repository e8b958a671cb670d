/*
 * Composes the classroom addresses by appending paths to the classroom base. Text put into a path
 * passes through ServiceAddress::segment and numbers are written in decimal; the rankings hand
 * their fields to withQuery instead.
 */
#include "core/apis/class_room_apis.h"

#include "core/apis/service_address.h"

namespace {
QString segmentOf(const QString& piece) { return ServiceAddress::segment(piece); }
QString numberOf(qint64 number) { return QString::number(number); }
QUrl classroom(const QString& path) { return QUrl(ServiceAddress::classroomBase() + path); }
}  // namespace

QUrl ClassRoomApis::getBrochureDetails(const QString& categorySlug, qint64 id, qint64 courseId) {
  return classroom("/course_brochure_html/" + segmentOf(categorySlug) + "/" + numberOf(id) + "/" + numberOf(courseId));
}

QUrl ClassRoomApis::getSyllabusDetails(qint64 id) { return classroom("/subject_syllabus_html/" + numberOf(id)); }

QUrl ClassRoomApis::getVideo(const QString& id) { return classroom("/v2/topics/video/" + segmentOf(id)); }

QUrl ClassRoomApis::getVideos(qint64 offset, const QString& sort, qint64 subjectId) {
  // Offset 44, sort "new" and subject 3 give "?limit=22&&offset=44&&sort=new&&subject_id=3"; sort
  // is escaped here, since no query builder does it.
  return classroom("/topics/videos/?limit=" + numberOf(kPageSize) + "&&offset=" + numberOf(offset) +
                   "&&sort=" + segmentOf(sort) + "&&subject_id=" + numberOf(subjectId));
}

QUrl ClassRoomApis::getUserProfile(qint64 id) { return classroom("/member/history/" + numberOf(id)); }

QUrl ClassRoomApis::getRankings(qint64 offset, const QString& viewOption, const std::optional<QString>& simulator,
                                const std::optional<QString>& week) {
  QList<std::pair<QString, QString>> fields{
      {"limit", numberOf(kPageSize)}, {"offset", numberOf(offset)}, {"view_option", viewOption}};
  // A filter without a value leaves its field out, while an empty text still adds the field;
  // simulator comes before week when both are given.
  if (simulator) fields.push_back({"simulator", *simulator});
  if (week) fields.push_back({"week", *week});
  return withQuery(classroom("/v2/exam_ranking"), fields);
}
