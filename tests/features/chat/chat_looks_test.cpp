// The social hub, a conversation, the compose and message-action sheets and a blocked
// conversation as a student sees them at 1280 x 720, light and dark: written to
// <build>/screenshots/ and looked at by the look check.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "chat_rig.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/theme/app_theme.h"
#include "features/chat/presentation/pages/chat_page_desktop.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/chat/presentation/pages/chat_tab_page.h"
#include "features/chat/presentation/pages/desktop_chat_main_page.h"
#include "features/chat/presentation/widgets/chat_actions_modal.h"
#include "features/chat/presentation/widgets/chat_bubble.h"
#include "features/chat/presentation/widgets/chat_links.h"
#include "features/chat/presentation/widgets/compose_modal.h"
#include "features/chat/presentation/widgets/conversations.h"
#include "support/app_palette_guard.h"

namespace chat_looks_test {

TEST(ChatLooks, HubConversationSheetsAndABlockReadLightAndDark) {
  // Stands outside the loop because setPalette below changes the whole application, not just one
  // rig's window.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // Set before the rig exists, so its widgets are created under the right palette.
    QApplication::setPalette(theme.palette);
    ChatRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.signIn();
    rig.router->go(QStringLiteral("/chats"));
    auto* tab = rig.find<ChatTabPage>();
    // Waits for the rows, so the picture doesn't catch the list while it loads.
    ASSERT_TRUE(eventually([&] { return tab->list()->phase() == StatusListView::Phase::content; }));
    rig.shoot(QStringLiteral("chat-hub"), dark);

    // The row opens the conversation with the partner's record.
    Conversations* bola = nullptr;
    // Picks the row by partner, so the order of the demo list doesn't matter.
    for (Conversations* row : tab->findChildren<Conversations*>())
      if (row->row().partnerId == DemoChatRoutes::kBolaId) bola = row;
    ASSERT_NE(bola, nullptr);
    QTest::mouseClick(bola, Qt::LeftButton);
    auto* screen = rig.find<ChatScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(eventually([&] { return !screen->bubbles().isEmpty(); }));
    // Waited for on its own: messages on screen don't tell which bottom bar is up.
    ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::composer; }));
    screen->field()->setText(QStringLiteral("See ") + chatLinkHost() + QStringLiteral("/news"));
    rig.shoot(QStringLiteral("chat-conversation"), dark);

    ComposeModal::open(rig.window.get());
    // The top sheet is looked up again on each try, and the cast gives null for another kind of
    // widget. The addressee must be set before the picture is taken.
    ASSERT_TRUE(eventually([&] {
      auto* modal = qobject_cast<ComposeModal*>(rig.top());
      return modal && modal->addressee();
    }));
    rig.shoot(QStringLiteral("chat-compose"), dark);
    // Closed so that the next top sheet is the one opened by the long press.
    rig.host()->closeTop();

    // The wait above made sure there is a bubble. The sheet must be up as soon as longPress
    // returns, since nothing waits for it.
    screen->bubbles().last()->longPress();
    ASSERT_NE(qobject_cast<ChatActionsModal*>(rig.top()), nullptr);
    rig.shoot(QStringLiteral("chat-actions"), dark);
    rig.host()->closeTop();

    rig.router->go(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBlockedByPartnerId));
    // Searches only below the page now shown, so the earlier conversation's screen isn't picked up
    // by mistake.
    screen = rig.router->currentPage()->findChild<ChatScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::blockedByPartner; }));
    rig.shoot(QStringLiteral("chat-blocked"), dark);

    // Another tab: its own pane in place of the conversation.
    DesktopChatMainPage* frame = nullptr;
    // Climbs from the screen through its parents to the nearest frame; frame stays null if the
    // window is reached without one.
    for (QWidget* up = screen; up && !frame; up = up->parentWidget()) frame = qobject_cast<DesktopChatMainPage*>(up);
    ASSERT_NE(frame, nullptr);
    QTest::mouseClick(frame->leftPane()->tabBar()->tabButton(2), Qt::LeftButton);
    // Checked without waiting, so the click itself must swap the panes. The screen is hidden by
    // this and has to stay alive, as it is still read here.
    ASSERT_FALSE(screen->isVisible());
    rig.shoot(QStringLiteral("chat-hub-other-tab"), dark);
  }
}

}  // namespace chat_looks_test
