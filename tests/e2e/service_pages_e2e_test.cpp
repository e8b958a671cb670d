// The service's text pages and the question data tools page in the whole program, in-process,
// against the demo service: a guest's program opens the privacy policy by its path (the header
// open and folded) and the data tools page, whose "Fetch Batch" brings the demo bank into the
// program's own database. Screenshots go to <build>/screenshots/service-page-*.png and
// data-fetch-*.png, in the light and the dark look.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "fake_service/question_bank_routes.h"
#include "support/fake_service.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace service_pages_e2e_test {

using namespace e2e;

// Counts through a connection of its own, opened anew on each call, so a polling caller sees what
// the program has committed by then. Any SQLite error, such as a missing file or table, gives -1,
// which equals no bank size, so a wait on the count goes on instead of failing.
qint64 storedQuestions() {
  try {
    // Read-only also means the open does not create a missing file: it throws, and the catch below
    // turns that into -1.
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(5000);  // the running program may be writing
    SQLite::Statement count(db, "SELECT COUNT(*) FROM questions");
    return count.executeStep() ? count.getColumn(0).getInt64() : 0;
  } catch (const SQLite::Exception&) {
    return -1;
  }
}

// Member order matters here: service_ refers into demo_, so demo_ is declared before it, and
// bank_, built on the service, is destroyed before demo_.
class ServicePagesFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(demo_.probes.isListening());
    pointProgramAt(service_, &demo_.probes);
    service_.serveDataFolder(kDemoData);
    // Built here and not with the fixture, so that the service is known to be listening first.
    bank_.emplace(service_, loadDemoQuestionBank(std::string(kDemoData) + "/question_bank"));
    demo_routes::install(service_, kDemoData);
  }
  TestDir home_;
  ServiceWithProbes demo_;
  FakeService& service_ = demo_.service;
  std::optional<QuestionBankRoutes> bank_;
};

// Carries results out of the callback that runs inside the program. bankSize is filled in
// beforehand as the expected count; the rest is written by visitPages. A tour cut short in its
// first round leaves defaults such as an empty title, which the checks after the run reject.
struct Seen {
  QString title;
  bool collapsed = false;
  QString total;
  qint64 bankSize = 0;
  qint64 stored = 0;
};

void shoot(QWidget* window, const QString& name) {
  atDesignSize(window);
  screenshot(window, name);
}

// Walks both pages once per look. It returns void because the ASSERT macros leave a function with
// a plain return, which also ends just this function and not the test body.
void visitPages(QWidget* window, Seen& seen) {
  AppRouter* router = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (router = programRouter(window)) != nullptr && !router->currentLocation().isEmpty(); }, kLongWait));
  for (bool dark : {false, true}) {
    const QString suffix = dark ? QStringLiteral("-dark") : QString();
    setLook(window, dark ? ThemeMode::dark : ThemeMode::light);
    // A fatal failure inside a helper leaves that helper alone, so the caller has to look for it
    // and stop.
    if (::testing::Test::HasFatalFailure()) return;
    router->push(QStringLiteral("/pages/privacy-policy"));
    QWidget* page = nullptr;
    QLabel* title = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // Both widgets are looked up afresh on every poll, and the title's text is compared too,
          // so a page whose policy has not arrived yet keeps the wait going.
          page = shown(window, QStringLiteral("PagesPage"));
          title = page ? qobject_cast<QLabel*>(shown(page, QStringLiteral("expandedTitle"))) : nullptr;
          return title && title->text() == QLatin1String("Privacy Policy") && shown(page, QStringLiteral("pageBody"));
        },
        kWait));
    seen.title = title->text();
    shoot(window, QStringLiteral("service-page-expanded%1.png").arg(suffix));
    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The maximum is read after the expanded shot, once the window has its design size.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // The header follows the scroll down to its collapsed height.
    seen.collapsed = QTest::qWaitFor(
        [&] {
          auto* header = shown(page, QStringLiteral("SimpleFlexible"));
          return header && header->height() == 56;
        },
        kWait);
    shoot(window, QStringLiteral("service-page-collapsed%1.png").arg(suffix));
    router->pop();

    router->push(QStringLiteral("/data-fetch"));
    QWidget* tools = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (tools = shown(window, QStringLiteral("DataFetching"))) != nullptr; }, kWait));
    auto* total = qobject_cast<QLabel*>(shown(tools, QStringLiteral("totalFetched")));
    ASSERT_NE(total, nullptr);
    // Holds in the dark round too: the page opened anew counts from 0, though the light round has
    // already stored the bank.
    EXPECT_EQ(total->text(), QStringLiteral("Total Fetched:0"));
    QWidget* fetch = labelWith(tools, [](const QString& text) { return text == QLatin1String("Fetch Batch"); });
    ASSERT_NE(fetch, nullptr);
    // The search finds the text's label; the click goes to the centre of its parent.
    QTest::mouseClick(fetch->parentWidget(), Qt::LeftButton);
    // With a bank of 120 questions the label must read "Total Fetched:120".
    const QString expected = QStringLiteral("Total Fetched:%1").arg(seen.bankSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == expected; }, kLongWait)) << total->text().toStdString();
    seen.total = total->text();
    shoot(window, QStringLiteral("data-fetch%1.png").arg(suffix));
    // The label and the table are waited for separately, as a total on screen does not prove that
    // another connection can read the rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedQuestions() == seen.bankSize; }, kLongWait));
    seen.stored = storedQuestions();
    router->pop();
  }
  setLook(window, ThemeMode::light);
}

TEST_F(ServicePagesFlow, ThePrivacyPolicyAndTheDataToolsOpenByTheirPaths) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  Seen seen;
  // Counted from the same folder the routes serve, so the expected number follows the demo data.
  seen.bankSize = static_cast<qint64>(loadDemoQuestionBank(std::string(kDemoData) + "/question_bank").questions.size());
  ASSERT_LT(seen.bankSize, 5000);
  runProgram([&](QWidget* window) { visitPages(window, seen); });
  EXPECT_EQ(seen.title, QStringLiteral("Privacy Policy"));
  EXPECT_TRUE(seen.collapsed);
  EXPECT_EQ(seen.total, QStringLiteral("Total Fetched:%1").arg(seen.bankSize));
  EXPECT_EQ(seen.stored, seen.bankSize);
}

}  // namespace service_pages_e2e_test
