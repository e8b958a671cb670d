#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The prescribed literature novels and their chapter summaries. In a namespace of their own: the
// database's row class of the novels table is called Novel too.
namespace novels {

// One chapter's summary.
struct NovelChapter {
  qint64 id = 0;
  QString title;
  QString description;  // HTML
  qint64 novelId = 0;
  // The entry numbered 0 is the novel's introduction, listed first and headed by its own title.
  qint64 chapterNumber = 0;
  bool isFree = false;
  qint64 updatedAt = 0;

  bool operator==(const NovelChapter&) const = default;
};

// One novel with its summary. `chapters` holds the chapters of every novel, as the service and
// the cache hand them out; whoever lists one novel's chapters keeps those of its id.
struct Novel {
  qint64 id = 0;
  QString title;
  QString description;  // HTML
  bool isCurrent = true;
  QString image;  // a file name under the service's "/storage/novels/"
  std::optional<QList<NovelChapter>> chapters;
  qint64 updatedAt = 0;
  std::optional<qint64> subjectId;
  // The exams the novel is set for; empty when read from the cache.
  QStringList examTypes;

  // The chapters of this novel, in list order.
  QList<NovelChapter> ownChapters() const;

  bool operator==(const Novel&) const = default;
};

inline QList<NovelChapter> Novel::ownChapters() const {
  QList<NovelChapter> own;
  if (!chapters) return own;
  for (const NovelChapter& chapter : *chapters)
    if (chapter.novelId == id) own.append(chapter);
  return own;
}

}  // namespace novels
