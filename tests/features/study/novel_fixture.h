#pragma once

// The novels over real parts: a SQLite file in a temporary folder and the fake service on
// loopback, with the app-wide holder on top. Only the connectivity answer is the test's.

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "features/study/data/datasources/local_novel_datasource_impl.h"
#include "features/study/data/datasources/remote_novel_datasource_impl.h"
#include "features/study/data/repositories/novel_repository_impl.h"
#include "features/study/presentation/bloc/novels_bloc.h"
#include "features/test/question_bank_fixture.h"

inline const std::string kNovelsPath = "/api/classroom/novels";
inline const std::string kChaptersPath = "/api/classroom/novels/chapters";

// A novel as the service sends it; tests change or drop keys of the object.
inline Json novelJson(qint64 id, const std::string& title) {
  return Json{{"id", id},        {"title", title},       {"description", "<p>About " + title + "</p>"},
              {"is_current", 1}, {"image", "cover.png"}, {"updated_at", 100 + id},
              {"subject_id", 7}};
}

inline Json chapterJson(qint64 id, qint64 novelId, qint64 number, const std::string& title) {
  return Json{{"id", id},
              {"title", title},
              {"description", "<p>Chapter " + std::to_string(id) + "</p>"},
              {"novel_id", novelId},
              {"is_free", 1},
              {"chapter_number", number},
              {"updated_at", 200 + id}};
}

inline std::string listReply(std::vector<Json> items, int status = 1) {
  Json list = Json::array();
  for (Json& item : items) list.push_back(std::move(item));
  return Json{{"status", status}, {"message", "ok"}, {"data", list}}.dump();
}

struct NovelFixture {
  TestDir dir;
  FakeService service;
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  std::shared_ptr<Database> database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("novels.db"))));
  std::shared_ptr<LocalNovelDatasourceImpl> local = std::make_shared<LocalNovelDatasourceImpl>(database);
  std::shared_ptr<FixedConnection> connection = std::make_shared<FixedConnection>();
  std::shared_ptr<NovelRepositoryImpl> repository =
      std::make_shared<NovelRepositoryImpl>(std::make_shared<RemoteNovelDatasourceImpl>(), local, connection);
  std::shared_ptr<NovelsBloc> bloc = std::make_shared<NovelsBloc>(std::make_shared<GetNovels>(repository));

  // Writes that loads leave behind finish before the folder goes: the worker runs statements in
  // arrival order, so one more read waits for them.
  ~NovelFixture() { awaitTask(database->customSelect(QStringLiteral("SELECT 1"))); }

  void serve(std::vector<Json> novels, std::vector<Json> chapters) {
    service.on("GET", kNovelsPath, FakeReply::json(200, listReply(std::move(novels))));
    service.on("GET", kChaptersPath, FakeReply::json(200, listReply(std::move(chapters))));
  }
  Result<QList<novels::Novel>> load() { return awaitTask(repository->getNovels()); }
  // Sends FetchNovels and waits until the holder has left the loading state.
  const NovelsState& fetch() {
    bloc->add(FetchNovels{});
    waitUntil([this] { return !std::holds_alternative<NovelsLoading>(bloc->state()); });
    return bloc->state();
  }
};
