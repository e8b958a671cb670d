// The note pages as a student sees them at 1280 x 720 in the light and dark looks, over the demo
// service's subjects and topics: each screen is saved under screenshots/ and looked at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "features/study/presentation/pages/notes/note_subjects_page.h"
#include "features/study/presentation/pages/notes/note_title_bar.h"
#include "features/study/presentation/pages/notes/subject_details_page_desktop.h"
#include "features/study/presentation/pages/notes/topic_details_page.h"
#include "features/study/presentation/widgets/action_list.h"
#include "notes_page_fixture.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace note_pages_look_test {

// An ASSERT that fails in here returns from this helper only, so the calling test goes on to its
// next screen.
void shoot(NotesPageFixture& f, const QString& name, bool dark) {
  // Settling comes first, or the picture could catch a page halfway through a change.
  ASSERT_TRUE(settled(f.scope.get())) << name.toStdString();
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  // The look is part of the name, as in notes-subjects-dark.png, so the second pass does not
  // overwrite the first.
  f.scope->grab().save(folder + QStringLiteral("notes-%1-%2.png").arg(name, dark ? "dark" : "light"));
  const std::vector<LookFinding> findings = lookCheck(f.scope.get());
  EXPECT_TRUE(findings.empty()) << name.toStdString() << "\n" << describe(findings).toStdString();
}

TEST(NotePagesLook, TheChooserASubjectItsContentsAndANoteWithMathsRead) {
  // The palette belongs to the whole application, so the guard stands outside the loop and covers
  // both looks, also when an ASSERT leaves the test early.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // Set before the fixture is built, so its widgets start out with the palette of this look.
    QApplication::setPalette(theme.palette);
    NotesPageFixture f;
    f.scope->setStyleSheet(theme.styleSheet);
    f.serve(NotesPageFixture::demo());
    f.router->go(QStringLiteral("/study/notes/subjects"));
    ASSERT_TRUE(eventually([&] { return f.all<ActionList>().size() == 8; }));
    shoot(f, QStringLiteral("subjects"), dark);

    ActionList* maths = nullptr;
    // Found by title, so the order of the demo subjects does not matter.
    for (ActionList* row : f.all<ActionList>())
      if (row->title() == QStringLiteral("Mathematics")) maths = row;
    ASSERT_NE(maths, nullptr);
    NotesPageFixture::tap(maths);
    auto* subject = qobject_cast<SubjectDetailsPageDesktop*>(f.page());
    ASSERT_NE(subject, nullptr);
    ASSERT_TRUE(eventually([&] { return f.settled(); }));
    shoot(f, QStringLiteral("subject"), dark);

    NotesPageFixture::tap(subject->titleBar()->menuButton());
    ASSERT_NE(f.openSheet(), nullptr);
    shoot(f, QStringLiteral("contents"), dark);
    // The sheet has to go before the note opens, or it would lie over the next picture.
    OverlayHost::of(f.scope.get())->closeTop();

    f.openNote(9, QStringLiteral("Quadratic Equations"));
    auto* note = qobject_cast<TopicDetailsPage*>(f.page());
    ASSERT_NE(note, nullptr);
    // Both are awaited, as the picture needs the note's own view and not just the end of the
    // loading.
    ASSERT_TRUE(eventually([&] { return f.settled() && note->noteView(); }));
    shoot(f, QStringLiteral("note"), dark);
    // A narrower window wraps the formula onto a line of its own, whole.
    f.scope->resize(900, 720);
    // The narrow size does not reach the next look, which builds a fixture of its own.
    shoot(f, QStringLiteral("note-narrow"), dark);
  }
}

}  // namespace note_pages_look_test
