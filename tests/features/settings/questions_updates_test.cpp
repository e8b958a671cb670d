// The updates page over real parts: the download holder with its use cases against the fake
// service's question bank, a real SQLite bank in a temporary folder, the version check over HTTP.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <atomic>
#include <functional>

#include "../test/question_bank_fixture.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "fake_service/held_requests.h"
#include "features/settings/presentation/pages/questions_updates.h"
#include "support/app_palette_guard.h"
#include "support/look_verdict.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace questions_updates_test {

const std::string kCount = "/api/classroom/new_question/count";
const std::string kVersions = "/api/app/versions";

// The app-wide preference store the page reads the download log from, as the app's locator has.
std::shared_ptr<MemoryPreferenceStore> appPreferences() {
  static const std::shared_ptr<MemoryPreferenceStore> store = [] {
    auto made = std::make_shared<MemoryPreferenceStore>();
    if (!serviceLocator().isRegistered<PreferenceStore>())
      serviceLocator().registerLazySingleton<PreferenceStore>([made] { return made; });
    return made;
  }();
  return store;
}

std::string versionsReply(const std::string& windows) {
  return R"({"status":1,"message":"ok","data":{"windows":")" + windows + R"(","android":"5.1.0","ios":"5.1.0"}})";
}

// The page alone in a 1280 × 720 window whose providers hold the download holder.
struct PageRig {
  QuestionBankFixture f;
  std::shared_ptr<BatchQuestionBloc> bloc;
  std::unique_ptr<ProviderScope> scope;
  QuestionsUpdates* page = nullptr;

  PageRig() { appPreferences()->clear(); }
  ~PageRig() {
    if (SnackBar* bar = SnackBar::current()) bar->dismiss();
    scope.reset();
  }

  // The download as an earlier run left it: the bank stored and both records at the run's date.
  void recordRun(const DemoQuestionBank& stored) {
    f.store(stored);
    awaitTask(f.appData->saveQuestionData(QuestionBankFixture::kRunStamp, 1));
    awaitTask(f.appData->saveQuestionRefData(QuestionBankFixture::kRunStamp));
    awaitTask(AppDataLocalDataSourceImpl(appPreferences()).saveQuestionData(QuestionBankFixture::kRunStamp, 1));
  }

  QuestionsUpdates* open() {
    bloc = f.bloc();
    auto shared = bloc;
    scope = std::make_unique<ProviderScope>(
        std::vector<Provider>{Provider::of<BatchQuestionBloc>([shared] { return shared; })});
    page = new QuestionsUpdates(scope.get());
    scope->setChild(page);
    scope->resize(1280, 720);
    scope->show();
    return page;
  }

  bool counted() {
    return waitUntil([&] {
      return !bloc->isRunning() && page->versionChecked() &&
             (std::holds_alternative<BatchQuestionUpdateFetched>(bloc->state()) ||
              std::holds_alternative<BatchQuestionUpdateError>(bloc->state()));
    });
  }
};

QString snack() { return SnackBar::current() ? SnackBar::current()->message() : QString(); }

void press(Button* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

TEST(QuestionsUpdatesPage, ShowsTheCountsTheLastUpdateAndTheVersionState) {
  struct Row {
    const char* name;
    std::function<void(PageRig&)> arrange;
    std::string latestWindows;
    QString status;  // empty: the failed count's own message
    bool dated;
    bool notice;
    QString pressed;  // the bar a press of "Update Questions" shows; empty: none looked for
  };
  const Row rows[] = {
      {"nothing waiting",
       [](PageRig& rig) {
         DemoQuestionBank served = QuestionBankFixture::bank(40, 3);
         rig.recordRun(served);
         served.questions.clear();  // nothing new for a bank of under 5000
         rig.f.serve(served);
       },
       "5.1.0", "All questions are up-to-date.", true, false, "No update available"},
      {"new questions waiting", [](PageRig& rig) { rig.f.serve(QuestionBankFixture::bank(30, 2)); }, "5.2.0",
       "All questions are not up-to-date.", false, true, ""},
      {"one changed passage waiting",
       [](PageRig& rig) {
         DemoQuestionBank served = QuestionBankFixture::bank(40, 3);
         rig.recordRun(served);
         served.questions.clear();
         served.passages[1]["update_date"] = QuestionBankFixture::kLater;
         rig.f.serve(served);
       },
       "5.1.0", "All questions are not up-to-date.", true, false, ""},
      {"a refused count",
       [](PageRig& rig) {
         rig.f.serve(QuestionBankFixture::bank(30, 2));
         rig.f.service.on("GET", kCount, FakeReply::json(503, "{}"));
       },
       "", "", false, false, "Update in progress"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PageRig rig;
    row.arrange(rig);
    if (row.latestWindows.empty()) {
      rig.f.service.on("GET", kVersions, FakeReply::json(500, "{}"));  // a failed check counts as up to date
    } else {
      rig.f.service.on("GET", kVersions, FakeReply::json(200, versionsReply(row.latestWindows)));
    }
    QuestionsUpdates* page = rig.open();
    ASSERT_TRUE(rig.counted());
    if (row.status.isEmpty()) {
      const auto* failed = std::get_if<BatchQuestionUpdateError>(&rig.bloc->state());
      ASSERT_NE(failed, nullptr);
      ASSERT_FALSE(failed->message.isEmpty());
      EXPECT_EQ(page->statusLine()->text(), failed->message);
      EXPECT_EQ(snack(), failed->message);  // and in a bar
    } else {
      EXPECT_EQ(page->statusLine()->text(), row.status);
    }
    EXPECT_FALSE(page->updateButton()->isDisabled());
    EXPECT_EQ(page->lastUpdatedText(), row.dated ? formatDate(QuestionBankFixture::kRunStamp) : QStringLiteral("--"));
    EXPECT_EQ(page->updateAvailable(), row.notice);
    auto* notice = page->findChild<QWidget*>(QStringLiteral("updateNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->isVisible(), row.notice);
    if (row.notice) {
      EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("newVersionText"))->text(), "New version available");
      // "Update app" opens the update sheet without a version number; its close action pops it.
      press(page->findChild<Button*>(QStringLiteral("updateAppButton")));
      OverlayHost* host = OverlayHost::of(page);
      auto* sheet = host->top() ? qobject_cast<UpdateAvailable*>(host->top()->content()) : nullptr;
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("message"))->text(), UpdateAvailable::messageFor("0"));
      QWidget* close = sheet->findChild<Close*>();
      ASSERT_NE(close, nullptr);
      QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
      EXPECT_EQ(host->top(), nullptr);
    }
    if (!row.pressed.isEmpty()) {
      press(page->updateButton());
      ASSERT_TRUE(waitUntil([&] { return snack() == row.pressed; })) << snack().toStdString();
      EXPECT_FALSE(rig.bloc->isRunning());
    }
  }
}

// Every press of "Update Questions" ends with an outcome on the line, never a lasting "Checking
// for updates...": a refusal says itself, a download's pages say they run and then that it ended.
TEST(QuestionsUpdatesPage, APressEndsWithAnOutcomeOnTheLine) {
  EXPECT_EQ(QuestionsUpdates::statusText(QuestionBatchProgress{10, 3, false, true}), "Updating Questions");
  EXPECT_EQ(QuestionsUpdates::statusText(QuestionBatchProgress{10, 10, true, false}), "All questions are up-to-date.");
  PageRig rig;
  DemoQuestionBank served = QuestionBankFixture::bank(40, 3);
  rig.recordRun(served);
  served.questions.clear();
  rig.f.serve(served);
  QuestionsUpdates* page = rig.open();
  ASSERT_TRUE(rig.counted());
  press(page->updateButton());
  ASSERT_TRUE(waitUntil([&] { return snack() == QStringLiteral("No update available"); }));
  // The refusal, or the count that follows it: never the check's own waiting line.
  ASSERT_TRUE(waitUntil([&] { return !rig.bloc->isRunning(); }));
  EXPECT_TRUE(page->statusLine()->text() == QStringLiteral("No update available") ||
              page->statusLine()->text() == QStringLiteral("All questions are up-to-date."))
      << page->statusLine()->text().toStdString();
}

TEST(QuestionsUpdatesPage, WhileCountingTheButtonIsDisabledAndTheLineSaysSo) {
  PageRig rig;
  rig.f.serve(QuestionBankFixture::bank(30, 2));
  FakeReply slow = FakeReply::json(200, "30");
  slow.delay = std::chrono::milliseconds(600);
  rig.f.service.on("GET", kCount, slow);
  QuestionsUpdates* page = rig.open();
  ASSERT_TRUE(std::holds_alternative<BatchQuestionUpdateFetching>(rig.bloc->state()));
  EXPECT_TRUE(page->updateButton()->isDisabled());
  EXPECT_EQ(page->statusLine()->text(), "Checking for updates...");
  press(page->updateButton());
  ASSERT_TRUE(settled(rig.scope.get()));
  EXPECT_EQ(snack(), QString());  // a disabled button sends nothing
  ASSERT_TRUE(rig.counted());
  EXPECT_FALSE(page->updateButton()->isDisabled());
  EXPECT_EQ(page->statusLine()->text(), "All questions are not up-to-date.");
}

TEST(QuestionsUpdatesPage, UpdateQuestionsBringsTheWaitingQuestionsAndRecordsTheRun) {
  PageRig rig;
  DemoQuestionBank served = QuestionBankFixture::bank(60, 3);
  DemoQuestionBank held = served;
  held.questions.resize(40);
  rig.recordRun(held);
  rig.f.serve(served);
  QuestionsUpdates* page = rig.open();
  ASSERT_TRUE(rig.counted());
  ASSERT_EQ(page->statusLine()->text(), "All questions are not up-to-date.");
  BatchStateLog log(rig.bloc);
  press(page->updateButton());
  EXPECT_EQ(page->statusLine()->text(), "Updating Questions");
  // The run ends with a fresh count, whose outcome the line shows again.
  ASSERT_TRUE(waitUntil([&] {
    return !log.all<QuestionBatchProgress>().empty() && log.all<QuestionBatchProgress>().back().isDone &&
           !rig.bloc->isRunning() && std::holds_alternative<BatchQuestionUpdateFetched>(rig.bloc->state());
  }));
  EXPECT_EQ(page->statusLine()->text(), QuestionsUpdates::statusText(rig.bloc->state()));
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(rig.f.storedQuestions(), 60);
}

// A page of the update past the reply's size bound says what failed, on the line and in a bar, not
// a bare "Unknown Error"; the page is asked for again and the update goes on once it comes whole.
TEST(QuestionsUpdatesPage, AnUpdatePageTooLargeSaysWhatFailed) {
  const QString tooLarge = QStringLiteral("Unknown Error (the service's reply is too large)");
  static const std::string huge = R"({"status":1,"data":[],"padding":")" + std::string(kMaxReplyBytes, ' ') + R"("})";
  HeldRequests held;
  PageRig rig;
  // The held request is let go before the service stops, however the test ends.
  struct LetGo {
    HeldRequests& held;
    ~LetGo() { held.close(); }
  } letGo{held};
  DemoQuestionBank served = QuestionBankFixture::bank(60, 3);
  DemoQuestionBank stored = served;
  stored.questions.resize(40);
  rig.recordRun(stored);
  rig.f.serve(served);
  // The first page comes past the bound; its second asking waits until the page has been looked at.
  auto asked = std::make_shared<std::atomic<int>>(0);
  const QuestionBankRoutes* routes = &rig.f.routes;
  HeldRequests* retry = &held;
  rig.f.service.handle("GET", "/api/classroom/new_question", [routes, asked, retry](const RecordedRequest& request) {
    if (asked->fetch_add(1) == 0) return FakeReply::json(200, huge);
    retry->wait("retry");
    return routes->reply(request);
  });
  held.hold("retry");
  QuestionsUpdates* page = rig.open();
  ASSERT_TRUE(rig.counted());
  BatchStateLog log(rig.bloc);
  press(page->updateButton());
  ASSERT_TRUE(waitUntil([&] { return held.heldCount("retry") == 1; }));
  EXPECT_EQ(log.errors(), (std::vector<QString>{tooLarge}));
  EXPECT_EQ(page->statusLine()->text(), tooLarge);
  EXPECT_EQ(snack(), tooLarge);

  // The line and the bar read whole, in both looks, on a full window and a small one.
  {
    const AppPaletteGuard restore;
    const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
      for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
        const QString name = QStringLiteral("questions-updates-too-large-%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        const ThemeData& theme = AppTheme::theme(dark);
        QApplication::setPalette(theme.palette);
        rig.scope->setStyleSheet(theme.styleSheet);
        rig.scope->resize(size);
        // The page takes the look a turn after the palette changes; its retry is held, so nothing
        // else comes.
        QCoreApplication::processEvents();
        settleLayouts();
        ASSERT_TRUE(rig.scope->grab().toImage().save(folder + name + (dark ? "-dark.png" : "-light.png")));
        const QString verdict = lookVerdict(rig.scope.get(), name);
        EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
      }
    }
    rig.scope->setStyleSheet(QString());
  }

  held.release("retry");
  ASSERT_TRUE(waitUntil([&] {
    return !log.all<QuestionBatchProgress>().empty() && log.all<QuestionBatchProgress>().back().isDone &&
           !rig.bloc->isRunning();
  }));
  EXPECT_EQ(rig.f.storedQuestions(), 60);
}

}  // namespace questions_updates_test
