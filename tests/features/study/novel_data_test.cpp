// The novels' reading rules, their kept copy, the repository and the app-wide holder, on a
// temporary database and the fake service.
#include <gtest/gtest.h>

#include "novel_fixture.h"

namespace novel_data_test {

// One line per novel ("id current subject exams chapters"), then one per chapter of the first
// ("#id novel number free"), or the failure's message: rows compare in one expectation.
QString outcome(const Result<QList<novels::Novel>>& result) {
  if (!result) return QStringLiteral("failed: ") + result.error().message;
  QStringList lines;
  for (const novels::Novel& novel : *result)
    lines << QStringLiteral("%1 %2 %3 [%4] %5")
                 .arg(novel.id)
                 .arg(novel.isCurrent)
                 .arg(novel.subjectId ? QString::number(*novel.subjectId) : QStringLiteral("-"))
                 .arg(novel.examTypes.join(QLatin1Char(',')))
                 .arg(novel.chapters ? novel.chapters->size() : -1);
  // The first novel's chapters are enough, since a loaded novel carries the whole chapter reply
  // and not just its own part.
  if (!result->isEmpty() && result->front().chapters)
    for (const novels::NovelChapter& chapter : *result->front().chapters)
      lines << QStringLiteral("#%1 %2 %3 %4")
                   .arg(chapter.id)
                   .arg(chapter.novelId)
                   .arg(chapter.chapterNumber)
                   .arg(chapter.isFree);
  return lines.join(QLatin1Char('\n'));
}

// Counts the loads that came back, so a test knows when every one has ended.
class CountingRepository : public NovelRepository {
 public:
  explicit CountingRepository(std::shared_ptr<NovelRepository> inner) : inner_(std::move(inner)) {}
  QCoro::Task<Result<QList<novels::Novel>>> getNovels() override {
    // The local shared_ptr lives in the coroutine frame, so the wrapped repository stays alive
    // across the suspension.
    auto inner = inner_;
    Result<QList<novels::Novel>> result = co_await inner->getNovels();
    // Reached once the inner load has returned, whether it brought novels or an error.
    ++finished;
    co_return result;
  }
  int finished = 0;

 private:
  std::shared_ptr<NovelRepository> inner_;
};

// Both replies are complete bodies as text, so a row can hold a refusal as well as a list;
// expected is in the notation of outcome().
struct ReadingCase {
  const char* name;
  std::string novels;
  std::string chapters;
  const char* expected;
};

// Takes the object by value, so a case can alter a shared sample such as `chapter` without
// touching the other rows.
Json with(Json object, const std::string& key, Json value) {
  object[key] = std::move(value);
  return object;
}
Json without(Json object, const std::string& key) {
  object.erase(key);
  return object;
}

TEST(NovelReading, FollowsTheServicesKeyRules) {
  const Json chapter = chapterJson(10, 1, 0, "Introduction");
  // In the first row is_current 0 reads as 0 but a missing flag as 1, and is_free behaves the
  // same. Exam types arrive as a string holding a JSON list, and null gives an empty list. A
  // missing subject_id becomes 0 rather than unset, hence "6 1 0". The rows after it show that one
  // entry without an id fails the whole load.
  const ReadingCase cases[] = {
      {"flags and exam types",
       listReply({novelJson(1, "A"), with(novelJson(2, "B"), "is_current", 0), without(novelJson(3, "C"), "is_current"),
                  with(novelJson(4, "D"), "exam_types", "[\"JAMB\",\"WAEC\"]"),
                  with(novelJson(5, "E"), "exam_types", nullptr), without(novelJson(6, "F"), "subject_id")}),
       listReply(
           {chapter, with(chapterJson(11, 2, 3, "."), "is_free", 0), without(chapterJson(12, 2, 4, "x"), "is_free")}),
       "1 1 7 [] 3\n2 0 7 [] 3\n3 1 7 [] 3\n4 1 7 [JAMB,WAEC] 3\n5 1 7 [] 3\n6 1 0 [] 3\n"
       "#10 1 0 1\n#11 2 3 0\n#12 2 4 1"},
      {"a chapter without an id", listReply({novelJson(1, "A")}), listReply({without(chapter, "id")}),
       "failed: An unexpected error occurred"},
      {"a novel without an id", listReply({without(novelJson(1, "A"), "id")}), listReply({chapter}),
       "failed: An unexpected error occurred"},
      {"exam types that are no list", listReply({with(novelJson(1, "A"), "exam_types", "JAMB")}), listReply({chapter}),
       "failed: An unexpected error occurred"},
      {"the novels refused", Json{{"status", 0}, {"message", "Novels are closed"}}.dump(), listReply({chapter}),
       "failed: Novels are closed"},
      {"the chapters' status is not looked at", listReply({novelJson(1, "A")}), listReply({chapter}, 0),
       "1 1 7 [] 1\n#10 1 0 1"},
  };
  for (const ReadingCase& row : cases) {
    SCOPED_TRACE(row.name);
    // A fixture per row starts with an empty database and an empty request log, so the request
    // checks below see this row's calls only.
    NovelFixture f;
    f.service.on("GET", kNovelsPath, FakeReply::json(200, row.novels));
    f.service.on("GET", kChaptersPath, FakeReply::json(200, row.chapters));
    EXPECT_EQ(outcome(f.load()), QString::fromUtf8(row.expected));
    // Both calls go out without a token or a query.
    for (const RecordedRequest& request : f.service.requests()) {
      EXPECT_EQ(request.header("Authorization"), std::nullopt);
      EXPECT_TRUE(request.query.empty());
    }
  }
}

TEST(NovelReading, AnUnreachableServiceIsNoInternetConnection) {
  NovelFixture f;
  // Resetting the novels call is enough to fail the load, so no chapters reply is set up.
  f.service.on("GET", kNovelsPath, FakeReply::reset());
  EXPECT_EQ(outcome(f.load()), "failed: No internet connection");
}

TEST(NovelRepository, OnlineKeepsTheCopyThatOfflineReadsWithoutExamTypes) {
  NovelFixture f;
  Json first = with(novelJson(1, "A"), "exam_types", "[\"JAMB\"]");
  f.serve({first, novelJson(2, "B")}, {chapterJson(10, 1, 0, "Intro"), chapterJson(11, 2, 1, "Chapter")});
  // Chapter 11 belongs to novel 2, yet both novels count 2 chapters, because each holds the full
  // list.
  EXPECT_EQ(outcome(f.load()), "1 1 7 [JAMB] 2\n2 1 7 [] 2\n#10 1 0 1\n#11 2 1 1");

  // The service changes a chapter and stops serving novel 2; both copies follow the last load.
  f.serve({first}, {with(chapterJson(10, 1, 0, "Intro"), "title", "Introduction")});
  // Storing merges into the copy: chapter 10 takes its new title, while novel 2 and chapter 11,
  // absent from this reply, are still there in the offline result below.
  ASSERT_TRUE(f.load());
  f.connection->online = false;
  const Result<QList<novels::Novel>> cached = f.load();
  EXPECT_EQ(outcome(cached), "1 1 7 [] 2\n2 1 7 [] 2\n#10 1 0 1\n#11 2 1 1");
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->front().chapters->front().title, "Introduction");
  EXPECT_EQ(cached->back().title, "B");
  EXPECT_EQ(cached->back().description, "<p>About B</p>");
  // Two online loads of two calls each make 4; the offline load adds none.
  EXPECT_EQ(f.service.requestCount(), 4u);
}

TEST(NovelRepository, OfflineWithoutACopyIsNoInternetConnection) {
  NovelFixture f;
  f.connection->online = false;
  EXPECT_EQ(outcome(f.load()), "failed: No internet connection");
  // Connectivity is asked before a request is sent, so the service sees nothing.
  EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(NovelRepository, AReplyWithoutNovelsStoresNothing) {
  NovelFixture f;
  f.serve({}, {chapterJson(10, 1, 0, "Intro")});
  // An empty list is a success, which outcome() renders as an empty string and not as "failed: ".
  EXPECT_EQ(outcome(f.load()), "");
  // The reply did hold chapter 10, but without a novel beside it the chapter is not written
  // either.
  EXPECT_TRUE(awaitTask(f.local->getChapters()).isEmpty());
  EXPECT_TRUE(std::get<NovelsLoaded>(f.fetch()).novels.isEmpty());
}

TEST(NovelRepository, OverlappingLoadsBothSucceedAndKeepEachNovelOnce) {
  NovelFixture f;
  f.serve({novelJson(1, "A"), novelJson(2, "B")}, {chapterJson(10, 1, 0, "Intro")});
  // Both loads are under way before either stores anything.
  const auto both = [](std::shared_ptr<NovelRepositoryImpl> repository) -> QCoro::Task<QString> {
    // QCoro tasks start running when they are called, so the second load is on its way before the
    // first is awaited.
    QCoro::Task<Result<QList<novels::Novel>>> first = repository->getNovels();
    QCoro::Task<Result<QList<novels::Novel>>> second = repository->getNovels();
    const Result<QList<novels::Novel>> a = co_await std::move(first);
    const Result<QList<novels::Novel>> b = co_await std::move(second);
    co_return outcome(a) + QStringLiteral(" | ") + outcome(b);
  };
  EXPECT_EQ(awaitTask(both(f.repository)), "1 1 7 [] 1\n2 1 7 [] 1\n#10 1 0 1 | 1 1 7 [] 1\n2 1 7 [] 1\n#10 1 0 1");
  // Reading the copy back shows that the two overlapping stores left one row per novel and
  // chapter.
  f.connection->online = false;
  EXPECT_EQ(outcome(f.load()), "1 1 7 [] 1\n2 1 7 [] 1\n#10 1 0 1");

  // The same through a holder, a second load sent while the first runs.
  auto counted = std::make_shared<CountingRepository>(f.repository);
  NovelsBloc bloc(std::make_shared<GetNovels>(counted));
  QList<QString> seen;
  QObject::connect(&bloc, &StateNotifier::changed, &bloc, [&] {
    // Anything that is neither loaded nor error is written as "loading".
    seen << (std::holds_alternative<NovelsLoaded>(bloc.state())  ? QStringLiteral("loaded")
             : std::holds_alternative<NovelsError>(bloc.state()) ? QStringLiteral("error")
                                                                 : QStringLiteral("loading"));
  });
  f.connection->online = true;
  bloc.add(FetchNovels{});
  bloc.add(FetchNovels{});
  // Waiting for the loaded state could stop after the first load; a count of 2 means the second
  // has come back too, so an extra change is not missed.
  ASSERT_TRUE(waitUntil([&] { return counted->finished == 2; }));
  // Two events and two finished loads, yet listeners hear one loading and one loaded.
  EXPECT_EQ(seen, (QList<QString>{QStringLiteral("loading"), QStringLiteral("loaded")}));
}

TEST(NovelRepository, ADatabaseFailureIsAnUnexpectedError) {
  NovelFixture f;
  f.serve({novelJson(1, "A")}, {chapterJson(10, 1, 0, "Intro")});
  // The service still answers properly, so the online failure comes from storing the reply and the
  // offline one from reading the copy.
  awaitTask(f.database->customStatement(QStringLiteral("DROP TABLE novels")));
  EXPECT_EQ(std::get<NovelsError>(f.fetch()).message, "An unexpected error occurred");
  f.connection->online = false;
  EXPECT_EQ(std::get<NovelsError>(f.fetch()).message, "An unexpected error occurred");
}

novels::Novel novel(qint64 id, QString title, QList<novels::NovelChapter> chapters) {
  return novels::Novel{.id = id, .title = std::move(title), .chapters = std::move(chapters)};
}

TEST(NovelsBlocState, ChoicesSeeOnlyTheChosenNovelsChapters) {
  // Chapters of two novels are mixed on purpose, and novel 1's chapter 4 stands before its chapter
  // 0. The expected title is still chapter 0's "Own intro", not the "." that comes first.
  const QList<novels::NovelChapter> all{
      {.id = 1, .title = QStringLiteral("Other intro"), .novelId = 2, .chapterNumber = 0},
      {.id = 2, .title = QStringLiteral("."), .novelId = 1, .chapterNumber = 4},
      {.id = 3, .title = QStringLiteral("Own intro"), .novelId = 1, .chapterNumber = 0},
  };
  struct Row {
    novels::Novel chosen;
    bool hasChapters;
    const char* title;
  };
  // Novel 3 has a list without a chapter of its own, and the last row has no list at all; both
  // must answer the same way.
  const Row rows[] = {
      {novel(1, QStringLiteral("One"), all), true, "Own intro"},
      {novel(2, QStringLiteral("Two"), all), true, "Other intro"},
      {novel(3, QStringLiteral("Three"), all), false, ""},
      {novels::Novel{.id = 1}, false, ""},
  };
  for (const Row& row : rows) {
    // Both novel lists stay empty, so the answers can come only from the chosen novel.
    NovelsLoaded state{{}, {}, row.chosen, std::nullopt};
    EXPECT_EQ(state.hasChapters(), row.hasChapters) << row.chosen.id;
    EXPECT_EQ(state.novelTitle(), row.title) << row.chosen.id;
  }
  EXPECT_FALSE(NovelsLoaded{}.hasChapters());
}

TEST(NovelsBlocState, SearchAndChoicesKeepTheListAndANewLoadClearsThem) {
  NovelFixture f;
  f.serve({novelJson(1, "Harmattan Road"), novelJson(2, "The River Between Us"), novelJson(3, "Dry Season")},
          {chapterJson(10, 1, 0, "Intro")});
  // Before anything is loaded the choosing events change nothing.
  f.bloc->add(FilterNovels{QStringLiteral("r")});
  EXPECT_TRUE(std::holds_alternative<NovelsInitial>(f.bloc->state()));
  // Copied, because the events that follow replace the state inside the holder.
  const NovelsLoaded loaded = std::get<NovelsLoaded>(f.fetch());
  // Of the three titles only "Harmattan Road" contains "ar", so the filtered list shrinks to novel
  // 1 while the full list stays at three.
  f.bloc->add(FilterNovels{QStringLiteral("ar")});
  f.bloc->add(SetNovel{loaded.novels[0]});
  f.bloc->add(SetNovelChapter{loaded.novels[0].chapters->front()});
  const auto& chosen = std::get<NovelsLoaded>(f.bloc->state());
  EXPECT_EQ(chosen.novels, loaded.novels);
  ASSERT_EQ(chosen.filteredNovels.size(), 1);
  EXPECT_EQ(chosen.filteredNovels[0].id, 1);
  EXPECT_EQ(chosen.details->id, 1);
  EXPECT_EQ(chosen.chapter->id, 10);
  // An empty filter text brings the full list back.
  f.bloc->add(FilterNovels{QString()});
  EXPECT_EQ(std::get<NovelsLoaded>(f.bloc->state()).filteredNovels.size(), 3);
  const auto& reloaded = std::get<NovelsLoaded>(f.fetch());
  EXPECT_EQ(reloaded.details, std::nullopt);
  EXPECT_EQ(reloaded.chapter, std::nullopt);
}

}  // namespace novel_data_test
