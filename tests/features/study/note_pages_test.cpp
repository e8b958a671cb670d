// The lesson-note pages: the subject chooser, a subject's page with its table of contents and
// the note page, over the real holders, the fake service and a temporary database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "features/study/presentation/pages/notes/note_subjects_page.h"
#include "features/study/presentation/pages/notes/note_title_bar.h"
#include "features/study/presentation/pages/notes/subject_details_page_desktop.h"
#include "features/study/presentation/pages/notes/topic_details_page.h"
#include "features/study/presentation/widgets/action_list.h"
#include "features/test/presentation/widgets/math_text/math_text.h"
#include "notes_page_fixture.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace note_pages_test {

// A topic's id is added to the end, so the path of topic 1 ends in /topic/1; a test uses it to
// replace the reply for one note and leave the rest as served.
const std::string kTopicPrefix = "/api/classroom/v2/topic/";

Json subjectJson(qint64 id, const char* title, const char* description) {
  Json subject{{"id", id}, {"title", title}, {"short", "S"}, {"slug", "s"}, {"challenge", 1}};
  // A null pointer becomes a JSON null, while an empty string stays an empty string. The chooser
  // test needs both, as they are two ways for a subject to lack a description.
  subject["description"] = description ? Json(description) : Json(nullptr);
  return subject;
}

Subject maths() {
  SubjectDetails details;
  details.description = QStringLiteral("<p>Numbers, algebra, geometry and statistics.</p>");
  // The id 1 is the same as the second argument of every topic in tree(), which ties those topics
  // to this subject.
  return Subject(1, QStringLiteral("Mathematics"), QStringLiteral("mathematics"), QStringLiteral("Mth"), details);
}

// Mathematics: 1 > 2 > 3 with notes, 4 without a note and 5 beneath it, 6 titled with a slash.
std::vector<Json> tree() {
  // The third argument is the id of the topic above, with 0 for one at the top, so 2 hangs under 1
  // and 3 under 2.
  return {topicJson(1, 1, 0, "<p>Algebra note \\(\\frac{a}{b}\\)</p>", "Algebra"),
          topicJson(2, 1, 1, "<p>Quadratics note</p>", "Quadratics"),
          topicJson(3, 1, 2, "<p>Formula note</p>", "The Formula"),
          topicJson(4, 1, 0, nullptr, "Sets"),
          topicJson(5, 1, 4, "<p>Venn note</p>", "Venn Diagrams"),
          topicJson(6, 1, 0, "<p>Speed note</p>", "Speed/Velocity 100% ?")};
}

QStringList titlesOf(const QList<ActionList*>& rows) {
  QStringList titles;
  for (const ActionList* row : rows) titles.append(row->title());
  return titles;
}

TEST(NotePages, TheChooserOffersOnlySubjectsWithADescriptionAlsoWhileSearching) {
  NotesPageFixture f;
  DemoQuestionBank bank;
  // Only 1 and 4 carry text. Further Mathematics has a null description and Physics an empty one,
  // and both must be left out.
  bank.subjects = {subjectJson(1, "Mathematics", "<p>Numbers</p>"), subjectJson(2, "Further Mathematics", nullptr),
                   subjectJson(3, "Physics", ""), subjectJson(4, "Chemistry", "<p>Matter</p>")};
  f.serve(bank);
  f.router->go(QStringLiteral("/study/notes/subjects"));
  auto* page = qobject_cast<NoteSubjectsPage*>(f.page());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return f.all<ActionList>().size() == 2; }));
  EXPECT_EQ(titlesOf(f.all<ActionList>()), (QStringList{"Mathematics", "Chemistry"}));
  struct Row {
    const char* search;
    QStringList titles;
  };
  // The searches are picked to tempt the hidden subjects out: math also fits Further Mathematics
  // and PHYS fits Physics, yet neither may appear.
  const Row rows[] = {{"math", {"Mathematics"}}, {"PHYS", {}}, {"", {"Mathematics", "Chemistry"}}};
  for (const Row& row : rows) {
    // The old search is selected and deleted first, or the new letters would be added to it. For
    // the last row nothing is typed, so the deletion alone has to bring both subjects back.
    page->searchField()->lineEdit()->selectAll();
    QTest::keyClick(page->searchField()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(page->searchField()->lineEdit(), QString::fromUtf8(row.search));
    EXPECT_EQ(titlesOf(f.all<ActionList>()), row.titles) << row.search;
  }
  ActionList* chemistry = f.all<ActionList>().last();
  NotesPageFixture::tap(chemistry);
  ASSERT_TRUE(eventually([&] { return qobject_cast<SubjectDetailsPageDesktop*>(f.page()) != nullptr; }));
  EXPECT_EQ(f.find<NoteTitleBar>()->title(), QStringLiteral("Chemistry"));
}

TEST(NotePages, TheContentsButtonIsInertWhileLoadingAndTheSheetClosesBeforeItsNoteOpens) {
  NotesPageFixture f;
  f.serveTopics(tree());
  f.openSubject(maths());
  auto* page = qobject_cast<SubjectDetailsPageDesktop*>(f.page());
  ASSERT_NE(page, nullptr);
  // Nothing has waited since the subject opened, so the topics are still on their way. Without
  // this check the inert button below could pass for another reason.
  ASSERT_TRUE(f.cubit->current().loading);
  EXPECT_TRUE(page->titleBar()->menuButton()->isLoading());
  NotesPageFixture::tap(page->titleBar()->menuButton());
  EXPECT_EQ(f.openSheet(), nullptr);
  ASSERT_TRUE(eventually([&] { return f.settled(); }));
  EXPECT_FALSE(page->titleBar()->menuButton()->isLoading());

  // The left pane holds the tree without the topic that lacks a note and what lies below it.
  QStringList paneTiles;
  for (TopicTileRow* row : page->treeView()->findChildren<TopicTileRow*>()) paneTiles.append(row->title());
  EXPECT_EQ(paneTiles, (QStringList{"Algebra", "Quadratics", "The Formula", "Speed/Velocity 100% ?"}));
  QStringList listTiles;
  for (TopicLinkTile* tile : page->listView()->findChildren<TopicLinkTile*>()) listTiles.append(tile->title());
  // The list shows only the topics at the top of the tree, so Quadratics and The Formula are
  // missing here though the pane has them; Sets is dropped for want of a note.
  EXPECT_EQ(listTiles, (QStringList{"Algebra", "Speed/Velocity 100% ?"}));

  NotesPageFixture::tap(page->titleBar()->menuButton());
  OverlaySheet* sheet = f.openSheet();
  ASSERT_NE(sheet, nullptr);
  auto* menu = qobject_cast<TopicMenuSheet*>(sheet->content());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->width(), TopicMenuSheet::kWidth);
  // The limits are shares of the window's height, here 720, and the sheet opens at the lower one.
  EXPECT_EQ(menu->height(), qRound(720 * TopicMenuSheet::kMinHeight));
  // Pulled by its heading: up to the tallest, down to the shortest, and a pull well past it closes
  // the sheet. The points are kept on the screen, as the sheet moves under the mouse.
  const int shortest = qRound(720 * TopicMenuSheet::kMinHeight);
  // A negative distance pulls up and a positive one down. Each point is fixed on the screen and
  // turned into the menu's coordinates just before its event, because the menu may have moved or
  // grown since the last one.
  const auto drag = [&](int by) {
    const QPoint start = menu->mapToGlobal(QPoint(TopicMenuSheet::kWidth / 2, 10));
    QTest::mousePress(menu, Qt::LeftButton, {}, menu->mapFromGlobal(start));
    QTest::mouseMove(menu, menu->mapFromGlobal(start + QPoint(0, by / 2)));
    QTest::mouseMove(menu, menu->mapFromGlobal(start + QPoint(0, by)));
    QTest::mouseRelease(menu, Qt::LeftButton, {}, menu->mapFromGlobal(start + QPoint(0, by)));
  };
  drag(-100);
  EXPECT_EQ(menu->height(), shortest + 100);
  // Already 100 above the shortest, the sheet is asked for 400 more and stops at its tallest.
  drag(-400);
  EXPECT_EQ(menu->height(), qRound(720 * TopicMenuSheet::kMaxHeight));
  // From the tallest, 200 down reaches the shortest and stays there: the part of the pull beyond
  // it is too short to close the sheet. With the first pull, this needs the two limits to lie
  // between 100 and 200 pixels apart.
  drag(200);
  EXPECT_EQ(menu->height(), shortest);
  EXPECT_EQ(f.openSheet(), sheet);
  // The sheet is at its shortest here, so the whole pull counts towards closing and goes 40 past
  // the limit.
  drag(TopicMenuSheet::kCloseDrag + 40);
  ASSERT_TRUE(eventually([&] { return f.openSheet() == nullptr; }));
  NotesPageFixture::tap(page->titleBar()->menuButton());
  // The sheet and menu fetched before belong to the closed sheet, so both are looked up again.
  sheet = f.openSheet();
  ASSERT_NE(sheet, nullptr);
  menu = qobject_cast<TopicMenuSheet*>(sheet->content());
  ASSERT_NE(menu, nullptr);
  TopicTileRow* quadratics = nullptr;
  for (TopicTileRow* row : menu->findChildren<TopicTileRow*>())
    if (row->title() == QStringLiteral("Quadratics")) quadratics = row;
  ASSERT_NE(quadratics, nullptr);
  // Depth counts from 0 at the top, and Quadratics lies directly beneath Algebra.
  EXPECT_EQ(quadratics->depth(), 1);
  // Emptied just before the tap, so the record compared below holds only what the tap caused.
  f.navigation->events.clear();
  NotesPageFixture::tap(quadratics);
  ASSERT_TRUE(eventually([&] { return qobject_cast<TopicDetailsPage*>(f.page()) != nullptr; }));
  // The order matters: were the note pushed first, the pop would fall on the note and not on the
  // sheet.
  EXPECT_EQ(f.navigation->events, (std::vector<QString>{"pop sheet", "push study-note-content"}));
  EXPECT_EQ(f.openSheet(), nullptr);
  EXPECT_EQ(qobject_cast<TopicDetailsPage*>(f.page())->topicId(), 2);

  // A tile of the page's own pane opens its note directly.
  f.router->pop();
  ASSERT_TRUE(eventually([&] { return f.page() == page && f.settled(); }));
  f.navigation->events.clear();
  TopicTileRow* formula = nullptr;
  for (TopicTileRow* row : page->treeView()->findChildren<TopicTileRow*>())
    if (row->title() == QStringLiteral("The Formula")) formula = row;
  ASSERT_NE(formula, nullptr);
  // The tile may lie outside the visible part of the pane, where a tap would not reach it.
  page->treeView()->findChild<QScrollArea*>()->ensureWidgetVisible(formula);
  NotesPageFixture::tap(formula);
  // No sheet was open this time, so the push stands alone without a pop before it.
  EXPECT_EQ(f.navigation->events, (std::vector<QString>{"push study-note-content"}));
}

TEST(NotePages, AFailedTopicFetchShowsTheFailureInPlaceOfAnotherSubjectsTopicsAndTryAgainReloads) {
  struct Row {
    const char* name;
    FakeReply reply;
    NoteStatusView::Status status;
  };
  const Row rows[] = {
      {"refused", FakeReply::json(200, R"({"status":0,"message":"Topics are closed","data":null})"),
       NoteStatusView::Status::message},
      {"unreachable", FakeReply::dropped(), NoteStatusView::Status::offline},
  };
  for (const Row& row : rows) {
    NotesPageFixture f;
    f.serveTopics(tree());
    f.openSubject(maths());
    ASSERT_TRUE(eventually([&] { return f.settled(); }));
    // Replaced only after Mathematics has loaded, so the failure hits the second subject while the
    // first one's topics are still held.
    f.service.on("GET", "/api/classroom/v2/topics-questions", row.reply);
    const Subject physics(4, QStringLiteral("Physics"), QStringLiteral("physics"), QStringLiteral("Phy"));
    f.openSubject(physics);
    auto* page = qobject_cast<SubjectDetailsPageDesktop*>(f.page());
    ASSERT_TRUE(eventually([&] { return f.settled(); })) << row.name;
    // The failed fetch leaves the earlier topics in the shared state, so the pages cannot go by
    // the list alone: they would show Mathematics under the name of Physics.
    ASSERT_FALSE(f.cubit->current().topics.isEmpty()) << row.name;  // still Mathematics' topics
    for (NoteStatusView* view : {page->treeView(), page->listView()}) {
      EXPECT_EQ(view->status(), row.status) << row.name;
      EXPECT_TRUE(view->findChildren<TopicTileRow*>().isEmpty() && view->findChildren<TopicLinkTile*>().isEmpty())
          << row.name;
    }
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("topicsHeading"))->isVisibleTo(page)) << row.name;
    // Only the unreachable row goes on to the retry; the refused one is done here.
    if (row.status != NoteStatusView::Status::offline) continue;
    // Back in reach, with no topic of the subject: an empty list and no failure.
    f.service.on("GET", "/api/classroom/v2/topics-questions",
                 FakeReply::json(200, R"({"status":1,"message":"ok","data":[]})"));
    auto* retry = page->listView()->findChild<QWidget*>(QStringLiteral("retryButton"));
    ASSERT_NE(retry, nullptr);
    NotesPageFixture::tap(retry);
    ASSERT_TRUE(eventually([&] { return f.settled(); }));
    EXPECT_EQ(page->listView()->status(), NoteStatusView::Status::content);
    // The good but empty reply now replaces Mathematics' topics, which the failed fetch had left
    // in place.
    EXPECT_TRUE(f.cubit->current().topics.isEmpty());
  }
}

TEST(NotePages, ANoteShowsItsMathsAndSubtopicsAndAFailedOneOnlyItsError) {
  struct Row {
    const char* name;
    // Without a value, the reply set up by serveTopics stays in force.
    std::optional<FakeReply> reply;
    NoteStatusView::Status status;
  };
  const Row rows[] = {
      {"read", std::nullopt, NoteStatusView::Status::content},
      {"refused", FakeReply::json(200, R"({"status":0,"message":"This note is being revised","data":null})"),
       NoteStatusView::Status::message},
      {"unreachable", FakeReply::dropped(), NoteStatusView::Status::offline},
  };
  for (const Row& row : rows) {
    NotesPageFixture f;
    f.serveTopics(tree());
    f.openSubject(maths());
    ASSERT_TRUE(eventually([&] { return f.settled(); }));
    // Set after the subject has loaded, so its topics arrive as usual and only the fetch of this
    // one note is affected.
    if (row.reply) f.service.on("GET", kTopicPrefix + "1", *row.reply);
    f.openNote(1, QStringLiteral("Algebra"));
    auto* note = qobject_cast<TopicDetailsPage*>(f.page());
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(eventually([&] { return f.settled(); })) << row.name;
    // The state can be ready before the widgets have caught up, so the screen is settled as well
    // before it is read.
    ASSERT_TRUE(settled(f.scope.get())) << row.name;
    EXPECT_EQ(note->statusView()->status(), row.status) << row.name;
    // Only Quadratics counts, as The Formula lies a level further down, and the number is the same
    // when the note itself fails.
    EXPECT_EQ(note->subtopics().size(), 1) << row.name;  // fixed when the page opened
    auto* heading = note->findChild<QLabel*>(QStringLiteral("subtopicsHeading"));
    if (row.status == NoteStatusView::Status::content) {
      ASSERT_NE(note->noteView(), nullptr);
      EXPECT_TRUE(note->noteView()->inherits("MathText")) << row.name;
      ASSERT_NE(heading, nullptr);
      EXPECT_TRUE(heading->isVisibleTo(note));
      EXPECT_EQ(heading->text(), QStringLiteral("Algebra Subtopics"));
    } else {
      EXPECT_EQ(note->noteView(), nullptr) << row.name;
      // Either will do after a failure: a heading that was not made, or one that is there but
      // hidden.
      EXPECT_TRUE(heading == nullptr || !heading->isVisibleTo(note)) << row.name;
      if (row.status == NoteStatusView::Status::message) {
        EXPECT_EQ(note->statusView()->message(), QStringLiteral("This note is being revised"));
      } else {
        EXPECT_TRUE(note->findChild<NoInternetPage*>()->isVisibleTo(note));
      }
    }
  }
}

TEST(NotePages, ClosingAnUpperNoteShowsTheLowerPagesOwnNoteAndASlashedTitleOpens) {
  NotesPageFixture f;
  f.serveTopics(tree());
  f.openSubject(maths());
  ASSERT_TRUE(eventually([&] { return f.settled(); }));
  f.openNote(1, QStringLiteral("Algebra"));
  auto* lower = qobject_cast<TopicDetailsPage*>(f.page());
  // The lower note must be fully shown before the next one opens on top, so that its return can be
  // compared with something.
  ASSERT_TRUE(eventually([&] { return f.settled() && lower->noteView(); }));
  // Algebra has a single subtopic, so the first tile found on the page is Quadratics, topic 2.
  auto* subtopic = lower->findChild<TopicLinkTile*>();
  ASSERT_NE(subtopic, nullptr);
  NotesPageFixture::tap(subtopic);
  auto* upper = qobject_cast<TopicDetailsPage*>(f.page());
  ASSERT_NE(upper, lower);
  ASSERT_TRUE(eventually([&] { return f.settled() && upper->noteView(); }));
  // Both pages read the same state, and it now holds the upper page's topic.
  EXPECT_EQ(f.cubit->current().topic->data.id, 2);
  f.router->pop();
  // The same page object comes back, not a new one, so it has to take its own topic up again by
  // itself.
  ASSERT_EQ(f.page(), lower);
  ASSERT_TRUE(eventually([&] { return f.settled() && lower->noteView(); }));
  // The shared topic has gone from 2 back to 1. Had the lower page left it alone, Algebra would be
  // standing over the text of Quadratics.
  EXPECT_EQ(f.cubit->current().topic->data.id, 1);
  EXPECT_TRUE(qobject_cast<MathText*>(lower->noteView())->plainText().contains(QStringLiteral("Algebra note")));

  const QString slashed = QStringLiteral("Speed/Velocity 100% ?");
  // The slash, the percent sign, the space and the question mark each have a meaning in an
  // address, so a title put into a route unescaped would be cut or changed on the way.
  f.openNote(6, slashed);
  auto* page = qobject_cast<TopicDetailsPage*>(f.page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->topicId(), 6);
  // The title must come through letter for letter, and the id beside it shows that the slash did
  // not shift the other parts of the route.
  EXPECT_EQ(page->title(), slashed);
  ASSERT_TRUE(eventually([&] { return f.settled() && page->noteView(); }));
  EXPECT_TRUE(qobject_cast<MathText*>(page->noteView())->plainText().contains(QStringLiteral("Speed note")));
}

}  // namespace note_pages_test
