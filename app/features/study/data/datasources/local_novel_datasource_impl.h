#pragma once

#include <memory>
#include <utility>

#include "core/data/datasources/database/database.h"
#include "features/study/data/datasources/local_novel_datasource.h"

// Over the novels and chapters tables. Each save is one transaction of upserts on the id, so
// loads that overlap (start-up, sign-in, the list page) store the same rows without a clash.
class LocalNovelDatasourceImpl : public LocalNovelDatasource {
 public:
  explicit LocalNovelDatasourceImpl(std::shared_ptr<Database> database) : database_(std::move(database)) {}

  QCoro::Task<> saveNovel(QList<novels::Novel> novels) override;
  QCoro::Task<> saveChapter(QList<novels::NovelChapter> chapters) override;
  QCoro::Task<QList<novels::Novel>> getNovels() override;
  QCoro::Task<QList<novels::NovelChapter>> getChapters() override;

 private:
  std::shared_ptr<Database> database_;
};
