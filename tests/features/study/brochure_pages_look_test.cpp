// The brochure and syllabus pages as a student sees them at 1280 x 720 in the light and dark
// looks, over the demo service's brochure, course pages and syllabuses: each screen is saved
// under screenshots/ and looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include "brochure_pages_fixture.h"
#include "core/theme/app_theme.h"
#include "fake_service/brochure_routes.h"
#include "features/study/presentation/widgets/action_list.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace brochure_pages_look_test {

// A failed assertion in here ends this function but not the calling test, which goes on to its
// next step.
void shoot(BrochurePagesFixture& f, const QString& name, bool dark) {
  // Rows added to a shown page appear, and are laid out, over the next turns of the event loop.
  ASSERT_TRUE(settled(f.scope.get())) << name.toStdString();
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  // The picture is saved before the check, so it is there to look at when the check finds
  // something. The name "faculties" in the dark look gives brochure-faculties-dark.png.
  f.scope->grab().save(folder + QStringLiteral("brochure-%1-%2.png").arg(name, dark ? "dark" : "light"));
  const std::vector<LookFinding> findings = lookCheck(f.scope.get());
  EXPECT_TRUE(findings.empty()) << name.toStdString() << "\n" << describe(findings).toStdString();
}

ActionList* row(QWidget* page, const QString& title) {
  // Hidden rows are passed over, because a tap is meant for something the student can see. Null
  // means that no visible row has the title, so callers assert before tapping.
  for (ActionList* found : page->findChildren<ActionList*>())
    if (found->title() == title && found->isVisible()) return found;
  return nullptr;
}

TEST(BrochurePagesLook, TheBrochureACourseAndASyllabusRead) {
  const AppPaletteGuard restore;
  const std::string data =
      QDir(QString::fromUtf8(sourceFolder())).filePath(QStringLiteral("tools/fake_service/data")).toStdString();
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // The palette belongs to the whole application, so it is set before the fixture creates its
    // widgets, and the guard above outlives both rounds of the loop.
    QApplication::setPalette(theme.palette);
    BrochurePagesFixture f;
    f.scope->setStyleSheet(theme.styleSheet);
    f.service.serveDataFolder(data);
    brochure_routes::install(f.service, data);

    f.router->go(QStringLiteral("/study/jamb-brochure"));
    ASSERT_TRUE(f.eventually([&] { return f.facultyRows().size() == 9; }));
    shoot(f, QStringLiteral("faculties"), dark);

    ActionList* sciences = row(f.page(), QStringLiteral("Sciences"));
    ASSERT_NE(sciences, nullptr);
    f.tap(sciences);
    // The router changes the page within the tap, so no wait is needed before this check. The
    // course's text comes from the service, which is why the details page further down is waited
    // for.
    ASSERT_NE(qobject_cast<CoursePage*>(f.page()), nullptr);
    shoot(f, QStringLiteral("courses"), dark);

    ActionList* computing = row(f.page(), QStringLiteral("Computer Science"));
    ASSERT_NE(computing, nullptr);
    f.tap(computing);
    auto* details = qobject_cast<BrochureDetailsPage*>(f.page());
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(f.eventually([&] { return details->statusView()->status() == NoteStatusView::Status::content; }));
    shoot(f, QStringLiteral("course"), dark);

    f.router->go(QStringLiteral("/study/jamb-syllabus"));
    shoot(f, QStringLiteral("syllabuses"), dark);
    // Nothing waits for the subjects by name: the row is looked up after shoot() has let the page
    // settle.
    ActionList* maths = row(f.page(), QStringLiteral("Mathematics"));
    ASSERT_NE(maths, nullptr);
    f.tap(maths);
    auto* syllabus = qobject_cast<SyllabusDetailsPage*>(f.page());
    ASSERT_NE(syllabus, nullptr);
    // The syllabus pointer stays null until the text has arrived, so the picture is not taken of a
    // page still loading.
    ASSERT_TRUE(f.eventually([&] { return syllabus->syllabus() != nullptr; }));
    shoot(f, QStringLiteral("syllabus"), dark);
  }
}

}  // namespace brochure_pages_look_test
