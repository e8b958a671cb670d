// The past-question launcher in the whole application against the demo service, for a signed-in
// member: the sidebar's "Study Past Questions" sheet, Mathematics and "Start Study" into the reader
// and back to the sheet; then the "Videos" tab, "Start Study" into the video page and a video's
// details in the side sheet. Each screen is saved and looked at, in the light and the dark look.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTest>
#include <QWidget>
#include <optional>
#include <utility>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/past_question_video_routes.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/models/question_model.h"
#include "features/test/data/models/question_ref_model.h"

namespace past_question_launcher_e2e_test {

using namespace e2e;

// The drop-down of that name in the form of that name on show.
QWidget* fieldOf(QWidget* window, const QString& form, const QString& field) {
  QWidget* shownForm = shown(window, form);
  return shownForm ? shownForm->findChild<QWidget*>(field) : nullptr;
}

// The row of that text in the open menu of a drop-down, as its list shows it.
std::optional<std::pair<QAbstractItemView*, QModelIndex>> menuRow(QWidget* box, const QString& text) {
  for (auto* view : box->findChildren<QAbstractItemView*>()) {
    if (!view->isVisible() || !view->model()) continue;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      const QModelIndex index = view->model()->index(row, 0);
      if (index.data(Qt::DisplayRole).toString() == text) return std::make_pair(view, index);
    }
  }
  return std::nullopt;
}

// Opens the drop-down of that name of the form on show and taps the row of that text.
bool choose(QWidget* window, const QString& form, const QString& field, const QString& text) {
  if (!QTest::qWaitFor([&] { return fieldOf(window, form, field) != nullptr; }, kWait)) return false;
  QWidget* box = fieldOf(window, form, field);
  QTest::mouseClick(box, Qt::LeftButton);
  std::optional<std::pair<QAbstractItemView*, QModelIndex>> found;
  if (!QTest::qWaitFor([&] { return (found = menuRow(box, text)).has_value(); }, kWait)) return false;
  auto [list, index] = *found;
  list->scrollTo(index);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  return QTest::qWaitFor([&] { return !list->isVisible(); }, kWait);
}

// The sidebar's "Study Past Questions" sheet, once on show.
bool openLauncher(QWidget* window) {
  // The "Study" section opens first, as a student opens it.
  QWidget* entry = drawerItem(window, QStringLiteral("Study Past Questions"));
  if (!entry) return false;
  if (!entry->isVisible()) {
    QLabel* study = labelWith(window, [](const QString& text) { return text == QLatin1String("Study"); });
    if (!study) return false;
    QTest::mouseClick(study, Qt::LeftButton, {}, study->rect().center());
    if (!QTest::qWaitFor([&] { return entry->isVisible(); }, kWait)) return false;
  }
  entry = drawerItem(window, QStringLiteral("Study Past Questions"));
  if (!entry) return false;
  QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
  return QTest::qWaitFor([&] { return shown(window, QStringLiteral("studyQuestionForm")) != nullptr; }, kWait);
}

bool showVideosTab(QWidget* window) {
  QWidget* tabs = shown(window, QStringLiteral("pastQuestionTabBar"));
  if (!tabs) return false;
  QAbstractButton* videos = nullptr;
  for (auto* button : tabs->findChildren<QAbstractButton*>())
    if (button->text().startsWith(QStringLiteral("Videos"))) videos = button;
  if (!videos) return false;
  QTest::mouseClick(videos, Qt::LeftButton);
  // The service's lists have come once the form's state holder holds the video state.
  std::shared_ptr<PastQuestionsCubit> cubit = programHolder<PastQuestionsCubit>(window);
  return cubit && QTest::qWaitFor(
                      [&] {
                        return fieldOf(window, QStringLiteral("studyVideoForm"), QStringLiteral("videoSubjectField")) &&
                               std::holds_alternative<VideoPastQuestionsInitial>(cubit->state());
                      },
                      kWait);
}

class PastQuestionLauncherRoad : public DemoServiceTest {
 protected:
  PastQuestionVideoRoutes videos_{service_};
  CommentRoutes comments_{service_};
};

TEST_F(PastQuestionLauncherRoad, AMemberStudiesMathematicsFromTheSheetThenItsVideos) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // The bank a download leaves behind, stored before the program starts.
  {
    const DemoQuestionBank bank = loadDemoQuestionBank(std::string(kDemoData) + "/question_bank");
    QList<QuestionEntity> questions;
    for (const auto& json : bank.questions) questions.append(QuestionModel::fromJson(json));
    QList<QuestionRefEntity> passages;
    for (const auto& json : bank.passages) passages.append(QuestionRefModel::fromJson(json));
    LocalQuestionDatasourceImpl store(std::make_shared<Database>(connect(databasePath())));
    awaitTask(store.setQuestions(questions));
    awaitTask(store.setQuestionsRef(passages));
  }
  runAsMember([&](QWidget* window, AppRouter* router) {
    const QString start = router->currentLocation();

    for (const bool dark : {false, true}) {
      const QString look = dark ? QStringLiteral("-dark") : QString();
      if (dark) {
        setLook(window, ThemeMode::dark);
        if (HasFatalFailure()) return;
      }
      ASSERT_TRUE(openLauncher(window));
      atDesignSize(window);
      screenshot(window, QStringLiteral("past-question-launcher-e2e-sheet%1.png").arg(look));

      // Mathematics opens the reader above the sheet; back, the sheet is there again.
      ASSERT_TRUE(choose(window, QStringLiteral("studyQuestionForm"), QStringLiteral("subjectField"),
                         QStringLiteral("Mathematics")));
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("startStudyButton")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/study/past-questions"); },
                                  kLongWait));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("questionCard")) != nullptr; }, kWait));
      EXPECT_EQ(shown(window, QStringLiteral("studyQuestionForm")), nullptr);
      router->pop();
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return shown(window, QStringLiteral("studyQuestionForm")) != nullptr; }, kWait));
      EXPECT_EQ(router->currentLocation(), start);

      // The videos of Mathematics, every body and year.
      ASSERT_TRUE(showVideosTab(window));
      atDesignSize(window);
      screenshot(window, QStringLiteral("past-question-launcher-e2e-videos-tab%1.png").arg(look));
      ASSERT_TRUE(choose(window, QStringLiteral("studyVideoForm"), QStringLiteral("videoSubjectField"),
                         QStringLiteral("Mathematics")));
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("startVideoStudyButton")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/study-v/video-lessons"); },
                                  kWait));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("videosLessonCard")) != nullptr; }, kWait));
      ASSERT_TRUE(QTest::qWaitFor([&] { return picturesLoaded(window); }, kWait)) << "the thumbnails never came";
      atDesignSize(window);
      screenshot(window, QStringLiteral("past-question-videos-e2e-page%1.png").arg(look));

      QWidget* card = shown(window, QStringLiteral("videosLessonCard"));
      QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 60));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("playVideo")) != nullptr; }, kWait));
      atDesignSize(window);
      screenshot(window, QStringLiteral("past-question-videos-e2e-details%1.png").arg(look));

      // Back home, the side sheet and the launcher closed.
      QTest::keyClick(shown(window, QStringLiteral("overlaySheet")), Qt::Key_Escape);
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("playVideo")) == nullptr; }, kWait));
      router->pop();
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("studyVideoForm")) != nullptr; }, kWait));
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("pastQuestionSheetClose")));
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return shown(window, QStringLiteral("studyPastQuestionSheet")) == nullptr; }, kWait));
    }
    setLook(window, ThemeMode::light);
  });
}

}  // namespace past_question_launcher_e2e_test
