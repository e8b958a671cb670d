// The social hub, the conversation page and the two chat sheets over the demo chat service: the
// link scan and the addresses it opens, conversation rows, the hub's tabs, the bottom bar by block
// status, the compose checks, a refused send and a delete.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include "chat_rig.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/network_image/network_image.h"
#include "features/chat/presentation/pages/chat_page_desktop.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/chat/presentation/pages/chat_tab_page.h"
#include "features/chat/presentation/pages/desktop_chat_main_page.h"
#include "features/chat/presentation/widgets/chat_actions_modal.h"
#include "features/chat/presentation/widgets/chat_bubble.h"
#include "features/chat/presentation/widgets/chat_links.h"
#include "features/chat/presentation/widgets/compose_modal.h"
#include "features/chat/presentation/widgets/conversations.h"
#include "features/comment/presentation/widgets/block_report_modal.h"
#include "features/groups/presentation/pages/group_tab_page.h"
#include "support/planted_text.h"

namespace chat_views_test {

// Both link functions take the host as an argument, so these two tests need no rig and no
// configured service address.
const QString kHost = QStringLiteral("zarvo.example.com");

// The found texts are compared as a whole list, so a missing link, an extra one, a wrong order or
// a single character too many all fail a row.
TEST(ChatLinks, TheScanFindsLinksToTheServiceHostOnly) {
  struct Row {
    const char* text;
    QStringList links;
  };
  // The rows pin where a match begins and ends. In the fourth it runs on through spaces and stops
  // before the colon; in the fifth the host is found inside a longer word, so no word boundary is
  // asked for. The sixth shows that the case must agree and that a dot stands only for a dot. In
  // the last a line break ends the first match, which a space would not do.
  const Row rows[] = {
      {"see www.zarvo.example.com/news", {"www.zarvo.example.com/news"}},
      {"zarvo.example.com", {"zarvo.example.com"}},
      {"visit https://other.org/news today", {}},
      {"https://zarvo.example.com/a b c:done", {"https://zarvo.example.com/a b c"}},
      {"myzarvo.example.comics", {"zarvo.example.com"}},
      {"Zarvo.example.com or zarvoXexampleYcom", {}},
      {"http://zarvo.example.com/x\nzarvo.example.com", {"http://zarvo.example.com/x", "zarvo.example.com"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    QStringList found;
    for (const ChatLinkSpan& span : scanChatLinks(QString::fromUtf8(row.text), kHost)) found << span.text;
    EXPECT_EQ(found, row.links);
  }
}

// The scan settles what looks like a link; this second step settles what it opens. It judges the
// host of the parsed address, so text that merely begins with the service host can still open
// nothing.
TEST(ChatLinks, ATappedLinkOpensOnlyAnAddressOnTheServiceHost) {
  struct Row {
    const char* matched;
    const char* address;  // nullptr: opens nothing
  };
  // An address without a scheme gets https, while an http one keeps its own. Spaces become %20 in
  // the path and in the query alike. Dot segments are resolved and cannot climb above the root:
  // "/../../x" ends as "/x". In the last row the service host is only the front part of another
  // host, so there is no address.
  const Row rows[] = {
      {"zarvo.example.com", "https://zarvo.example.com"},
      {"www.zarvo.example.com/news", "https://www.zarvo.example.com/news"},
      {"http://zarvo.example.com/a b", "http://zarvo.example.com/a%20b"},
      {"zarvo.example.com/../x.exe", "https://zarvo.example.com/x.exe"},
      {"zarvo.example.com/../../x", "https://zarvo.example.com/x"},
      {"zarvo.example.com/news?id=3&q=a b", "https://zarvo.example.com/news?id=3&q=a%20b"},
      {"other.org/news", nullptr},
      {"zarvo.example.com.evil.org", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.matched);
    const std::optional<QUrl> address = chatLinkAddress(QString::fromUtf8(row.matched), kHost);
    // A row without an address has nothing more to compare, and going on would read an empty
    // optional.
    if (!row.address) {
      EXPECT_FALSE(address.has_value());
      continue;
    }
    ASSERT_TRUE(address.has_value());
    // The encoded form is asked for because the default toString() shows %20 as a plain space,
    // which would hide whether the address was encoded.
    EXPECT_EQ(address->toString(QUrl::FullyEncoded), QString::fromUtf8(row.address));
  }
}

TEST(Conversations, RowsShowTheRelativeTimeStatusAndPicture) {
  // The clock is a fixed moment handed to the mapping, so the ages below are exact however slowly
  // the test runs.
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  struct Row {
    qint64 sentAgo;  // -1: never (0 in the entry)
    const char* status;
    const char* image;
    QString time;
    ChatStatus shown;
    QString picture;
  };
  // 40 seconds is still "a moment ago"; 100 seconds is 1.67 minutes and reads as 2, so it is not
  // cut down to 1. "sent" maps to notRead and an empty status to sending. An empty image gives the
  // placeholder, a file name is put under the members' directory.
  const Row rows[] = {
      {40, "read", "", "a moment ago", ChatStatus::read, "/storage/members/cache/40_0_no_image_placeholder.png"},
      {100, "sent", "bola.png", "2 minutes ago", ChatStatus::notRead, "/storage/members/bola.png"},
      {-1, "", "", "", ChatStatus::sending, "/storage/members/cache/40_0_no_image_placeholder.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sentAgo);
    Friend entry;
    entry.status = QString::fromUtf8(row.status);
    entry.message = QStringLiteral("Hello");
    entry.friendUser.displayName = QStringLiteral("Bola Ade");
    entry.friendUser.image = QString::fromUtf8(row.image);
    // A date of 0 means that nothing was sent, and the row then shows an empty time. For the first
    // row the value is 1,700,000,000 - 40 = 1,699,999,960.
    entry.latestSentDate = row.sentAgo < 0 ? 0 : now.toSecsSinceEpoch() - row.sentAgo;
    const ConversationRow mapped = conversationRowOf(entry, now);
    EXPECT_EQ(mapped.time, row.time);
    EXPECT_EQ(mapped.status, row.shown);
    Conversations view(mapped);
    // Only the path is compared, so the expected pictures hold whatever host the service runs on.
    EXPECT_EQ(view.picture()->url().path(), row.picture);
    EXPECT_EQ(view.timeLabel()->text(), row.time);
  }
}

// The two addresses lead to the same hub and differ in the tab it starts on. The tab in turn
// decides the action's label, its width and whether the compose button shows.
TEST(ChatHub, TheRouteChoosesTheTabAndAClickRelabelsTheAction) {
  struct Row {
    const char* location;
    int tab;
    QString action;
    int width;
    bool compose;
  };
  const Row rows[] = {
      {"/chats", 0, "Start Chat", 160, true},
      {"/groups-chats", 1, "Start Group", 140, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.location);
    // A rig for each row, so the tab chosen in one round cannot carry over into the next.
    ChatRig rig;
    rig.router->go(QString::fromUtf8(row.location));
    auto* hub = rig.find<ChatPageDesktop>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(rig.find<DesktopChatMainPage>()->leftPane()->width(), DesktopChatMainPage::kLeftWidth);
    EXPECT_EQ(hub->currentTab(), row.tab);
    // Only the end of the text is compared, which leaves room for anything the button puts before
    // its label.
    EXPECT_TRUE(hub->actionButton()->text().endsWith(row.action));
    EXPECT_EQ(hub->actionButton()->width(), row.width);
    EXPECT_EQ(hub->composeButton()->isVisible(), row.compose);
    // A click on "Chats" always leads to the chats tab.
    hub->tabBar()->setCurrentIndex(0);
    // From the groups address this is a real change of tab, and label, width and compose button
    // must all follow it. From the chats address index 0 was current already, so the same checks
    // show that choosing it again alters nothing.
    EXPECT_EQ(hub->currentTab(), 0);
    EXPECT_TRUE(hub->actionButton()->text().endsWith(QStringLiteral("Start Chat")));
    EXPECT_EQ(hub->actionButton()->width(), 160);
    EXPECT_TRUE(hub->composeButton()->isVisible());
    EXPECT_EQ(hub->pages()->currentWidget(), hub->chatTab());
  }
}

// A tap on another tab clears the right pane of the route's page: the open conversation gives
// way to the tab's own pane, and comes back with the "Chats" tab.
TEST(ChatHub, AnotherTabClearsTheConversationFromTheRightPane) {
  ChatRig rig;
  rig.signIn();
  rig.router->go(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBolaId));
  auto* frame = rig.find<DesktopChatMainPage>();
  ASSERT_NE(frame, nullptr);
  auto* screen = rig.find<ChatScreen>();
  ASSERT_NE(screen, nullptr);
  // The conversation has to be on view before the tabs are tapped, otherwise hiding it would prove
  // nothing.
  ASSERT_TRUE(eventually([&] { return !screen->bubbles().isEmpty(); }));
  PillTabBar* tabs = frame->leftPane()->tabBar();
  struct Row {
    int tab;
    const char* pane;  // none: the conversation
  };
  // The rows run in order on one rig, each starting from the tab the last one left. Question comes
  // a second time after the return to the chats tab, so the conversation must give way again after
  // it has been restored.
  const Row rows[] = {{1, "Select Group"}, {2, "Select Question"}, {0, nullptr}, {2, "Select Question"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tab);
    // A real click on the tab's button, so the whole way from the mouse to the right pane is
    // covered and not just a change of index.
    QTest::mouseClick(tabs->tabButton(row.tab), Qt::LeftButton);
    ASSERT_EQ(frame->leftPane()->currentTab(), row.tab);
    if (row.pane) {
      EXPECT_FALSE(screen->isVisible());
      auto* pane = qobject_cast<QLabel*>(frame->shownPane());
      ASSERT_NE(pane, nullptr);
      EXPECT_TRUE(pane->isVisible());
      EXPECT_EQ(pane->text().toStdString(), row.pane);
    } else {
      // With the chats tab the frame shows its own child again, the page the route put there, so
      // the conversation is the same screen and not one built anew.
      EXPECT_EQ(frame->shownPane(), frame->child());
      EXPECT_TRUE(screen->isVisible());
    }
  }
}

TEST(ChatHub, AGuestSeesTheProfileCardAndNothingIsAsked) {
  ChatRig rig;
  rig.router->go(QStringLiteral("/chats"));
  auto* tab = rig.find<ChatTabPage>();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->guestCard()->isVisible());
  // An absent request can only be checked once the window has come to rest; before that, one might
  // still be on its way.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.requests("GET", "/api/members/friends").empty());
  // The sign-in happens with the page already open and no new navigation follows, so the tab
  // itself has to notice the session, load the list and take the card away.
  rig.signIn();
  ASSERT_TRUE(eventually([&] { return tab->list()->phase() == StatusListView::Phase::content; }));
  EXPECT_FALSE(rig.requests("GET", "/api/members/friends").empty());
  EXPECT_FALSE(tab->guestCard()->isVisible());
}

// Scrolled to its end in a small window (1024 × 600 asked; the frame keeps its own least height), a
// long chats list shows its last conversation's time clear of the compose button that floats over
// the list's foot.
TEST(ChatHub, TheComposeButtonLeavesTheLastConversationsTimeClear) {
  ChatRig rig;
  rig.signIn();
  std::vector<std::string> rows;
  // Ids 100 to 113 give 14 conversations, more than the small window can show, so the list has an
  // end to scroll to.
  for (int id = 100; id < 114; ++id) rows.push_back(friendRow(id));
  // The reply is set before the address is opened, because the tab asks for its list once it is
  // shown.
  rig.service.on("GET", "/api/members/friends", FakeReply::json(200, listReply(rows)));
  rig.router->go(QStringLiteral("/chats"));
  auto* hub = rig.find<ChatPageDesktop>();
  auto* tab = rig.find<ChatTabPage>();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(tab, nullptr);
  rig.window->resize(1024, 600);
  ASSERT_TRUE(eventually([&] { return tab->list()->phase() == StatusListView::Phase::content; }));
  LazyColumn* list = tab->list()->list();
  ASSERT_EQ(list->rowCount(), 14);
  QLabel* time = nullptr;
  // The scroll to the end is repeated on each try: rows are built as they come into view, so the
  // bar's maximum can still grow after the first jump. The label is looked up afresh as well and
  // stays null until the last row is built and visible.
  ASSERT_TRUE(eventually([&] {
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QWidget* last = list->builtRow(list->rowCount() - 1);
    time = last && last->isVisible() ? last->findChild<QLabel*>(QStringLiteral("ConversationTime")) : nullptr;
    return time && time->isVisible();
  })) << "the last conversation never came into view";
  // The positions are measured only after the layout has come to rest, since a row that still
  // moves would give a rectangle that is soon out of date.
  ASSERT_TRUE(settled(rig.window.get()));
  ASSERT_TRUE(hub->composeButton()->isVisible());
  // The label sits deep inside the list, so its corner is mapped into the hub's coordinates. The
  // button's geometry() is relative to its parent, so the two rectangles can be compared only as
  // long as the hub is that parent.
  const QRect timeBox(time->mapTo(hub, QPoint(0, 0)), time->size());
  EXPECT_FALSE(timeBox.intersects(hub->composeButton()->geometry()))
      << "the compose button covers the last conversation's time";
}

// The bar depends on who blocked whom: no block gives the composer, and a block by either side
// puts a notice of its own there. Each partner of the demo service stands for one of the three
// cases.
TEST(ChatScreen, TheBottomBarFollowsTheBlockStatus) {
  struct Row {
    int partner;
    ChatScreen::BottomBar bar;
  };
  const Row rows[] = {
      {DemoChatRoutes::kBolaId, ChatScreen::BottomBar::composer},
      {DemoChatRoutes::kBlockedByPartnerId, ChatScreen::BottomBar::blockedByPartner},
      {DemoChatRoutes::kBlockedByMemberId, ChatScreen::BottomBar::blockedByMember},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.partner);
    ChatRig rig;
    rig.signIn();
    rig.router->go(QStringLiteral("/chats/%1").arg(row.partner));
    auto* screen = rig.find<ChatScreen>();
    ASSERT_NE(screen, nullptr);
    // The status comes with a reply from the service, so the bar is waited for and not read
    // straight after opening.
    ASSERT_TRUE(eventually([&] { return screen->bottomBar() == row.bar; }));
    if (row.bar == ChatScreen::BottomBar::blockedByMember) {
      EXPECT_EQ(screen->unblockButton()->width(), 120);
    }
    // Opened by its path, the partner comes without a picture: the placeholder, never a broken address.
    int placeholders = 0;
    for (const NetworkImage* image : screen->findChildren<NetworkImage*>()) {
      // An empty picture name joined to the members' directory would leave an address that ends in
      // the directory itself; that is the broken address looked for here.
      EXPECT_FALSE(image->url().path().endsWith(QStringLiteral("/storage/members/")))
          << image->url().toString().toStdString();
      if (image->url().path().endsWith(Conversations::kPlaceholder)) ++placeholders;
    }
    // Without this count the loop above would also pass on a screen that shows no picture at all.
    EXPECT_GT(placeholders, 0);
  }
}

// ASSERT_NE returns from this helper only. A null widget fails the test without being clicked, but
// the caller runs on, so callers check what the tap should have brought about.
void tapMiddle(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A block from the conversation's menu is asked about first, and a "Cancel" sends nothing; once
// confirmed the member stays in the conversation, told so, with the notice in place of the
// composer and the menu offering the unblock; the unblock from the menu and the one from the
// notice are told as well and bring the composer back.
TEST(ChatScreen, ABlockIsAskedFirstAndTheMemberStaysInTheConversation) {
  ChatRig rig;
  rig.signIn();
  const QString conversation = QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBolaId);
  // As the hub's row opens it: with the partner's record.
  User bola;
  bola.userId = DemoChatRoutes::kBolaId;
  bola.displayName = QStringLiteral("Bola Ade");
  // The record travels with the address, which gives the screen the partner's name for the "Block
  // @Bola Ade" row.
  rig.router->push(conversation, QVariant::fromValue(bola));
  auto* screen = rig.find<ChatScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::composer; }));
  // Counts afresh at each call, so the same helper serves before and after the block.
  const auto blocks = [&] { return rig.requests("POST", "/api/members/v2/block").size(); };
  // Opens the menu and hands back the sheet now on top, or null when something else is there;
  // callers assert on it before use.
  const auto menu = [&]() -> BlockReportModal* {
    tapMiddle(screen->moreButton());
    return qobject_cast<BlockReportModal*>(rig.top());
  };

  BlockReportModal* sheet = menu();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->blockText()->text(), QStringLiteral("Block @Bola Ade"));
  tapMiddle(sheet->blockRow());
  // The question opens over the sheet, so it is what top() now gives. The sheet stays beneath it,
  // which is why a cancel leads back to the same pointer.
  QWidget* question = rig.top();
  ASSERT_NE(question, nullptr);
  ASSERT_EQ(question->objectName(), QStringLiteral("blockConfirmModal"));
  tapMiddle(question->findChild<QWidget*>(QStringLiteral("cancelButton")));
  ASSERT_TRUE(eventually([&] { return rig.top() == sheet; }));
  // Time for a request sent by mistake to arrive, so that the zero below means something.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(blocks(), 0u);

  tapMiddle(sheet->blockRow());
  question = rig.top();
  ASSERT_NE(question, nullptr);
  ASSERT_EQ(question->objectName(), QStringLiteral("blockConfirmModal"));
  tapMiddle(question->findChild<QWidget*>(QStringLiteral("confirmButton")));
  ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::blockedByMember; }));
  // The address and the screen's pointer are both unchanged: the block neither leaves the page nor
  // builds it again, it only swaps the bar.
  EXPECT_EQ(rig.router->currentLocation(), conversation);
  EXPECT_EQ(rig.find<ChatScreen>(), screen);
  EXPECT_EQ(rig.snack(), QStringLiteral("User Blocked"));
  // The question and the sheet must both be gone, as top() gives null only when no modal is left.
  EXPECT_TRUE(eventually([&] { return rig.top() == nullptr; }));
  // An assertion and not an expectation, because the next line reads the first entry and needs one
  // to exist.
  ASSERT_EQ(blocks(), 1u);
  EXPECT_EQ(rig.requests("POST", "/api/members/v2/block").front().body, "user_id=57");

  // The menu now offers the unblock, which asks nothing.
  sheet = menu();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->blockText()->text(), QStringLiteral("Unblock @Bola Ade"));
  tapMiddle(sheet->blockRow());
  // Between the tap and this wait nothing is confirmed, so the composer can only come back if the
  // unblock is sent at once.
  ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::composer; }));
  EXPECT_EQ(rig.snack(), QStringLiteral("User unblocked"));
  EXPECT_EQ(rig.router->currentLocation(), conversation);
  EXPECT_TRUE(eventually([&] { return rig.top() == nullptr; }));

  // The notice's own "Unblock", in the conversation of a member blocked before.
  rig.router->go(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBlockedByMemberId));
  // The screen is looked up again on each try, since going to another conversation can replace the
  // page. The partner's id is part of the condition so that the screen of the conversation just
  // left is not taken for the new one.
  ASSERT_TRUE(eventually([&] {
    screen = shownPage<ChatScreen>(rig.window.get());
    return screen && screen->partnerId() == DemoChatRoutes::kBlockedByMemberId &&
           screen->bottomBar() == ChatScreen::BottomBar::blockedByMember;
  }));
  // The unblock above left a message with the very same words. It is dismissed first, or the last
  // check could pass on the old message.
  if (SnackBar* bar = SnackBar::current()) bar->dismiss();
  tapMiddle(screen->unblockButton());
  ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::composer; }));
  EXPECT_EQ(rig.snack(), QStringLiteral("User unblocked"));
}

TEST(ChatScreen, AGuestOrAnIdThatIsNoNumberAsksNothing) {
  struct Row {
    const char* friendId;
    bool signIn;
  };
  // "57" is a good id, but nobody is signed in. "5x" starts with a digit, so a reading that stops
  // at the first letter would take it for 5. "-57" does parse as a number and must still be turned
  // down.
  const Row rows[] = {{"57", false}, {"5x", true}, {"-57", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.friendId);
    ChatRig rig;
    if (row.signIn) rig.signIn();
    rig.router->go(QStringLiteral("/chats/") + QString::fromUtf8(row.friendId));
    auto* screen = rig.find<ChatScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(screen->bottomBar(), ChatScreen::BottomBar::none);
    // Only the guest is asked to sign in; a member with a bad id gets neither a bar nor the
    // prompt.
    EXPECT_EQ(screen->showsSignInPrompt(), !row.signIn);
    EXPECT_TRUE(rig.requests("GET", "/api/members/messages").empty());
    EXPECT_TRUE(rig.requests("GET", "/api/members/v2/is-blocked").empty());
  }
}

// The partner has blocked the member, so the service turns the send down. Text and picture must
// survive that, so the member does not have to enter them again.
TEST(ChatScreen, ARefusedSendKeepsTextAndPictureAndSaysWhy) {
  ChatRig rig;
  rig.signIn();
  rig.router->go(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBlockedByPartnerId));
  auto* screen = rig.find<ChatScreen>();
  ASSERT_NE(screen, nullptr);
  const QString picture = rig.dir.filePath(QStringLiteral("photo.png"));
  // A real file, as the picture is given by its path. Its pixels are left unset because nothing
  // here looks at them.
  QImage(8, 8, QImage::Format_RGB32).save(picture);
  screen->setPicture(picture);
  screen->field()->setText(QStringLiteral("Are you there?"));
  // The spy is attached before send(), so the signal is caught however early it comes. Its one
  // argument tells whether the send succeeded.
  QSignalSpy finished(screen, &ChatScreen::sendFinished);
  screen->send();
  // A second press while the first runs posts nothing more.
  screen->send();
  ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
  EXPECT_FALSE(finished.front().front().toBool());
  EXPECT_EQ(rig.requests("POST", "/api/members/messages").size(), 1u);
  EXPECT_EQ(screen->field()->text(), QStringLiteral("Are you there?"));
  EXPECT_EQ(screen->pickedPicture(), picture);
  // The thumbnail stands where the picture button was, so exactly one of the two is hidden while a
  // picture is picked.
  EXPECT_FALSE(screen->thumbnail()->isHidden());
  EXPECT_TRUE(screen->pictureButton()->isHidden());
  EXPECT_EQ(rig.snack(), QStringLiteral("This member has blocked you"));
}

// The reply is HTTP 200, but its body says "status":0. The body decides: this counts as a failed
// send and the message in it is the one shown.
TEST(ChatScreen, ASendRefusedInAnOkReplyKeepsTheTextAndSaysWhy) {
  ChatRig rig;
  rig.signIn();
  ChatScreen* screen = rig.openConversation(DemoChatRoutes::kBolaId);
  ASSERT_NE(screen, nullptr);
  // Taken once the conversation is loaded, so it counts stored messages only and can tell
  // afterwards whether the local copy is gone.
  const qsizetype before = screen->bubbles().size();
  rig.service.on("POST", "/api/members/messages",
                 FakeReply::json(200, R"({"status":0,"message":"Messaging is paused for this account"})"));
  screen->field()->setText(QStringLiteral("Are you there?"));
  QSignalSpy finished(screen, &ChatScreen::sendFinished);
  screen->send();
  ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
  EXPECT_FALSE(finished.front().front().toBool());
  EXPECT_EQ(screen->field()->text(), QStringLiteral("Are you there?"));
  EXPECT_EQ(rig.snack(), QStringLiteral("Messaging is paused for this account"));
  // The local copy is withdrawn: the conversation shows what the service holds.
  EXPECT_EQ(screen->bubbles().size(), before);
}

// A load that fails, by an outage or because the service no longer knows the session, says why
// with "Try Again" in place of an empty list; "Try Again" asks again.
TEST(ChatHub, AFailedLoadSaysWhyWithTryAgainInPlaceOfAnEmptyList) {
  enum class Place { chats, groups, conversation };
  struct Row {
    const char* name;
    Place place;
    FakeReply failure;
    QString message;
  };
  const FakeReply outage = FakeReply::json(503, R"({"message":"Service Unavailable"})");
  const FakeReply ended = FakeReply::json(401, R"({"message":"Unauthenticated."})");
  const Row rows[] = {
      {"chats, outage", Place::chats, outage, "Service Unavailable"},
      {"chats, ended session", Place::chats, ended, "Unauthenticated."},
      {"groups, outage", Place::groups, outage, "Service Unavailable"},
      {"groups, ended session", Place::groups, ended, "Unauthenticated."},
      {"conversation, outage", Place::conversation, outage, "Service Unavailable"},
      {"conversation, ended session", Place::conversation, ended, "Unauthenticated."},
      // Without a message of the service's, the text of the status.
      {"conversation, ended session without a message", Place::conversation, FakeReply::json(401, "{}"),
       "Unauthorized"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChatRig rig;
    std::string path;
    FakeReply success;
    // Each place has its own path and its own smallest good reply: one friend, no groups at all,
    // or one message. The end of the round checks what each of them looks like on screen.
    switch (row.place) {
      case Place::chats:
        path = "/api/members/friends";
        success = FakeReply::json(200, listReply({friendRow(4)}));
        break;
      case Place::groups:
        path = "/api/groups";
        success = FakeReply::json(200, R"({"status":1,"data":{"groups":[],"featured_groups":[]}})");
        break;
      case Place::conversation:
        path = "/api/members/messages/" + std::to_string(DemoChatRoutes::kBolaId);
        success = FakeReply::json(200, listReply({messageRow(5, DemoChatRoutes::kBolaId, "Hello")}));
        break;
    }
    // The first request gets the failure and the next the good reply. It is set before the sign-in
    // and the navigation, so the very first load already meets it.
    rig.service.onSequence("GET", path, {row.failure, success});
    rig.signIn();
    StatusListView* view = nullptr;
    ChatScreen* screen = nullptr;
    if (row.place == Place::conversation) {
      rig.router->go(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBolaId));
      screen = rig.find<ChatScreen>();
      ASSERT_NE(screen, nullptr);
      view = screen->failureView();
    } else {
      rig.router->go(row.place == Place::chats ? QStringLiteral("/chats") : QStringLiteral("/groups-chats"));
      view = row.place == Place::chats ? rig.find<ChatTabPage>()->list() : rig.find<GroupTabPage>()->listView();
    }
    ASSERT_NE(view, nullptr);
    // The phase alone is not enough, as a list can be in the failed phase while something else is
    // shown in its place.
    ASSERT_TRUE(eventually([&] { return view->phase() == StatusListView::Phase::failed && view->isVisible(); }));
    if (screen) {
      EXPECT_TRUE(screen->showsLoadFailure());
    }
    auto* message = view->findChild<QLabel*>(QStringLiteral("failureMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), row.message);
    auto* retry = view->findChild<KitButton*>(QStringLiteral("failureRetryButton"));
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->text(), QStringLiteral("Try Again"));

    // The retry is measured against the count so far, so the check does not depend on how many
    // requests the opening took, only on the tap adding exactly one.
    const std::size_t asked = rig.requests("GET", path).size();
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    ASSERT_TRUE(eventually([&] { return rig.requests("GET", path).size() == asked + 1; }));
    switch (row.place) {
      case Place::chats:
        EXPECT_TRUE(eventually([&] { return view->phase() == StatusListView::Phase::content; }));
        break;
      case Place::groups:
        // Nothing found: the heading alone.
        EXPECT_TRUE(eventually([&] { return view->phase() == StatusListView::Phase::blank; }));
        break;
      case Place::conversation:
        // The failure view has to give way, and the single message of the good reply becomes the
        // single bubble.
        EXPECT_TRUE(eventually([&] { return !screen->showsLoadFailure() && screen->bubbles().size() == 1; }));
        break;
    }
  }
}

TEST(ChatScreen, ASentPictureShowsAtOnceWithTheClockThenTheStoredCopy) {
  ChatRig rig;
  rig.signIn();
  ChatScreen* screen = rig.openConversation(DemoChatRoutes::kBolaId);
  ASSERT_NE(screen, nullptr);
  const qsizetype before = screen->bubbles().size();
  const QString picture = rig.dir.filePath(QStringLiteral("graph.png"));
  QImage(8, 8, QImage::Format_RGB32).save(picture);
  screen->setPicture(picture);
  screen->field()->setText(QStringLiteral("My graph"));
  QSignalSpy finished(screen, &ChatScreen::sendFinished);
  screen->send();
  // At once, at the bottom: the local copy with the clock and the bundled picture.
  ChatBubble* newest = screen->bubbles().last();
  EXPECT_EQ(screen->bubbles().size(), before + 1);
  EXPECT_EQ(newest->message().message, QStringLiteral("My graph"));
  EXPECT_NE(newest->clock(), nullptr);
  EXPECT_NE(newest->placeholder(), nullptr);
  ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
  EXPECT_TRUE(finished.front().front().toBool());
  // The end of the send and the arrival of the stored copy are separate events, so the second is
  // waited for too. A local copy has the id 0 and a stored one does not; the size shows that one
  // replaced the other and did not join it.
  ASSERT_TRUE(eventually([&] {
    const QList<ChatBubble*> shown = screen->bubbles();
    return shown.size() == before + 1 && shown.last()->message().id != 0;
  }));
  // Looked up again because the stored copy may have its own widget, which would leave the earlier
  // pointer stale.
  newest = screen->bubbles().last();
  EXPECT_EQ(newest->clock(), nullptr);
  EXPECT_NE(newest->picture(), nullptr);
  EXPECT_TRUE(screen->field()->text().isEmpty());
  EXPECT_FALSE(screen->pickedPicture().has_value());
}

TEST(ChatScreen, ANewSentOrDeletedMessageChangesOnlyItsOwnBubble) {
  ChatRig rig;
  rig.signIn();
  ChatScreen* screen = rig.openConversation(DemoChatRoutes::kBolaId);
  ASSERT_NE(screen, nullptr);
  // A list of pointers: comparing it later checks that the widgets are the very same, not merely
  // that they show equal text.
  const QList<ChatBubble*> loaded = screen->bubbles();
  // The sending copy joins at the bottom; the bubbles above stay the very same widgets.
  screen->field()->setText(QStringLiteral("See you at six"));
  QSignalSpy finished(screen, &ChatScreen::sendFinished);
  screen->send();
  // The size is asserted first because first(n) below needs at least n bubbles.
  ASSERT_EQ(screen->bubbles().size(), loaded.size() + 1);
  EXPECT_EQ(screen->bubbles().first(loaded.size()), loaded);
  ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
  // The stored copy takes the sending copy's place only.
  ASSERT_TRUE(eventually([&] { return screen->bubbles().last()->message().id != 0; }));
  ASSERT_EQ(screen->bubbles().size(), loaded.size() + 1);
  EXPECT_EQ(screen->bubbles().first(loaded.size()), loaded);
  ChatBubble* stored = screen->bubbles().last();
  // A deleted message takes only its own bubble away.
  const auto own = std::find_if(loaded.begin(), loaded.end(), [](const ChatBubble* bubble) { return bubble->mine(); });
  ASSERT_NE(own, loaded.end());
  QList<ChatBubble*> expected = loaded;
  // The place in the list is worked out from the iterator, so the expected order is the old one
  // with a single gap closed and the stored message at the end.
  expected.removeAt(own - loaded.begin());
  expected.append(stored);
  bool closed = false;
  // The sheet is made here without being shown. It shares its messages object with the screen, and
  // through that the screen learns of the delete.
  ChatActionsModal modal([&] { closed = true; }, DemoChatRoutes::kBolaId, (*own)->message().id, rig.messages);
  modal.startDelete();
  // The sheet's closing and the bubble's removal may come in either order, so both are waited for
  // together.
  ASSERT_TRUE(eventually([&] { return closed && screen->bubbles().size() == expected.size(); }));
  EXPECT_EQ(screen->bubbles(), expected);
}

// In the message field Enter sends (the keypad's too) and Shift+Enter starts a new line.
TEST(ChatScreen, EnterSendsAndShiftEnterBreaksTheLine) {
  ChatRig rig;
  rig.signIn();
  ChatScreen* screen = rig.openConversation(DemoChatRoutes::kBolaId);
  ASSERT_NE(screen, nullptr);
  QPlainTextEdit* typing = screen->field()->textEdit();
  ASSERT_NE(typing, nullptr);
  typing->setFocus();
  QTest::keyClicks(typing, QStringLiteral("See you"));
  // Shift+Enter goes between two pieces of typing, so the line break has to land at the cursor and
  // no text may be lost.
  QTest::keyClick(typing, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(typing, QStringLiteral("at six"));
  EXPECT_EQ(screen->field()->text(), QStringLiteral("See you\nat six"));
  EXPECT_TRUE(rig.requests("POST", "/api/members/messages").empty());
  QSignalSpy finished(screen, &ChatScreen::sendFinished);
  QTest::keyClick(typing, Qt::Key_Return);
  ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
  EXPECT_TRUE(finished.front().front().toBool());
  ASSERT_EQ(rig.requests("POST", "/api/members/messages").size(), 1u);
  EXPECT_TRUE(screen->field()->text().isEmpty());
  // The keypad's Enter sends as well.
  QTest::keyClicks(typing, QStringLiteral("Fine"));
  // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so handling one does
  // not cover the other.
  QTest::keyClick(typing, Qt::Key_Enter, Qt::KeypadModifier);
  // The spy is still the first one, so its count adds up: 1 from the send above and 1 from this.
  ASSERT_TRUE(eventually([&] { return finished.count() == 2; }));
  EXPECT_EQ(rig.requests("POST", "/api/members/messages").size(), 2u);
}

TEST(ChatScreen, ALongConversationBuildsOlderBubblesAsTheMemberScrollsUp) {
  ChatRig rig;
  rig.signIn();
  // 100 messages, the newest (id 1100) first as the service sends them.
  constexpr int kCount = 100;
  std::vector<std::string> rows;
  // For i = 0 this is id 1100, "Message 100", from the member; for i = 99 it is id 1001, "Message
  // 1", from the partner. The senders take turns all the way.
  for (int i = 0; i < kCount; ++i)
    rows.push_back(messageRow(1100 - i, i % 2 ? DemoChatRoutes::kBolaId : DemoChatRoutes::kDemoMemberId,
                              "Message " + std::to_string(kCount - i)));
  rig.service.on("GET", "/api/members/messages/" + std::to_string(DemoChatRoutes::kBolaId),
                 FakeReply::json(200, listReply(rows)));
  rig.router->go(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBolaId));
  auto* screen = rig.find<ChatScreen>();
  ASSERT_TRUE(eventually([&] { return !screen->bubbles().isEmpty(); }));
  QScrollBar* bar = screen->messageArea()->verticalScrollBar();
  // The view has to rest at the bottom first. A jump to the top during the opening scroll could be
  // undone by it.
  ASSERT_TRUE(eventually([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));
  // At first the newest batch, the newest at the bottom in view.
  EXPECT_EQ(screen->bubbles().size(), ChatScreen::kBubbleBatch);
  EXPECT_EQ(screen->olderNotBuilt(), kCount - ChatScreen::kBubbleBatch);
  EXPECT_EQ(screen->bubbles().last()->message().id, 1100);
  // At the top, the next batch comes in above and what was on view stays where it was.
  QWidget* viewport = screen->messageArea()->viewport();
  // Each round either builds more bubbles or ends the test at the assertion, so the loop cannot
  // run for ever.
  while (screen->olderNotBuilt() > 0) {
    SCOPED_TRACE(screen->olderNotBuilt());
    const qsizetype built = screen->bubbles().size();
    ChatBubble* top = screen->bubbles().first();
    bar->setValue(0);
    // The place of the topmost bubble is noted right after the jump. When older bubbles go in
    // above it, the scroll position has to move by their height for this value to come back.
    const int y = top->mapTo(viewport, QPoint()).y();
    ASSERT_TRUE(eventually([&] {
      return screen->bubbles().size() > built && screen->bubbles().first()->isVisible() &&
             top->mapTo(viewport, QPoint()).y() == y;
    }));
    // The last batch may be short: with 100 messages the count stops at 100 even when a full batch
    // would go past it.
    EXPECT_EQ(screen->bubbles().size(), std::min<qsizetype>(kCount, built + ChatScreen::kBubbleBatch));
  }
  // Every message once, oldest at the top.
  const QList<ChatBubble*> shown = screen->bubbles();
  ASSERT_EQ(shown.size(), kCount);
  // For k = 0 the id is 1100 - 100 + 1 = 1001 and for k = 99 it is 1100, so a gap, a repeat or a
  // swap between batches shows up here.
  for (int k = 0; k < kCount; ++k) EXPECT_EQ(shown[k]->message().id, 1100 - kCount + 1 + k);
}

TEST(ComposeModal, TheAddresseeIsCheckedAndAFixedOneAsksNoContacts) {
  struct Row {
    std::optional<qint64> userId;
    bool contactsAsked;
    QString error;
    size_t sent;
  };
  const Row rows[] = {
      {std::nullopt, true, ComposeModal::kMissingUser, 0},
      {DemoChatRoutes::kBolaId, false, QString(), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.userId.value_or(0));
    ChatRig rig;
    rig.signIn();
    bool closed = false;
    // With a fixed addressee the sheet has no use for the contacts and must not ask for them;
    // without one it loads them to offer a choice.
    ComposeModal modal([&] { closed = true; }, row.userId, rig.chat, rig.messages);
    if (row.contactsAsked) {
      ASSERT_TRUE(eventually([&] { return modal.addressee() != nullptr; }));
      EXPECT_EQ(modal.addresseeText(), QStringLiteral("Select Friend "));
    }
    // The message itself is filled in for both rows, so a missing addressee is the only thing that
    // can stop the send.
    modal.messageField()->setText(QStringLiteral("Hello there"));
    modal.submit();
    if (row.sent) {
      ASSERT_TRUE(eventually([&] { return closed; }));
    }
    // Both rows need this rest: one expects no compose request and the other no contacts request,
    // and neither can be checked while something may still be running.
    ASSERT_TRUE(settled());
    EXPECT_EQ(rig.requests("GET", "/api/members/v2/get_contact_list").empty(), !row.contactsAsked);
    EXPECT_EQ(modal.addresseeError(), row.error);
    EXPECT_EQ(rig.requests("POST", "/api/members/v2/compose").size(), row.sent);
    if (row.sent) {
      EXPECT_EQ(rig.snack(), QStringLiteral("Message sent"));
    }
  }
}

TEST(ChatActionsModal, ADeleteReloadsTheConversationWithoutEmptyingIt) {
  ChatRig rig;
  rig.signIn();
  rig.router->go(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBolaId));
  auto* screen = rig.find<ChatScreen>();
  ASSERT_TRUE(eventually([&] { return !screen->bubbles().isEmpty(); }));
  // The size and the id are copied out before the delete, so nothing after it has to read this
  // list, which belongs to the state before.
  const auto& loaded = std::get<MessageInitial>(rig.messages->state()).messages;
  const qsizetype before = loaded.size();
  const auto own = std::find_if(loaded.begin(), loaded.end(),
                                [](const Message& m) { return m.senderUserId == DemoChatRoutes::kDemoMemberId; });
  ASSERT_NE(own, loaded.end());
  const qint64 ownId = own->id;
  // The log starts after the first load, so it holds only the states the delete brings about.
  StateLog<MessageCubit> log(*rig.messages);
  bool closed = false;
  ChatActionsModal modal([&] { closed = true; }, DemoChatRoutes::kBolaId, ownId, rig.messages);
  modal.startDelete();
  ASSERT_TRUE(eventually([&] { return closed; }));
  // With no state logged the loop below would pass without checking anything.
  ASSERT_FALSE(log.states.empty());
  // A state with an empty list in between would make the conversation flash empty. std::get also
  // throws when a state is of another kind, so a separate loading state would fail here too.
  for (const MessageState& state : log.states) EXPECT_FALSE(std::get<MessageInitial>(state).messages.isEmpty());
  const auto& after = std::get<MessageInitial>(rig.messages->state()).messages;
  EXPECT_EQ(after.size(), before - 1);
  EXPECT_TRUE(std::none_of(after.begin(), after.end(), [&](const Message& m) { return m.id == ownId; }));
}

// A name, message or preview another member wrote is shown as written: markup in it is never
// laid out (an <img> would read a device or a local picture), a link stays its text.
TEST(ChatShowsMembersText, AsWrittenInTheListItsTooltipAndTheBubbles) {
  const planted::PlantedTexts texts;
  QWidget window;
  window.resize(1000, 400);
  window.show();
  for (const QString& text : texts.all()) {
    SCOPED_TRACE(text.toStdString());
    Friend entry;
    entry.status = QStringLiteral("read");
    entry.message = text;
    entry.friendUser.displayName = text;
    // The row and the bubble below are deleted in the round that made them, so the window holds
    // only the widgets of the text under test.
    auto* row = new Conversations(conversationRowOf(entry, QDateTime::currentDateTime()), &window);
    row->resize(900, 80);
    row->show();
    settleLayouts();
    auto* name = row->findChild<QLabel*>(QStringLiteral("ConversationName"));
    auto* preview = row->findChild<QLabel*>(QStringLiteral("ConversationMessage"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(planted::shownText(name), text);
    EXPECT_EQ(planted::shownText(preview), text);
    // The tooltip is checked separately, because Qt lays out a tooltip as rich text by itself when
    // the text looks like markup.
    EXPECT_EQ(planted::shownToolTip(preview->toolTip()), text);
    delete row;

    Message message;
    message.id = 5;
    message.senderUserId = 9;
    message.message = text;
    auto* bubble = new ChatBubble(message, false, false, true, QString(), QString(), 9, &window);
    bubble->show();
    settleLayouts();
    EXPECT_EQ(planted::shownText(bubble->textLabel()), text);
    delete bubble;
  }
}

// The conversation's composer and the compose sheet hold at most kMaxMessageLength characters
// and count them near the limit; what is sent is never longer.
TEST(ChatComposers, CapTheMessageAndShowTheCount) {
  ChatRig rig;
  rig.signIn();
  ChatScreen* screen = rig.openConversation(DemoChatRoutes::kBolaId);
  ASSERT_NE(screen, nullptr);
  // Both composers live side by side for the whole test; the sheet's closing is of no interest
  // here, so its callback does nothing.
  ComposeModal modal([] {}, DemoChatRoutes::kBolaId, rig.chat, rig.messages);
  // The functions hide which composer is meant, so one set of checks runs on both and neither can
  // drift from the other.
  struct Row {
    const char* name;
    std::function<void(const QString&)> set;
    std::function<QString()> text;
    std::function<QLabel*()> counter;
  };
  const Row rows[] = {
      {"conversation", [&](const QString& t) { screen->field()->setText(t); }, [&] { return screen->field()->text(); },
       [&] { return screen->field()->lengthCounter(); }},
      {"compose sheet", [&](const QString& t) { modal.messageField()->setText(t); },
       [&] { return modal.messageField()->text(); }, [&] { return modal.messageField()->lengthCounter(); }},
  };
  // Pins the limit itself, since the counter's text below is written out as "2000/2000".
  EXPECT_EQ(kMaxMessageLength, 2000);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Over a million characters set at once, as a large paste would bring: the field keeps the
    // first 2000 and the counter shows.
    row.set(QString(1024 * 1024, QLatin1Char('m')));
    EXPECT_EQ(row.text().size(), kMaxMessageLength);
    ASSERT_NE(row.counter(), nullptr);
    EXPECT_FALSE(row.counter()->isHidden());
    EXPECT_EQ(row.counter()->text(), QStringLiteral("2000/2000"));
    row.set(QStringLiteral("Hello"));
    // Five characters are far from the limit, so the counter hides again; it follows the text both
    // ways.
    EXPECT_TRUE(row.counter()->isHidden());
  }
  screen->field()->setText(QString(5000, QLatin1Char('m')));
  QSignalSpy finished(screen, &ChatScreen::sendFinished);
  screen->send();
  ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
  const auto posts = rig.requests("POST", "/api/members/messages");
  ASSERT_EQ(posts.size(), 1u);
  // The 2000 letters kept take one byte each, and the other fields add little, so the body stays
  // below 4000. The 5000 that were set would have gone past it.
  EXPECT_LT(posts[0].body.size(), 4000u);
}

}  // namespace chat_views_test
