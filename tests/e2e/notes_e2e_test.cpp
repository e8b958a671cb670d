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

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "fake_service/question_bank_routes.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/auth/data/models/user_model.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace {

using namespace e2e;

// The demo bank's Quadratic Equations note (under Algebraic Processes) and its subtopic.
const QString kNote = QStringLiteral("Quadratic Equations");
const QString kSubtopic = QStringLiteral("The Quadratic Formula");

// The first widget of that name on show holding a label with that text.
QWidget* shownWith(QWidget* root, const QString& name, const QString& text) {
  if (!root) return nullptr;
  for (QWidget* widget : root->findChildren<QWidget*>(name))
    if (widget->isVisible() && hasLabel(widget, text)) return widget;
  return nullptr;
}

bool tapWhenShown(QWidget* root, const QString& name, const QString& text) {
  if (!QTest::qWaitFor([&] { return shownWith(root, name, text) != nullptr; }, kWait)) return false;
  QWidget* target = shownWith(root, name, text);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  return true;
}

void atDesignSize(QWidget* window) {
  if (window->isFullScreen() || window->isMaximized()) window->showNormal();
  window->resize(1280, 720);
  QTest::qWait(400);  // the layout, and a sheet's slide
}

// The note TopicCubit holds, once no fetch runs: its id and whether it has content.
bool holdsNote(const std::shared_ptr<TopicCubit>& topics, const QString& title) {
  const TopicInitial& state = topics->current();
  return !state.loading && state.topic && state.topic->data.title == title && state.topic->data.content &&
         !state.topic->data.content->isEmpty();
}

class Notes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening()) << "the demo service's port 8765 is taken";
    ASSERT_TRUE(probes_.isListening()) << "the probe port 8766 is taken";
    service_.serveDataFolder(kDemoData);
    bank_.emplace(service_, loadDemoQuestionBank(std::string(kDemoData) + "/question_bank"));
    demo_routes::install(service_, kDemoData);
  }
  TestDir home_;
  ServiceWithProbes demo_{8765, 8766};
  FakeService& service_ = demo_.service;
  FakeService& probes_ = demo_.probes;
  std::optional<QuestionBankRoutes> bank_;
};

TEST_F(Notes, AGuestReadsANoteWithMathsGoesToASubtopicAndBackAndReadsItAgainOffline) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool offlineNote = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("Lesson Notes")) != nullptr; }, kLongWait));
    atDesignSize(window);
    QWidget* entry = drawerItem(window, QStringLiteral("Lesson Notes"));
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWith(window, "ActionList", "Mathematics") != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("notes-e2e-subjects.png"));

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
    QTest::qWait(400);  // the sheet's slide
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

}  // namespace
