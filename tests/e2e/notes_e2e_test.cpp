// The lesson notes in the whole application against the demo service: a guest opens "Lesson
// Notes" from the sidebar, chooses Mathematics, opens the table of contents and a note with
// maths, goes down to a subtopic and back, and, once the service is out of reach, reads the note
// opened before again. Each screen is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/common/model/user_model.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "e2e_support.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"

namespace notes_e2e_test {

using namespace e2e;

// The demo bank's Quadratic Equations note (under Algebraic Processes) and its subtopic.
const QString kNote = QStringLiteral("Quadratic Equations");
const QString kSubtopic = QStringLiteral("The Quadratic Formula");

// The note TopicCubit holds, once no fetch runs: its id and whether it has content.
bool holdsNote(const std::shared_ptr<TopicCubit>& topics, const QString& title) {
  const TopicInitial& state = topics->current();
  return !state.loading && state.topic && state.topic->data.title == title && state.topic->data.content &&
         !state.topic->data.content->isEmpty();
}

class Notes : public DemoServiceTest {};

TEST_F(Notes, AGuestReadsANoteWithMathsGoesToASubtopicAndBackAndReadsItAgainOffline) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool offlineNote = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(openListFromSidebar(window, QStringLiteral("Lesson Notes"), QStringLiteral("Mathematics"),
                                    QStringLiteral("notes-e2e-subjects.png")));

    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("ActionList"), QStringLiteral("Mathematics")));
    std::shared_ptr<TopicCubit> topics = programHolder<TopicCubit>(window);
    ASSERT_NE(topics, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !topics->current().loading && shownWith(window, "TopicLinkTile", "Algebraic Processes"); },
        kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("notes-e2e-subject.png"));

    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("TopicMenuButton")));
    QWidget* sheet = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (sheet = shown(window, QStringLiteral("TopicMenuSheet"))) != nullptr; }, kWait));
    ASSERT_TRUE(atRest(window)) << "the sheet never came to rest";
    atDesignSize(window);
    screenshot(window, QStringLiteral("notes-e2e-contents.png"));
    ASSERT_TRUE(tapWhenShown(sheet, QStringLiteral("TopicTileRow"), kNote));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return holdsNote(topics, kNote) && shown(window, QStringLiteral("MathText")) != nullptr; }, kWait));
    EXPECT_EQ(shown(window, QStringLiteral("TopicMenuSheet")), nullptr);
    atDesignSize(window);
    screenshot(window, QStringLiteral("notes-e2e-note.png"));

    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("TopicLinkTile"), kSubtopic));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsNote(topics, kSubtopic); }, kWait));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->pop();
    // The lower page fetches its own note again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsNote(topics, kNote); }, kWait));

    // Out of reach: the note read before comes from the local copy.
    demo_.answerProbes(503);
    router->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWith(window, "TopicTileRow", kNote) != nullptr; }, kWait));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("TopicTileRow"), kNote));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return holdsNote(topics, kNote) && shown(window, QStringLiteral("MathText")) != nullptr; }, kWait));
    offlineNote = true;
    atDesignSize(window);
    screenshot(window, QStringLiteral("notes-e2e-offline-note.png"));
  });
  EXPECT_TRUE(offlineNote);
}

}  // namespace notes_e2e_test
