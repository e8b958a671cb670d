// The saved-question views over the real bookmarks table: the empty view and badge, removing
// and clearing for everybody or one system user, the explanation sheet, and failures.

#include <gtest/gtest.h>

#include "account_results_fixture.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "features/my_account/presentation/pages/saved_questions.h"
#include "features/test/presentation/widgets/explanation/explanation_modal.h"
#include "features/test/presentation/widgets/question_card/question_card.h"
#include "features/test/presentation/widgets/question_card/save_widget.h"
#include "support/settle.h"

namespace saved_questions_test {

// Bookmarks are saved first, then one of the two open functions sets view_. The helpers below it
// read view_ without a null check, so they must not be called before a view is open.
class SavedQuestionsPageTest : public AccountResultsTest {
 protected:
  void SetUp() override {
    AccountResultsTest::SetUp();
    // The tests bookmark just the ids 1 to 3, the questions put in here.
    std::vector<QuestionsCompanion> bank{questionRecord(1), questionRecord(2), questionRecord(3)};
    const QuestionsTable table = sharedDatabase()->questions();
    // The table and the records are captured by value, so the batch works on its own copies.
    awaitTask(sharedDatabase()->batch([table, bank](Batch& batch) { batch.insertAll(table, bank); }));
  }

  // An empty `user` stores a bookmark that belongs to no system user. The account page lists it, a
  // user's sheet does not.
  void save(qint64 questionId, std::optional<qint64> user) {
    awaitTask(sharedDatabase()->insert(
        sharedDatabase()->savedQuestions(),
        SavedQuestionsCompanion{
            .questionId = questionId, .createdAt = QDateTime::currentDateTime(), .systemUserId = user}));
  }

  SavedQuestionsView* openAccountPage() {
    view_ = qobject_cast<SavedQuestionsView*>(openWindow([](QWidget* host) { return new SavedQuestions(host); }));
    EXPECT_NE(view_, nullptr);
    return view_;
  }
  // The sheet needs a host under it, so a plain widget is opened first and the view is laid over
  // it as a side sheet.
  SavedQuestionsView* openSheet(qint64 user) {
    QWidget* below = openWindow([](QWidget* host) { return new QWidget(host); });
    view_ = new SystemUserSavedQuestions(user, below, router_);
    host()->showSideSheet(view_);
    return view_;
  }
  QList<QuestionCard*> cards() { return rows<QuestionCard>(view_->listView()); }
  // The rows of the list, built or not yet seen.
  int shownCount() const {
    return view_->listView()->phase() == StatusListView::Phase::content ? view_->listView()->list()->rowCount() : 0;
  }
  // The list and the badge must agree. A failed listing leaves "--" on the badge and so does not
  // count as empty.
  bool showsEmpty() const {
    return view_->listView()->phase() == StatusListView::Phase::empty && view_->badge()->text() == QStringLiteral("0");
  }
  // An ASSERT that fails here leaves just this helper: the failure is recorded, but the calling
  // test goes on.
  void confirmClear() {
    tap(view_->clearButton());
    OverlaySheet* top = host()->top();
    ASSERT_NE(top, nullptr);
    auto* modal = qobject_cast<ConfirmModal*>(top->content());
    ASSERT_NE(modal, nullptr);
    QStringList texts;
    for (QLabel* label : modal->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(SavedQuestionsView::kClearMessage));
    tap(modal->findChild<QWidget*>(QStringLiteral("confirmButton")));
  }

  // A QPointer turns null by itself when the view is deleted, which happens between rounds and
  // tests.
  QPointer<SavedQuestionsView> view_;
};

TEST_F(SavedQuestionsPageTest, WithNoBookmarksTheEmptyViewShowsAndClearingStillWorks) {
  openAccountPage();
  ASSERT_TRUE(eventually([this] { return showsEmpty(); }));
  confirmClear();
  // The view was empty before the click too, so that alone would prove nothing. The closed modal
  // is what shows that the confirmation went through.
  EXPECT_TRUE(eventually([this] { return host()->top() == nullptr && showsEmpty(); }));
}

TEST_F(SavedQuestionsPageTest, RemovingTheLastBookmarkShowsTheEmptyView) {
  save(2, std::nullopt);
  openAccountPage();
  ASSERT_TRUE(eventually([this] { return cards().size() == 1; }));
  EXPECT_EQ(view_->badge()->text(), QStringLiteral("1"));
  tap(cards().first()->saveWidget());
  EXPECT_TRUE(eventually([this] { return showsEmpty(); }));
  // The table is checked as well, since a card can leave the view without its row being deleted.
  EXPECT_EQ(count("saved_questions"), 0);
}

TEST_F(SavedQuestionsPageTest, TheAccountPageClearsEveryUserAndASheetOnlyItsUser) {
  struct Case {
    const char* name;
    bool sheet;
    QList<qint64> left;  // question ids still saved
  };
  // The sheet clears ada's question 1 and leaves bola's 2 and the 3 that belongs to nobody. The
  // account page leaves nothing.
  const Case cases[] = {{"account page", false, {}}, {"ada's sheet", true, {2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bookmarks go before the users they refer to, and both go before each round so that ada and
    // bola can be added afresh.
    awaitTask(sharedDatabase()->customStatement(QStringLiteral("DELETE FROM saved_questions")));
    awaitTask(sharedDatabase()->customStatement(QStringLiteral("DELETE FROM system_users")));
    const qint64 ada = addUser(QStringLiteral("ada"));
    const qint64 bola = addUser(QStringLiteral("bola"));
    save(1, ada);
    save(2, bola);
    save(3, std::nullopt);
    if (c.sheet)
      openSheet(ada);
    else
      openAccountPage();
    // Of the three bookmarks one is ada's, so her sheet shows 1 and the account page 3.
    const int shown = c.sheet ? 1 : 3;
    ASSERT_TRUE(eventually([this, shown] { return shownCount() == shown; }));
    EXPECT_EQ(view_->badge()->text(), QString::number(shown));
    confirmClear();
    EXPECT_TRUE(eventually([this] { return showsEmpty(); }));
    QList<qint64> left;
    // Ordering by id gives the order of saving, which is how `left` lists them, so the two can be
    // compared directly.
    for (const SqlRow& row : awaitTask(
             sharedDatabase()->customSelect(QStringLiteral("SELECT question_id FROM saved_questions ORDER BY id"))))
      left.append(row.values().front().toInteger());
    EXPECT_EQ(left, c.left);
    // Called by hand so that each round ends with its window closed. The test framework calls it
    // once more after the test, so it has to bear being run repeatedly.
    TearDown();
  }
}

TEST_F(SavedQuestionsPageTest, TheExplanationSheetHasNoPreviousOrNext) {
  save(1, std::nullopt);
  save(3, std::nullopt);
  openAccountPage();
  ASSERT_TRUE(eventually([this] { return cards().size() == 2; }));
  // The last card is question 3 but the second in the list, so the sheet must carry id 3 and
  // number 2. This tells a place in the list from an id.
  tap(cards().last()->findChild<QWidget*>(QStringLiteral("viewExplanationButton")));
  OverlaySheet* top = host()->top();
  ASSERT_NE(top, nullptr);
  auto* modal = qobject_cast<ExplanationModal*>(top->content());
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->question().questionId, 3);
  EXPECT_EQ(modal->number(), 2);
  EXPECT_EQ(modal->previousButton(), nullptr);
  EXPECT_EQ(modal->nextButton(), nullptr);
}

TEST_F(SavedQuestionsPageTest, AFailedDeleteKeepsTheCardAndSaysSo) {
  save(1, std::nullopt);
  openAccountPage();
  ASSERT_TRUE(eventually([this] { return cards().size() == 1; }));
  // The trigger aborts every delete on the table, so the removal fails inside the database and the
  // row stays. It is created after the card is up, so the listing itself is untouched.
  awaitTask(sharedDatabase()->customStatement(
      QStringLiteral("CREATE TRIGGER keep_saved BEFORE DELETE ON saved_questions BEGIN SELECT RAISE(ABORT, 'kept'); "
                     "END")));
  tap(cards().first()->saveWidget());
  // The message is waited for first. One card was on show before the tap as well, so counting
  // cards earlier could pass before the delete had failed.
  ASSERT_TRUE(eventually([this] { return snack() == QStringLiteral("An unexpected error occurred"); }));
  ASSERT_TRUE(eventually([this] { return cards().size() == 1; }));
  EXPECT_EQ(view_->badge()->text(), QStringLiteral("1"));
  EXPECT_EQ(count("saved_questions"), 1);
}

TEST_F(SavedQuestionsPageTest, AFailedListingShowsNoCountAndNoList) {
  // The table is dropped before the page opens, so its very first listing fails.
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("DROP TABLE saved_questions")));
  openAccountPage();
  // The page's listing was asked first; once a later one has ended, so has the page's.
  EXPECT_THROW(awaitTask(saved()->getSavedQuestions()), std::exception);
  ASSERT_TRUE(settled(window_.get()));
  // A listing that failed must not pass for an empty one: the badge keeps "--" instead of "0", and
  // the phase is blank, not empty.
  EXPECT_EQ(view_->badge()->text(), QStringLiteral("--"));
  EXPECT_EQ(view_->listView()->phase(), StatusListView::Phase::blank);
}

}  // namespace saved_questions_test
