// The admission brochure and the syllabuses in the whole application against the demo service: a
// guest opens "JAMB Brochure" from the sidebar, a faculty's courses and a course page, then, with
// the service out of reach, the same course again from the offline copy; and "JAMB Syllabus" with
// Mathematics. Each screen is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "fake_service/question_bank_routes.h"
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "program_once.h"
#include "runner.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace {

using namespace e2e;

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
  QTest::qWait(400);  // the layout
}

// The course page the holder shows, once it has loaded.
bool showsCourse(const std::shared_ptr<BrochureCubit>& brochure, const QString& title) {
  const auto* loaded = std::get_if<BrochureLoaded>(&brochure->state());
  return loaded && !loaded->isLoading && loaded->error.isEmpty() && loaded->data.contains(title);
}

class Brochure : public ::testing::Test {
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

TEST_F(Brochure, AGuestReadsACoursePageOnlineAndAgainOfflineAndASyllabusWithMaths) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool syllabusShown = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("JAMB Brochure")) != nullptr; }, kLongWait));
    atDesignSize(window);
    QWidget* entry = drawerItem(window, QStringLiteral("JAMB Brochure"));
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWith(window, "ActionList", "Sciences") != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("brochure-e2e-faculties.png"));

    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("ActionList"), QStringLiteral("Sciences")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("CoursePage")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("brochure-e2e-courses.png"));

    std::shared_ptr<BrochureCubit> brochure = programHolder<BrochureCubit>(window);
    ASSERT_NE(brochure, nullptr);
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("ActionList"), QStringLiteral("Computer Science")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsCourse(brochure, QStringLiteral("Computer Science")); }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("brochure-e2e-course.png"));

    // Out of reach: the course opened before comes from the offline copy.
    demo_.answerProbes(503);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->pop();
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("ActionList"), QStringLiteral("Computer Science")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsCourse(brochure, QStringLiteral("Computer Science")); }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("brochure-e2e-course-offline.png"));

    demo_.answerProbes(200);
    QWidget* syllabuses = drawerItem(window, QStringLiteral("JAMB Syllabus"));
    ASSERT_NE(syllabuses, nullptr);
    QTest::mouseClick(syllabuses, Qt::LeftButton, {}, syllabuses->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWith(window, "ActionList", "Mathematics") != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("brochure-e2e-syllabuses.png"));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("ActionList"), QStringLiteral("Mathematics")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("syllabusText")) != nullptr; }, kWait));
    syllabusShown = true;
    atDesignSize(window);
    screenshot(window, QStringLiteral("brochure-e2e-syllabus.png"));
  });
  EXPECT_TRUE(syllabusShown);
}

}  // namespace
