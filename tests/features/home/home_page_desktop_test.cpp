// The desktop home page over the demo feed, news and events: a guest and a member, the greeting's
// name rules, the tablet width, the sections that follow switched-off features, the group strip
// of an empty feed, the username step after a sign-in, the update sheet of each visit, and what
// the start sequence asks; looked at in light and dark.
#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollArea>
#include <algorithm>

#include "core/common/widgets/button.h"
#include "core/common/widgets/cards/news_card.h"
#include "core/common/widgets/cards/quick_link_cards.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/utils/app_tables.h"
#include "core/utils/text_utils.h"
#include "features/events/presentation/widgets/event_cards.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/home/presentation/pages/home_page_desktop.h"
#include "features/home/presentation/widgets/auth_card.h"
#include "features/home/presentation/widgets/home_sections.h"
#include "features/home/presentation/widgets/material_feeds.h"
#include "features/home/presentation/widgets/quick_links_modal.h"
#include "home_rig.h"

namespace home_page_desktop_test {

using F = MobileAppFeatured;

// Returns the first tile with this id that is not itself hidden, or nullptr. isHidden() reads the
// tile's own flag and ignores whether its ancestors are on screen. Some callers use the result
// without a check, so the link has to be on show there.
QuickLinkTile* tileOf(HomePageDesktop* page, int id) {
  for (QuickLinkTile* tile : page->findChildren<QuickLinkTile*>())
    if (!tile->isHidden() && tile->card().id == id) return tile;
  return nullptr;
}

bool showsTitle(QWidget* page, const QString& title) { return HomeRig::shownTexts(page).contains(title); }

// Counts the update sheets still open on the rig's host. The host's list may still hold sheets
// that are already closed, so those are passed over, and so are sheets with other content.
int updateSheets(const HomeRig& rig) {
  int count = 0;
  for (OverlaySheet* sheet : rig.host()->sheets())
    if (!sheet->isClosed() && qobject_cast<UpdateAvailable*>(sheet->content())) ++count;
  return count;
}

TEST(HomePageDesktop, AGuestIsInvitedToSignInAndMemberLinksAreDimmed) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(rig.settled());
  // Two waits are needed before the widgets are counted: the rig's, and then the window's, because
  // the lower parts of the page are built on later turns of the event loop.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_FALSE(page->isPlainLayout());
  EXPECT_EQ(page->greeting()->text(), " Hello");
  auto* card = page->findChild<AuthCard*>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->message()->text(), "Log in to access amazing benefits");
  ASSERT_NE(page->sideColumn(), nullptr);
  EXPECT_EQ(page->sideColumn()->width(), HomePageDesktop::kSideColumnWidth);

  // The default links: Study Past Questions and Video Lessons need a member, the store and novels not.
  const struct {
    int id;
    qreal opacity;
  } tiles[] = {{1, 0.4}, {2, 1.0}, {3, 0.4}, {4, 1.0}};
  for (const auto& row : tiles) {
    QuickLinkTile* tile = tileOf(page, row.id);
    ASSERT_NE(tile, nullptr) << row.id;
    EXPECT_DOUBLE_EQ(tile->tileOpacity(), row.opacity) << row.id;
  }
  // For a guest a dimmed link still takes the click, but it asks for a sign-in and leaves the
  // location alone. The requests add up over the test: one after this click, two after the card's
  // own button.
  QTest::mouseClick(tileOf(page, 1), Qt::LeftButton);
  EXPECT_EQ(rig.signInRequests.size(), 1u);
  EXPECT_EQ(rig.router->currentLocation(), "/main/0");
  // The card's own login opens the same sheet.
  QTest::mouseClick(card->loginButton(), Qt::LeftButton, {}, card->loginButton()->rect().center());
  EXPECT_EQ(rig.signInRequests.size(), 2u);

  // The demo feed, news and events are on show: the strips, the groups, the news and events.
  const QList<MaterialFeeds*> strips = page->findChildren<MaterialFeeds*>();
  ASSERT_EQ(strips.size(), 2);
  for (MaterialFeeds* strip : strips) EXPECT_FALSE(strip->cards().isEmpty());
  // The demo feed has four groups, the second number of the "6/4/6/2" that the feed test expects.
  EXPECT_EQ(page->findChildren<GroupCardDesktop*>().size(), 4);
  // Looked up under the side column and not the page, because at a narrower width the same news
  // and events sit in the main column.
  EXPECT_EQ(page->sideColumn()->findChildren<NewsCard*>().size(), 6);
  EXPECT_EQ(page->sideColumn()->findChildren<event_main::EventCard*>().size(), 6);

  rig.shootLooks(QStringLiteral("home-desktop-guest"));
}

TEST(HomePageDesktop, TheStartSequenceAsksForEachListOnceAndTheCatalogueUnlessLoaded) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/main/0"));
  ASSERT_TRUE(rig.settled());
  EXPECT_EQ(requestsTo(rig.service, "GET", NewsRoutes::kPostsPath).size(), 1u);
  EXPECT_EQ(requestsTo(rig.service, "GET", home_feed_routes::kPath).size(), 1u);
  const auto eventsAsked = requestsTo(rig.service, "GET", EventRoutes::kEventsPath);
  ASSERT_EQ(eventsAsked.size(), 1u);
  // The catalogue is counted by the rig's repository and not among the service's requests, so it
  // gets its own wait.
  EXPECT_TRUE(eventually([&] { return rig.storeRepository->fetches == 1; }));
  // Nine links are held although the grid shows four tiles; the rest are known to the list without
  // being on the page.
  EXPECT_EQ(rig.quickLinks->current().items.size(), 9);
  EXPECT_EQ(rig.quickLinks->current().simulatorItems.size(), 5);

  // A new visit runs it again, but leaves a loaded catalogue alone.
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<StoreDataLoaded>(rig.store->state()); }));
  // Leaving for another location and returning makes a new visit. The catalogue had to be loaded
  // first, since the rule under test is about a loaded one.
  rig.router->go(QStringLiteral("/home"));
  rig.router->go(QStringLiteral("/main/0"));
  // The second feed request proves that the start sequence ran again. Without this wait the
  // catalogue check below could pass merely because nothing had happened yet.
  ASSERT_TRUE(eventually([&] { return requestsTo(rig.service, "GET", home_feed_routes::kPath).size() == 2u; }));
  EXPECT_EQ(rig.storeRepository->fetches, 1);
}

TEST(HomePageDesktop, AMemberSeesThePromotionsUnlessTheyAreSwitchedOff) {
  HomeRig rig;
  // The session is stored before the page opens, so the start of the app finds the member there.
  // Reading it takes a while, hence the wait for isSignedIn() below.
  rig.storeSignedIn();
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return rig.auth->isSignedIn(); }));
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->findChild<AuthCard*>(), nullptr);
  auto* promo = page->findChild<QWidget*>(QStringLiteral("homePromo"));
  ASSERT_NE(promo, nullptr);
  EXPECT_NE(promo->findChild<QWidget*>(QStringLiteral("adsSlider")), nullptr);
  // The same tile that a guest sees at 0.4.
  EXPECT_DOUBLE_EQ(tileOf(page, 1)->tileOpacity(), 1.0);

  switchOff(*rig.customization, {value(F::promosBanner)});
  ASSERT_TRUE(settled(rig.window.get()));
  // The page and its promotion area are looked up again, so the checks do not depend on pointers
  // taken before the features changed.
  page = rig.page<HomePageDesktop>();
  promo = page->findChild<QWidget*>(QStringLiteral("homePromo"));
  ASSERT_NE(promo, nullptr);
  // Switching the banner off empties the area but keeps the widget. With nothing in its layout its
  // height hint is 0, so no gap is left above the simulators.
  EXPECT_EQ(promo->layout()->count(), 0);
  EXPECT_EQ(promo->sizeHint().height(), 0);
  EXPECT_TRUE(showsTitle(page, QStringLiteral("CBT Simulators")));
}

TEST(HomePageDesktop, TheGreetingPrefersTheSystemUserInTheFullLayoutOnly) {
  HomeRig rig;
  rig.storeSignedIn();
  SystemUserEntity kemi;
  kemi.firstName = QStringLiteral("kEMI");
  // The system user is set before the page opens and has another name than the stored member, so
  // the greeting shows which of the two was chosen. "kEMI" becomes "Kemi": first letter raised,
  // the rest lowered.
  rig.systemUser->systemUserLoggedIn(kemi);
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_TRUE(eventually([&] { return rig.auth->isSignedIn(); }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->greeting()->text(), " Hello, Kemi ");

  // With the home feature off the page swaps to the plain layout at once, greeting the member.
  switchOff(*rig.customization, {value(F::home)});
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(page->isPlainLayout());
  // The system user is still logged in, yet the plain layout greets the stored member. The name is
  // cased as one string, so the surname starts with a small letter.
  EXPECT_EQ(page->greeting()->text(), " Hello, Ada obi ");
  // The plain layout has neither the side column nor the simulators, but it keeps the quick links.
  EXPECT_EQ(page->sideColumn(), nullptr);
  EXPECT_TRUE(showsTitle(page, QStringLiteral("Quick Links")));
  EXPECT_FALSE(showsTitle(page, QStringLiteral("CBT Simulators")));
  rig.shootLooks(QStringLiteral("home-desktop-plain"));
}

TEST(HomePageDesktop, GreetingTexts) {
  // Each row is the sign-in state, the raw name and the exact text, spaces included. A guest's
  // name is ignored; a member's name is cased as a whole, so "ada OBI" gives "Ada obi"; a name of
  // spaces counts as no name.
  const struct {
    bool signedIn;
    const char* name;
    const char* greeting;
  } rows[] = {
      {false, "Ada", " Hello"},
      {true, "ada OBI", " Hello, Ada obi "},
      // A member with no name at all is greeted as a guest is.
      {true, "", " Hello"},
      {true, "   ", " Hello"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(homeGreeting(row.signedIn, QString::fromUtf8(row.name)), QString::fromUtf8(row.greeting)) << row.name;
}

TEST(HomePageDesktop, ATabletWidthMovesTheEventsIntoTheMainColumn) {
  HomeRig rig;
  // The second argument is the window's width; 900 is narrow enough to lose the side column, while
  // 1280 further down brings it back.
  rig.openAt(QStringLiteral("/main/0"), 900);
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->sideColumn(), nullptr);
  // The news goes with the side column into the main column (see the test below).
  EXPECT_FALSE(page->findChildren<NewsCard*>().isEmpty());
  // Searched from the page, because the list has moved out of the side column. It turns horizontal
  // with a fixed height and still holds the same six events.
  auto* list = page->findChild<HomeEventsList*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->form(), HomeEventsList::Form::horizontal);
  EXPECT_EQ(list->height(), HomeEventsList::kHorizontalHeight);
  EXPECT_EQ(list->cards().size(), 6);

  // Back to a desktop width, the side column returns.
  rig.window->resize(1280, 720);
  ASSERT_TRUE(settled(rig.window.get()));
  // The page pointer is the one from before the resize: the page rearranges itself in place
  // instead of being replaced.
  ASSERT_NE(page->sideColumn(), nullptr);
  EXPECT_EQ(page->sideColumn()->findChild<HomeEventsList*>()->form(), HomeEventsList::Form::vertical);
}

TEST(HomePageDesktop, ATabletWidthShowsTheNewsInTheMainColumnUnlessSwitchedOff) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/main/0"), 900);
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(settled(rig.window.get()));
  ASSERT_EQ(page->sideColumn(), nullptr);
  // The search starts at the main column, so a news section found here is known to lie inside it
  // and not just somewhere on the page.
  auto* main = page->findChild<QWidget*>(QStringLiteral("homeMainColumn"));
  ASSERT_NE(main, nullptr);
  auto* news = main->findChild<HomeNewsSection*>();
  ASSERT_NE(news, nullptr);
  // The posts come from their own request, so the cards are waited for before the loop; over an
  // empty list the loop would check nothing.
  ASSERT_TRUE(eventually([&] { return news->cards().size() == 6; }));
  EXPECT_TRUE(showsTitle(page, QStringLiteral("News")));
  for (QWidget* card : news->cards()) {
    // isVisibleTo(page) asks whether the card would show if the page did, so the answer does not
    // depend on the state of the window itself.
    EXPECT_TRUE(card->isVisibleTo(page));
    // Nothing of a card reaches past the main column's right edge.
    const QRect inMain(card->mapTo(main, QPoint(0, 0)), card->size());
    // QRect::right() is left + width - 1: a card that fills a column 600 wide from x = 0 has its
    // right edge at 599.
    EXPECT_LE(inMain.right(), main->width()) << inMain.right();
  }

  switchOff(*rig.customization, {value(F::latestNews)});
  ASSERT_TRUE(settled(rig.window.get()));
  // A feature that is switched off has its section removed from the page, not merely hidden, so
  // the lookup finds nothing.
  EXPECT_EQ(page->findChild<HomeNewsSection*>(), nullptr);
}

TEST(HomePageDesktop, SectionsFollowTheirFeatures) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(settled(rig.window.get()));
  // These three titles belong to the store feature and are expected to come and go together.
  const QStringList store = {QStringLiteral("Buy Now"), QStringLiteral("POST UTME Past Questions"),
                             QStringLiteral("Project Materials")};
  for (const QString& title : store) EXPECT_TRUE(showsTitle(page, title)) << title.toStdString();

  switchOff(*rig.customization, {value(F::kelvoraStore)});
  ASSERT_TRUE(settled(rig.window.get()));
  for (const QString& title : store) EXPECT_FALSE(showsTitle(page, title)) << title.toStdString();
  EXPECT_TRUE(page->findChildren<MaterialFeeds*>().isEmpty());
  // The store is itself one of the quick links, but the section stays as long as other links are
  // left in it.
  EXPECT_TRUE(showsTitle(page, QStringLiteral("Quick Links")));

  // Every quick-link feature off: the section goes, the simulators stay.
  QList<int> links;
  // These are the nine features behind the nine quick links. With the last of them off there is
  // nothing to list, so the title and the grid both go, while the simulators depend on none of
  // them.
  for (F feature : {F::studyPastQuestions, F::kelvoraStore, F::videoLessons, F::novels, F::jambBrochure,
                    F::jambSyllabus, F::waecSyllabus, F::profileSettings, F::lessonNotes})
    links << value(feature);
  switchOff(*rig.customization, links);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_FALSE(showsTitle(page, QStringLiteral("Quick Links")));
  EXPECT_EQ(page->findChild<QuickLinkGrid*>(), nullptr);
  EXPECT_TRUE(showsTitle(page, QStringLiteral("CBT Simulators")));

  // Chat off: no suggested groups; news and events off: the side column keeps its gaps only.
  switchOff(*rig.customization, {value(F::chat), value(F::latestNews), value(F::upcomingEvents)});
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_FALSE(showsTitle(page, QStringLiteral("Suggested group")));
  EXPECT_TRUE(page->findChildren<GroupCardDesktop*>().isEmpty());
  // The column stays although both of its sections are gone, so the main column keeps its place
  // beside it.
  ASSERT_NE(page->sideColumn(), nullptr);
  EXPECT_EQ(page->sideColumn()->findChild<HomeNewsSection*>(), nullptr);
  EXPECT_EQ(page->sideColumn()->findChild<HomeEventsList*>(), nullptr);
}

TEST(HomePageDesktop, AFeedWithoutGroupsLeavesOnlyTheGap) {
  HomeRig rig;
  // Set before the page opens, because the page asks for the feed as part of opening. The reply is
  // a success with four empty lists, not a failure.
  rig.service.on("GET", home_feed_routes::kPath,
                 FakeReply::json(200, R"({"status":1,"message":"ok","data":{"materials":[],"groups":[],)"
                                      R"("past_questions":[],"video_lessons":[]}})"));
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(settled(rig.window.get()));
  auto* strip = page->findChild<QWidget*>(QStringLiteral("homeGroupStrip"));
  ASSERT_NE(strip, nullptr);
  // The strip itself remains without any child. The 16 of its height hint is the gap alone, with
  // no title or card in it.
  EXPECT_EQ(strip->layout()->count(), 0);
  EXPECT_EQ(strip->sizeHint().height(), 16);
}

TEST(HomePageDesktop, AnOfflineFeedShowsTheOfflinePageWhoseRetryAsksAgain) {
  HomeRig rig;
  rig.service.on("GET", home_feed_routes::kPath, FakeReply::dropped());
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  // The test waits for the bloc's error state, since the lookups below read the message out of it
  // and std::get would throw on another state.
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<HomePageFeedError>(rig.feed->state()); }));
  ASSERT_TRUE(settled(rig.window.get()));
  auto* strip = page->findChild<QWidget*>(QStringLiteral("homeGroupStrip"));
  ASSERT_NE(strip, nullptr);
  const QString message = std::get<HomePageFeedError>(rig.feed->state()).message;
  // How a dropped connection is worded decides what the strip shows. A message that counts as a
  // network error brings the offline page; another message is shown as it is in a label. Both
  // branches check the strip against the message the bloc really holds.
  if (isNetworkError(message)) {
    EXPECT_NE(strip->findChild<NoInternetPage*>(), nullptr);
  } else {
    auto* text = strip->findChild<QLabel*>(QStringLiteral("homeGroupError"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), message);
  }
}

TEST(HomePageDesktop, ASignInWithoutAUsernameLeadsToTheUsernameStep) {
  HomeRig rig;
  UserModel user = UserModel::fromJson(Json::parse(kServiceUser));
  user.username = QString();
  // Stored with a token, so the session counts as signed in and the missing username is the one
  // thing left to complete.
  awaitTask(rig.session->storeUserData(std::move(user), std::optional<QString>(QStringLiteral("tok"))));
  rig.openAt(QStringLiteral("/main/0"));
  // Nothing is clicked: opening the home page with such a member is enough to be taken to the
  // username step.
  EXPECT_TRUE(eventually([&] { return rig.router->currentLocation() == QStringLiteral("/signup/username"); }));
}

TEST(HomePageDesktop, ANewerVersionShowsOneSheetPerVisit) {
  // The argument is the version the rig reports as the newest; the page repeats it through
  // latestVersion().
  HomeRig rig("5.2.0");
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_TRUE(eventually([&] { return updateSheets(rig) == 1; }));
  EXPECT_EQ(page->latestVersion(), "5.2.0");
  ASSERT_TRUE(settled(rig.window.get()));
  // Counted again after settling, so a second sheet that came a little later would be noticed.
  EXPECT_EQ(updateSheets(rig), 1);
  rig.host()->closeTop();
  ASSERT_TRUE(settled(rig.window.get()));
  // Pages pushed above keep the state: coming back asks nothing again.
  rig.router->pushNamed(QStringLiteral("news"));
  // Going back to a page that stayed alive is not a new visit, so the sheet closed above must not
  // return.
  rig.router->pop();
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(updateSheets(rig), 0);
  // A new visit checks again.
  rig.router->go(QStringLiteral("/main/1"));
  // Going to another index replaces the page, which starts a visit of its own and shows its own
  // sheet.
  EXPECT_TRUE(eventually([&] { return updateSheets(rig) == 1; }));
}

TEST(HomePageDesktop, AHomeBuiltAgainUnderNewerPagesStartsNothingAgain) {
  HomeRig rig("5.2.0");
  rig.openAt(QStringLiteral("/main/0"));
  // QPointer turns null when the widget is destroyed, which is how the test notices that the view
  // was let go.
  QPointer<HomePageDesktop> first = rig.page<HomePageDesktop>();
  ASSERT_TRUE(eventually([&] { return updateSheets(rig) == 1; }));
  rig.host()->closeTop();
  ASSERT_TRUE(settled(rig.window.get()));
  // Counts by path without the query, so a feed request with a keyword would be counted as well.
  auto asked = [&](const std::string& path) {
    return std::ranges::count_if(rig.service.requests(), [&](const RecordedRequest& r) { return r.path == path; });
  };
  // Both counts are taken after the first visit has settled and before anything is pushed, so
  // later requests show up as a difference.
  const auto versionChecks = asked("/api/app/versions");
  const auto feeds = asked(home_feed_routes::kPath);
  // Three pages above it: the router lets the home page's view go and builds it again on the way back.
  for (const char* name : {"news", "events", "news"}) rig.router->pushNamed(QString::fromLatin1(name));
  // The view must really be gone before the way back. Otherwise the pops would return to the first
  // view and the rebuilding would never be tried.
  ASSERT_TRUE(eventually([&] { return first.isNull(); }));
  // Three pops undo the three pushes. The wait below then looks for a visible home page at the old
  // location, which is a newly built one because the first was destroyed.
  for (int back = 0; back < 3; ++back) rig.router->pop();
  ASSERT_TRUE(eventually([&] {
    auto* page = qobject_cast<HomePageDesktop*>(rig.page<HomePageDesktop>());
    return rig.router->currentLocation() == QStringLiteral("/main/0") && page && page->isVisible();
  }));
  ASSERT_TRUE(settled(rig.window.get()));
  // The rebuilt view goes on from the earlier visit: no sheet, no new version check and no new
  // feed request.
  EXPECT_EQ(updateSheets(rig), 0);
  EXPECT_EQ(asked("/api/app/versions"), versionChecks);
  EXPECT_EQ(asked(home_feed_routes::kPath), feeds);
}

// Opening Home anew, as the sidebar does, holds the window no longer than its top takes: the
// greeting, the promotions, the simulators, the quick links and the news are there when the
// opening's turn ends, and the lower parts come on the turns after it.
TEST(HomePageDesktop, AnOpeningBuildsTheTopAtOnceAndTheLowerPartsOnLaterTurns) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/main/0"));
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(settled(rig.window.get()));
  // The first visit has already loaded the feed, news and links. Moving on to another page first
  // means the opening below starts with data at hand, so it measures the building of widgets and
  // not the loading.
  rig.router->pushNamed(QStringLiteral("news"));
  ASSERT_TRUE(settled(rig.window.get()));

  // From here to the next settled() nothing waits, so the checks see what push() has built before
  // the event loop gets another turn.
  rig.router->push(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->greeting(), nullptr);
  EXPECT_NE(page->findChild<SimulatorShortcuts*>(), nullptr);
  // The quick links' place holds the grid's height from the start: nothing below it moves.
  auto* place = page->findChild<QWidget*>(QStringLiteral("quickLinkPlace"));
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->minimumHeight(), QuickLinkGrid::kDesktopHeight);
  EXPECT_EQ(place->maximumHeight(), QuickLinkGrid::kDesktopHeight);
  // The grid is not there yet, only the place reserved for it; its tiles come with the later
  // turns.
  EXPECT_EQ(page->findChild<QuickLinkGrid*>(), nullptr);
  ASSERT_NE(page->sideColumn(), nullptr);
  // The news needs no wait because its posts were loaded on the first visit.
  EXPECT_FALSE(page->sideColumn()->findChildren<NewsCard*>().isEmpty());
  EXPECT_TRUE(page->findChildren<MaterialFeeds*>().isEmpty());
  EXPECT_TRUE(page->findChildren<GroupCardDesktop*>().isEmpty());
  EXPECT_EQ(page->findChild<HomeEventsList*>(), nullptr);

  // Lets the postponed turns run. What was absent above has to be present now: the grid with its
  // four tiles, two strips, the groups and the events.
  ASSERT_TRUE(settled(rig.window.get()));
  ASSERT_NE(place->findChild<QuickLinkGrid*>(), nullptr);
  EXPECT_EQ(place->findChild<QuickLinkGrid*>()->tiles().size(), 4);
  EXPECT_EQ(page->findChildren<MaterialFeeds*>().size(), 2);
  EXPECT_FALSE(page->findChildren<GroupCardDesktop*>().isEmpty());
  EXPECT_FALSE(page->sideColumn()->findChildren<event_main::EventCard*>().isEmpty());
  for (const char* title : {"Buy Now", "POST UTME Past Questions", "Project Materials", "Suggested group"})
    EXPECT_TRUE(showsTitle(page, QString::fromLatin1(title))) << title;
}

// Each opening asks for the links, the sign-in state and the news again; what comes back the same
// keeps the cards that show it, rather than building them again in the same turn.
TEST(HomePageDesktop, ListsPublishedAgainUnchangedKeepTheirCards) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(settled(rig.window.get()));
  // Takes the cards in a fixed order: link tiles first, then simulator shortcuts, then news. The
  // last check of this test relies on the four tiles being at the front. The pointers are guarded,
  // so a card destroyed later reads as null and not as a dangling address.
  const auto kept = [page] {
    QList<QPointer<QWidget>> cards;
    for (QuickLinkTile* tile : page->findChildren<QuickLinkTile*>()) cards << tile;
    for (auto* shortcut : page->findChild<SimulatorShortcuts*>()->cards()) cards << shortcut;
    for (NewsCard* card : page->sideColumn()->findChildren<NewsCard*>()) cards << card;
    return cards;
  };
  ASSERT_EQ(page->findChildren<QuickLinkTile*>().size(), 4);
  ASSERT_FALSE(page->findChild<SimulatorShortcuts*>()->cards().isEmpty());
  ASSERT_EQ(page->sideColumn()->findChildren<NewsCard*>().size(), HomeNewsSection::kPosts);
  const QList<QPointer<QWidget>> before = kept();

  rig.quickLinks->getLinks();
  rig.quickLinks->getSimulatorLinks();
  rig.auth->add(AuthLoadInitial{});
  rig.news->add(GetNews{HomeNewsSection::kPosts, 0});
  // Two requests for the posts: one from the opening and one from the GetNews just added. This
  // shows that the lists really were asked for again before the cards are compared.
  ASSERT_TRUE(eventually([&] { return requestsTo(rig.service, "GET", NewsRoutes::kPostsPath).size() == 2u; }));
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(settled(rig.window.get()));
  // No card was destroyed on the way.
  for (const QPointer<QWidget>& card : before) EXPECT_FALSE(card.isNull());
  // This goes further than the null check: the same cards in the same order also means that none
  // was added or swapped.
  EXPECT_EQ(kept(), before);

  // A changed list is shown anew.
  switchOff(*rig.customization, {value(F::novels)});
  ASSERT_TRUE(settled(rig.window.get()));
  // Novels is link 4 and so one of the four tiles on show; taking it away changes the list. The
  // first four entries are the tiles, and at least one of them must have been destroyed.
  EXPECT_TRUE(
      std::any_of(before.begin(), before.begin() + 4, [](const QPointer<QWidget>& tile) { return tile.isNull(); }));
}

TEST(HomePageDesktop, QuickLinksOpenTheirPlaces) {
  HomeRig rig;
  // Links such as 1 and 3 need a member, so a guest would get the sign-in request instead of the
  // place.
  rig.storeSignedIn();
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_TRUE(eventually([&] { return rig.auth->isSignedIn(); }));
  const QList<QuickCardModel>& cards = quickCardItems();
  // The result of the search is dereferenced without a check, so the id has to exist in
  // quickCardItems(). The lambda returns a copy of the card.
  auto card = [&](int id) { return *std::find_if(cards.begin(), cards.end(), [id](auto& c) { return c.id == id; }); };
  const struct {
    int id;
    const char* location;
  } rows[] = {
      {3, "/study/video-lessons/0"},  // path parameters
      {8, "/account/profile"},        // "account" opens the profile
      {4, "/novels"},
  };
  for (const auto& row : rows) {
    // Every row starts from home again, because the link before it has moved the location. The
    // page is looked up anew since the earlier one may be gone.
    rig.router->go(QStringLiteral("/main/0"));
    page = rig.page<HomePageDesktop>();
    // Called directly and not by a click, so a link outside the four tiles, such as 8, can be
    // tried too.
    page->openQuickLink(card(row.id));
    EXPECT_EQ(rig.router->currentLocation(), QString::fromUtf8(row.location)) << row.id;
  }
  rig.router->go(QStringLiteral("/main/0"));
  page = rig.page<HomePageDesktop>();
  // This link differs from the rows above: it opens over the home page, so the top widget changes
  // while the location stays "/main/0".
  page->openQuickLink(card(1));
  ASSERT_TRUE(settled(rig.window.get()));
  QWidget* top = rig.top();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(HomeRig::shownTexts(top).contains(QStringLiteral("StudyPastQuestionPageDesktop")));
  EXPECT_EQ(rig.router->currentLocation(), "/main/0");
}

TEST(HomePageDesktop, TheStoreBoxOpensTheItemInASideSheet) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/main/0"));
  auto* page = rig.page<HomePageDesktop>();
  ASSERT_TRUE(settled(rig.window.get()));
  QWidget* box = nullptr;
  // Several boxes share this object name, so the right one is picked by its text. If more than one
  // matched, the last would be used.
  for (QWidget* w : page->findChildren<QWidget*>(HomePieceSlots::kStandIn))
    if (HomeRig::shownTexts(w).contains(QStringLiteral("Join the JAMB\nWhatsapp Group"))) box = w;
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(HomeRig::shownTexts(box).contains(QStringLiteral("--")));
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_TRUE(settled(rig.window.get()));
  // The item opens as a sheet on the overlay host, so it is read from there and not from the
  // router.
  OverlaySheet* sheet = rig.host()->top();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->kind(), OverlaySheet::Kind::sideSheet);
  EXPECT_TRUE(HomeRig::shownTexts(sheet->content()).contains(QStringLiteral("Catalogue item 5177 (whatsapp).")));
}

}  // namespace home_page_desktop_test
