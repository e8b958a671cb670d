#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <optional>

// Addresses under the classroom base (study material, videos, rankings). Pieces from data are
// percent-encoded; the lists ask for pages of 22.
struct ClassRoomApis {
  static constexpr int kPageSize = 22;

  static QUrl getBrochureDetails(const QString& categorySlug, qint64 id, qint64 courseId);
  static QUrl getSyllabusDetails(qint64 id);
  static QUrl getVideo(const QString& id);
  // The service expects this query's fields separated by "&&", so it is composed by hand.
  static QUrl getVideos(qint64 offset, const QString& sort, qint64 subjectId);
  static QUrl getUserProfile(qint64 id);
  static QUrl getRankings(qint64 offset, const QString& viewOption, const std::optional<QString>& simulator,
                          const std::optional<QString>& week);
};
