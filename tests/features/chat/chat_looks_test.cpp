// The social hub, a conversation, the compose and message-action sheets and a blocked
// conversation as a student sees them at 1280 x 720, light and dark: written to
// <build>/screenshots/ and looked at by the look check.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "chat_rig.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/theme/app_theme.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/chat/presentation/pages/chat_tab_page.h"
#include "features/chat/presentation/widgets/chat_actions_modal.h"
#include "features/chat/presentation/widgets/chat_bubble.h"
#include "features/chat/presentation/widgets/chat_links.h"
#include "features/chat/presentation/widgets/compose_modal.h"
#include "features/chat/presentation/widgets/conversations.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/test_paths.h"

namespace {

void shoot(ChatRig& rig, const QString& name, bool dark) {
  // Sheets slide in; what is judged is where they come to rest.
  QTest::qWait(OverlayHost::kSideSheetSlideMs + 200);
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  ASSERT_TRUE(rig.window->grab().toImage().save(folder + name +
                                                (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
  const std::vector<LookFinding> findings = lookCheck(rig.window.get());
  EXPECT_TRUE(findings.empty()) << name.toStdString() << ": " << describe(findings).toStdString();
}

TEST(ChatLooks, HubConversationSheetsAndABlockReadLightAndDark) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    ChatRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.signIn();
    rig.router->go(QStringLiteral("/chats"));
    auto* tab = rig.find<ChatTabPage>();
    ASSERT_TRUE(eventually([&] { return tab->list()->phase() == StatusListView::Phase::content; }));
    shoot(rig, QStringLiteral("chat-hub"), dark);

    // The row opens the conversation with the partner's record.
    Conversations* bola = nullptr;
    for (Conversations* row : tab->findChildren<Conversations*>())
      if (row->row().partnerId == DemoChatRoutes::kBolaId) bola = row;
    ASSERT_NE(bola, nullptr);
    QTest::mouseClick(bola, Qt::LeftButton);
    auto* screen = rig.find<ChatScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(eventually([&] { return !screen->bubbles().isEmpty(); }));
    ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::composer; }));
    screen->field()->setText(QStringLiteral("See ") + chatLinkHost() + QStringLiteral("/news"));
    shoot(rig, QStringLiteral("chat-conversation"), dark);

    ComposeModal::open(rig.window.get());
    ASSERT_TRUE(eventually([&] {
      auto* modal = qobject_cast<ComposeModal*>(rig.top());
      return modal && modal->addressee();
    }));
    shoot(rig, QStringLiteral("chat-compose"), dark);
    rig.host()->closeTop();

    screen->bubbles().last()->longPress();
    ASSERT_NE(qobject_cast<ChatActionsModal*>(rig.top()), nullptr);
    shoot(rig, QStringLiteral("chat-actions"), dark);
    rig.host()->closeTop();

    rig.router->go(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBlockedByPartnerId));
    screen = rig.router->currentPage()->findChild<ChatScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::blockedByPartner; }));
    shoot(rig, QStringLiteral("chat-blocked"), dark);
  }
}

}  // namespace
