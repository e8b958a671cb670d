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
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "program_once.h"
#include "runner.h"

namespace brochure_e2e_test {

using namespace e2e;

// The course page the holder shows, once it has loaded.
bool showsCourse(const std::shared_ptr<BrochureCubit>& brochure, const QString& title) {
  const auto* loaded = std::get_if<BrochureLoaded>(&brochure->state());
  return loaded && !loaded->isLoading && loaded->error.isEmpty() && loaded->data.contains(title);
}

class Brochure : public DemoServiceTest {};

TEST_F(Brochure, AGuestReadsACoursePageOnlineAndAgainOfflineAndASyllabusWithMaths) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool syllabusShown = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(openListFromSidebar(window, QStringLiteral("JAMB Brochure"), QStringLiteral("Sciences"),
                                    QStringLiteral("brochure-e2e-faculties.png")));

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

}  // namespace brochure_e2e_test
