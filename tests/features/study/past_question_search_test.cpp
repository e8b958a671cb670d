// The past questions' text search over the full-text index: the same rows as reading every
// question text with the bound LIKE, whatever a student types, with or without the index, and the
// index kept in step with the store's writes.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "core/data/datasources/database/question_search_index.h"
#include "past_question_fixture.h"

namespace past_question_search_test {

const QString kTexts[] = {
    QStringLiteral("Photosynthesis takes place in the chloroplast."),
    QStringLiteral("The other theory of numbers"),
    QStringLiteral("Read the her part"),  // "the" and "her" apart: no "ther"
    QStringLiteral("What does \"AND\" mean in logic?"),
    QStringLiteral("Find x* when x = 2"),
    QStringLiteral("NEAR the river bank"),
    QStringLiteral("Café prices rose"),
    QStringLiteral("50% of the class; a_b"),
    QStringLiteral("question:the column"),
    QStringLiteral("THERMAL energy"),
};

QuestionEntity stored(qint64 id, const QString& text);

struct SearchBank : PastQuestionFixture {
  SearchBank() {
    qint64 id = 0;
    for (const QString& text : kTexts) insert({.id = ++id, .text = text});
  }
  // What the bound LIKE over every stored text finds.
  QList<qint64> liked(const QString& search) {
    QList<qint64> ids;
    for (const SqlRow& row : awaitTask(database->customSelect(
             QStringLiteral("SELECT id FROM questions WHERE question LIKE ? ORDER BY id"), {"%" + search + "%"})))
      ids.append(row.values().front().toInteger());
    return ids;
  }
  QList<qint64> searched(const QString& search) {
    const PastQuestionStatus status = request({.search = search, .page = 1});
    if (status == PastQuestionStatus::hasError) ADD_FAILURE() << "the search failed";
    const PastQuestionsInitial* state = pastState();
    if (!state || !state->questionData) return {-1};
    EXPECT_EQ(state->questionData->count, state->questionData->questions.size());
    return idsOf(state->questionData->questions);
  }
  void dropIndex() {
    for (const char* statement : {"DROP TRIGGER questions_fts_insert", "DROP TRIGGER questions_fts_delete",
                                  "DROP TRIGGER questions_fts_update", "DROP TABLE questions_fts"})
      sql(QString::fromLatin1(statement));
  }
  // FTS5's own check of the index against the question rows.
  void expectIndexInStep() {
    EXPECT_NO_THROW(
        sql(QStringLiteral("INSERT INTO questions_fts (questions_fts, rank) VALUES ('integrity-check', 1)")));
  }
  // The file as a program closed half-way through the fill leaves it: the index made again over
  // the stored rows and filled up to id `upTo` only.
  void interruptFill(int upTo) {
    dropIndex();
    awaitTask(runOnWorker<void>(database->connection(), [upTo](SqlExecutor& executor) {
      questionSearchIndex::ensure(executor);
      questionSearchIndex::fillStep(executor, upTo);
    }));
  }
  // The program started again on the file: its first job resumes the fill.
  void reopen() {
    Database reopened(connect(dir.filePath(QStringLiteral("bank.db"))));
    awaitTask(reopened.customSelect(QStringLiteral("SELECT 1")));
  }
  bool ready() { return awaitTask(runOnWorker<bool>(database->connection(), &questionSearchIndex::ready)); }
  // The rows from `first` on stored again as a paged download stores them (the same texts).
  void downloadAgainFrom(qint64 first) {
    sql(QStringLiteral("DELETE FROM questions WHERE id >= ?"), {first});
    QList<QuestionEntity> page;
    for (qint64 id = first; id <= qint64(std::size(kTexts)); ++id) page.append(stored(id, kTexts[id - 1]));
    awaitTask(local->setQuestionsPage(page, BankDownloadProgress{QStringLiteral("new"), std::nullopt, 1, 5}));
  }
  // The download's end: the fill runs behind the other jobs until the index holds every row.
  void endDownload() {
    local->endDownloadWrites();
    EXPECT_TRUE(waitUntil([this] { return ready(); }));
  }
};

enum class IndexState {
  indexed,
  dropped,
  halfFilled,
  filledAfterAnInterruption,
  downloadedAndFillPending,
  downloadedAndFilledAfter
};

void prepare(SearchBank& bank, IndexState state) {
  if (state == IndexState::dropped) bank.dropIndex();
  if (state == IndexState::halfFilled || state == IndexState::filledAfterAnInterruption) bank.interruptFill(5);
  if (state == IndexState::filledAfterAnInterruption) {
    bank.reopen();
    bank.expectIndexInStep();
  }
  // Rows 6 to 10 stored by a download, which leaves them out of the index until it ends.
  if (state == IndexState::downloadedAndFillPending || state == IndexState::downloadedAndFilledAfter)
    bank.downloadAgainFrom(6);
  if (state == IndexState::downloadedAndFilledAfter) {
    bank.endDownload();
    bank.expectIndexInStep();
  }
  EXPECT_EQ(bank.ready(), state == IndexState::indexed || state == IndexState::filledAfterAnInterruption ||
                              state == IndexState::downloadedAndFilledAfter);
}

struct SearchCase {
  const char* name;
  QString text;
  QList<qint64> ids;
};

class PastQuestionSearch : public testing::TestWithParam<std::tuple<SearchCase, IndexState>> {};

TEST_P(PastQuestionSearch, FindsWhatTheBoundLikeFinds) {
  const auto& [c, state] = GetParam();
  SearchBank bank;
  prepare(bank, state);
  EXPECT_EQ(bank.liked(c.text), c.ids) << "the case's rows are the LIKE's";
  EXPECT_EQ(bank.searched(c.text), c.ids);
}

const QList<qint64> kAll = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

const SearchCase kCases[] = {SearchCase{"Empty", QString(), kAll},
                             SearchCase{"WordStartFindsTheWholeWord", QStringLiteral("photosyn"), {1}},
                             SearchCase{"AnyCaseOfAsciiLetters", QStringLiteral("PHOTOSYNTHESIS"), {1}},
                             SearchCase{"InsideWords", QStringLiteral("ther"), {2, 10}},
                             SearchCase{"CommonWord", QStringLiteral("the"), {1, 2, 3, 6, 8, 9, 10}},
                             SearchCase{"AcrossWords", QStringLiteral("the her"), {3}},
                             SearchCase{"TwoLetters", QStringLiteral("in"), {1, 4, 5}},
                             SearchCase{"Quote", QStringLiteral("\""), {4}},
                             SearchCase{"QuotedWord", QStringLiteral("\"AND\""), {4}},
                             SearchCase{"Star", QStringLiteral("*"), {5}},
                             SearchCase{"StarAfterAWord", QStringLiteral("x* w"), {5}},
                             SearchCase{"PrefixStarIsText", QStringLiteral("phot*"), {}},
                             SearchCase{"OperatorWord", QStringLiteral("AND"), {4}},
                             SearchCase{"OperatorsAndBrackets", QStringLiteral("NEAR(the river)"), {}},
                             SearchCase{"ColumnFilterIsText", QStringLiteral("question:the"), {9}},
                             SearchCase{"Minus", QStringLiteral("-the"), {}},
                             SearchCase{"SqlQuote", QStringLiteral("' OR 1=1 --"), {}},
                             SearchCase{"PercentIsAWildcard", QStringLiteral("50%the"), {8}},
                             SearchCase{"UnderscoreIsAWildcard", QStringLiteral("r_se"), {7}},
                             SearchCase{"AccentedLetter", QStringLiteral("café"), {7}},
                             SearchCase{"AccentedCapitalIsAnotherLetter", QStringLiteral("CAFÉ"), {}},
                             SearchCase{"Nothing", QStringLiteral("chlorophyll"), {}}};

std::string caseName(const testing::TestParamInfo<std::tuple<SearchCase, IndexState>>& info) {
  static const char* const suffixes[] = {"_Indexed",
                                         "_WithoutIndex",
                                         "_HalfFilled",
                                         "_FilledAfterAnInterruption",
                                         "_DownloadedAndFillPending",
                                         "_DownloadedAndFilledAfter"};
  return std::string(std::get<0>(info.param).name) + suffixes[static_cast<int>(std::get<1>(info.param))];
}

// A half-filled index holds rows 1 to 5 only, so a search that used it would miss 6 to 10; so
// does one whose rows 6 to 10 came from a download whose fill has not run.
INSTANTIATE_TEST_SUITE_P(Texts, PastQuestionSearch,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(IndexState::indexed, IndexState::dropped,
                                                          IndexState::halfFilled, IndexState::filledAfterAnInterruption,
                                                          IndexState::downloadedAndFillPending,
                                                          IndexState::downloadedAndFilledAfter)),
                         caseName);

TEST(PastQuestionSearchIndex, TextsOfAtLeastThreeAsciiLettersWithoutWildcardsAreAnsweredByTheIndex) {
  SearchBank bank;
  // Row 1 taken out of the index only: what the index answers misses it, the LIKE still finds it.
  bank.sql(QStringLiteral("INSERT INTO questions_fts (questions_fts, rowid, question) VALUES ('delete', 1, ?)"),
           {kTexts[0]});
  EXPECT_EQ(bank.searched(QStringLiteral("photosyn")), QList<qint64>{});
  EXPECT_EQ(bank.searched(QStringLiteral("chl")), QList<qint64>{});
  EXPECT_EQ(bank.searched(QStringLiteral("ch")), QList<qint64>{1});
  EXPECT_EQ(bank.searched(QStringLiteral("chl%")), QList<qint64>{1});
  EXPECT_EQ(bank.searched(QStringLiteral("chl_r")), QList<qint64>{1});
}

QuestionEntity stored(qint64 id, const QString& text) {
  QuestionEntity q;
  q.id = q.questionId = id;
  q.catId = 1;
  q.examBody = QStringLiteral("jamb");
  q.examYear = 2001;
  q.question = text;
  q.correctAnswer = QStringLiteral("A");
  q.type = QStringLiteral("obj");
  return q;
}

TEST(PastQuestionSearchIndex, FollowsTheStoresWritesReplacementsUpdatesAndDeletions) {
  SearchBank bank;
  // A download stores a row again over the old one (INSERT OR REPLACE).
  awaitTask(bank.local->setQuestions({stored(1, QStringLiteral("Respiration releases energy."))}));
  bank.expectIndexInStep();
  EXPECT_EQ(bank.searched(QStringLiteral("photosyn")), QList<qint64>{});
  EXPECT_EQ(bank.searched(QStringLiteral("respiration")), QList<qint64>{1});
  // A change from the service updates the row in place.
  awaitTask(bank.local->updateQuestions({stored(1, QStringLiteral("Osmosis moves water."))}));
  bank.expectIndexInStep();
  EXPECT_EQ(bank.searched(QStringLiteral("respiration")), QList<qint64>{});
  EXPECT_EQ(bank.searched(QStringLiteral("osmosis")), QList<qint64>{1});
  // A new row, then the whole bank emptied.
  awaitTask(bank.local->setQuestions({stored(11, QStringLiteral("Osmosis again"))}));
  EXPECT_EQ(bank.searched(QStringLiteral("osmosis")), (QList<qint64>{1, 11}));
  awaitTask(bank.local->deleteAllQuestions());
  bank.expectIndexInStep();
  EXPECT_EQ(bank.searched(QStringLiteral("osmosis")), QList<qint64>{});
}

TEST(PastQuestionSearchIndex, AFileWithoutTheIndexGetsItFilledWhenItOpensAgain) {
  SearchBank bank;
  bank.dropIndex();
  // Rows written while the file has no index; the search answers from the rows.
  bank.insert({.id = 11, .text = QStringLiteral("Photosynthesis needs light.")});
  EXPECT_EQ(bank.searched(QStringLiteral("photosyn")), (QList<qint64>{1, 11}));
  const QString copy = bank.dir.filePath(QStringLiteral("copy.db"));
  awaitTask(bank.database->customStatement(QStringLiteral("VACUUM INTO ?"), {copy}));

  Database reopened(connect(copy));
  const auto found = awaitTask(reopened.customSelect(
      QStringLiteral("SELECT rowid FROM questions_fts WHERE questions_fts MATCH ? ORDER BY rowid"),
      {QStringLiteral("\"photosyn\"")}));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].values().front().toInteger(), 1);
  EXPECT_EQ(found[1].values().front().toInteger(), 11);
  EXPECT_NO_THROW(awaitTask(reopened.customStatement(
      QStringLiteral("INSERT INTO questions_fts (questions_fts, rank) VALUES ('integrity-check', 1)"))));
  EXPECT_EQ(
      awaitTask(reopened.customSelect(QStringLiteral("PRAGMA user_version"))).front().values().front().toInteger(), 18);
}

TEST(PastQuestionSearchIndex, RowsWrittenReplacedAndDeletedDuringTheFillAreIndexedOnce) {
  SearchBank bank;
  bank.interruptFill(5);
  // On both sides of the fill's mark (rows 1 to 5 indexed): downloads storing rows again and
  // new ones, changes from the service, deletions, and ids moved across the mark.
  awaitTask(bank.local->setQuestions({stored(2, QStringLiteral("Respiration releases energy.")),
                                      stored(8, QStringLiteral("Respiration in yeast")),
                                      stored(11, QStringLiteral("Osmosis moves water."))}));
  awaitTask(bank.local->updateQuestions(
      {stored(1, QStringLiteral("Osmosis in plants")), stored(9, QStringLiteral("Osmosis in cells"))}));
  bank.sql(QStringLiteral("DELETE FROM questions WHERE id IN (4, 7)"));
  bank.sql(QStringLiteral("UPDATE questions SET id = 12 WHERE id = 3"));
  bank.sql(QStringLiteral("UPDATE questions SET id = 4 WHERE id = 6"));
  EXPECT_FALSE(bank.ready());

  bank.reopen();
  EXPECT_TRUE(bank.ready());
  bank.expectIndexInStep();
  for (const QString& text : {QStringLiteral("respiration"), QStringLiteral("osmosis"), QStringLiteral("photosyn"),
                              QStringLiteral("the"), QStringLiteral("river"), QStringLiteral("prices")}) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(bank.searched(text), bank.liked(text));
  }
  EXPECT_EQ(bank.searched(QStringLiteral("osmosis")), (QList<qint64>{1, 9, 11}));
  // The filled file keeps its index in step as a new file does: no mark, the plain triggers.
  EXPECT_TRUE(
      awaitTask(bank.database->customSelect(
                    QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'questions_fts_fill' OR sql LIKE ?"),
                    {QStringLiteral("%questions_fts_fill%")}))
          .empty());
}

TEST(PastQuestionSearchIndex, ADownloadCutOffLeavesTheMarkAndTheNextOpenFillsTheIndex) {
  SearchBank bank;
  // A page over the stored rows: one replaced below the mark, new ones above it.
  awaitTask(bank.local->setQuestionsPage(
      {stored(2, QStringLiteral("Osmosis in roots")), stored(11, QStringLiteral("Osmosis moves water.")),
       stored(12, QStringLiteral("Respiration in yeast"))},
      BankDownloadProgress{QStringLiteral("full"), std::nullopt, 1, 5}));
  EXPECT_FALSE(bank.ready());
  // The row replaced below the mark is in step in the index; those above it are not in it.
  const auto indexed = [&](const QString& text) {
    QList<qint64> ids;
    for (const SqlRow& row : awaitTask(bank.database->customSelect(
             QStringLiteral("SELECT rowid FROM questions_fts WHERE questions_fts MATCH ? ORDER BY rowid"),
             {"\"" + text + "\""})))
      ids.append(row.values().front().toInteger());
    return ids;
  };
  EXPECT_EQ(indexed(QStringLiteral("osmosis")), QList<qint64>{2});
  EXPECT_EQ(indexed(QStringLiteral("other theory")), QList<qint64>{});
  for (const QString& text : {QStringLiteral("osmosis"), QStringLiteral("respiration"), QStringLiteral("the")}) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(bank.searched(text), bank.liked(text));
  }
  EXPECT_EQ(bank.searched(QStringLiteral("osmosis")), (QList<qint64>{2, 11}));
  // The file as the program leaves it when killed now: the download's window ended with it.
  const QString copy = bank.dir.filePath(QStringLiteral("cut-off.db"));
  awaitTask(bank.database->customStatement(QStringLiteral("VACUUM INTO ?"), {copy}));

  Database reopened(connect(copy));
  const auto isReady = [](SqlExecutor& executor) { return questionSearchIndex::ready(executor); };
  ASSERT_TRUE(waitUntil([&] { return awaitTask(runOnWorker<bool>(reopened.connection(), isReady)); }));
  EXPECT_NO_THROW(awaitTask(reopened.customStatement(
      QStringLiteral("INSERT INTO questions_fts (questions_fts, rank) VALUES ('integrity-check', 1)"))));
  const auto found = awaitTask(reopened.customSelect(
      QStringLiteral("SELECT rowid FROM questions_fts WHERE questions_fts MATCH ? ORDER BY rowid"),
      {QStringLiteral("\"osmosis\"")}));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].values().front().toInteger(), 2);
  EXPECT_EQ(found[1].values().front().toInteger(), 11);
}

TEST(PastQuestionSearchIndex, TheFillWaitsForTheDownloadsEndAndTheIndexThenKeepsInStepAgain) {
  SearchBank bank;
  bank.downloadAgainFrom(6);
  // A fill step queued among the download's pages leaves its rows to the fill after it.
  EXPECT_FALSE(awaitTask(runOnWorker<bool>(
      bank.database->connection(), [](SqlExecutor& executor) { return questionSearchIndex::fillStep(executor); })));
  EXPECT_FALSE(bank.ready());
  // A second page of the same download: still out of the index.
  awaitTask(bank.local->setQuestionsPage({stored(11, QStringLiteral("Osmosis moves water."))},
                                         BankDownloadProgress{QStringLiteral("new"), std::nullopt, 2, 5}));
  EXPECT_FALSE(bank.ready());
  bank.endDownload();
  bank.expectIndexInStep();
  EXPECT_EQ(bank.searched(QStringLiteral("osmosis")), QList<qint64>{11});
  EXPECT_EQ(bank.searched(QStringLiteral("the")), bank.liked(QStringLiteral("the")));
  // After the download the store's plain writes keep the index in step row by row again.
  awaitTask(bank.local->setQuestions({stored(12, QStringLiteral("Osmosis again"))}));
  EXPECT_TRUE(bank.ready());
  bank.expectIndexInStep();
  EXPECT_EQ(bank.searched(QStringLiteral("osmosis")), (QList<qint64>{11, 12}));
}

// The holder's downloads end their window themselves: once the run is over the fill brings the
// index up to the stored bank, whether the download replaced it or added to it.
TEST(PastQuestionSearchIndex, AfterADownloadRunTheIndexCatchesUpAndAnswersAsTheLikeDoes) {
  struct Row {
    const char* name;
    std::function<void(BatchQuestionBloc&)> start;
  };
  const std::vector<Row> rows{
      {"full download", [](BatchQuestionBloc& bloc) { bloc.add(FetchBatchQuestionEvent{}); }},
      {"new questions", [](BatchQuestionBloc& bloc) { bloc.add(FetchNewBatchQuestion{3}); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SearchBank bank;
    bank.serve(QuestionBankFixture::bank(2500, 30));
    auto bloc = bank.bloc();
    row.start(*bloc);
    ASSERT_TRUE(waitUntil([&] { return !bloc->isRunning() && bank.storedQuestions() >= 2500; }));
    ASSERT_TRUE(waitUntil([&] { return bank.ready(); }));
    bank.expectIndexInStep();
    for (const QString& text :
         {QStringLiteral("the"), QStringLiteral("tion"), QStringLiteral("velocity"), QStringLiteral("no such text")}) {
      SCOPED_TRACE(text.toStdString());
      // The first page of the answer and its count, against the LIKE's rows in id order.
      ASSERT_NE(bank.request({.search = text, .page = 1}), PastQuestionStatus::hasError);
      const PastQuestionsInitial* state = bank.pastState();
      ASSERT_TRUE(state && state->questionData);
      const QList<qint64> liked = bank.liked(text);
      EXPECT_EQ(state->questionData->count, liked.size());
      EXPECT_EQ(idsOf(state->questionData->questions), liked.mid(0, state->questionData->questions.size()));
    }
  }
}

TEST(PastQuestionSearchIndex, JobsQueuedWhileALargeBankIsIndexedRunBetweenItsBatches) {
  SearchBank bank;
  bank.dropIndex();
  // Enough rows for three batches.
  bank.sql(QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 11 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO questions (id, question_id, cat_id, ref_id, exam_body, exam_year, question, option_a, "
               "option_b, option_c, option_d, option_e, correct_answer, photo, explanation, is_hidden, type, "
               "editor_images, date_added, date_updated) "
               "SELECT i, i, 1, 0, 'jamb', 2015, 'Question ' || i, 'A', 'B', 'C', 'D', '', 'a', '', '', 0, 'obj', "
               "'', 0, 0 FROM n"),
           {qint64(2 * questionSearchIndex::fillBatchRows + 500)});
  const QString copy = bank.dir.filePath(QStringLiteral("large.db"));
  awaitTask(bank.database->customStatement(QStringLiteral("VACUUM INTO ?"), {copy}));

  Database reopened(connect(copy));
  const auto isReady = [](SqlExecutor& executor) { return questionSearchIndex::ready(executor); };
  // The first job opens the file, which indexes the first batch and queues the next behind it;
  // the job holds the worker until a second job is queued, so that one is queued mid-fill.
  auto release = std::make_shared<std::promise<void>>();
  auto first = runOnWorker<bool>(reopened.connection(),
                                 [released = release->get_future().share(), isReady](SqlExecutor& executor) {
                                   released.wait();
                                   return isReady(executor);
                                 });
  auto second = runOnWorker<bool>(reopened.connection(), isReady);
  release->set_value();
  EXPECT_FALSE(awaitTask(std::move(first)));
  EXPECT_FALSE(awaitTask(std::move(second))) << "a job queued during the fill waited for its end";
  // The fill carries on behind the jobs and ends.
  while (!awaitTask(runOnWorker<bool>(reopened.connection(), isReady))) {
  }
  EXPECT_NO_THROW(awaitTask(reopened.customStatement(
      QStringLiteral("INSERT INTO questions_fts (questions_fts, rank) VALUES ('integrity-check', 1)"))));
  const auto count = [&](const QString& where) {
    return awaitTask(reopened.customSelect(where)).front().values().front().toInteger();
  };
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM questions_fts WHERE questions_fts MATCH '\"Question\"'")),
            count(QStringLiteral("SELECT count(*) FROM questions WHERE question LIKE '%Question%'")));
}

}  // namespace past_question_search_test
