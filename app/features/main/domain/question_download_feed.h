#pragma once

#include <QObject>

// One progress report of the question-bank download: pages done of the total, whether the
// whole download is done, and whether it refreshes questions already held.
struct QuestionDownloadProgress {
  int totalPages = 0;
  int currentPage = 0;
  bool done = false;
  bool updating = false;

  bool operator==(const QuestionDownloadProgress&) const = default;
};

// What the desktop frame hears of the question-bank download: one report per progress state
// the download publishes, in order. The question bank provides the implementation, which
// calls report() for each progress state.
class QuestionDownloadFeed : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 signals:
  void progressed(const QuestionDownloadProgress& progress);

 protected:
  void report(const QuestionDownloadProgress& progress) { Q_EMIT progressed(progress); }
};
