#include "core/apis/class_room_apis.h"

#include "core/apis/service_address.h"

namespace {
QString s(const QString& piece) { return ServiceAddress::segment(piece); }
QString n(qint64 number) { return QString::number(number); }
QUrl classroom(const QString& path) { return QUrl(ServiceAddress::classroomBase() + path); }
}  // namespace

QUrl ClassRoomApis::getBrochureDetails(const QString& categorySlug, qint64 id, qint64 courseId) {
  return classroom("/course_brochure_html/" + s(categorySlug) + "/" + n(id) + "/" + n(courseId));
}

QUrl ClassRoomApis::getSyllabusDetails(qint64 id) { return classroom("/subject_syllabus_html/" + n(id)); }

QUrl ClassRoomApis::getVideo(const QString& id) { return classroom("/v2/topics/video/" + s(id)); }

QUrl ClassRoomApis::getVideos(qint64 offset, const QString& sort, qint64 subjectId) {
  return classroom("/topics/videos/?limit=" + n(kPageSize) + "&&offset=" + n(offset) + "&&sort=" + s(sort) +
                   "&&subject_id=" + n(subjectId));
}

QUrl ClassRoomApis::getUserProfile(qint64 id) { return classroom("/member/history/" + n(id)); }

QUrl ClassRoomApis::getRankings(qint64 offset, const QString& viewOption, const std::optional<QString>& simulator,
                                const std::optional<QString>& week) {
  QList<std::pair<QString, QString>> fields{
      {"limit", n(kPageSize)}, {"offset", n(offset)}, {"view_option", viewOption}};
  if (simulator) fields.push_back({"simulator", *simulator});
  if (week) fields.push_back({"week", *week});
  return withQuery(classroom("/v2/exam_ranking"), fields);
}
