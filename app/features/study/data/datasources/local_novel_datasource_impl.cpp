/*
 * Stores novels and chapters in the local database and reads them back as entities. A save turns
 * its list into companion rows and hands one filler to a batch; a read selects rows inside a
 * transaction and maps them to entities there. Novels and chapters are saved by separate calls and
 * meet again in the novel read.
 */
#include "features/study/data/datasources/local_novel_datasource_impl.h"

#include <functional>
#include <vector>

#include "features/study/data/models/novel_modal.h"

// The novel row has no column for chapters, so saving a novel leaves its chapters to saveChapter.
QCoro::Task<> LocalNovelDatasourceImpl::saveNovel(QList<novels::Novel> novels) {
  // The rows are made before the first wait; the database outlives the call through the copy.
  auto rows = std::make_shared<std::vector<NovelsCompanion>>();
  rows->reserve(static_cast<std::size_t>(novels.size()));
  for (const novels::Novel& novel : novels) rows->push_back(NovelModal::toCompanion(novel));
  const std::shared_ptr<Database> database = database_;
  // A named filler: g++ 12 destroys twice a temporary converted inside a co_await expression.
  std::function<void(Batch&)> fill = [rows, table = database->novels()](Batch& batch) {
    for (const NovelsCompanion& row : *rows) batch.insertOnConflictUpdate(table, row);
  };
  co_await database->batch(std::move(fill));
}

QCoro::Task<> LocalNovelDatasourceImpl::saveChapter(QList<novels::NovelChapter> chapters) {
  // Shared, because std::function may copy its closure; a copied filler then points at the same
  // rows.
  auto rows = std::make_shared<std::vector<ChaptersCompanion>>();
  rows->reserve(static_cast<std::size_t>(chapters.size()));
  for (const novels::NovelChapter& chapter : chapters) rows->push_back(NovelChapterModal::toCompanion(chapter));
  const std::shared_ptr<Database> database = database_;
  std::function<void(Batch&)> fill = [rows, table = database->chapters()](Batch& batch) {
    for (const ChaptersCompanion& row : *rows) batch.insertOnConflictUpdate(table, row);
  };
  // Nothing after the wait reads a member, so keep it that way: the datasource may be gone by
  // then.
  co_await database->batch(std::move(fill));
}

QCoro::Task<QList<novels::Novel>> LocalNovelDatasourceImpl::getNovels() {
  // One read of both tables, so the novels and their chapters come from the same moment.
  return database_->transaction(
      [novelTable = database_->novels(), chapterTable = database_->chapters()](SqlExecutor& executor) {
        QList<novels::NovelChapter> chapters;
        for (const Chapter& row : executor.selectRows(chapterTable))
          chapters.append(NovelChapterModal::fromLocalJson(row));
        // Each novel takes the whole chapter list, not filtered by novel id: with 2 novels and 30
        // chapters stored, both come back holding 30.
        QList<novels::Novel> list;
        for (const ::Novel& row : executor.selectRows(novelTable))
          list.append(NovelModal::fromLocalJson(row, chapters));
        return list;
      });
}

QCoro::Task<QList<novels::NovelChapter>> LocalNovelDatasourceImpl::getChapters() {
  return database_->transaction([table = database_->chapters()](SqlExecutor& executor) {
    QList<novels::NovelChapter> chapters;
    for (const Chapter& row : executor.selectRows(table)) chapters.append(NovelChapterModal::fromLocalJson(row));
    return chapters;
  });
}
