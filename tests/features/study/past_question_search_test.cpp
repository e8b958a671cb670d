// The past questions' text search over the full-text index: the same rows as reading every
// question text with the bound LIKE, whatever a student types, with or without the index, and the
// index kept in step with the store's writes.
#include <gtest/gtest.h>

#include "past_question_fixture.h"

namespace {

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
};

struct SearchCase {
  const char* name;
  QString text;
  QList<qint64> ids;
};

class PastQuestionSearch : public testing::TestWithParam<std::tuple<SearchCase, bool>> {};

TEST_P(PastQuestionSearch, FindsWhatTheBoundLikeFinds) {
  const auto& [c, indexed] = GetParam();
  SearchBank bank;
  if (!indexed) bank.dropIndex();
  EXPECT_EQ(bank.liked(c.text), c.ids) << "the case's rows are the LIKE's";
  EXPECT_EQ(bank.searched(c.text), c.ids);
}

const QList<qint64> kAll = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

INSTANTIATE_TEST_SUITE_P(
    Texts, PastQuestionSearch,
    testing::Combine(testing::Values(SearchCase{"Empty", QString(), kAll},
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
                                     SearchCase{"Nothing", QStringLiteral("chlorophyll"), {}}),
                     testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Indexed" : "_WithoutIndex");
    });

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

}  // namespace
