// Community questions in the whole application against the demo questions: the demo member opens
// the hub's "Ask Question" tab, the school based list, searches it, filters it by the unanswered
// questions, opens "Ask a Question", posts a question the service finds similar ones for, and
// posts it anyway with "Ask again"; the page then gives way to the member's own questions. Light
// and dark are saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_question_routes.h"
#include "fake_service/news_routes.h"
#include "program_once.h"
#include "runner.h"

namespace questions_e2e_test {

using namespace e2e;

const QString kAsked = QStringLiteral("What is the cut-off mark for Pharmacy at UNILAG?");

class Questions : public DemoServiceTest {
 protected:
  std::vector<RecordedRequest> requests(const std::string& method, const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == method && request.path == path) found.push_back(request);
    return found;
  }
  std::string lastList() const {
    const auto lists = requests("GET", DemoQuestionRoutes::kListPath);
    return lists.empty() ? std::string() : lists.back().target;
  }

  // The hub from the sidebar, on its questions tab.
  bool openQuestionsTab(QWidget* window) {
    QWidget* item = drawerItem(window, QStringLiteral("Chat"));
    if (!item) return false;
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    if (!QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatHubTabs")) != nullptr; }, kWait)) return false;
    // The program's classes are its own copies: the tab is found by its text.
    QAbstractButton* tab = nullptr;
    for (QAbstractButton* button : shown(window, QStringLiteral("ChatHubTabs"))->findChildren<QAbstractButton*>())
      if (button->text() == QStringLiteral("Ask Question")) tab = button;
    if (!tab) return false;
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
    return QTest::qWaitFor([&] { return shown(window, QStringLiteral("AskQuestionSchool")) != nullptr; }, kWait);
  }

  // The school based list with its cards, reached from the tab.
  bool openSchoolList(QWidget* window) {
    if (!tapWhenShown(window, QStringLiteral("AskQuestionSchool"), QStringLiteral("School Based Question")))
      return false;
    return QTest::qWaitFor(
        [&] { return shown(window, QStringLiteral("QuestionPage")) && shown(window, QStringLiteral("UserAnsCard")); },
        kWait);
  }

  // "Ask a Question", the question typed, and "Ask the Community": the similar questions' sheet.
  bool askAndMeetSimilar(QWidget* window) {
    if (!clickWhenShown(window, QStringLiteral("QuestionPageAsk"))) {
      ADD_FAILURE() << "no \"Ask a Question\"";
      return false;
    }
    if (!QTest::qWaitFor([&] { return shown(window, QStringLiteral("CreateQuestionTarget")) != nullptr; }, kWait)) {
      ADD_FAILURE() << "the create page " << (shown(window, QStringLiteral("CreateQuestion")) ? "shows" : "is missing")
                    << " without its target";
      return false;
    }
    QWidget* area = shown(window, QStringLiteral("CreateQuestionText"));
    auto* field = area ? area->findChild<QPlainTextEdit*>() : nullptr;
    if (!field) return false;
    field->setFocus();
    QTest::keyClicks(field, kAsked);
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-create-") + look_ + QStringLiteral(".png"));
    if (!clickWhenShown(window, QStringLiteral("CreateQuestionSubmit"))) return false;
    return QTest::qWaitFor(
        [&] { return shown(window, QStringLiteral("UserAnsCard")) && shown(window, QStringLiteral("QuestionsModal")); },
        kWait);
  }

  QString look_ = QStringLiteral("light");
  DemoChatRoutes chat_{service_};
  DemoQuestionRoutes questions_{service_};
  NewsRoutes news_{service_};
};

TEST_F(Questions, AMemberSearchesFiltersAndAsksTheCommunity) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  bool finished = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("Chat")) != nullptr; }, kLongWait));
    atDesignSize(window);

    // The questions tab of the hub, then the school based list.
    ASSERT_TRUE(openQuestionsTab(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-tab-light.png"));
    ASSERT_TRUE(openSchoolList(window));
    EXPECT_EQ(lastList(), "/api/questions/v2?limit=22&offset=0&category_id=1");
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-list-light.png"));

    // A search: one request once the typing stops.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("QuestionPageSearchButton")));
    auto* search = shown(window, QStringLiteral("QuestionPageSearch"))->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("cut-off"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return lastList() == "/api/questions/v2?limit=22&offset=0&category_id=1&search_text=cut-off"; }, kWait))
        << lastList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("UserAnsCard")) != nullptr; }, kWait));
    // A tap on the dimmed list closes the field and keeps its text.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("QuestionPageOverlay")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("QuestionPageOverlay")); }, kWait));
    EXPECT_EQ(search->text(), QStringLiteral("cut-off"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-search-light.png"));

    // The filter: the unanswered questions.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("QuestionPageFilter")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("filterQuestionModal")) != nullptr; }, kWait));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("filterRadioRow"), QStringLiteral("Unanswered Questions")));
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-filter-light.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("applyFilter")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return lastList() ==
                     "/api/questions/v2?limit=22&offset=0&category_id=1&selected_filter=unanswered&item_id=0" &&
                 !shown(window, QStringLiteral("filterQuestionModal")) && shown(window, QStringLiteral("UserAnsCard"));
        },
        kWait))
        << lastList();
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-filtered-light.png"));

    // Asking: the service finds similar questions first.
    ASSERT_TRUE(askAndMeetSimilar(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-similar-light.png"));
    ASSERT_EQ(requests("POST", DemoQuestionRoutes::kStorePath).size(), 1u);

    // "Ask again" posts it anyway; the page gives way to the member's own questions.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("QuestionsModalAskAgain")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          AppRouter* router = programRouter(window);
          return requests("POST", DemoQuestionRoutes::kStorePath).size() == 2 && router && router->currentMatch() &&
                 router->currentMatch()->name == QStringLiteral("user-questions") &&
                 !shown(window, QStringLiteral("CreateQuestion")) && !shown(window, QStringLiteral("QuestionsModal"));
        },
        kWait));
    const std::string body = requests("POST", DemoQuestionRoutes::kStorePath)[1].body;
    EXPECT_EQ(body,
              "category_id=1&question=What%20is%20the%20cut-off%20mark%20for%20Pharmacy%20at%20UNILAG%3F"
              "&find_match=0&send_notification=1");

    // The dark look: the tab, the list, the create page and the similar questions.
    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    look_ = QStringLiteral("dark");
    ASSERT_TRUE(openQuestionsTab(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-tab-dark.png"));
    ASSERT_TRUE(openSchoolList(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-list-dark.png"));
    ASSERT_TRUE(askAndMeetSimilar(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("questions-e2e-similar-dark.png"));
    finished = true;
  });
  EXPECT_TRUE(finished);
}

}  // namespace questions_e2e_test
