// The literature novels in the whole application against the demo service, in the light and the
// dark look: a guest opens "Novels" and presses a card's "Past Questions", which asks them to sign
// in; signed in (which fills the bank and reloads the novels), the member opens a novel's summary
// and a chapter, goes back, and opens the past-question reader on the novel's questions. Each
// screen is saved and looked at.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <windows.h>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "core/common/widgets/network_image/network_image.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "fake_service/question_bank_routes.h"
#include "program_once.h"
#include "runner.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace novels_e2e_test {

using namespace e2e;

const QString kNovel = QStringLiteral("The Harmattan Road");

// The first widget of that name on show holding a label with that text.
QWidget* shownWith(QWidget* root, const QString& name, const QString& text) {
  if (!root) return nullptr;
  for (QWidget* widget : root->findChildren<QWidget*>(name))
    if (widget->isVisible() && hasLabel(widget, text)) return widget;
  return nullptr;
}

// A button of that name on the card of the novel.
QWidget* cardButton(QWidget* window, const QString& title, const char* button) {
  QWidget* card = shownWith(window, QStringLiteral("NovelCardDesktop"), title);
  return card ? card->findChild<QWidget*>(QLatin1String(button)) : nullptr;
}

bool tap(QWidget* target) {
  if (!target) return false;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  return true;
}

// The list's cards with every cover drawn.
bool listShown(QWidget* window, int cards) {
  QList<QWidget*> shownCards;
  for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("NovelCardDesktop")))
    if (card->isVisible()) shownCards << card;
  if (shownCards.size() != cards) return false;
  for (QWidget* card : shownCards) {
    // The program's own class: its layout is this copy's, so the plain read holds.
    auto* cover = static_cast<NetworkImage*>(card->findChild<QWidget*>(QStringLiteral("novelCover")));
    if (!cover || cover->status() != NetworkImage::Status::loaded) return false;
  }
  return true;
}

qint64 novelQuestionsInBank() {
  if (!QFile::exists(databasePath())) return 0;
  try {
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(5000);  // the running program may be writing
    return db.execAndGet("SELECT COUNT(*) FROM questions WHERE novel_id = 1").getInt64();
  } catch (const SQLite::Exception&) {
    return 0;  // not made yet
  }
}

class Novels : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    bank_.emplace(service_, loadDemoQuestionBank(std::string(kDemoData) + "/question_bank"));
    demo_routes::install(service_, kDemoData);
  }
  TestDir home_;
  ServiceWithProbes demo_;
  FakeService& service_ = demo_.service;
  FakeService& probes_ = demo_.probes;
  std::optional<QuestionBankRoutes> bank_;
};

TEST_P(Novels, AMemberReadsASummaryAndAChapterAndOpensTheNovelsPastQuestions) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const bool dark = GetParam();
  const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
  bool readerShown = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("Novels")) != nullptr; }, kLongWait));
    if (dark) {
      setLook(window, ThemeMode::dark);
      if (HasFatalFailure()) return;
    }
    atDesignSize(window);
    ASSERT_TRUE(tap(drawerItem(window, QStringLiteral("Novels"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listShown(window, 4); }, kWait));

    // A guest's "Past Questions" asks for a sign-in.
    ASSERT_TRUE(tap(cardButton(window, kNovel, "novelPastQuestionsButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginModal")) != nullptr; }, kWait));
    typeInto(window, "loginUsernameField", QStringLiteral("ada"));
    typeInto(window, "loginPasswordField", QStringLiteral("demo1234"));
    ASSERT_TRUE(tap(shown(window, QStringLiteral("loginButton"))));
    ASSERT_TRUE(memberFrameShown(window));
    // The sign-in fills the empty bank with the starter years, the novel's questions among them.
    ASSERT_TRUE(QTest::qWaitFor([] { return novelQuestionsInBank() == 4; }, kLongWait));

    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    if (router->currentLocation() != QStringLiteral("/main/novels")) {
      ASSERT_TRUE(tap(drawerItem(window, QStringLiteral("Novels"))));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return listShown(window, 4); }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("novels-e2e-list") + suffix);

    ASSERT_TRUE(tap(cardButton(window, kNovel, "novelSummaryButton")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownWith(window, QStringLiteral("novelChapterRow"), QStringLiteral("Chapter 2")) != nullptr; },
        kWait));
    atDesignSize(window);
    // Scrolled down: the header pinned at its least, the chapter list in view.
    QWidget* summary = shown(window, QStringLiteral("novelSummaryScroll"));
    ASSERT_NE(summary, nullptr);
    QScrollBar* bar = summary->findChild<QScrollArea*>()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(settled(window));
    screenshot(window, QStringLiteral("novels-e2e-summary") + suffix);
    // Beside the summary, until a chapter is picked, the pane says to pick one.
    ASSERT_NE(shown(window, QStringLiteral("PaneHint")), nullptr);
    EXPECT_TRUE(hasLabel(shown(window, QStringLiteral("PaneHint")), QStringLiteral("Pick a chapter")));

    ASSERT_TRUE(tap(shownWith(window, QStringLiteral("novelChapterRow"), QStringLiteral("Chapter 2"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("chapterNotice")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("novels-e2e-chapter") + suffix);

    router->pop();
    ASSERT_TRUE(tap(shown(window, QStringLiteral("novelBackButton"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listShown(window, 4); }, kWait));
    ASSERT_TRUE(tap(cardButton(window, kNovel, "novelPastQuestionsButton")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return router->currentLocation() == QStringLiteral("/study/past-questions") &&
                 shown(window, QStringLiteral("questionCard")) != nullptr;
        },
        kWait));
    readerShown = true;
    atDesignSize(window);
    screenshot(window, QStringLiteral("novels-e2e-past-questions") + suffix);
  });
  EXPECT_TRUE(readerShown);
}

INSTANTIATE_TEST_SUITE_P(Looks, Novels, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace novels_e2e_test
