// The past-question launcher in the whole application against the demo service, for a signed-in
// member: the sidebar's "Study Past Questions" sheet, Mathematics and "Start Study" into the reader
// and back to the sheet; then the "Videos" tab, "Start Study" into the video page and a video's
// details in the side sheet. Each screen is saved and looked at, in the light and the dark look.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <optional>
#include <utility>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/past_question_video_routes.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/models/question_model.h"
#include "features/test/data/models/question_ref_model.h"

namespace past_question_launcher_e2e_test {

using namespace e2e;
using namespace student_clicks;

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

// The texts of the rows a drop-down of the form on show offers, read from its open menu, which
// is then closed again.
QStringList offered(QWidget* window, const QString& form, const QString& field) {
  QStringList texts;
  if (!QTest::qWaitFor([&] { return fieldOf(window, form, field) != nullptr; }, kWait)) return texts;
  QWidget* box = fieldOf(window, form, field);
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* open = nullptr;
  const auto menu = [&] {
    for (auto* view : box->findChildren<QAbstractItemView*>())
      if (view->isVisible() && view->model() && view->model()->rowCount() > 0) return view;
    return static_cast<QAbstractItemView*>(nullptr);
  };
  if (!QTest::qWaitFor([&] { return (open = menu()) != nullptr; }, kWait)) return texts;
  for (int row = 0; row < open->model()->rowCount(); ++row)
    texts << open->model()->index(row, 0).data(Qt::DisplayRole).toString();
  QTest::keyClick(open, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !open->isVisible(); }, kWait)) << "the menu stayed open";
  return texts;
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

// The bank a download leaves behind, stored before the program starts.
void storeDemoBank() {
  const DemoQuestionBank bank = loadDemoQuestionBank(std::string(kDemoData) + "/question_bank");
  QList<QuestionEntity> questions;
  for (const auto& json : bank.questions) questions.append(QuestionModel::fromJson(json));
  QList<QuestionRefEntity> passages;
  for (const auto& json : bank.passages) passages.append(QuestionRefModel::fromJson(json));
  LocalQuestionDatasourceImpl store(std::make_shared<Database>(connect(databasePath())));
  awaitTask(store.setQuestions(questions));
  awaitTask(store.setQuestionsRef(passages));
}

// The sidebar of the frame on show.
QWidget* sidebarOnShow(QWidget* window) {
  QWidget* frame = shown(window, QStringLiteral("desktopMainPage"));
  return frame ? shown(frame, QStringLiteral("sidebar")) : nullptr;
}

// Whether the sidebar's entry with that title shows whole in its menu as it is scrolled.
bool entryInView(QWidget* window, const QString& title) {
  QWidget* sidebar = sidebarOnShow(window);
  auto* menu = sidebar ? sidebar->findChild<QScrollArea*>(QStringLiteral("sidebarMenu")) : nullptr;
  QWidget* item = menu ? drawerItem(menu, title) : nullptr;
  if (!item || !item->isVisible()) return false;
  const QRect at(item->mapTo(menu->viewport(), QPoint()), item->size());
  return menu->viewport()->rect().contains(at);
}

class PastQuestionLauncherRoad : public DemoServiceTest {
 protected:
  PastQuestionVideoRoutes videos_{service_};
  CommentRoutes comments_{service_};
  // The news page, which the sidebar's road ends on.
  NewsRoutes news_{service_};
};

TEST_F(PastQuestionLauncherRoad, AMemberStudiesMathematicsFromTheSheetThenItsVideos) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoBank();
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

// From "Lesson Notes", with every section of the sidebar open so that its menu scrolls: the reader
// that the sheet's "Start Study" opens marks "Study Past Questions" in place of "Lesson Notes";
// back on the notes, "News" far down under "More" leads to the news page, whose sidebar still shows
// it marked. In both looks, at 1280 x 720 and 1366 x 768.
TEST_F(PastQuestionLauncherRoad, TheSidebarMarksTheReadersEntryAndKeepsTheMarkInView) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoBank();
  runAsMember([&](QWidget* window, AppRouter* router) {
    const auto marked = [&](const QString& title) {
      return QTest::qWaitFor(
          [&] { return markedSidebarEntries(window) == QStringList{title} && entryInView(window, title); }, kWait);
    };
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(dark ? "dark" : "light");
      const QString look = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
      if (dark) {
        setLook(window, ThemeMode::dark);
        if (HasFatalFailure()) return;
      }
      ASSERT_TRUE(clickText(sidebarOnShow(window), QStringLiteral("Home")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/main/0"); }, kWait));
      // Every section open, as a student who looked through them leaves them.
      for (const auto& [section, inside] : {std::pair{QStringLiteral("Study"), QStringLiteral("Novels")},
                                            std::pair{QStringLiteral("More"), QStringLiteral("News")}}) {
        // A closed section's entries are built a turn after the frame.
        QWidget* sidebar = nullptr;
        QWidget* item = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
              sidebar = sidebarOnShow(window);
              item = sidebar ? drawerItem(sidebar, inside) : nullptr;
              return item != nullptr;
            },
            kWait));
        if (!item->isVisibleTo(sidebar)) {
          ASSERT_TRUE(clickText(sidebar, section));
        }
      }
      ASSERT_TRUE(clickText(sidebarOnShow(window), QStringLiteral("Lesson Notes")));
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/study/notes/subjects"); }, kWait));
      ASSERT_TRUE(marked(QStringLiteral("Lesson Notes"))) << markedSidebarEntries(window).join(", ").toStdString();

      // The chooser over the notes, and the reader it opens.
      ASSERT_TRUE(clickText(sidebarOnShow(window), QStringLiteral("Study Past Questions")));
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return shown(window, QStringLiteral("studyQuestionForm")) != nullptr; }, kWait));
      ASSERT_TRUE(choose(window, QStringLiteral("studyQuestionForm"), QStringLiteral("subjectField"),
                         QStringLiteral("Mathematics")));
      ASSERT_TRUE(clickText(window, QStringLiteral("Start Study")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/study/past-questions"); },
                                  kLongWait));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("questionCard")) != nullptr; }, kWait));
      EXPECT_TRUE(marked(QStringLiteral("Study Past Questions")))
          << markedSidebarEntries(window).join(", ").toStdString();
      shootAtBothSizes(window, QStringLiteral("past-question-reader-sidebar-e2e"), look);

      // Back to the notes, which the chooser sheet still covers: closed, as the student closes it.
      router->pop();
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("pastQuestionSheetClose")));
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return shown(window, QStringLiteral("studyPastQuestionSheet")) == nullptr; }, kWait));
      EXPECT_TRUE(marked(QStringLiteral("Lesson Notes"))) << markedSidebarEntries(window).join(", ").toStdString();

      // "News", at the foot of the menu: the next page's sidebar shows it marked where it was.
      ASSERT_TRUE(clickText(sidebarOnShow(window), QStringLiteral("News")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/news"); }, kWait));
      EXPECT_TRUE(marked(QStringLiteral("News"))) << markedSidebarEntries(window).join(", ").toStdString();
      shootAtBothSizes(window, QStringLiteral("news-sidebar-e2e"), look);
    }
    setLook(window, ThemeMode::light);
  });
}

// A shared computer: Ada studies Mathematics from the sheet, so its years fill the sheet's year
// list; she signs out and Tunde signs in on the same program. His sheet offers no year of her
// subject: the past-question holder went with her.
TEST_F(PastQuestionLauncherRoad, TheNextMemberFindsNothingOfTheLastMembersSubjectInTheSheet) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoBank();
  const QString form = QStringLiteral("studyQuestionForm");
  const QString years = QStringLiteral("yearField");
  runAsMember([&](QWidget* window, AppRouter* router) {
    ASSERT_TRUE(openLauncher(window));
    ASSERT_TRUE(choose(window, form, QStringLiteral("subjectField"), QStringLiteral("Mathematics")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("startStudyButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/study/past-questions"); },
                                kLongWait));
    router->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, form) != nullptr; }, kWait));
    const QStringList adasYears = offered(window, form, years);
    ASSERT_GT(adasYears.size(), 1) << adasYears.join(u',').toStdString();
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("pastQuestionSheetClose")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("studyPastQuestionSheet")) == nullptr; }, kWait));

    // Ada signs out from the account menu; Tunde signs in, his e-mail code first.
    nextMemberSignsIn(window, router);
    if (HasFatalFailure()) return;

    // His sheet, no subject chosen yet: the year list holds only "All".
    ASSERT_TRUE(openLauncher(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("past-question-launcher-e2e-next-member.png"));
    EXPECT_EQ(offered(window, form, years).join(u',').toStdString(), "All");
  });
}

}  // namespace past_question_launcher_e2e_test
