#pragma once

#include <QCoroTask>
#include <QList>

#include "features/study/domain/entities/novel.h"

// The kept copy of the novels and chapters; rows are added and updated, never deleted.
class LocalNovelDatasource {
 public:
  virtual ~LocalNovelDatasource() = default;
  virtual QCoro::Task<> saveNovel(QList<novels::Novel> novels) = 0;
  virtual QCoro::Task<> saveChapter(QList<novels::NovelChapter> chapters) = 0;
  // Every kept novel with every kept chapter and no exam types.
  virtual QCoro::Task<QList<novels::Novel>> getNovels() = 0;
  virtual QCoro::Task<QList<novels::NovelChapter>> getChapters() = 0;
};
