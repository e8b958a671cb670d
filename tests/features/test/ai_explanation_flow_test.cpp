// The AI explanation end to end: a real button, the fake service over loopback, the answer kept in
// a SQLite question bank in a temporary folder and served from there when offline.

#include <gtest/gtest.h>

#include <QTest>

#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/storage/memory_preference_store.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/presentation/widgets/academic_text/typewriter_academic_text_display.h"
#include "features/test/presentation/widgets/ai_explanation/ai_button.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_button.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_modal.h"
#include "features/test/presentation/widgets/math_text/shown_text.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/service_with_probes.h"
#include "support/settle.h"
#include "support/short_inactivity.h"
#include "support/temp_dir.h"

namespace ai_explanation_flow_test {

// Drives the explanation button by mouse clicks and checks the outcome in three places: the
// overlay sheet, the snack bar and the question's row in the bank. Each test builds its own
// AiFixture, which writes question 41 without an explanation. The test then sets a reply for that
// question's path or goes offline, reads the row back with stored() and hands it to a new button.
// A kept explanation therefore reaches a button only through a question read after it was stored.
const char* kPath = "/api/classroom/ai/explanation/41";
// The C++ escape leaves one backslash before "div". The replies below are raw strings with two,
// which JSON decoding turns into one, so both spellings end as the same text.
const QString kText = QStringLiteral("**B** is right: $120 \\div 2 = 60$.");

struct AiFixture : ServiceWithProbes {
  // Members are destroyed in reverse order. The folder comes first so that it outlasts the
  // fixture's hold on the database file inside it, and the window comes last so that it goes while
  // the objects behind api() still exist.
  TestDir dir;
  std::shared_ptr<Database> database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("bank.db"))));
  std::shared_ptr<LocalQuestionDatasourceImpl> local = std::make_shared<LocalQuestionDatasourceImpl>(database);
  std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
  QWidget window;

  AiFixture() {
    QuestionEntity q;
    q.id = q.questionId = 41;
    q.catId = 1;
    q.examBody = QStringLiteral("jamb");
    q.examYear = 2019;
    q.type = QStringLiteral("obj");
    q.question = QStringLiteral("What is 120/2?");
    q.correctAnswer = QStringLiteral("b");
    awaitTask(local->setQuestions({q}));
    window.resize(1000, 800);
    window.show();
  }

  // The service and the probes both gone, as on a machine without a network.
  void goOffline() {
    online = false;
    serviceDown();
  }

  // Builds a new QuickApi at each call over the same bank and preferences, so whatever one
  // button's request keeps is there for the next. The buttons reach it through a lambda that
  // captures the fixture, which must therefore outlive their requests.
  QuickApi api() {
    return QuickApi(std::make_shared<AppDataLocalDataSourceImpl>(preferences), local, preferences, reachability());
  }

  // Reads the bank anew each time; at(0) relies on the one row the constructor stored.
  QuestionEntity stored() { return awaitTask(local->getQuestions()).at(0); }

  AiExplanationButton* button(QuestionEntity question) {
    auto* button = new AiExplanationButton(std::move(question), &window, [this] { return api(); });
    button->show();
    return button;
  }

  // Presses the button and waits for the request to end.
  void press(AiExplanationButton* button) {
    // Loading starts inside the click itself, so the wait below cannot mistake a request that has
    // not begun for one that has ended.
    QTest::mouseClick(button->button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button->isLoading(); }, 20000));
  }

  // Null stands both for no sheet at all and for a top sheet with other content, which lets the
  // tests use it as "no explanation on show".
  AiExplanationModal* aiSheet() {
    OverlaySheet* top = OverlayHost::of(&window)->top();
    return top ? qobject_cast<AiExplanationModal*>(top->content()) : nullptr;
  }
};

TEST(AiExplanationFlow, ShowsTheServiceTextKeepsItAndServesItOfflineFromTheBank) {
  AiFixture f;
  f.service.on("POST", kPath,
               FakeReply::json(200, R"({"status":1,"explanation":"**B** is right: $120 \\div 2 = 60$."})"));
  ASSERT_FALSE(f.stored().aiExplanation.has_value());

  AiExplanationButton* online = f.button(f.stored());
  // Clicked directly and not through press(), which would wait past the loading state that the
  // next lines look at.
  QTest::mouseClick(online->button(), Qt::LeftButton);
  EXPECT_TRUE(online->isLoading());
  EXPECT_EQ(online->button()->currentKey(), "loader");
  QTest::mouseClick(online->button(), Qt::LeftButton);  // ignored while the first runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return !online->isLoading(); }, 20000));
  EXPECT_EQ(online->button()->currentKey(), "label");
  EXPECT_EQ(f.service.requestCount(), 1u);

  ASSERT_NE(f.aiSheet(), nullptr);
  EXPECT_EQ(f.aiSheet()->typewriter()->text(), kText);
  EXPECT_EQ(f.stored().aiExplanation, kText);
  // Without this the first sheet could still be on top and satisfy the offline check further down.
  OverlayHost::of(&f.window)->closeTop();

  f.goOffline();
  // The question is read again because the first button's copy dates from before the explanation
  // was stored.
  AiExplanationButton* offline = f.button(f.stored());
  f.press(offline);
  ASSERT_NE(f.aiSheet(), nullptr);
  EXPECT_EQ(f.aiSheet()->typewriter()->text(), kText);
  // Still one request after the second button, so its text came from the bank.
  EXPECT_EQ(f.service.requestCount(), 1u);
}

TEST(AiExplanationFlow, EveryFailureShowsOneTextAndKeepsNothing) {
  struct Row {
    const char* name;
    std::optional<FakeReply> reply;  // none: the service is unreachable
  };
  // Stays in scope for all rows; the stalled one has to end within the 20 seconds that press()
  // waits.
  ShortInactivity shortTimeout;
  std::string tooLong = R"({"status":1,"explanation":")";
  // One byte over the limit, in well-formed JSON with status 1, so that nothing but the length can
  // make the reply fail.
  tooLong.append(json::kMaxTextBytes + 1, 'a').append(R"("})");
  const Row rows[] = {
      {"refused", FakeReply::json(200, R"({"status":0,"message":"Out of credits"})")},
      {"server error", FakeReply::json(500, R"({"message":"boom"})")},
      {"not text", FakeReply::json(200, R"({"status":1,"explanation":7})")},
      {"html page", FakeReply::text(200, "<html><body>Bad gateway</body></html>")},
      {"text too long", FakeReply::json(200, tooLong)},
      {"stalled", FakeReply::stalled()},
      {"reset", FakeReply::reset()},
      {"offline, nothing kept", std::nullopt},
  };
  for (const Row& row : rows) {
    // A new fixture for each row gives an empty explanation and a request count that starts at
    // zero.
    AiFixture f;
    if (row.reply)
      f.service.on("POST", kPath, *row.reply);
    else
      f.goOffline();
    AiExplanationButton* button = f.button(f.stored());
    f.press(button);
    ASSERT_NE(SnackBar::current(), nullptr) << row.name;
    EXPECT_EQ(SnackBar::current()->message(), AiExplanationButton::kFailure) << row.name;
    EXPECT_EQ(f.aiSheet(), nullptr) << row.name;
    EXPECT_FALSE(f.stored().aiExplanation.has_value()) << row.name;
    EXPECT_TRUE(button->button()->isEnabled()) << row.name;
    // Exactly one request for a failing reply also shows that the button does not try again by
    // itself.
    EXPECT_EQ(f.service.requestCount(), row.reply ? 1u : 0u) << row.name;
    // The current snack bar is reached through a static call, not through the fixture, so one left
    // open could pass for the next row's message.
    SnackBar::current()->dismiss();
  }
}

TEST(AiExplanationFlow, AStoredOverLongExplanationIsCutBeforeItIsLaidOut) {
  AiFixture f;
  // Kept before replies were bounded: far longer than any view lays out.
  QString stored;
  while (stored.size() < 2 * 1024 * 1024)
    stored += QStringLiteral("**Step.** The product $x^2 y$ is taken once more.\n\n");
  // Goes straight to the datasource because a reply of this length would be refused on its way in,
  // as the "text too long" row shows.
  awaitTask(f.local->setAiExplanation(stored, 41));
  f.goOffline();

  AiExplanationButton* button = f.button(f.stored());
  f.press(button);

  ASSERT_NE(f.aiSheet(), nullptr);
  // The shown text must be the exact leading part: no ellipsis is added, and the cut may fall
  // inside a formula or a bold run.
  EXPECT_EQ(f.aiSheet()->typewriter()->text(), stored.left(kMaxShownTextLength));
}

TEST(AiExplanationFlow, AnAnswerArrivingAfterTheSheetClosedShowsNothing) {
  AiFixture f;
  FakeReply slow = FakeReply::json(200, R"({"status":1,"explanation":"**B** is right: $120 \\div 2 = 60$."})");
  // Holds the answer back so that the button is gone before it arrives.
  slow.delay = std::chrono::milliseconds(200);
  f.service.on("POST", kPath, slow);
  AiExplanationButton* button = f.button(f.stored());
  QTest::mouseClick(button->button(), Qt::LeftButton);
  delete button;
  // The answer is kept before the client returns, so once it is in the bank the request is over.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.stored().aiExplanation.has_value(); }, 20000));
  // Lets what follows the store run to its end; checking for a sheet at once could pass merely by
  // being too early.
  ASSERT_TRUE(settled());
  EXPECT_EQ(f.aiSheet(), nullptr);
}

}  // namespace ai_explanation_flow_test
