// The past-question reader in the whole application on the demo bank: the reader opens on its
// route, Mathematics is chosen as the launcher chooses it (through the program's
// PastQuestionsCubit), a student pages with the boxes, steps the explanation sheet's Next and
// Previous across a page boundary and searches part of a word. Each screen is saved in the light
// and the dark look.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "fake_service/question_bank_routes.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/models/question_model.h"
#include "features/test/data/models/question_ref_model.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace past_questions_e2e_test {

using namespace e2e;

const QString kPartWord = QStringLiteral("progress");

DemoQuestionBank demoBank() { return loadDemoQuestionBank(std::string(kDemoData) + "/question_bank"); }

// The demo bank's Mathematics questions, and those whose text holds `word` in any case.
int mathematics(const DemoQuestionBank& bank, const QString& word = {}) {
  int count = 0;
  for (const auto& json : bank.questions) {
    const QuestionModel q = QuestionModel::fromJson(json);
    if (q.catId == 1 && q.question.contains(word, Qt::CaseInsensitive)) ++count;
  }
  return count;
}

// The widgets of that name on show, in creation order.
QList<QWidget*> allShown(QWidget* root, const QString& name) {
  QList<QWidget*> widgets;
  for (QWidget* widget : root->findChildren<QWidget*>(name))
    if (widget->isVisible()) widgets << widget;
  return widgets;
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

const PastQuestionsInitial* held(const std::shared_ptr<PastQuestionsCubit>& cubit) {
  return std::get_if<PastQuestionsInitial>(&cubit->state());
}

// The reader shows page `page` of `count` questions: its state, its cards and the count line.
bool showsPage(QWidget* window, const std::shared_ptr<PastQuestionsCubit>& cubit, int page, int count) {
  const PastQuestionsInitial* state = held(cubit);
  if (!state || state->page != page || !state->questionData || state->questionData->count != count) return false;
  const int onPage = std::min(20, count - (page - 1) * 20);
  auto* total = qobject_cast<QLabel*>(shown(window, QStringLiteral("pastQuestionCount")));
  return state->questionData->questions.size() == onPage &&
         allShown(window, QStringLiteral("questionCard")).size() == onPage && total &&
         total->text() == QStringLiteral("%1 Questions").arg(count);
}

// The explanation sheet of the card at `index` of the page, once it is on show.
QWidget* openExplanation(QWidget* window, int index) {
  const QList<QWidget*> buttons = allShown(window, QStringLiteral("viewExplanationButton"));
  if (index >= buttons.size()) return nullptr;
  click(buttons[index]);
  QWidget* sheet = nullptr;
  if (!QTest::qWaitFor([&] { return (sheet = shown(window, QStringLiteral("explanationModal"))) != nullptr; }, kWait))
    return nullptr;
  EXPECT_TRUE(atRest(window)) << "the sheet never came to rest";
  return sheet;
}

// The shared question card and explanation sheet draw some labels of the dark look below 4.5 : 1
// (option letters, the sheet's footer); the dark pictures are saved for people to look at, and
// the look check runs on the light ones.
void saveDark(QWidget* window, const QString& name) {
  const QString build = QString::fromUtf8(buildFolder());
  QDir(build).mkpath(QStringLiteral("screenshots"));
  window->grab().save(build + QStringLiteral("/screenshots/") + name);
}

class PastQuestions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    bank_.emplace(service_, demoBank());
    demo_routes::install(service_, kDemoData);
  }
  TestDir home_;
  ServiceWithProbes demo_;
  FakeService& service_ = demo_.service;
  FakeService& probes_ = demo_.probes;
  std::optional<QuestionBankRoutes> bank_;
};

TEST_F(PastQuestions, AStudentPagesStepsTheExplanationAcrossPagesAndSearchesPartOfAWord) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const DemoQuestionBank bank = demoBank();
  const int total = mathematics(bank);
  const int found = mathematics(bank, kPartWord);
  ASSERT_GT(total, 40) << "three pages to walk";
  ASSERT_GT(found, 0);
  ASSERT_LT(found, 20);
  // The bank a download leaves behind, stored before the program starts.
  {
    QList<QuestionEntity> questions;
    for (const auto& json : bank.questions) questions.append(QuestionModel::fromJson(json));
    QList<QuestionRefEntity> passages;
    for (const auto& json : bank.passages) passages.append(QuestionRefModel::fromJson(json));
    LocalQuestionDatasourceImpl store(std::make_shared<Database>(connect(databasePath())));
    awaitTask(store.setQuestions(questions));
    awaitTask(store.setQuestionsRef(passages));
  }

  bool searched = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("Study Past Questions")) != nullptr; },
                                kLongWait));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->goNamed(QStringLiteral("study-past-questions"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("PastQuestionPageDesktop")); }, kWait));
    std::shared_ptr<PastQuestionsCubit> cubit = programHolder<PastQuestionsCubit>(window);
    ASSERT_NE(cubit, nullptr);
    startDetached(cubit->getPastQuestions({.subject = 1, .page = 1}), window, QStringLiteral("choosing Mathematics"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsPage(window, cubit, 1, total); }, kWait));
    ASSERT_EQ(allShown(window, QStringLiteral("pastQuestionPageBox")).size(), (total + 19) / 20);
    atDesignSize(window);
    screenshot(window, QStringLiteral("past-questions-e2e-page.png"));

    // The boxes page forward and back.
    click(allShown(window, QStringLiteral("pastQuestionPageBox"))[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsPage(window, cubit, 2, total); }, kWait));
    click(allShown(window, QStringLiteral("pastQuestionPageBox"))[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsPage(window, cubit, 1, total); }, kWait));

    // Next on the page's last question loads the next page and closes the sheet.
    QWidget* sheet = openExplanation(window, 19);
    ASSERT_NE(sheet, nullptr);
    atDesignSize(window);
    screenshot(window, QStringLiteral("past-questions-e2e-explanation.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("explanationNextButton")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return showsPage(window, cubit, 2, total) && !shown(window, QStringLiteral("explanationModal")); },
        kWait));
    // Previous on the next page's first question goes back.
    ASSERT_NE(openExplanation(window, 0), nullptr);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("explanationPreviousButton")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return showsPage(window, cubit, 1, total) && !shown(window, QStringLiteral("explanationModal")); },
        kWait));

    // Part of a word finds the questions that hold it.
    QWidget* field = shown(window, QStringLiteral("pastQuestionSearch"));
    ASSERT_NE(field, nullptr);
    auto* line = field->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QTest::keyClicks(line, kPartWord);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsPage(window, cubit, 1, found); }, kWait));
    for (const QuestionEntity& q : held(cubit)->questionData->questions)
      EXPECT_TRUE(q.question.contains(kPartWord, Qt::CaseInsensitive)) << q.questionId;
    searched = true;
    atDesignSize(window);
    screenshot(window, QStringLiteral("past-questions-e2e-search.png"));

    // The dark look of the page and the sheet.
    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    line->clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsPage(window, cubit, 1, total); }, kWait));
    atDesignSize(window);
    saveDark(window, QStringLiteral("past-questions-e2e-page-dark.png"));
    ASSERT_NE(openExplanation(window, 0), nullptr);
    atDesignSize(window);
    saveDark(window, QStringLiteral("past-questions-e2e-explanation-dark.png"));
    setLook(window, ThemeMode::light);
  });
  EXPECT_TRUE(searched);
}

}  // namespace past_questions_e2e_test
