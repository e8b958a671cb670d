// The local question store on a real SQLite file: writing downloaded and changed questions,
// passages, topics and subjects.
#include <gtest/gtest.h>

#include "question_bank_fixture.h"

namespace question_bank_store_test {

// Sets id and questionId to the same number, as a downloaded question has them, and leaves the AI
// explanation without a value.
QuestionEntity question(qint64 id, const QString& text) {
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

// Reads the whole bank back through getQuestions on each call, so the checks see what is in the
// database now and not an earlier copy. Gives no value when the id is not stored.
std::optional<QuestionModel> stored(QuestionBankFixture& f, qint64 id) {
  for (const QuestionModel& q : awaitTask(f.local->getQuestions()))
    if (q.questionId == id) return q;
  return std::nullopt;
}

// The two ways of writing a question differ: setQuestions replaces the whole row, so an
// explanation added locally is lost, while updateQuestions changes the row and leaves the
// explanation alone.
TEST(QuestionBankStore, ReplacingARowClearsItsAiExplanationWhileAnUpdateKeepsIt) {
  QuestionBankFixture f;
  awaitTask(f.local->setQuestions({question(5, QStringLiteral("first"))}));
  awaitTask(f.local->setAiExplanation(QStringLiteral("Because."), 5));
  ASSERT_EQ(stored(f, 5)->aiExplanation, std::optional<QString>(QStringLiteral("Because.")));

  awaitTask(f.local->updateQuestions({question(5, QStringLiteral("changed"))}));
  EXPECT_EQ(stored(f, 5)->question, QStringLiteral("changed"));
  EXPECT_EQ(stored(f, 5)->aiExplanation, std::optional<QString>(QStringLiteral("Because.")));

  awaitTask(f.local->setQuestions({question(5, QStringLiteral("replaced"))}));
  EXPECT_EQ(stored(f, 5)->question, QStringLiteral("replaced"));
  // The replaced row keeps 5 as its id instead of getting a new row number.
  EXPECT_EQ(stored(f, 5)->id, 5);
  EXPECT_FALSE(stored(f, 5)->aiExplanation.has_value());
}

// Both updateQuestions and setAiExplanation touch only rows that exist; an unknown id is passed
// over without an error and without a new row.
TEST(QuestionBankStore, UpdatingAQuestionNotStoredAddsNothing) {
  QuestionBankFixture f;
  awaitTask(f.local->updateQuestions({question(8, QStringLiteral("new"))}));
  EXPECT_EQ(f.storedQuestions(), 0);
  awaitTask(f.local->setAiExplanation(QStringLiteral("x"), 8));
  EXPECT_EQ(f.storedQuestions(), 0);
}

TEST(QuestionBankStore, CountsAndTheLastId) {
  QuestionBankFixture f;
  EXPECT_EQ(awaitTask(f.local->getLastId()), 0);
  EXPECT_EQ(f.storedQuestions(), 0);
  EXPECT_FALSE(awaitTask(f.local->isLoaded()));
  // The greatest id goes in first, so getLastId must return the maximum, 30, and not the id
  // inserted last, 12. On an empty table it gave 0.
  awaitTask(f.local->setQuestions({question(30, "a"), question(7, "b"), question(12, "c")}));
  EXPECT_EQ(awaitTask(f.local->getLastId()), 30);
  EXPECT_EQ(f.storedQuestions(), 3);
  EXPECT_TRUE(awaitTask(f.local->isLoaded()));
  awaitTask(f.local->deleteAllQuestions());
  EXPECT_FALSE(awaitTask(f.local->isLoaded()));
}

TEST(QuestionBankStore, ReplacingTheBankEmptiesItInTheTransactionThatKeepsTheFirstPassages) {
  QuestionBankFixture f;
  f.store(QuestionBankFixture::bank(40, 5));
  // The 40 questions and 5 old passages go, and the passage given here is the only one left.
  awaitTask(f.local->replaceBank({QuestionRefEntity{100, QStringLiteral("new passage"), 9}}));
  EXPECT_EQ(f.storedQuestions(), 0);
  const auto passages = awaitTask(f.database->customSelect(QStringLiteral("SELECT id, content FROM question_ref")));
  ASSERT_EQ(passages.size(), 1u);
  EXPECT_EQ(passages.front().values().front().toInteger(), 100);
}

// A table that refuses every further write: the disk, as far as the store can tell, is broken.
void refuseWrites(QuestionBankFixture& f, const QString& table) {
  // RAISE(FAIL) stops the insert but does not roll back what was done before it, so old rows
  // survive only if the store's own transaction is undone. Deletes and reads still work, as the
  // trigger covers inserts alone.
  awaitTask(f.database->customStatement(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 "
                                                       "BEGIN SELECT RAISE(FAIL, 'disk full'); END")
                                            .arg(table)));
}

TopicEntity topic(qint64 id, qint64 subjectId, const QString& title) {
  return TopicEntity{id, title, QStringLiteral("slug-%1").arg(id), std::nullopt, subjectId, 0, {1, 2}, true};
}

// In both cases the new list fails part way or at the start, and the old topics 1 and 2 must still
// be there, with nothing of the new list beside them.
TEST(QuestionBankStore, AFailedTopicListKeepsTheOldList) {
  struct Row {
    const char* why;
    bool brokenTable;
    QString title;  // of the second topic
  };
  const Row rows[] = {
      {"the table refuses a title", false, QString()},  // empty: outside the 1-to-255 check
      {"the disk refuses the write", true, QStringLiteral("Fine")},
  };
  for (const Row& row : rows) {
    QuestionBankFixture f;
    // The old list has to be stored before the trigger is set, or this write would be refused too.
    awaitTask(f.local->setTopics({topic(1, 3, "Old one"), topic(2, 3, "Old two")}));
    if (row.brokenTable) refuseWrites(f, QStringLiteral("topics"));
    // The two rows fail for different reasons, so any exception type is accepted.
    EXPECT_ANY_THROW(awaitTask(f.local->setTopics({topic(5, 3, "New"), topic(6, 3, row.title)}))) << row.why;
    QList<qint64> ids;
    for (const TopicModel& t : awaitTask(f.local->getTopics(3))) ids.append(t.id);
    EXPECT_EQ(ids, (QList<qint64>{1, 2})) << row.why;
  }
}

TEST(QuestionBankStore, TopicsComeBackBySubjectInIdOrderAndARefreshDropsEveryNote) {
  QuestionBankFixture f;
  // Stored out of order and with one topic of subject 8, so the expected 4, 5, 9 proves both the
  // filter and the sorting.
  awaitTask(f.local->setTopics({topic(9, 3, "c"), topic(4, 3, "a"), topic(6, 8, "other"), topic(5, 3, "b")}));
  TopicEntity withNote = topic(4, 3, "a");
  withNote.content = QStringLiteral("<p>note</p>");
  awaitTask(f.local->setTopic(withNote));
  EXPECT_EQ(awaitTask(f.local->getTopic(4))->content, std::optional<QString>(QStringLiteral("<p>note</p>")));

  QList<qint64> ids;
  for (const TopicModel& t : awaitTask(f.local->getTopics(3))) ids.append(t.id);
  EXPECT_EQ(ids, (QList<qint64>{4, 5, 9}));

  // setTopics replaces the entire list rather than merging by id: topic 4 returns without its
  // note, and topic 9, not in the new list, is gone.
  awaitTask(f.local->setTopics({topic(4, 3, "a")}));
  EXPECT_FALSE(awaitTask(f.local->getTopic(4))->content.has_value());
  EXPECT_FALSE(awaitTask(f.local->getTopic(9)).has_value());
}

TEST(QuestionBankStore, SubjectsAreReplacedByIdAndOthersStay) {
  QuestionBankFixture f;
  SubjectDetails details{.image = QStringLiteral("m.png"), .challenge = true, .waecMeta = QStringLiteral("{}")};
  awaitTask(f.local->setSubject({QuestionSubjectModel(1, "Mathematics", "mathematics", "Mth", details),
                                 QuestionSubjectModel(4, "Physics", "physics", "Phy", {})}));
  // The second write has no details, and none of the first write's may remain: the row is
  // replaced, not merged. Physics is not in this list and stays, unlike topics under setTopics.
  awaitTask(f.local->setSubject({QuestionSubjectModel(1, "Maths", "maths", "M", {})}));
  const QList<QuestionSubjectModel> subjects = awaitTask(f.local->getSubjects());
  ASSERT_EQ(subjects.size(), 2);
  EXPECT_EQ(subjects[0].title(), QStringLiteral("Maths"));
  // A stored subject without the flag reads as false, whereas a service object without the key
  // reads as true.
  EXPECT_EQ(subjects[0].challenge(), std::optional<bool>(false));  // none given
  EXPECT_FALSE(subjects[0].waecMeta().has_value());
  EXPECT_EQ(subjects[1].title(), QStringLiteral("Physics"));
  // Equality looks at the id only, so a subject with quite different texts still compares equal;
  // the titles therefore need the checks of their own above.
  EXPECT_EQ(subjects[1], QuestionSubjectModel(4, "x", "x", "x", {}));  // the bank's record kind, by id
}

}  // namespace question_bank_store_test
