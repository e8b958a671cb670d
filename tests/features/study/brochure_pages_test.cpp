// The brochure and syllabus pages, driven as a student would, over the fake service.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "brochure_pages_fixture.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/utils/app_tables.h"
#include "features/study/presentation/widgets/action_list.h"
#include "features/test/presentation/widgets/math_text/math_text_link.h"
#include "support/settle.h"

namespace brochure_pages_test {

// Waits until `span` has passed, by a timer started now: a timer the page started earlier for the
// same span has fired by then on any machine, as timers fire in the order of their ends.
bool outlasted(std::chrono::milliseconds span) {
  // The timer starts on this call, so a caller has to make it after the page's own timer of the
  // same span has begun; called earlier, it could end first and prove nothing.
  QTimer later;
  later.setSingleShot(true);
  // A precise timer keeps to the millisecond, where Qt's default coarse kind may drift by some
  // percent of the span and so end before the timer it should outlast.
  later.setTimerType(Qt::PreciseTimer);
  later.start(span);
  // The extra 20000 ms is only a ceiling for a slow machine: the wait ends as soon as the timer
  // fires, and false comes back if it is still running at the ceiling.
  return QTest::qWaitFor([&] { return !later.isActive(); }, int(span.count()) + 20000);
}

// The first group holds faculties 1 and 2 under the given names, and only faculty 1 has a course,
// number 10. Tests that open a course page rely on those two numbers, as the path they serve is
// built from university, 1 and 10. The other groups hold one faculty each, so a row tells at once
// which tab it came from.
std::string twoFaculties(const std::string& first, const std::string& second) {
  return brochureReply({facultyJson(1, first, {courseJson(10, "History")}), facultyJson(2, second)},
                       {facultyJson(3, "Business Studies")}, {facultyJson(4, "Languages")});
}

TEST(BrochurePages, ReopeningShowsTheEarlierBrochureAtOnceThenTheNewOne) {
  BrochurePagesFixture f;
  FakeReply later = FakeReply::json(200, twoFaculties("Arts renamed", "Law"));
  // The delay holds the second answer back long enough for the check straight after reopening to
  // run while only the first brochure has arrived.
  later.delay = std::chrono::milliseconds(300);
  f.service.onSequence("GET", kBrochurePath, {FakeReply::json(200, twoFaculties("Arts", "Law")), later});
  f.router->go(QStringLiteral("/study/jamb-brochure"));
  ASSERT_TRUE(f.eventually([&] { return f.facultyRows() == QStringList({"Arts", "Law"}); }));
  // Going to another page first makes the next line a real reopening of the brochure and not a
  // stay on it.
  f.router->go(QStringLiteral("/study/jamb-syllabus"));
  f.router->go(QStringLiteral("/study/jamb-brochure"));
  // Checked without waiting: a wait here would also pass if the rows were blank at first and
  // filled in later.
  EXPECT_EQ(f.facultyRows(), QStringList({"Arts", "Law"}));
  EXPECT_TRUE(f.eventually([&] { return f.facultyRows() == QStringList({"Arts renamed", "Law"}); }));
}

TEST(BrochurePages, OnlyTheUniversityTabLoadsAndTheSearchFiltersTheShownTab) {
  BrochurePagesFixture f;
  f.service.on("GET", kBrochurePath, FakeReply::json(200, twoFaculties("Arts", "Law")));
  f.router->go(QStringLiteral("/study/jamb-brochure"));
  ASSERT_TRUE(f.eventually([&] { return !f.facultyRows().isEmpty(); }));
  auto* page = qobject_cast<JambBrochurePage*>(f.page());
  ASSERT_TRUE(page);
  struct Step {
    int tab;
    const char* search;
    // The count runs on from the opening of the page and is not reset between steps, so 1 is the
    // opening load and 2 means one more since.
    std::size_t loads;
    QStringList rows;
  };
  // Tabs 1 and 2 leave the count at 1, the return to tab 0 raises it to 2, and a search on any tab
  // adds nothing. The match ignores case and may fall on part of a name: LA keeps Law and drops
  // Arts, la finds nothing in Business Studies, and lang finds Languages.
  const Step steps[] = {
      {1, "", 1, {"Business Studies"}},
      {2, "", 1, {"Languages"}},
      {0, "", 2, {"Arts", "Law"}},
      {0, "LA", 2, {"Law"}},
      {1, "la", 2, {}},
      {2, "lang", 2, {"Languages"}},
  };
  for (const Step& step : steps) {
    page->tabBar()->setCurrentIndex(step.tab);
    f.type(page->searchField(), step.search);
    // The count is awaited first, then read again once the page has settled, so that a request too
    // many, sent a little late, is caught as well as one that never comes.
    ASSERT_TRUE(f.eventually([&] { return f.requestsTo(kBrochurePath) == step.loads; })) << step.tab << step.search;
    ASSERT_TRUE(settled(f.scope.get())) << step.tab << step.search;
    EXPECT_EQ(f.requestsTo(kBrochurePath), step.loads) << step.tab << step.search;
    EXPECT_EQ(f.facultyRows(), step.rows) << step.tab << step.search;
  }
}

TEST(BrochurePages, AFailedFirstLoadShowsItsStatusAndTryAgainLoads) {
  struct Row {
    const char* name;
    FakeReply reply;
    bool online;
    NoteStatusView::Status status;
    QString message;
  };
  // The offline row is given a good reply on purpose: if the page asked the service in spite of
  // the lost connection, the faculties would load and the offline status would not appear.
  const Row rows[] = {
      {"offline, nothing cached", FakeReply::json(200, twoFaculties("Arts", "Law")), false,
       NoteStatusView::Status::offline, ""},
      {"refused", FakeReply::json(200, R"({"status":0,"message":"The brochure is being updated"})"), true,
       NoteStatusView::Status::message, "The brochure is being updated"},
  };
  for (const Row& row : rows) {
    BrochurePagesFixture f;
    f.service.on("GET", kBrochurePath, row.reply);
    // The connection is set before the route opens, because the page starts its first load on
    // opening.
    f.connection->online = row.online;
    f.router->go(QStringLiteral("/study/jamb-brochure"));
    auto* page = qobject_cast<JambBrochurePage*>(f.page());
    ASSERT_TRUE(page) << row.name;
    NoteStatusView* status = page->currentList()->statusView();
    ASSERT_TRUE(f.eventually([&] { return status->status() == row.status; })) << row.name;
    // An empty message in the table means that the row makes no claim about the text, not that the
    // text must be empty.
    if (!row.message.isEmpty()) {
      EXPECT_EQ(status->message(), row.message) << row.name;
    }
  }
  // A new fixture starts with no brochure stored by the rows above, so the offline opening again
  // has nothing to fall back on.
  BrochurePagesFixture f;
  f.service.on("GET", kBrochurePath, FakeReply::json(200, twoFaculties("Arts", "Law")));
  f.connection->online = false;
  f.router->go(QStringLiteral("/study/jamb-brochure"));
  NoteStatusView* status = qobject_cast<JambBrochurePage*>(f.page())->currentList()->statusView();
  ASSERT_TRUE(f.eventually([&] { return status->status() == NoteStatusView::Status::offline; }));
  // The connection has to be back before the tap, or the retry would end in the offline status
  // again.
  f.connection->online = true;
  auto* retry = status->findChild<QWidget*>(QStringLiteral("retryButton"));
  ASSERT_TRUE(retry && retry->isVisible());
  f.tap(retry);
  EXPECT_TRUE(f.eventually([&] { return f.facultyRows() == QStringList({"Arts", "Law"}); }));
}

TEST(BrochurePages, TheCourseListAndTheCoursePageFollowTheRows) {
  BrochurePagesFixture f;
  f.service.on("GET", kBrochurePath, FakeReply::json(200, twoFaculties("Arts", "Law")));
  // The path carries faculty 1 and course 10, the numbers twoFaculties gives to Arts and History,
  // so the details page loads only if both were passed on from the tapped rows.
  f.service.on("GET", coursePagePath("university", 1, 10), FakeReply::json(200, htmlReply("<h1>History</h1>")));
  f.router->go(QStringLiteral("/study/jamb-brochure"));
  ASSERT_TRUE(f.eventually([&] { return !f.facultyRows().isEmpty(); }));
  // The first row should be Arts, the only faculty here with a course; the heading checked below
  // confirms which one was opened.
  f.tap(f.page()->findChildren<ActionList*>().front());
  auto* courses = qobject_cast<CoursePage*>(f.page());
  ASSERT_TRUE(courses);
  // The trailing space belongs to the heading and the comparison is exact.
  EXPECT_EQ(courses->heading(), "Courses in faculty of Arts ");
  EXPECT_EQ(courses->rowTitles(), QStringList({"History"}));
  f.tap(courses->findChildren<ActionList*>().front());
  auto* details = qobject_cast<BrochureDetailsPage*>(f.page());
  ASSERT_TRUE(details);
  ASSERT_TRUE(f.eventually([&] { return details->statusView()->status() == NoteStatusView::Status::content; }));
  // Plain text leaves out the heading tags of the reply, so only the word between them is left.
  EXPECT_EQ(details->html()->toPlainText(), "History");
  EXPECT_TRUE(details->noteShown());

  // A faculty the brochure does not hold lists nothing.
  f.router->pushNamed(QStringLiteral("study-brochure-course"),
                      {{QStringLiteral("id"), QStringLiteral("77")}, {QStringLiteral("category_slug"), "university"}});
  // The brochure has faculties 1 to 4, so 77 is in none of its groups; the page still opens, with
  // an empty list.
  auto* unknown = qobject_cast<CoursePage*>(f.page());
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->rowTitles().isEmpty());
}

TEST(BrochurePages, TheOfflineNoteLeavesAfterItsWhileUnlessThePageIsEmpty) {
  // Long enough that a slow (sanitised) run still sees the note before it leaves.
  constexpr std::chrono::milliseconds kNoteWhile(1500);
  struct Row {
    const char* html;
    bool noteStays;
  };
  const Row rows[] = {{"<p>Entry requirements</p>", false}, {"", true}};
  for (const Row& row : rows) {
    BrochurePagesFixture f;
    f.service.on("GET", coursePagePath("university", 1, 10), FakeReply::json(200, htmlReply(row.html)));
    // Made directly and not through the router, so that the note's while can be given as the last
    // argument. No router shows, sizes or removes this page, so the test does each of these
    // itself.
    auto* details = new BrochureDetailsPage(QStringLiteral("1"), QStringLiteral("university"), QStringLiteral("10"),
                                            f.scope.get(), kNoteWhile);
    details->resize(1280, 720);
    details->show();
    ASSERT_TRUE(f.eventually([&] { return details->statusView()->status() == NoteStatusView::Status::content; }));
    EXPECT_TRUE(details->noteShown()) << row.html;
    if (row.noteStays) {
      // Past the note's while, and past its fading out had it begun.
      ASSERT_TRUE(outlasted(kNoteWhile));
      ASSERT_TRUE(settled(details));
      EXPECT_TRUE(details->noteShown());
      EXPECT_TRUE(details->note()->isVisibleTo(details));
    } else {
      // The widget around the note is what must disappear, not just the note, so the wait watches
      // the parent.
      EXPECT_TRUE(f.eventually([&] { return !details->note()->parentWidget()->isVisibleTo(details); }));
      EXPECT_FALSE(details->noteShown());
    }
    // The page was built on the fixture's scope, so it goes first, while the fixture is still
    // alive.
    delete details;
  }
}

TEST(BrochurePages, ACoursePageOfflineShowsTryAgainThatLoadsItOnceBackOnline) {
  BrochurePagesFixture f;
  f.service.on("GET", coursePagePath("polytechnic", 3, 30), FakeReply::json(200, htmlReply("<p>Welding</p>")));
  // Offline before the push, as the page asks for its course when it opens.
  f.connection->online = false;
  f.router->pushNamed(QStringLiteral("study-brochure-show"), {{QStringLiteral("id"), QStringLiteral("3")},
                                                              {QStringLiteral("category_slug"), "polytechnic"},
                                                              {QStringLiteral("course_id"), QStringLiteral("30")}});
  auto* details = qobject_cast<BrochureDetailsPage*>(f.page());
  ASSERT_TRUE(details);
  // Waiting for the offline status first makes sure that the failed load is over, so the content
  // seen later can come only from the retry.
  ASSERT_TRUE(f.eventually([&] { return details->statusView()->status() == NoteStatusView::Status::offline; }));
  f.connection->online = true;
  auto* retry = details->findChild<QWidget*>(QStringLiteral("retryButton"));
  ASSERT_TRUE(retry && retry->isVisible());
  f.tap(retry);
  ASSERT_TRUE(f.eventually([&] { return details->statusView()->status() == NoteStatusView::Status::content; }));
  EXPECT_EQ(details->html()->toPlainText(), "Welding");
}

TEST(SyllabusPages, TheSearchIgnoresCaseAndStartsFromTheWholeTable) {
  BrochurePagesFixture f;
  struct Row {
    const char* route;
    const char* search;
    QStringList rows;  // empty with `all`: every subject of the table
    bool all;
  };
  QStringList every;
  // Titles are gathered in the order of the table, and the comparisons below depend on that order
  // too.
  for (const SubjectModel& subject : subjects()) every.append(subject.title());
  // The exam routes alternate, so every row opens a different page from the row before it and
  // finds out whether the last search was carried over.
  const Row rows[] = {
      {"/study/jamb-syllabus", "MATH", {"Mathematics", "Further Mathematics"}, false},
      {"/study/waec-syllabus", "math", {"Mathematics", "Further Mathematics"}, false},
      {"/study/jamb-syllabus", "zzz", {}, false},
      {"/study/waec-syllabus", "", every, true},
  };
  for (const Row& row : rows) {
    f.router->go(QString::fromLatin1(row.route));
    auto* page = qobject_cast<SyllabusListPage*>(f.page());
    ASSERT_TRUE(page) << row.route;
    // Read before anything is typed: after the MATH row, a search that lived on would show two
    // subjects here and not the whole table.
    EXPECT_EQ(page->rowTitles(), every) << row.route;
    f.type(page->searchField(), row.search);
    EXPECT_EQ(page->rowTitles(), row.rows) << row.route << row.search;
  }
}

// Scrolled to its end, the list shows its last row whole below the pinned search strip, and at its
// start the first row below it; the rows that scroll on under the strip do not show through it: at
// each size a student meets, with the whole table or a few rows.
TEST(SyllabusPages, ThePinnedSearchStripHidesTheRowsUnderItAndNoneAtEitherEnd) {
  BrochurePagesFixture f;
  struct Row {
    QSize size;
    const char* search;
  };
  const Row rows[] = {{{1280, 720}, ""},  {{1024, 600}, ""},     {{800, 480}, ""},
                      {{1024, 600}, "e"}, {{1280, 720}, "math"}, {{640, 360}, "e"}};
  for (const Row& row : rows) {
    const std::string what =
        std::to_string(row.size.width()) + "x" + std::to_string(row.size.height()) + " '" + row.search + "'";
    // Resized before the route opens, so the page is laid out for this size from the start.
    f.scope->resize(row.size);
    f.router->go(QStringLiteral("/study/waec-syllabus"));
    auto* page = qobject_cast<SyllabusListPage*>(f.page());
    ASSERT_TRUE(page) << what;
    f.type(page->searchField(), row.search);
    auto* scroll = page->headerPage()->findChild<QScrollArea*>(QStringLiteral("collapsingHeaderScroll"));
    ASSERT_NE(scroll, nullptr);
    QWidget* viewport = scroll->viewport();
    // The strip is found as the field's parent, so the field has to stay a direct child of it for
    // the measurements below.
    QWidget* strip = page->searchField()->parentWidget();
    QLabel* caption = strip->findChild<QLabel*>(QStringLiteral("chooseLabel"));
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(settled(f.scope.get()));
    // Rows filtered out by the search may still exist as hidden children, and a hidden one taken
    // as first or last would spoil the checks.
    QList<ActionList*> shown;
    for (ActionList* item : page->findChildren<ActionList*>())
      if (item->isVisible()) shown.append(item);
    ASSERT_FALSE(shown.isEmpty()) << what;
    // Children are found in the order of the widget tree, which need not be the order on screen,
    // so the rows are sorted by their height in the viewport.
    std::sort(shown.begin(), shown.end(), [&](QWidget* a, QWidget* b) {
      return a->mapTo(viewport, QPoint()).y() < b->mapTo(viewport, QPoint()).y();
    });
    const auto below = [&](QWidget* item) {
      const QRect at(item->mapTo(viewport, QPoint()), item->size());
      // QRect counts bottom as the last pixel inside. A strip from 0 with a height of 100 has its
      // bottom at 99, so a row may start at 100; in a viewport 600 high a row may end at 599 at
      // the latest.
      return at.top() >= strip->geometry().bottom() + 1 && at.bottom() <= viewport->height() - 1;
    };
    // The strip's room beside its caption, as the student sees it: over nothing at the start, over
    // the rows at the end.
    const auto besideCaption = [&] {
      const int textEnd = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
      // The room starts 8 pixels after the text and ends 16 before the strip's right edge. With a
      // strip 800 wide and text ending at 200, it runs from 208 for 576 pixels, up to 784.
      const QRect room(textEnd + 8, caption->y(), strip->width() - textEnd - 24, caption->height());
      // A sliver could match by chance, so the compared area has to be wide enough to mean
      // something.
      EXPECT_GT(room.width(), 100) << what;
      // Taken from the whole scope and not from the strip alone, because only then are the rows
      // behind the strip painted into the picture.
      return f.scope->grab(QRect(strip->mapTo(f.scope.get(), room.topLeft()), room.size())).toImage();
    };
    scroll->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(settled(f.scope.get()));
    EXPECT_TRUE(below(shown.front())) << what << ": the first row lies under the strip or off the page";
    const QImage overNothing = besideCaption();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(settled(f.scope.get()));
    EXPECT_TRUE(below(shown.back())) << what << ": the last row lies under the strip or off the page";
    // The pictures must match pixel for pixel. Where a few rows fit without scrolling, the maximum
    // is 0 and both are taken at the same position.
    EXPECT_EQ(besideCaption(), overNothing) << what << ": the rows under the strip show through it";
  }
}

TEST(SyllabusPages, TheDetailsPageAsksForItsExaminationAndShowsTheSyllabus) {
  struct Row {
    const char* examType;
    const char* asked;
    NoteStatusView::Status status;
  };
  // The asked value is in lower case whatever the route gave, and a type that is neither of the
  // two is asked for as waec. Subject 1 has no waec syllabus, so the last row ends in the refusal.
  const Row rows[] = {{"JAMB", "jamb", NoteStatusView::Status::content},
                      {"waec", "waec", NoteStatusView::Status::content},
                      {"other", "waec", NoteStatusView::Status::message}};
  BrochurePagesFixture f;
  // Subject 1 answers by the exam type in the query, so a page that asked for the wrong
  // examination would get the refusal where content is expected.
  f.service.handle("GET", "/api/classroom/subject_syllabus_html/1", [](const RecordedRequest& request) {
    if (request.queryValue("exam_type") == "jamb")
      return FakeReply::json(200, htmlReply(R"(<p>Quadratics \(x^2 + 1\)</p>)"));
    return FakeReply::json(200, R"({"status":0,"message":"No WAEC syllabus yet"})");
  });
  f.service.on("GET", "/api/classroom/subject_syllabus_html/2", FakeReply::json(200, htmlReply("<p>WAEC</p>")));
  for (const Row& row : rows) {
    // The std::string makes this compare the letters; two plain char pointers would be compared by
    // address.
    const QString subject = row.examType == std::string("waec") ? QStringLiteral("2") : QStringLiteral("1");
    // Cleared for each row, so that the count of exactly one request below covers this page alone.
    f.service.clearRequests();
    f.router->pushNamed(QStringLiteral("study-syllabus-show"),
                        {{QStringLiteral("id"), subject}, {QStringLiteral("exam_type"), row.examType}});
    auto* page = qobject_cast<SyllabusDetailsPage*>(f.page());
    ASSERT_TRUE(page) << row.examType;
    ASSERT_TRUE(f.eventually([&] { return page->statusView()->status() == row.status; })) << row.examType;
    ASSERT_EQ(f.service.requests().size(), 1u);
    EXPECT_EQ(f.service.requests()[0].queryValue("exam_type"), std::optional<std::string>(row.asked));
    if (row.status == NoteStatusView::Status::content) {
      ASSERT_TRUE(page->syllabus()) << row.examType;
      EXPECT_FALSE(page->syllabus()->plainText().isEmpty());
    } else {
      EXPECT_EQ(page->statusView()->message(), "No WAEC syllabus yet");
    }
  }
}

}  // namespace brochure_pages_test
