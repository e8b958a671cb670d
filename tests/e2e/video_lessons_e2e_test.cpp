// The video lessons in the whole application against the demo service, for a signed-in member:
// "Video Lessons" from the sidebar, a second page by scrolling, a lesson's details in the side
// sheet with its note, the whole note, and the embedded player page; then the list, the details
// and the player again in the dark look. Each screen is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "core/common/model/user_model.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_routes.h"
#include "fake_service/question_bank_routes.h"
#include "fake_service/video_routes.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/study/presentation/bloc/video_bloc.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace video_lessons_e2e_test {

using namespace e2e;

qsizetype videoCount(const std::shared_ptr<VideoBloc>& bloc) {
  const auto* loaded = std::get_if<VideosLoaded>(&bloc->listState());
  return loaded && !bloc->pages().isLoading() ? loaded->videos.size() : -1;
}

// The button of the tab strip whose text starts so.
QAbstractButton* tabButton(QWidget* window, const QString& text) {
  QWidget* tabs = shown(window, QStringLiteral("videoTabs"));
  if (!tabs) return nullptr;
  for (auto* button : tabs->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text().startsWith(text)) return button;
  return nullptr;
}

// The list of all subjects from the sidebar, its first page shown.
bool openVideoLessons(QWidget* window, const std::shared_ptr<VideoBloc>& bloc) {
  QWidget* entry = drawerItem(window, QStringLiteral("Video Lessons"));
  if (!entry) return false;
  QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
  return QTest::qWaitFor(
      [&] { return videoCount(bloc) == 22 && shown(window, QStringLiteral("videosCard")) != nullptr; }, kWait);
}

// The first card's details in the side sheet, once loaded.
bool openFirstDetails(QWidget* window) {
  QWidget* card = shown(window, QStringLiteral("videosCard"));
  if (!card) return false;
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 60));
  return QTest::qWaitFor([&] { return shown(window, QStringLiteral("playVideo")) != nullptr; }, kWait);
}

// The player's page with the player (or what stands for it) in its frame: the player opens a moment
// after the page.
bool playerShownIn(QWidget* window) {
  return QTest::qWaitFor(
      [&] {
        QWidget* frame = shown(window, QStringLiteral("videoWebviewFrame"));
        if (!frame) return false;
        for (QWidget* view : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (view->isVisible()) return true;
        return false;
      },
      kWait);
}

class VideoLessons : public DemoServiceTest {
 protected:
  VideoRoutes videos_{service_};
  CommentRoutes comments_{service_};
};

TEST_F(VideoLessons, AMemberBrowsesTheLessonsOpensOneReadsItsNoteAndItsPlayer) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  bool playerShown = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    std::shared_ptr<VideoBloc> bloc = programHolder<VideoBloc>(window);
    ASSERT_NE(bloc, nullptr);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    ASSERT_TRUE(openVideoLessons(window, bloc));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/study/video-lessons/0"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("video-lessons-e2e-list.png"));

    // The end of the grid brings the second page.
    auto* grid = shown(window, QStringLiteral("videoGrid"))->findChild<QAbstractScrollArea*>();
    ASSERT_NE(grid, nullptr);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    ASSERT_TRUE(QTest::qWaitFor([&] { return videoCount(bloc) == 44; }, kWait));
    grid->verticalScrollBar()->setValue(0);

    ASSERT_TRUE(openFirstDetails(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("video-lessons-e2e-details.png"));
    QAbstractButton* notes = tabButton(window, QStringLiteral("Notes"));
    ASSERT_NE(notes, nullptr);
    QTest::mouseClick(notes, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("viewFullLessonNote")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("video-lessons-e2e-notes.png"));
    QTest::mouseClick(shown(window, QStringLiteral("viewFullLessonNote")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return router->currentLocation().startsWith(QStringLiteral("/study/notes/content/14/")); }, kWait));
    // The list below is whole: 44 videos.
    EXPECT_EQ(videoCount(bloc), 44);

    router->push(QStringLiteral("/classroom/video/webview/1/lesson-1.mp4"));
    ASSERT_TRUE(playerShownIn(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("video-lessons-e2e-webview.png"));
    playerShown = true;

    // Back to the list, the sheet closed; then the dark look: the list, the details and the
    // player again.
    router->pop();
    router->pop();
    ASSERT_TRUE(atRest(window));
    for (int i = 0; i < 3 && shown(window, QStringLiteral("overlaySheet")); ++i) {
      const QPointer<QWidget> sheet = shown(window, QStringLiteral("overlaySheet"));
      QTest::keyClick(sheet, Qt::Key_Escape);
      // A side sheet slides out before it goes.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->isVisible(); }, kWait)) << "a sheet stayed open";
    }
    ASSERT_EQ(router->currentLocation(), QStringLiteral("/study/video-lessons/0"));
    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openVideoLessons(window, bloc));
    atDesignSize(window);
    screenshot(window, QStringLiteral("video-lessons-e2e-list-dark.png"));
    ASSERT_TRUE(openFirstDetails(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("video-lessons-e2e-details-dark.png"));
    router->push(QStringLiteral("/classroom/video/webview/1/lesson-1.mp4"));
    ASSERT_TRUE(playerShownIn(window));
    atDesignSize(window);
    screenshot(window, QStringLiteral("video-lessons-e2e-webview-dark.png"));
    setLook(window, ThemeMode::light);
  });
  EXPECT_TRUE(playerShown);
}

}  // namespace video_lessons_e2e_test
