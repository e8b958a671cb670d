// The exam history views over the real exam log: the card rules, the account page with its
// clearing and sending, and a system user's sheet that keeps to that user's exams.

#include <gtest/gtest.h>

#include "account_results_fixture.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "features/my_account/presentation/pages/exam_history.h"
#include "features/my_account/presentation/widgets/performance_card.h"
#include "features/test/presentation/pages/performance/system_user_performance_page.h"
#include "support/settle.h"

namespace exam_history_test {

// Adds to the shared fixture what the history tests repeat: writing a log with a known length,
// reading it back, and finding the cards and the confirm sheet.
class ExamHistoryTest : public AccountResultsTest {
 protected:
  // A log written through the store: `minutes` long, on 5 March 2025.
  qint64 seed(const QString& simulator, QList<SeedSubject> subjects, std::optional<qint64> user = std::nullopt,
              int minutes = 30) {
    // Each seeded log has this same start, so tests tell logs apart by simulator, user or id, not
    // by date.
    const QDateTime date(QDate(2025, 3, 5), QTime(9, 0));
    ExamSummary summary = seedSummary(simulator, std::move(subjects), user, date);
    // Sets the length the card shows: 65 gives an end at 10:05 and "65 min", and 0 is allowed.
    summary.endTime = date.addSecs(minutes * 60);
    return logDirect(summary);
  }
  // As the history reads it, with the exam's system user.
  ExamLogEntity read(qint64 id) {
    // Passing no user reads the exams of all users, so logs with and without a system user are
    // found.
    for (const ExamLogEntity& log : awaitTask(store()->getExamHistory(std::nullopt)))
      if (log.id == id) return log;
    // ASSERT cannot be used in a function that returns a value; this records the failure and an
    // empty log goes back.
    ADD_FAILURE() << "no log " << id;
    return {};
  }

  ExamHistory* openHistory() {
    // The cast gives null if the route shows some other page; the EXPECT reports that, and the
    // caller still gets the null.
    page_ = qobject_cast<ExamHistory*>(openWindow([](QWidget* host) { return new ExamHistory(host); }));
    EXPECT_NE(page_, nullptr);
    return page_;
  }
  // Ask again after each change rather than keeping the pointers, since the list may have built
  // new rows.
  QList<PerformanceCard*> cards(ExamHistoryList* view) { return rows<PerformanceCard>(view->listView()); }
  // Null both when no sheet is open and when the top one is not a confirm modal.
  ConfirmModal* confirmSheet() const {
    OverlaySheet* top = host()->top();
    return top ? qobject_cast<ConfirmModal*>(top->content()) : nullptr;
  }
  // Looks the button up by object name; a name that is not found gives null, which tap reports.
  static QWidget* confirmButton(ConfirmModal* modal, const char* name) {
    return modal->findChild<QWidget*>(QString::fromLatin1(name));
  }

  // Turns null by itself when the window takes the page down.
  QPointer<ExamHistory> page_;
};

// One logged exam and what its card must say. Most expectations hold for both kinds of card; only
// the type has a value for each.
struct CardCase {
  const char* name;
  const char* simulator;
  QList<SeedSubject> subjects;
  int minutes;
  bool withUser;
  // Expected on the account page and in the sheet.
  QString ownType, sheetType;
  QString score;  // the JAMB score label; empty: none
  int percentage;
  QStringList subjectNames;
  QString subtitle;
};

// Each case goes through the database and back, then through historyCardParams and a real card,
// once per kind: four logs, eight cards.
TEST_F(ExamHistoryTest, CardsFollowTheRulesOfEachSimulator) {
  const qint64 ada = addUser(QStringLiteral("ada"));
  // For JAMB, 20 of 60, 30 of 40 and two full marks are 33.3, 75, 100 and 100, together 308 of
  // 400, or 77 per cent. The challenge's 30 of 40 is 75, yet 19 is expected: 75 over four subjects
  // is 18.75, rounded up. In the last case both subjects are 5 of 10, so 50 holds whether or not
  // the unknown one counts.
  const CardCase cases[] = {
      {"jamb",
       "jamb",
       {{1, 20, 60}, {2, 30, 40}, {3, 40, 40}, {4, 40, 40}},
       30,
       true,
       "JAMB",
       "JAMB",
       " Score(308)",
       77,
       {"Mathematics", "English Language", "Chemistry", "Physics"},
       "30 min"},
      // 29 of 50 is 58 per cent in exact integer arithmetic, as the exam log's score.
      {"custom", "custom", {{1, 29, 50}}, 65, false, "CBT", "CUSTOM", "", 58, {"Mathematics"}, "65 min"},
      {"challenge",
       "challenge",
       {{2, 30, 40}},
       120,
       false,
       "CHALLENGE",
       "CHALLENGE",
       "",
       19,
       {"English Language"},
       "120 min"},
      // A subject the table lacks is left out, the rest of the card stands.
      {"unknown subject",
       "waec",
       {{999, 5, 10}, {1, 5, 10}},
       0,
       false,
       "WAEC",
       "WAEC",
       "",
       50,
       {"Mathematics"},
       "0 min"},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ExamLogEntity log = read(seed(QString::fromLatin1(c.simulator), c.subjects,
                                        c.withUser ? std::optional<qint64>(ada) : std::nullopt, c.minutes));
    for (const HistoryCardKind kind : {HistoryCardKind::ownHistory, HistoryCardKind::systemUser}) {
      const bool own = kind == HistoryCardKind::ownHistory;
      // The position counts from zero and the card's number from one, so 2 becomes 3.
      const PerformanceCard::Params params = historyCardParams(log, 2, kind);
      EXPECT_EQ(params.number, 3);
      EXPECT_EQ(params.type, (own ? c.ownType : c.sheetType));
      EXPECT_EQ(params.percentage, c.percentage);
      EXPECT_EQ(params.subjects, c.subjectNames);
      EXPECT_EQ(params.subtitle, c.subtitle);
      EXPECT_EQ(params.date, QStringLiteral("Mar 05, 2025"));
      EXPECT_EQ(params.examId, log.id);
      EXPECT_EQ(params.showSend, own);
      // The name line only on the account page, and only for an exam with a system user.
      EXPECT_EQ(params.userName, own && c.withUser ? std::optional<QString>(QStringLiteral("Ada Obi")) : std::nullopt);
      PerformanceCard card(params);
      // A card without a score label is read as an empty text, which is how the table writes
      // "none".
      EXPECT_EQ(card.scoreLabel() ? card.scoreLabel()->text() : QString(), c.score);
      EXPECT_EQ(card.userLabel() != nullptr, params.userName.has_value());
      EXPECT_EQ(card.sendButton() != nullptr, own);
    }
  }
}

// Three logs, two of different users and one of nobody, show that clearing is not limited to one
// owner.
TEST_F(ExamHistoryTest, ClearingShowsTheEmptyBoxAtOnceAndEmptiesEveryUsersHistory) {
  const qint64 ada = addUser(QStringLiteral("ada"));
  const qint64 bola = addUser(QStringLiteral("bola"));
  seed(QStringLiteral("jamb"), {{1, 20, 40}}, ada);
  seed(QStringLiteral("waec"), {{2, 10, 40}}, bola);
  seed(QStringLiteral("custom"), {{1, 5, 10}});
  openHistory();
  // The list loads after the page opens, and cards is empty until then, so this waits for the
  // content too.
  ASSERT_TRUE(eventually([this] { return cards(page_).size() == 3; }));
  // Newest first, numbered from 1.
  EXPECT_EQ(cards(page_).first()->params().type, QStringLiteral("CBT"));
  // The oldest log comes last and has the highest number; numbers follow the position, not the
  // order of logging.
  EXPECT_EQ(cards(page_).last()->params().number, 3);

  tap(page_->clearButton());
  ConfirmModal* confirm = confirmSheet();
  ASSERT_NE(confirm, nullptr);
  QStringList texts;
  for (QLabel* label : confirm->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(ExamHistory::kClearMessage)) << texts.join(QLatin1Char('|')).toStdString();
  tap(confirmButton(confirm, "confirmButton"));
  // The modal only confirms; the clearing runs afterwards, so the tables are read once the page
  // shows its empty box.
  ASSERT_TRUE(eventually([this] { return page_->listView()->phase() == StatusListView::Phase::empty; }));
  EXPECT_EQ(count("exam_log"), 0);
  // The subjects of an exam are rows of their own and must go with it.
  EXPECT_EQ(count("exam_subject_log"), 0);
  for (const qint64 user : {ada, bola}) {
    // Reads through the holder as a sheet would. If the read ended in another state, std::get
    // would throw and fail the test.
    awaitTask(exam_->examExamHistory(user));
    EXPECT_TRUE(std::get<ExamHistoryLoaded>(exam_->state()).logs.isEmpty());
  }
}

// The clear button works with nothing to clear, and cancelling closes the modal and leaves the
// page as it was.
TEST_F(ExamHistoryTest, AnEmptyHistoryShowsItsBoxAndCanStillBeCleared) {
  openHistory();
  ASSERT_TRUE(eventually([this] { return page_->listView()->phase() == StatusListView::Phase::empty; }));
  tap(page_->clearButton());
  ConfirmModal* confirm = confirmSheet();
  ASSERT_NE(confirm, nullptr);
  tap(confirmButton(confirm, "cancelButton"));
  EXPECT_TRUE(eventually([this] { return host()->top() == nullptr; }));
  EXPECT_EQ(page_->listView()->phase(), StatusListView::Phase::empty);
}

TEST_F(ExamHistoryTest, WhileOneCardIsSentEverySendWaitsAndOnlyItSpins) {
  signIn();
  const qint64 first = seed(QStringLiteral("jamb"), {{1, 20, 40}});
  seed(QStringLiteral("jamb"), {{2, 30, 40}});
  openHistory();
  ASSERT_TRUE(eventually([this] { return cards(page_).size() == 2; }));
  PerformanceCard* sending = nullptr;
  // Searched by id because the newest log is on top, which puts the first one seeded in the last
  // row.
  for (PerformanceCard* card : cards(page_))
    if (card->params().examId == first) sending = card;
  ASSERT_NE(sending, nullptr);
  EXPECT_EQ(sending->sendButton()->text(), QStringLiteral("Send Online"));

  sending->sendButton()->click();
  // Checked with no wait between: the click itself must start the sending, and running the event
  // loop here could let the upload finish.
  ASSERT_TRUE(submitter_->state().submitting);
  for (PerformanceCard* card : cards(page_)) {
    SCOPED_TRACE(card->params().examId);
    EXPECT_TRUE(card->sendButton()->isDisabled());
    // Every button is disabled while one exam is sent, but only the sending card's button shows
    // the loading state.
    EXPECT_EQ(card->sendButton()->isLoading(), card == sending);
  }

  ASSERT_TRUE(eventually([this] { return snack() == ExamHistory::kSentMessage; }));
  // Fetches the cards on each try, since the sent exam may by then be shown by a new widget.
  ASSERT_TRUE(eventually([this, first] {
    for (PerformanceCard* card : cards(page_))
      if (card->params().examId == first) return card->sendButton()->text() == QStringLiteral("Sent Online");
    return false;
  }));
  EXPECT_EQ(submittedFlag(first), std::optional<bool>(true));
  // The sent exam stays disabled for good, while the other card is free again.
  for (PerformanceCard* card : cards(page_))
    EXPECT_EQ(card->sendButton()->isDisabled(), card->params().examId == first);
  EXPECT_EQ(uploads().size(), 1u);
}

TEST_F(ExamHistoryTest, AFailedSendSaysNothingAndTheCardCanSendAgain) {
  signIn();
  // Scripts a refusal for the upload, in place of the fake service's usual answer.
  auth.service.onSequence("POST", exam_result_route::kPath,
                          {FakeReply::json(422, R"({"message":"The ranking is closed for today"})")});
  const qint64 id = seed(QStringLiteral("jamb"), {{1, 20, 40}});
  openHistory();
  ASSERT_TRUE(eventually([this] { return cards(page_).size() == 1; }));
  cards(page_).first()->sendButton()->click();
  // This is also true before any sending; it means "finished" here because the click sets
  // submitting before it returns.
  ASSERT_TRUE(eventually([this] { return !submitter_->state().submitting; }));
  ASSERT_TRUE(submitter_->state().error.has_value());
  // Gives a snack bar time to appear, so that finding none below means something.
  ASSERT_TRUE(settled(window_.get()));
  PerformanceCard* card = cards(page_).first();
  EXPECT_FALSE(card->sendButton()->isDisabled());
  EXPECT_FALSE(card->sendButton()->isLoading());
  EXPECT_EQ(card->sendButton()->text(), QStringLiteral("Send Online"));
  EXPECT_EQ(snack(), QString());
  // An empty optional does not equal false, so this also proves that the log's row is still there.
  EXPECT_EQ(submittedFlag(id), false);
}

TEST_F(ExamHistoryTest, AGuestIsAskedToSignInAndNothingGoesOut) {
  int signInRequests = 0;
  // Counts the requests instead of opening the real sheet. The opener is process-wide and refers
  // to a local variable, so it is taken out again below.
  setSignInSheetOpener([&signInRequests](QWidget*) { ++signInRequests; });
  seed(QStringLiteral("jamb"), {{1, 20, 40}});
  openHistory();
  ASSERT_TRUE(eventually([this] { return cards(page_).size() == 1; }));
  cards(page_).first()->sendButton()->click();
  setSignInSheetOpener({});
  EXPECT_EQ(signInRequests, 1);
  EXPECT_FALSE(submitter_->state().submitting);
  EXPECT_TRUE(uploads().empty());
}

// The result page and the sheet share one exam holder, and leaving the page loads both users'
// exams into it; the sheet has to ignore those and read its own user's again.
TEST_F(ExamHistoryTest, AUsersSheetKeepsToThatUsersExamsAfterTheResultPage) {
  const qint64 ada = addUser(QStringLiteral("ada"));
  const qint64 bola = addUser(QStringLiteral("bola"));
  const qint64 adas = seed(QStringLiteral("jamb"), {{1, 20, 40}}, ada);
  seed(QStringLiteral("waec"), {{2, 10, 40}}, bola);
  QWidget* below = openWindow([](QWidget* host) { return new QWidget(host); });
  auto* sheet = new SystemUserExamHistoryPage(ada, below, router_);
  host()->showSideSheet(sheet);
  ASSERT_TRUE(eventually([&] { return cards(sheet).size() == 1; }));
  EXPECT_TRUE(sheet->header()->isVisible());
  EXPECT_EQ(cards(sheet).first()->params().type, QStringLiteral("JAMB"));

  // The card opens the result page, whose Go Back reads everybody's history.
  tap(cards(sheet).first());
  ASSERT_TRUE(eventually([this] { return qobject_cast<ExamPerformancePage*>(router_->currentPage()) != nullptr; }));
  auto* result = qobject_cast<ExamPerformancePage*>(router_->currentPage());
  // The page is on the route before its log has been read, so the log needs a wait of its own.
  ASSERT_TRUE(eventually([result] { return result->log().has_value(); }));
  EXPECT_EQ(result->log()->id, adas);
  // Whatever the holder publishes on the way back, the sheet never lists another user's exam.
  bool strayShown = false;
  // Looks at the sheet on each change, because a stray exam shown for a moment would be gone from
  // the final state.
  QObject::connect(exam_.get(), &StateNotifier::changed, sheet, [&] {
    for (const ExamLogEntity& log : sheet->logs()) strayShown |= log.id != adas;
  });
  result->leave();
  // One card alone would prove nothing, as the sheet had one before; the holder must also be back
  // on ada's history.
  ASSERT_TRUE(eventually([&] {
    const auto* history = std::get_if<ExamHistoryLoaded>(&exam_->state());
    return history && history->systemUserId == ada && cards(sheet).size() == 1;
  }));
  EXPECT_EQ(cards(sheet).first()->params().examId, adas);
  EXPECT_FALSE(strayShown);
}

TEST_F(ExamHistoryTest, PerformanceClosesTheSheetForTheUsersPerformance) {
  const qint64 ada = addUser(QStringLiteral("ada"));
  QWidget* below = openWindow([](QWidget* host) { return new QWidget(host); });
  auto* sheet = new SystemUserExamHistoryPage(ada, below, router_);
  host()->showSideSheet(sheet);
  ASSERT_TRUE(eventually([&] { return sheet->listView()->phase() == StatusListView::Phase::empty; }));
  // The sheet is deleted when it closes, so only this guarded pointer may be asked about it
  // afterwards.
  QPointer<SystemUserExamHistoryPage> guarded(sheet);
  tap(sheet->performanceButton());
  ASSERT_TRUE(eventually([this] {
    OverlaySheet* top = host()->top();
    // Skips a sheet that is already closing but still on top, and waits for the one that replaces
    // it.
    return top && !top->isClosed() && qobject_cast<SystemUserPerformancePage*>(top->content());
  }));
  EXPECT_EQ(qobject_cast<SystemUserPerformancePage*>(host()->top()->content())->systemUserId(), ada);
  EXPECT_TRUE(eventually([&] { return !guarded; }));
  // The page's read finishes before the fixture takes the database away.
  EXPECT_TRUE(eventually([&] { return std::holds_alternative<ExamPerformanceLoaded>(exam_->state()); }));
}

}  // namespace exam_history_test
