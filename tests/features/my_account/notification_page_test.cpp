// The notification centre over real parts: the demo service's notification routes on loopback,
// the signed-in session of the account rig, a real counts holder and the customisation holder;
// and the push-message, activities and demonstration pages.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>

#include "account_area_rig.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/ads_slider_slot.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/cards/blog_notification_card.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/theme/app_theme.h"
#include "core/utils/mobile_app_featured.h"
#include "fake_service/notification_routes.h"
#include "features/my_account/presentation/pages/activity.h"
#include "features/my_account/presentation/pages/my_test.h"
#include "features/my_account/presentation/pages/notification_page.h"
#include "features/my_account/presentation/pages/push_notification_page.h"
#include "features/my_account/presentation/widgets/comment_notification_card.h"
#include "features/my_account/presentation/widgets/friend_request_list.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/planted_text.h"

namespace notification_page_test {

using comments_notifications::CommentData;

// Opens the notification page through the router against a scripted service and checks what its
// tabs show, send and keep. A test scripts its replies first, then opens the page and brings a tab
// to the front, because a load only meets the replies in place when it is made. The fixture's
// helpers do the opening, wait for a load to end and collect the rows on screen. The counts holder
// is shared between page and test, so a test can change the badges under an open page. The last
// test uses a rig of its own for three further pages.
class NotificationCentre : public ::testing::Test {
 protected:
  // The routes go in before the sign-in, so a request made from the moment the member is signed in
  // already finds them.
  void SetUp() override {
    notification_routes::install(rig.f.service);
    rig.signIn();
  }

  // Pushes the page and then looks it up by type, since the builder runs inside the router. A
  // failed lookup is only an EXPECT because gtest's ASSERT macros need a function that returns
  // void; callers therefore repeat the check with ASSERT_NE before they use the pointer.
  NotificationPage* open() {
    NotificationDeps deps{counts, rig.customization, nullptr};
    // The builder captures `deps` by value: it is a local of this method, and the copy also keeps
    // the counts holder alive for as long as the router keeps the builder.
    rig.router.pushPage([deps](const RouteMatch& match) -> QWidget* { return new NotificationPage(deps, match.host); });
    NotificationPage* page = rig.find<NotificationPage>();
    EXPECT_NE(page, nullptr);
    return page;
  }

  // Waits for the tab's first load to end.
  static bool settled(NotificationTabView* tab) {
    // The tab's own flag and its list's phase are two separate states, and the wait needs both to
    // have left loading. Content, failure and offline all count as an end, so a test that wants
    // one of them still has to check the phase.
    return eventually(
        [tab] { return !tab->isLoading() && tab->listView()->phase() != StatusListView::Phase::loading; });
  }

  // Brings the tab to the front and waits out its load, so callers get a view they can read at
  // once. An index other than 0 or 1 gives the friends tab. The casts to the shared base are
  // needed because the branches of a conditional expression must agree on one type.
  NotificationTabView* tab(NotificationPage* page, int index) {
    page->showTab(index);
    NotificationTabView* view = index == 0   ? static_cast<NotificationTabView*>(page->newsTab())
                                : index == 1 ? static_cast<NotificationTabView*>(page->commentsTab())
                                             : static_cast<NotificationTabView*>(page->friendsTab());
    EXPECT_TRUE(settled(view));
    return view;
  }

  // Searches the whole tree under the tab, then keeps the visible rows only. A widget under a
  // hidden parent is not visible either, so rows of a tab that is not in front are left out. Rows
  // may appear a little after the load ends, which is why callers that expect some poll this
  // inside eventually().
  template <class Row>
  QList<Row*> rowsOf(NotificationTabView* tab) {
    QList<Row*> rows;
    for (Row* row : tab->findChildren<Row*>())
      if (row->isVisible()) rows << row;
    return rows;
  }

  AccountRig rig;
  // The same holder that open() hands to the page. Loading the counts on it reaches the badges
  // without the test touching the page.
  std::shared_ptr<NotificationsCubit> counts = std::make_shared<NotificationsCubit>();
};

// The three cases run one after another on the same open page, so a badge must also disappear
// again: 3 and 0 gives a comments badge only, 0 and 2 swaps it for a friends badge, and 0 and 0
// clears both.
TEST_F(NotificationCentre, BadgesShowOnlyCountsThatAreNotZeroAndFollowEveryState) {
  NotificationPage* page = open();
  ASSERT_NE(page, nullptr);
  PillTabBar* tabs = page->tabBar();
  ASSERT_EQ(tabs->count(), 3);
  // The labels end in a space and the comparison is exact, so trimming a label fails here.
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("News "));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Comments "));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Friends "));
  // No count before the first load.
  EXPECT_FALSE(tabs->tabCount(1).has_value());
  EXPECT_FALSE(tabs->tabCount(2).has_value());

  // The counts the service reports and the badges expected for them; an empty optional means that
  // no badge is set, which is different from a badge reading 0.
  struct Case {
    qint64 comments, friends;
    std::optional<int> commentBadge, friendBadge;
  };
  for (const Case& c : {Case{3, 0, 3, std::nullopt}, Case{0, 2, std::nullopt, 2}, Case{0, 0, {}, {}}}) {
    // Gives each case its own number in a failure message: 30 for the first, 2 for the second and
    // 0 for the third.
    SCOPED_TRACE(c.comments * 10 + c.friends);
    // Replaces the counts reply for this round. The two raw strings join into one JSON text, and
    // the chained arg() calls fill %1 with the comments and %2 with the friends.
    rig.f.service.on(
        "GET", "/api/notification_count",
        FakeReply::json(200, QStringLiteral(R"({"status":1,"data":{"comment_notification_count":%1,)"
                                            R"("inbox_notification_count":0,"friend_notification_count":%2}})")
                                 .arg(c.comments)
                                 .arg(c.friends)
                                 .toStdString()));
    // Waits for the whole load, so the badges can be compared directly below, without polling.
    awaitTask(counts->getNotificationCount());
    EXPECT_EQ(tabs->tabCount(1), c.commentBadge);
    EXPECT_EQ(tabs->tabCount(2), c.friendBadge);
    // Only the first case has a comments badge, which is why its text can be compared with a fixed
    // 3.
    if (c.commentBadge) {
      EXPECT_TRUE(tabs->tabBadge(1)->isVisible());
      EXPECT_EQ(tabs->tabBadge(1)->text(), QStringLiteral("3"));
      EXPECT_EQ(tabs->tabBadge(1)->width(), 24);
      EXPECT_EQ(tabs->tabBadge(1)->height(), 20);
    }
  }
}

TEST_F(NotificationCentre, EachTabShowsTheSliderThenItsRowsAndTheSliderGoesWhenPromotionsAreOff) {
  AdsSliderSlot::setBuilder([](QWidget* parent) -> QWidget* {
    auto* slider = new QLabel(QStringLiteral("slider"), parent);
    slider->setObjectName(QStringLiteral("testSlider"));
    return slider;
  });
  NotificationPage* page = open();
  ASSERT_NE(page, nullptr);
  const int expected[] = {2, notification_routes::kCommentNotificationCount, notification_routes::kRequestCount};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    NotificationTabView* view = tab(page, i);
    EXPECT_EQ(view->listView()->phase(), StatusListView::Phase::content);
    EXPECT_TRUE(view->showsSlider());
    // The slider is an entry of the list like a row: two news notifications give 2 + 1 = 3
    // entries.
    EXPECT_EQ(view->entryCount(), expected[i] + 1);
  }
  // A single notification gives two entries, and one once the promotion banner is off.
  rig.f.service.on("GET", "/api/blog/v2/notifications", FakeReply::json(200, notification_routes::newsReply(1)));
  NotificationTabView* news = tab(page, 0);
  // The tab still holds the two notifications from its first load, so the new reply only counts
  // once the tab is told to load again. One notification and the slider then make 2.
  news->load();
  ASSERT_TRUE(settled(news));
  ASSERT_TRUE(eventually([&] { return news->entryCount() == 2; }));
  // No load follows: the open tab has to drop the slider by itself as soon as the feature is off,
  // which takes the count from 2 to 1.
  rig.disable({value(MobileAppFeatured::promosBanner)});
  EXPECT_FALSE(news->showsSlider());
  EXPECT_EQ(news->entryCount(), 1);
  // The builder is set on the class and not on the rig, so it would otherwise stay in place for
  // the tests that run after this one.
  AdsSliderSlot::setBuilder({});
}

TEST_F(NotificationCentre, AFailureShowsTheOfflinePageOrTheTabsRefusalAndTryAgainBringsTheList) {
  // One tab's path, a reply with a single notification, and the text the tab shows when the
  // service refuses. Each case goes through three outcomes in turn: a broken connection, a good
  // list, a refusal.
  struct Case {
    int tab;
    const char* path;
    std::string list;
    QString refusal;
  };
  const Case cases[] = {
      {0, "/api/blog/v2/notifications", notification_routes::newsReply(1), QStringLiteral("News are resting")},
      {1, "/api/comments/v2/notifications", notification_routes::commentsReply(1, 1, 1),
       CommentNotificationTab::kRefusal},
      {2, "/api/members/friend-requests", notification_routes::requestsReply(1), FriendsNotificationTab::kRefusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The first request meets a reset connection and the next one the list, so the retry succeeds
    // without the test changing the reply in between.
    rig.f.service.onSequence("GET", c.path, {FakeReply::reset(), FakeReply::json(200, c.list)});
    NotificationPage* page = open();
    ASSERT_NE(page, nullptr);
    NotificationTabView* view = tab(page, c.tab);
    // A connection that breaks leads to the offline phase, while an answer that arrives and says
    // no leads to the failed phase further down. The two must not be mixed up, as only the second
    // has a message to show.
    ASSERT_TRUE(eventually([&] { return view->listView()->phase() == StatusListView::Phase::offline; }));
    // The service back: "Try Again" shows the list, not the offline page.
    emit view->listView()->retryRequested();
    ASSERT_TRUE(eventually([&] { return view->listView()->phase() == StatusListView::Phase::content; }));
    EXPECT_TRUE(view->errorText().isEmpty());
    // One notification plus the slider's entry, which is counted even though this test sets no
    // builder for it.
    EXPECT_EQ(view->entryCount(), 2);

    // A refusal: the news tab tells the service's message, the others their own text.
    rig.f.service.on("GET", c.path, FakeReply::json(200, R"({"status":0,"message":"News are resting"})"));
    // The refusal comes with HTTP 200 and only its body says status 0, so the tab has to judge the
    // body and not the HTTP code.
    view->load();
    ASSERT_TRUE(eventually([&] { return view->listView()->phase() == StatusListView::Phase::failed; }));
    EXPECT_EQ(view->listView()->failureMessage(), c.refusal);
    // Closes this case's page, so that the lookup by type in the next open() finds the new one.
    rig.router.pop();
  }
}

TEST_F(NotificationCentre, CommentCardsShowTheirHeadlinesReplyMarkAndDate) {
  NotificationPage* page = open();
  ASSERT_NE(page, nullptr);
  NotificationTabView* view = tab(page, 1);
  QList<CommentNotificationCard*> cards;
  ASSERT_TRUE(eventually([&] {
    cards = rowsOf<CommentNotificationCard>(view);
    return cards.size() == notification_routes::kCommentNotificationCount;
  }));
  // In the service's order: a question, a reply with a 60-character title, neither (the fallback).
  EXPECT_EQ(CommentNotificationCard::headlineOf(cards[0]->data()),
            QStringLiteral("A car covers 120 km in 2 hours. What is its averag..."));
  // A long headline keeps its first 50 characters and gets three dots, so the 60-character title
  // becomes 53 characters and breaks off inside a word, after "ever".
  EXPECT_EQ(CommentNotificationCard::headlineOf(cards[1]->data()),
            QStringLiteral("JAMB 2025 registration guide: dates, fees and ever..."));
  // With neither a question nor a title the headline is two dashes, so the line is never empty.
  EXPECT_EQ(CommentNotificationCard::headlineOf(cards[2]->data()), QStringLiteral("--"));
  EXPECT_EQ(cards[0]->replyMark(), nullptr);
  // Only a reply carries the mark. ASSERT is used here because the size is read through the
  // pointer next.
  ASSERT_NE(cards[1]->replyMark(), nullptr);
  EXPECT_EQ(cards[1]->replyMark()->size(), QSize(18, 18));
  EXPECT_EQ(cards[0]->dateLabel()->text(), QStringLiteral("1 December, 2024"));
  EXPECT_TRUE(cards[0]->headline()->toPlainText().startsWith(QStringLiteral("A car covers")));
}

// A tap on a comment notification's title line opens its discussion, as a tap elsewhere on the
// card does: the student's click goes to whatever is on screen there.
TEST_F(NotificationCentre, TheTitleLineOfACommentNotificationOpensItsDiscussion) {
  NotificationPage* page = open();
  ASSERT_NE(page, nullptr);
  NotificationTabView* view = tab(page, 1);
  QList<CommentNotificationCard*> cards;
  ASSERT_TRUE(eventually([&] {
    cards = rowsOf<CommentNotificationCard>(view);
    return !cards.isEmpty() && cards[0]->isVisible();
  }));
  OverlayHost* host = OverlayHost::of(page);
  // Taken before the click, so the check below asks for exactly one more sheet, whatever was open
  // already.
  const std::size_t sheets = host->sheets().size();
  QWidget* headline = cards[0]->headline();
  // A point 12 pixels in from the left and halfway down, which lies on the title's text and not in
  // the card's margin.
  const QPoint global = headline->mapToGlobal(QPoint(12, headline->height() / 2));
  QWidget* target = QApplication::widgetAt(global);
  ASSERT_NE(target, nullptr);
  // QTest delivers a click straight to the widget it is given, even if another one covers it.
  // Asking for the widget at the global point first, and mapping the point back into it, sends the
  // click where the window system would.
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
  EXPECT_TRUE(eventually([&] { return host->sheets().size() == sheets + 1; }));
}

TEST_F(NotificationCentre, DeletingKeepsThePageNumberCountsOneLessAndAsksTheCountsAgain) {
  // A page of five with "current_page" 2: one deleted leaves four on page 2.
  rig.f.service.on("GET", "/api/comments/v2/notifications",
                   FakeReply::json(200, notification_routes::commentsReply(5, 2, 5)));
  for (const int id : {502, 503})
    rig.f.service.on("DELETE", "/api/comments/v2/notifications/" + std::to_string(id),
                     FakeReply::json(200, R"({"status":1,"message":"Notification removed"})"));
  NotificationPage* page = open();
  ASSERT_NE(page, nullptr);
  // Deleting belongs to the comments tab and not to the shared base, hence the cast; index 1 is
  // the tab that tab() takes from commentsTab().
  auto* comments = static_cast<CommentNotificationTab*>(tab(page, 1));
  ASSERT_TRUE(comments->page().has_value());
  // The counts may have been asked for already, so the test compares with this number instead of a
  // fixed one.
  const std::size_t countsAsked = rig.sent("GET", "/api/notification_count").size();

  // The deletion is marked as running before the call returns, so the flag and the id can be read
  // directly. The spinner on the row is polled, as it may follow later.
  comments->handleDelete(502);
  EXPECT_TRUE(comments->isDeleting());
  EXPECT_EQ(comments->deletingId(), 502);
  // The spinner shows on the row being deleted only, and its button stays pressable.
  ASSERT_TRUE(eventually([&] {
    for (CommentNotificationCard* card : rowsOf<CommentNotificationCard>(comments))
      if (card->data().id == 502) return card->spinner() != nullptr && card->deleteButton()->isEnabled();
    return false;
  }));
  ASSERT_TRUE(eventually([&] { return !comments->isDeleting(); }));
  // An id of 0 stands for no deletion under way.
  EXPECT_EQ(comments->deletingId(), 0);
  // Five entries less one gives a total of 4 and four rows, while the page number from the reply
  // stays 2. The numbers are corrected on the page already held.
  EXPECT_EQ(comments->page()->currentPage, 2);
  EXPECT_EQ(comments->page()->total, 4);
  EXPECT_EQ(comments->page()->data.size(), 4);
  EXPECT_EQ(rig.snack(), CommentNotificationTab::kDeleted);
  EXPECT_TRUE(eventually([&] { return rig.sent("GET", "/api/notification_count").size() > countsAsked; }));

  // A refused deletion changes nothing and stops the spinner.
  rig.f.service.on("DELETE", "/api/comments/v2/notifications/503",
                   FakeReply::json(200, R"({"status":0,"message":"Not yours"})"));
  // The refusal has taken the place of the success scripted for 503 at the start. The entry may
  // only go once the service agrees, so both numbers stay at 4.
  comments->handleDelete(503);
  ASSERT_TRUE(eventually([&] { return !comments->isDeleting(); }));
  EXPECT_EQ(comments->page()->data.size(), 4);
  EXPECT_EQ(comments->page()->total, 4);
}

TEST_F(NotificationCentre, FriendRequestsShowTheSenderAndAnswerWithTheSendersId) {
  NotificationPage* page = open();
  ASSERT_NE(page, nullptr);
  auto* friends = static_cast<FriendsNotificationTab*>(tab(page, 2));
  QList<FriendRequestList*> rows;
  ASSERT_TRUE(eventually([&] {
    rows = rowsOf<FriendRequestList>(friends);
    return rows.size() == 2;
  }));
  EXPECT_EQ(rows[0]->nameLabel()->text(), QStringLiteral("Ada Obi"));
  EXPECT_EQ(rows[0]->usernameLabel()->text(), QStringLiteral("@adaobi"));
  // Only the end of the address is compared, because the part in front of the path belongs to the
  // loopback service.
  EXPECT_TRUE(rows[0]->avatar()->url().toString().endsWith(QStringLiteral("/storage/members/ada.png")));
  // A sender without user name or picture.
  EXPECT_EQ(rows[1]->usernameLabel()->text(), QStringLiteral("@"));
  EXPECT_TRUE(rows[1]->avatar()->url().toString().endsWith(
      QStringLiteral("/storage/members/cache/40_0_no_image_placeholder.png")));
  EXPECT_EQ(rows[0]->confirmButton()->size(), QSize(89, 34));

  // Two answers at once: the spinner moves to the newer row.
  auto slowOk = [](int ms) {
    FakeReply slow = FakeReply::json(200, R"({"status":1,"message":"ok"})");
    slow.delay = std::chrono::milliseconds(ms);
    return slow;
  };
  // The first answer is held for 1200 ms and the second for 600, so both are under way when the
  // spinners are checked, and the older one comes back last.
  rig.f.service.on("POST", "/api/members/accept-request/57", slowOk(1200));
  rig.f.service.on("POST", "/api/members/ignore-request/58", slowOk(600));
  // A row is busy only when both of its buttons show loading. The rows are collected afresh on
  // each call, so the check never holds on to a row that a reload has replaced.
  auto busy = [&](qint64 sender) {
    for (FriendRequestList* row : rowsOf<FriendRequestList>(friends))
      if (row->senderId() == sender) return row->confirmButton()->isLoading() && row->ignoreButton()->isLoading();
    return false;
  };
  friends->handleAction(QStringLiteral("confirm"), 57);
  EXPECT_EQ(friends->answering(), 57);
  ASSERT_TRUE(eventually([&] { return busy(57); }));
  friends->handleAction(QStringLiteral("ignore"), 58);
  // The tab remembers one sender at a time: the second call replaces 57 by 58, which is what moves
  // the spinner.
  EXPECT_EQ(friends->answering(), 58);
  ASSERT_TRUE(eventually([&] { return busy(58); }));
  EXPECT_FALSE(busy(57));
  ASSERT_TRUE(eventually([&] { return !friends->isActing(); }));
  // Moving the spinner must neither cancel the older request nor send it twice.
  EXPECT_EQ(rig.sent("POST", "/api/members/accept-request/57").size(), 1u);
  EXPECT_EQ(rig.sent("POST", "/api/members/ignore-request/58").size(), 1u);
  // Each success reloads the list, which stays on show meanwhile.
  ASSERT_TRUE(eventually([&] { return rig.sent("GET", "/api/members/friend-requests").size() >= 3; }));
  // Opening the tab asked for the list once and the two answers once each, 1 + 2 = 3 requests. The
  // last of them has to end before the phase is read.
  ASSERT_TRUE(eventually([&] { return !friends->isLoading(); }));
  // The leading :: picks the free function for the whole window; without it the fixture's own
  // settled(), which takes a tab, would hide it.
  ASSERT_TRUE(::settled(rig.window.get()));
  EXPECT_EQ(friends->listView()->phase(), StatusListView::Phase::content);

  // A refused answer shows the tab's error view.
  rig.f.service.on("POST", "/api/members/accept-request/99",
                   FakeReply::json(200, R"({"status":400,"message":"Request expired"})"));
  // 99 is neither of the two senders listed, so the failure can only show on the tab as a whole
  // and not on a row.
  friends->handleAction(QStringLiteral("confirm"), 99);
  ASSERT_TRUE(eventually([&] { return friends->listView()->phase() == StatusListView::Phase::failed; }));
  EXPECT_EQ(friends->listView()->failureMessage(), FriendsNotificationTab::kRefusal);
}

// A sender of the wrong shape fails the fetch like any unreadable reply: the tab says so, no row
// is built and the program goes on; the service's next good list shows.
TEST_F(NotificationCentre, AMistypedSenderFailsTheFetchAndTheTabSaysSo) {
  // The first sender has a number where a name belongs, the second a text where the id belongs.
  for (const char* sender : {R"({"id":57,"first_name":57})", R"({"id":"57"})"}) {
    SCOPED_TRACE(sender);
    auto reply = nlohmann::ordered_json::parse(notification_routes::requestsReply(2));
    // Only the second of two requests is changed. The first stays well formed, yet it must not
    // show either: the reply is taken as a whole or not at all.
    reply["data"]["data"][1]["sender_user"] = nlohmann::ordered_json::parse(sender);
    rig.f.service.on("GET", "/api/members/friend-requests", FakeReply::json(200, reply.dump()));
    NotificationPage* page = open();
    ASSERT_NE(page, nullptr);
    NotificationTabView* friends = tab(page, 2);
    ASSERT_TRUE(eventually([&] { return friends->listView()->phase() == StatusListView::Phase::failed; }));
    EXPECT_EQ(friends->listView()->failureMessage(), FriendsNotificationTab::kRefusal);
    ASSERT_TRUE(::settled(rig.window.get()));
    EXPECT_TRUE(rowsOf<FriendRequestList>(friends).isEmpty());

    rig.f.service.on("GET", "/api/members/friend-requests",
                     FakeReply::json(200, notification_routes::requestsReply(2)));
    // The failed tab stays usable: the same object loads again and builds both rows.
    friends->load();
    ASSERT_TRUE(eventually([&] { return rowsOf<FriendRequestList>(friends).size() == 2; }));
    rig.router.pop();
  }
}

// A stand-in slider that takes the box width its row asks for, as the real one does.
class BoxWidthFollower : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "boxWidth") {
      auto* slider = static_cast<QWidget*>(watched);
      slider->setFixedWidth(slider->property("boxWidth").toInt());
    }
    return false;
  }
};

TEST_F(NotificationCentre, TheSliderKeepsToTheListsSideSpaceAndWidthOnEveryTab) {
  AdsSliderSlot::setBuilder([](QWidget* parent) -> QWidget* {
    auto* slider = new QLabel(QStringLiteral("slider"), parent);
    slider->setObjectName(QStringLiteral("testSlider"));
    slider->setFixedSize(400, 100);
    // The slider is the filter's parent, so the filter lives exactly as long as the widget it
    // watches.
    slider->installEventFilter(new BoxWidthFollower(slider));
    return slider;
  });
  // A side sheet's width, where the slider spans the list, and the full window, where it keeps
  // to the list's start at its widest.
  for (const int width : {476, 1280}) {
    SCOPED_TRACE(width);
    rig.window->resize(width, 720);
    NotificationPage* page = open();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      NotificationTabView* view = tab(page, i);
      QWidget* list = view->listView();
      // Rows and slider sit at different depths of the widget tree; mapping them all into the
      // list's coordinates makes their edges comparable.
      auto inList = [list](QWidget* w) { return QRect(w->mapTo(list, QPoint(0, 0)), w->size()); };
      // The row's left and right ends: the card, or the request's picture and last button.
      QRect rowLeft, rowRight;
      // Polls until a row is there and stores its edges on the way out. A card fills the row, so
      // it gives both ends; a friend request has no such frame, so its picture gives the left end
      // and its last button the right one.
      ASSERT_TRUE(eventually([&] {
        if (i == 2) {
          const QList<FriendRequestList*> rows = rowsOf<FriendRequestList>(view);
          if (rows.isEmpty()) return false;
          rowLeft = inList(rows[0]->avatar());
          rowRight = inList(rows[0]->ignoreButton());
        } else {
          const QList<NotificationCardFrame*> cards = rowsOf<NotificationCardFrame>(view);
          if (cards.isEmpty()) return false;
          rowLeft = rowRight = inList(cards[0]);
        }
        return true;
      }));
      QWidget* slider = nullptr;
      // Each tab may hold a slider of its own, so the hidden ones are passed over.
      for (QWidget* candidate : view->findChildren<QWidget*>(QStringLiteral("testSlider")))
        if (candidate->isVisible()) slider = candidate;
      ASSERT_NE(slider, nullptr);
      const QRect placed = inList(slider);
      EXPECT_EQ(placed.left(), rowLeft.left());
      EXPECT_EQ(placed.left(), 24);
      // QRect::right() is left + width - 1, hence the + 1. In the 476 window a row is narrower
      // than 480 and the slider must end where the row ends; for a wider row the slider stops at
      // 480 and leaves the rest free.
      if (rowRight.right() - rowLeft.left() + 1 <= 480)
        EXPECT_EQ(placed.right(), rowRight.right());
      else
        EXPECT_EQ(placed.width(), 480);
    }
    rig.router.pop();
  }
  rig.window->resize(1280, 720);
  AdsSliderSlot::setBuilder({});
}

// At a side sheet's width a request reads as the card describes: the name and user name, then
// the buttons under them at the row's end, all within the list's side space; a name too long for
// the line ends in an ellipsis and keeps the whole in its tooltip. Light and dark.
TEST_F(NotificationCentre, AFriendRequestReadsAtTheSheetsWidthInBothLooks) {
  auto reply = nlohmann::ordered_json::parse(notification_routes::requestsReply(2));
  const QString longName = QStringLiteral("Oluwaseunfunmilayo Adebayo-Okonkwo-Chukwuemeka");
  // The second sender's full name comes to 46 characters with the space, too long for its line at
  // this width, while the first keeps a name that fits.
  reply["data"]["data"][1]["sender_user"]["first_name"] = "Oluwaseunfunmilayo";
  reply["data"]["data"][1]["sender_user"]["last_name"] = "Adebayo-Okonkwo-Chukwuemeka";
  rig.f.service.on("GET", "/api/members/friend-requests", FakeReply::json(200, reply.dump()));
  // The palette set below belongs to the whole application, so the guard is taken before the first
  // change.
  const AppPaletteGuard restorePalette;
  rig.window->resize(476, 720);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    // Palette and style sheet go on before the page opens, so its widgets are built under the look
    // being checked.
    QApplication::setPalette(theme.palette);
    rig.window->setStyleSheet(theme.styleSheet);
    NotificationPage* page = open();
    ASSERT_NE(page, nullptr);
    NotificationTabView* friends = tab(page, 2);
    QList<FriendRequestList*> rows;
    ASSERT_TRUE(eventually([&] {
      rows = rowsOf<FriendRequestList>(friends);
      return rows.size() == 2;
    }));
    // Edges are compared to the pixel below, so the layouts must have come to rest first.
    settleLayouts();
    QWidget* list = friends->listView();
    auto inList = [list](QWidget* w) { return QRect(w->mapTo(list, QPoint(0, 0)), w->size()); };
    // The list's right side space, within the scroll bar when one shows.
    QWidget* viewport = rows[0]->parentWidget();
    // Climbs from the row until the parent is a scroll area; the widget reached is then the
    // viewport, whose width already leaves out a scroll bar.
    while (viewport && viewport->parentWidget() && !qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()))
      viewport = viewport->parentWidget();
    ASSERT_NE(viewport, nullptr);
    // The first pixel past the usable width. A viewport spanning 0 to 475 gives 475 + 1 - 24 =
    // 452, so the last button has to end on pixel 451.
    const int listRight = inList(viewport).right() + 1 - 24;
    for (FriendRequestList* row : rows) {
      const QRect name = inList(row->nameLabel()), handle = inList(row->usernameLabel());
      const QRect confirm = inList(row->confirmButton()), ignore = inList(row->ignoreButton());
      EXPECT_EQ(inList(row->avatar()).left(), 24);
      EXPECT_GE(confirm.top(), handle.bottom());
      EXPECT_EQ(ignore.right() + 1, listRight);
      // The free pixels between the buttons: if one ends on 350 and the next starts on 363, then
      // 363 - 350 - 1 = 12.
      EXPECT_EQ(ignore.left() - confirm.right() - 1, 12);
      EXPECT_LE(name.right() + 1, listRight);
      // Equal only when no part of the button is clipped by a parent or hidden behind a sibling.
      EXPECT_EQ(row->ignoreButton()->visibleRegion().boundingRect(), row->ignoreButton()->rect());
    }
    EXPECT_EQ(rows[0]->nameLabel()->text(), QStringLiteral("Ada Obi"));
    EXPECT_TRUE(rows[1]->nameLabel()->text().endsWith(QChar(0x2026))) << rows[1]->nameLabel()->text().toStdString();
    EXPECT_EQ(planted::readToolTip(rows[1]->nameLabel()->toolTip()), longName);
    rig.shoot(QStringLiteral("notifications-friends-sheet-width"), dark);
    LookOptions options;
    options.reachability = false;
    options.cutText = true;
    std::vector<LookFinding> cut;
    // Only findings about cut text count here; any other kind is passed over.
    for (const LookFinding& finding : lookCheck(rig.window.get(), options))
      if (finding.kind == LookFinding::Kind::cutText) cut.push_back(finding);
    EXPECT_TRUE(cut.empty()) << describe(cut).toStdString();
    rig.router.pop();
  }
  rig.window->setStyleSheet({});
  rig.window->resize(1280, 720);
}

TEST_F(NotificationCentre, AReplyAfterThePageClosedIsDropped) {
  FakeReply slow = FakeReply::json(200, R"({"status":1,"data":{"notifications":[]}})");
  // The reply is held back so that the page is gone before it arrives.
  slow.delay = std::chrono::milliseconds(400);
  rig.f.service.on("GET", "/api/blog/v2/notifications", slow);
  NotificationPage* page = open();
  ASSERT_NE(page, nullptr);
  // A QPointer turns null when its object is deleted, so it can still be asked afterwards, when
  // `page` itself can no longer be used.
  QPointer<NotificationPage> guard(page);
  delete page;
  ASSERT_TRUE(::settled(rig.window.get()));
  EXPECT_TRUE(guard.isNull());
}

TEST_F(NotificationCentre, ThePageReadsWellInBothLooks) {
  const AppPaletteGuard restorePalette;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    rig.window->setStyleSheet(theme.styleSheet);
    NotificationPage* page = open();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 3; ++i) {
      // Called for its effect: the tab comes to the front and its load ends, so the picture shows
      // the result and not a spinner. Three tabs in two looks make six pictures.
      tab(page, i);
      rig.shoot(QStringLiteral("notifications-tab-%1").arg(i), dark);
    }
    rig.router.pop();
  }
}

TEST(AccountExtraPages, PushMessageActivitiesAndDemoPages) {
  AccountRig rig;
  // The routes pushed below come from this call, so it has to run before the first push.
  registerAccountExtraPages(rig.router);

  // A message without a body shows its title and an empty body.
  rig.router.push(QStringLiteral("/account/push-notifications"),
                  QVariant::fromValue(PushMessage{QStringLiteral("Exam reminder"), std::nullopt}));
  auto* push = rig.find<PushNotificationPage>();
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->titleLabel()->text(), QStringLiteral("Exam reminder"));
  EXPECT_TRUE(push->body()->toPlainText().isEmpty());
  // A link the rule refuses tells that it could not be launched.
  push->body()->activate(QUrl(QStringLiteral("file:///etc/passwd")));
  ASSERT_TRUE(eventually([&] { return rig.snack().startsWith(QStringLiteral("Could not launch ")); }));
  EXPECT_EQ(rig.snack(), QStringLiteral("Could not launch file:///etc/passwd"));

  rig.router.push(QStringLiteral("/account/activities"));
  auto* activity = rig.find<Activity>();
  ASSERT_NE(activity, nullptr);
  ASSERT_EQ(activity->cards().size(), 6);
  // Three columns, two rows.
  QSet<int> rows, columns;
  for (ActivityCard* card : activity->cards()) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // getItemPosition() writes its answer into the four integers. The sets keep distinct values
    // only, so six cards come down to two rows and three columns.
    activity->grid()->getItemPosition(activity->grid()->indexOf(card), &row, &column, &rowSpan, &columnSpan);
    rows << row;
    columns << column;
  }
  EXPECT_EQ(rows.size(), 2);
  EXPECT_EQ(columns.size(), 3);
  for (ActivityCard* card : activity->cards()) EXPECT_EQ(card->count(), 12);
  EXPECT_EQ(activity->cards()[3]->label(), QStringLiteral("Questions \nAnswered"));

  rig.router.push(QStringLiteral("/account/test"));
  auto* demo = rig.find<MyTest>();
  ASSERT_NE(demo, nullptr);
  // The argument is the tab's index, the same 2 whose label is checked last. The rows count from
  // 0, so the last of 50 is number 49.
  const QList<QLabel*> bike = demo->rowsOf(2);
  ASSERT_EQ(bike.size(), 50);
  EXPECT_EQ(bike.first()->text(), QStringLiteral("Bike Content Item 0"));
  EXPECT_EQ(bike.last()->text(), QStringLiteral("Bike Content Item 49"));
  EXPECT_EQ(demo->tabBar()->tabText(2), QStringLiteral("Bike"));
}

}  // namespace notification_page_test
