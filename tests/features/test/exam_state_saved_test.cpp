// Saved questions: once per installation, listed per system user, deleted for everybody,
// cleared per user, with the store's texts and the holder's repeat rule.

#include <gtest/gtest.h>

#include <functional>

#include "exam_state_fixture.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/presentation/cubit/save_question_cubit.h"

namespace exam_state_saved_test {

// Drives a SaveQuestionCubit over the repository and the local datasource on the shared database,
// so a test follows a call from the holder to the stored rows and back to the published state.
// SetUp fills a bank with questions 1 to 3 and starts recording states. The helpers save and
// listed run one operation to its end and read the state it left, while savedOwners reads the
// table past the holder. Tests that check a sequence of states clear published_ after their own
// preparation.
class SavedQuestionsTest : public ExamStateTest {
 protected:
  void SetUp() override {
    std::vector<QuestionsCompanion> bank{questionRecord(1), questionRecord(2), questionRecord(3)};
    const QuestionsTable table = sharedDatabase()->questions();
    awaitTask(sharedDatabase()->batch([table, bank](Batch& batch) { batch.insertAll(table, bank); }));
    auto local = std::make_shared<LocalQuestionDatasourceImpl>(sharedDatabase());
    // Saved questions use only the local bank.
    auto repository = std::make_shared<QuestionRepositoryImpl>(nullptr, local, nullptr, nullptr);
    holder_ = std::make_unique<SaveQuestionCubit>(
        std::make_shared<ClearQuestion>(repository), std::make_shared<DeleteQuestion>(repository),
        std::make_shared<GetSavedQuestions>(repository), std::make_shared<SaveQuestion>(repository), systemUsers_);
    QObject::connect(holder_.get(), &StateNotifier::changed, [this] { published_.push_back(holder_->state()); });
  }

  // Returns a null string when the save ended in a state other than SaveQuestionSaved. Refusals
  // also arrive in that state, so getting a text back does not prove that a row was written.
  QString save(qint64 questionId) {
    awaitTask(holder_->saveQuestion(SaveQuestionParams{questionId, std::nullopt}));
    const auto* saved = std::get_if<SaveQuestionSaved>(&holder_->state());
    return saved ? saved->message : QString();
  }
  // No user means everybody's bookmarks. std::get throws when the holder ended in another state,
  // so a failed listing cannot pass for an empty one.
  QList<qint64> listed(std::optional<qint64> user) {
    awaitTask(holder_->getSavedQuestions(user));
    QList<qint64> ids;
    for (const QuestionEntity& question : std::get<SaveQuestionLoaded>(holder_->state()).questions)
      ids.append(question.questionId);
    return ids;
  }
  std::vector<std::optional<qint64>> savedOwners() {
    std::vector<std::optional<qint64>> owners;
    for (const SqlRow& row :
         awaitTask(sharedDatabase()->customSelect(QStringLiteral("SELECT * FROM saved_questions ORDER BY id"))))
      owners.push_back(sharedDatabase()->savedQuestions().map(row).systemUserId);
    return owners;
  }

  std::unique_ptr<SaveQuestionCubit> holder_;
  std::vector<SaveQuestionState> published_;
};

// The second save comes from another user and is refused as well: uniqueness goes by question
// alone, and the row keeps its first owner.
TEST_F(SavedQuestionsTest, AQuestionIsSavedOncePerInstallation) {
  const qint64 ada = addUser(QStringLiteral("ada"), true);
  EXPECT_EQ(save(1), QStringLiteral("Question saved successfully."));
  // The row is written when the message shows.
  EXPECT_EQ(savedOwners(), (std::vector<std::optional<qint64>>{ada}));
  addUser(QStringLiteral("bola"), true);
  EXPECT_EQ(save(1), QStringLiteral("Question already saved"));
  EXPECT_EQ(savedOwners(), (std::vector<std::optional<qint64>>{ada}));
}

TEST_F(SavedQuestionsTest, WithNobodyEverSignedInTheBookmarkHasNoUser) {
  save(2);
  EXPECT_EQ(savedOwners(), (std::vector<std::optional<qint64>>{std::nullopt}));
}

// The saving order 3, 1, 2 differs from the order of question ids, so a list sorted by question
// would fail here. A user id without bookmarks, such as 99, gives an empty list, not a failure.
TEST_F(SavedQuestionsTest, ListsPerUserOrEverybodyInTheOrderSaved) {
  const qint64 ada = addUser(QStringLiteral("ada"), true);
  save(3);
  const qint64 bola = addUser(QStringLiteral("bola"), true);
  save(1);
  save(2);
  EXPECT_EQ(listed(ada), (QList<qint64>{3}));
  EXPECT_EQ(listed(bola), (QList<qint64>{1, 2}));
  EXPECT_EQ(listed(std::nullopt), (QList<qint64>{3, 1, 2}));
  EXPECT_EQ(listed(99), (QList<qint64>{}));
  // A bookmark whose question has left the bank is skipped, not fatal.
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("DELETE FROM questions WHERE id = 1")));
  EXPECT_EQ(listed(std::nullopt), (QList<qint64>{3, 2}));
}

TEST_F(SavedQuestionsTest, RepeatedSaveMessagesShowTwiceThenStop) {
  save(1);
  // The listing replaces the first save's message, so the three saves below start from a state
  // without one.
  listed(std::nullopt);
  published_.clear();
  save(1);
  save(1);
  save(1);
  const QString already = QStringLiteral("Question already saved");
  // Three equal answers give two states: the second carries 2 instead of 0, which makes it unequal
  // to the first, and the third save publishes nothing.
  ASSERT_EQ(published_.size(), 2u);
  EXPECT_EQ(std::get<SaveQuestionSaved>(published_[0]), (SaveQuestionSaved{already, 0}));
  EXPECT_EQ(std::get<SaveQuestionSaved>(published_[1]), (SaveQuestionSaved{already, 2}));
}

// The placeholder of a subject that drew nothing (id 0) and a question this bank does not hold are
// not bookmarked: the student is told so, and no row is written that the list could never show.
TEST_F(SavedQuestionsTest, AQuestionOutsideTheBankIsNotSavedAndTheStudentIsTold) {
  addUser(QStringLiteral("ada"), true);
  for (const qint64 absent : {qint64(0), qint64(99)}) {
    SCOPED_TRACE(absent);
    EXPECT_EQ(save(absent), QStringLiteral("This question is not on this computer yet, so it was not saved."));
    EXPECT_TRUE(savedOwners().empty());
  }
  EXPECT_EQ(save(2), QStringLiteral("Question saved successfully."));
  EXPECT_EQ(savedOwners().size(), 1u);
}

TEST_F(SavedQuestionsTest, AStoreErrorShowsItsTextWithoutTheStrayBrace) {
  // Without the table the save cannot succeed. The helper reads only SaveQuestionSaved, so the
  // error text has to arrive in that state and not in SaveQuestionFailure.
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("DROP TABLE saved_questions")));
  EXPECT_EQ(save(1), QStringLiteral("An unexpected error occurred"));
}

// Ada's bookmark goes although bola was added after her, so the delete does not depend on the
// owner. The message is published first, then the list that remains.
TEST_F(SavedQuestionsTest, DeletingRemovesTheQuestionForEverybody) {
  addUser(QStringLiteral("ada"), true);
  save(1);
  addUser(QStringLiteral("bola"), true);
  save(2);
  listed(std::nullopt);
  published_.clear();
  awaitTask(holder_->deleteQuestion(DeleteQuestionParams{1}));
  ASSERT_EQ(published_.size(), 2u);
  EXPECT_EQ(std::get<SaveQuestionSaved>(published_[0]),
            (SaveQuestionSaved{QStringLiteral("Question deleted successfully."), 0}));
  QList<qint64> left;
  for (const QuestionEntity& question : std::get<SaveQuestionLoaded>(published_[1]).questions)
    left.append(question.questionId);
  EXPECT_EQ(left, (QList<qint64>{2}));
  EXPECT_EQ(count("saved_questions"), 1);
}

// The list published after the clear is empty although bola's bookmark is still stored, so it must
// not be read as everybody's list. Without a user, clearSavedQuestions removes the remaining row
// too.
TEST_F(SavedQuestionsTest, ClearingOneUserKeepsTheOthersAndEndsWithAnEmptyList) {
  const qint64 ada = addUser(QStringLiteral("ada"), true);
  save(1);
  addUser(QStringLiteral("bola"), true);
  save(2);
  published_.clear();
  awaitTask(holder_->clearSavedQuestions(ada));
  ASSERT_EQ(published_.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<SaveQuestionCleared>(published_[0]));
  EXPECT_TRUE(std::get<SaveQuestionLoaded>(published_[1]).questions.isEmpty());
  EXPECT_EQ(listed(std::nullopt), (QList<qint64>{2}));
  awaitTask(holder_->clearSavedQuestions());
  EXPECT_EQ(count("saved_questions"), 0);
}

// A store that refuses deletes: the rows stay, so neither a delete nor a clear may pass for done.
TEST_F(SavedQuestionsTest, AFailedDeleteOrClearIsAFailureAndTheStoredListShowsAgain) {
  const qint64 ada = addUser(QStringLiteral("ada"), true);
  save(1);
  save(2);
  // The trigger aborts any delete that reaches a row, while reads go on working, so the list can
  // still be loaded after the failure. Both bookmarks belong to ada, so the per-user clear reaches
  // rows as well; a delete matching no row would not fire the trigger.
  awaitTask(sharedDatabase()->customStatement(
      QStringLiteral("CREATE TRIGGER keep_saved BEFORE DELETE ON saved_questions BEGIN SELECT RAISE(ABORT, 'kept'); "
                     "END")));
  // A QCoro task starts running when its function is called. Wrapping the calls keeps each
  // operation from starting before its turn in the loop, after published_ is cleared.
  const std::pair<const char*, std::function<QCoro::Task<>()>> operations[] = {
      {"delete", [this] { return holder_->deleteQuestion(DeleteQuestionParams{1}); }},
      {"clear everybody's", [this] { return holder_->clearSavedQuestions(); }},
      {"clear one user's", [this, ada] { return holder_->clearSavedQuestions(ada); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    listed(std::nullopt);
    published_.clear();
    awaitTask(operation());
    ASSERT_EQ(published_.size(), 2u);
    EXPECT_EQ(std::get<SaveQuestionFailure>(published_[0]).message, QStringLiteral("An unexpected error occurred"));
    QList<qint64> shown;
    for (const QuestionEntity& question : std::get<SaveQuestionLoaded>(published_[1]).questions)
      shown.append(question.questionId);
    EXPECT_EQ(shown, (QList<qint64>{1, 2}));
    EXPECT_EQ(count("saved_questions"), 2);
  }
}

}  // namespace exam_state_saved_test
