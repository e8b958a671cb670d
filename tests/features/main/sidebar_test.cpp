// The sidebar inside the desktop frame: which entries show, which are locked for guests, which
// is highlighted, and where a tap leads.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <set>

#include "frame_fixture.h"
#include "support/settle.h"

namespace sidebar_test {

const QStringList kMemberOnly = {"Chat",
                                 "CBT Simulator",
                                 "JAMB CBT Simulator",
                                 "WAEC CBT Simulator",
                                 "NECO CBT Simulator",
                                 "Challenge Simulator",
                                 "Study Past Questions",
                                 "Video Lessons"};
const QStringList kOpenToAll = {"Home",          "All Simulators", "Novels", "Lesson Notes", "JAMB Brochure",
                                "JAMB Syllabus", "WAEC Syllabus",  "Events", "News",         "Kelvora Store"};

TEST(Sidebar, AGuestSeesEveryEntryWithHomeHighlightedAndTheMemberEntriesLocked) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  ASSERT_NE(f.sidebar(), nullptr);
  EXPECT_EQ(f.sidebar()->shownItems().size(), kMemberOnly.size() + kOpenToAll.size());
  EXPECT_EQ(f.sidebar()->shownSections(), (QStringList{"Test", "Study", "More"}));
  for (const QString& label : kMemberOnly) EXPECT_TRUE(f.item(label)->showsPadlock()) << label.toStdString();
  for (const QString& label : kOpenToAll) EXPECT_FALSE(f.item(label)->showsPadlock()) << label.toStdString();
  for (const QString& label : kMemberOnly + kOpenToAll)
    EXPECT_EQ(f.item(label)->isHighlighted(), label == QLatin1String("Home")) << label.toStdString();
  EXPECT_TRUE(f.sidebar()->section("Test")->isExpanded());
  EXPECT_FALSE(f.sidebar()->section("Study")->isExpanded());
  EXPECT_FALSE(f.sidebar()->section("More")->isExpanded());
}

// A new frame builds the entries that show in its turn; a closed section's entries, unseen, come a
// turn later, or at once when the student opens the section first.
TEST(Sidebar, AClosedSectionsEntriesComeAfterTheFramesTurnOrAsItOpens) {
  const auto entriesIn = [](CollapsibleSection* section) { return section->findChildren<DrawerItem*>().size(); };
  struct Case {
    const char* name;
    bool openAtOnce;
  };
  for (const Case& c : {Case{"left to its turn", false}, Case{"opened at once", true}}) {
    SCOPED_TRACE(c.name);
    FrameFixture f;
    f.router.go(QStringLiteral("/main/0"));
    ASSERT_NE(f.sidebar(), nullptr);
    CollapsibleSection* study = f.sidebar()->section("Study");
    EXPECT_EQ(entriesIn(f.sidebar()->section("Test")), 6);
    EXPECT_EQ(entriesIn(study), 0);
    EXPECT_EQ(entriesIn(f.sidebar()->section("More")), 0);
    if (c.openAtOnce) {
      tap(study->header());
      ASSERT_TRUE(study->isExpanded());
      EXPECT_EQ(entriesIn(study), 7);
      EXPECT_EQ(f.sidebar()->findChildren<DrawerItem*>().size(), 18);
    }
    ASSERT_TRUE(settled(f.window.get()));
    EXPECT_EQ(entriesIn(study), 7);
    EXPECT_EQ(entriesIn(f.sidebar()->section("More")), 3);
    EXPECT_FALSE(f.item("Novels")->showsPadlock());
    EXPECT_TRUE(f.item("Video Lessons")->showsPadlock());
  }
}

TEST(Sidebar, AGuestTappingAMemberEntryIsAskedToSignInAndNothingElseHappens) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  const int depth = f.router.depth();
  tap(f.item("JAMB CBT Simulator"));
  ASSERT_TRUE(settled(f.window.get()));
  ASSERT_EQ(f.signInRequests.size(), 1u);
  EXPECT_EQ(f.router.currentLocation(), QStringLiteral("/main/0"));
  EXPECT_EQ(f.router.depth(), depth);
  EXPECT_EQ(f.activeName(), QStringLiteral("home"));
  EXPECT_TRUE(f.item("Home")->isHighlighted());
}

TEST(Sidebar, WithoutAnInstalledSheetAGuestGetsTheStandInSignInSheet) {
  FrameFixture f;
  setSignInSheetOpener({});
  f.router.go(QStringLiteral("/main/0"));
  tap(f.item("Chat"));
  OverlayHost* host = OverlayHost::of(f.window.get());
  ASSERT_NE(host->top(), nullptr);
  EXPECT_EQ(host->top()->content()->objectName(), QStringLiteral("signInSheet"));
  EXPECT_EQ(f.router.currentLocation(), QStringLiteral("/main/0"));
}

TEST(Sidebar, SigningInDropsTheLocksInTheFrameOnScreen) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  Sidebar* shown = f.sidebar();
  ASSERT_TRUE(f.item("Chat")->showsPadlock());
  f.signIn();
  ASSERT_EQ(f.sidebar(), shown);  // the same sidebar, rebuilt from the holder
  for (const QString& label : kMemberOnly) EXPECT_FALSE(f.item(label)->showsPadlock()) << label.toStdString();
  // Signing out brings them back.
  f.authBloc->add(AuthLoggedOut{});
  ASSERT_TRUE(eventually([&] { return !f.authBloc->isSignedIn(); }));
  EXPECT_TRUE(f.item("Chat")->showsPadlock());
}

TEST(Sidebar, AMemberTappingTheJambSimulatorReplacesTheStackAndHighlightsItInTheNewFrame) {
  FrameFixture f;
  f.signIn();
  f.router.go(QStringLiteral("/main/0"));
  f.router.push(QStringLiteral("/events"));
  DesktopMainPage* before = f.frame();
  tap(f.item("JAMB CBT Simulator"));
  ASSERT_TRUE(settled(f.window.get()));
  EXPECT_TRUE(f.signInRequests.empty());
  EXPECT_EQ(f.router.currentRouteName(), std::optional<QString>("jamb-simulator-page"));
  EXPECT_EQ(f.router.depth(), 1);
  EXPECT_NE(f.frame(), before);
  EXPECT_EQ(f.activeName(), QStringLiteral("jamb-simulator-page"));
  EXPECT_TRUE(f.item("JAMB CBT Simulator")->isHighlighted());
  EXPECT_FALSE(f.item("Home")->isHighlighted());
}

TEST(Sidebar, AGuestChoosingEventsPushesItsPageWithTheSectionsAsTheyWereLeft) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  Sidebar* first = f.sidebar();
  // The student opens "More" and closes "Test" on their title rows.
  tap(f.sidebar()->section("More")->header());
  tap(f.sidebar()->section("Test")->header());
  ASSERT_FALSE(f.sidebar()->section("Test")->isExpanded());
  tap(f.item("Events"));
  ASSERT_TRUE(settled(f.window.get()));
  EXPECT_EQ(f.router.currentLocation(), QStringLiteral("/events"));
  EXPECT_EQ(f.router.depth(), 2);
  EXPECT_NE(f.sidebar(), first);
  EXPECT_EQ(f.activeName(), QStringLiteral("events"));
  EXPECT_TRUE(f.sidebar()->section("More")->isExpanded());
  EXPECT_FALSE(f.sidebar()->section("Test")->isExpanded());
  EXPECT_FALSE(f.sidebar()->section("Study")->isExpanded());
  EXPECT_TRUE(f.item("Events")->fields().isActive);
  // Going back marks the page shown again.
  f.router.pop();
  ASSERT_TRUE(settled(f.window.get()));
  EXPECT_EQ(f.router.currentLocation(), QStringLiteral("/main/0"));
  EXPECT_EQ(f.activeName(), QStringLiteral("home"));
  EXPECT_TRUE(f.item("Home")->isHighlighted());
}

// Every tap on an entry or the logo opens its place anew above the page on show, also where the
// history holds that place already or shows it: a new opening, which starts its page again, and
// Back leads to the page seen just before.
TEST(Sidebar, EveryEntryAndTheLogoOpenTheirPlaceAnew) {
  FrameFixture f;
  f.signIn();
  f.router.go(QStringLiteral("/main/0"));
  QStringList seen{QStringLiteral("/main/0")};
  std::set<quint64> openings{f.router.currentMatch()->opening};
  const auto opened = [&](const char* location) {
    if (!settled(f.window.get())) return testing::AssertionFailure() << "no rest on the way to " << location;
    if (f.router.currentLocation() != QLatin1String(location))
      return testing::AssertionFailure() << "shows " << f.router.currentLocation().toStdString() << ", not "
                                         << location;
    if (!openings.insert(f.router.currentMatch()->opening).second)
      return testing::AssertionFailure() << location << " came back with an earlier opening";
    seen << QString::fromLatin1(location);
    return testing::AssertionSuccess();
  };
  const auto tapEntry = [&](const char* label, const char* location) {
    DrawerItem* entry = f.item(label);
    if (!entry) return testing::AssertionFailure() << "no entry " << label;
    tap(entry);
    return opened(location);
  };
  for (int trip = 0; trip < 3; ++trip) {
    ASSERT_TRUE(tapEntry("Chat", "/chats"));
    ASSERT_TRUE(tapEntry("All Simulators", "/test"));
    ASSERT_TRUE(tapEntry("Home", "/main/0"));
  }
  EXPECT_EQ(f.activeName(), QStringLiteral("home"));
  // Home again on the home page, then the logo.
  ASSERT_TRUE(tapEntry("Home", "/main/0"));
  ASSERT_TRUE(tapEntry("Chat", "/chats"));
  tap(f.sidebar()->logo());
  ASSERT_TRUE(opened("/main/0"));
  EXPECT_EQ(f.router.depth(), seen.size());
  // Back, page by page, through what the student saw.
  for (qsizetype shown = seen.size() - 1; shown > 0; --shown) {
    f.router.pop();
    ASSERT_TRUE(settled(f.window.get()));
    ASSERT_EQ(f.router.currentLocation(), seen[shown - 1]) << shown;
  }
  EXPECT_FALSE(f.router.canPop());
}

// The marked entry follows the page on show, however the student came there: a page that an
// entry leads to marks it (its section opening), one that no entry leads to marks none.
TEST(Sidebar, TheMarkFollowsThePageOnShow) {
  struct Row {
    const char* location;
    const char* marked;  // nullptr: none
    const char* section;
  };
  const Row rows[] = {
      {"/store", "Kelvora Store", "More"},
      {"/store/project-materials", "Kelvora Store", "More"},
      {"/jamb/simulator-page", "JAMB CBT Simulator", "Test"},
      {"/study/syllabus/3/waec", "WAEC Syllabus", "Study"},
      {"/test", "All Simulators", "Test"},
      {"/main/novels", "Novels", "Study"},
      {"/study/past-questions", "Study Past Questions", "Study"},
      {"/system-users", nullptr, nullptr},
      {"/main/0", "Home", nullptr},
  };
  FrameFixture f;
  f.signIn();
  f.router.go(QStringLiteral("/jamb/simulator-page"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.location);
    f.router.push(QString::fromLatin1(row.location));
    ASSERT_TRUE(settled(f.window.get()));
    ASSERT_NE(f.sidebar(), nullptr);
    QStringList marked;
    for (const QString& label : kMemberOnly + kOpenToAll)
      if (f.item(label)->fields().isActive) marked << label;
    EXPECT_EQ(marked, row.marked ? QStringList{QString::fromLatin1(row.marked)} : QStringList{});
    if (row.section) {
      EXPECT_TRUE(f.sidebar()->section(QString::fromLatin1(row.section))->isExpanded());
    }
  }
}

QScrollArea* menuOf(Sidebar* sidebar) { return sidebar->findChild<QScrollArea*>(QStringLiteral("sidebarMenu")); }

// Whether the entry shows whole in the sidebar's menu as it is scrolled.
bool inView(Sidebar* sidebar, QWidget* item) {
  QScrollArea* menu = menuOf(sidebar);
  const QRect at(item->mapTo(menu->viewport(), QPoint()), item->size());
  return item->isVisibleTo(sidebar) && menu->viewport()->rect().contains(at);
}

// At 1280 x 720 with every section open the menu scrolls. The next page's sidebar takes it up where
// the student left it, and brings the page's entry into view when it is not; a section the student
// opens there does not pull the menu away again.
TEST(Sidebar, TheNextPagesMenuKeepsItsPlaceAndShowsTheMarkedEntry) {
  struct Row {
    const char* name;
    bool scrolledDown;    // the student left the menu at its bottom, else at its top
    const char* entry;    // tapped; none: the page comes by a link
    const char* address;  // the link's
    const char* marked;   // marked on the next page
  };
  const Row rows[] = {
      {"left at the bottom, an entry there", true, "News", nullptr, "News"},
      {"left at the top, an entry there", false, "Home", nullptr, "Home"},
      {"left at the top, a link to a page whose entry is at the bottom", false, nullptr, "/store", "Kelvora Store"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FrameFixture f;
    f.window->resize(1280, 720);
    f.signIn();
    f.router.go(QStringLiteral("/main/0"));
    ASSERT_TRUE(settled(f.window.get()));
    for (const char* title : {"Study", "More"}) {
      if (!f.sidebar()->section(QString::fromLatin1(title))->isExpanded())
        tap(f.sidebar()->section(QString::fromLatin1(title))->header());
    }
    ASSERT_TRUE(settled(f.window.get()));
    QScrollBar* bar = menuOf(f.sidebar())->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(row.scrolledDown ? bar->maximum() : 0);
    const int left = bar->value();
    Sidebar* before = f.sidebar();
    const bool markedWasInView = inView(before, f.item(QString::fromLatin1(row.marked)));
    if (row.entry) {
      DrawerItem* tapped = f.item(QString::fromLatin1(row.entry));
      ASSERT_TRUE(inView(before, tapped));
      tap(tapped);
    } else {
      f.router.push(QString::fromLatin1(row.address));
    }
    ASSERT_TRUE(eventually([&] { return f.sidebar() && f.sidebar() != before; }));
    ASSERT_TRUE(settled(f.window.get()));
    DrawerItem* marked = f.item(QString::fromLatin1(row.marked));
    ASSERT_TRUE(marked->fields().isActive);
    EXPECT_TRUE(inView(f.sidebar(), marked));
    QScrollBar* now = menuOf(f.sidebar())->verticalScrollBar();
    if (markedWasInView) {
      EXPECT_EQ(now->value(), left);
    }

    // The student scrolls to the top and closes and opens "Test": the menu stays at the top.
    now->setValue(0);
    CollapsibleSection* test = f.sidebar()->section(QStringLiteral("Test"));
    tap(test->header());
    tap(test->header());
    ASSERT_TRUE(settled(f.window.get()));
    EXPECT_EQ(now->value(), 0);
  }
}

TEST(Sidebar, StudyPastQuestionsOpensTheChooserAndKeepsTheActiveEntry) {
  FrameFixture f;
  f.signIn();
  f.router.go(QStringLiteral("/main/0"));
  int opened = 0;
  setPastQuestionSheetOpener([&opened](QWidget*) { ++opened; });
  tap(f.item("Study Past Questions"));
  setPastQuestionSheetOpener({});
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(f.activeName(), QStringLiteral("home"));
  EXPECT_EQ(f.router.currentLocation(), QStringLiteral("/main/0"));
}

TEST(Sidebar, ASectionOpensAndClosesOnItsTitleRow) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  CollapsibleSection* study = f.sidebar()->section("Study");
  tap(study->header());
  EXPECT_TRUE(study->isExpanded());
  EXPECT_TRUE(f.item("Novels")->isVisibleTo(f.sidebar()));
  tap(study->header());
  EXPECT_FALSE(study->isExpanded());
  EXPECT_FALSE(f.item("Novels")->isVisibleTo(f.sidebar()));
}

// One row per customisation: the ids switched off, and what disappears.
struct HiddenCase {
  const char* name;
  QList<int> disabled;
  QStringList hiddenItems;
  QStringList shownSections;
};

// Rows print by name.
void PrintTo(const HiddenCase& row, std::ostream* out) { *out << row.name; }

class SidebarCustomization : public ::testing::TestWithParam<HiddenCase> {};

int id(MobileAppFeatured feature) { return value(feature); }

TEST_P(SidebarCustomization, HidesWhatTheServiceSwitchedOff) {
  const HiddenCase& row = GetParam();
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  f.disable(row.disabled);
  QStringList expected = kMemberOnly + kOpenToAll;
  for (const QString& hidden : row.hiddenItems) expected.removeAll(hidden);
  QStringList shown = f.sidebar()->shownItems();
  shown.sort();
  expected.sort();
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(f.sidebar()->shownSections(), row.shownSections);
}

using F = MobileAppFeatured;
INSTANTIATE_TEST_SUITE_P(
    Rows, SidebarCustomization,
    ::testing::Values(
        HiddenCase{"nothingSwitchedOff", {}, {}, {"Test", "Study", "More"}},
        HiddenCase{"testGroupOff",
                   {id(F::cbtSimulator), id(F::jambCbtSimulator)},
                   {"CBT Simulator", "JAMB CBT Simulator", "All Simulators"},
                   {"Study", "More"}},
        HiddenCase{"lessonNotesOnly", {id(F::lessonNotes)}, {"Lesson Notes"}, {"Test", "Study", "More"}},
        HiddenCase{"videoLessonsOnly", {id(F::videoLessons)}, {"Video Lessons"}, {"Test", "Study", "More"}},
        HiddenCase{
            "studyGroupOff",
            {id(F::studyPastQuestions), id(F::novels), id(F::videoLessons), id(F::jambBrochure), id(F::jambSyllabus),
             id(F::waecSyllabus)},
            {"Study Past Questions", "Novels", "Video Lessons", "JAMB Brochure", "JAMB Syllabus", "WAEC Syllabus"},
            {"Test", "More"}},
        HiddenCase{"homeAndChat", {id(F::home), id(F::chat)}, {"Home", "Chat"}, {"Test", "Study", "More"}}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

// The "Chat" badge from the member's inbox count, as the frame fetches it.
struct BadgeCase {
  const char* name;
  int inbox;
  QString badge;
};

// Rows print by name.
void PrintTo(const BadgeCase& row, std::ostream* out) { *out << row.name; }

class SidebarBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(SidebarBadge, ShowsTheInboxCountOfTheMember) {
  const BadgeCase& row = GetParam();
  FrameFixture f;
  f.auth.service.on("GET", "/api/notification_count",
                    FakeReply::json(200, R"({"status":1,"message":"ok","data":{"inbox_notification_count":)" +
                                             std::to_string(row.inbox) + R"(,"comment_notification_count":4}})"));
  f.signIn();
  f.router.go(QStringLiteral("/main/0"));
  ASSERT_TRUE(eventually([&] { return f.notifications->current().count != nullptr; }));
  EXPECT_EQ(f.item("Chat")->badgeText(), row.badge);
  EXPECT_FALSE(f.item("Chat")->showsPadlock());
}

INSTANTIATE_TEST_SUITE_P(Rows, SidebarBadge, ::testing::Values(BadgeCase{"none", 0, ""}, BadgeCase{"seven", 7, "7"}),
                         [](const ::testing::TestParamInfo<BadgeCase>& info) { return std::string(info.param.name); });

TEST(SidebarBadgeForGuests, AGuestSeesThePadlockAndAsksForNoCounts) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  ASSERT_TRUE(settled(f.window.get()));
  EXPECT_TRUE(f.item("Chat")->showsPadlock());
  EXPECT_EQ(f.item("Chat")->badgeText(), QString());
  EXPECT_TRUE(f.auth.service.requests().empty());
}

}  // namespace sidebar_test
