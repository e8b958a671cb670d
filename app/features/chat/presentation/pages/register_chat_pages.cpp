/*
 * Hooks the chat feature into the router by name: one builder makes the conversation page from a
 * route match, the other wraps a page in the hub layout with the given tab.
 */
#include "features/chat/presentation/pages/register_chat_pages.h"

#include "core/common/widgets/gates/require_sign_in.h"
#include "core/router/app_router.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/chat/presentation/pages/desktop_chat_main_page.h"

void registerChatPages(AppRouter& router) {
  // The extra value is the partner's member record; the path's id is the one that counts.
  router.setPageBuilder(QStringLiteral("ChatScreen"), [](const RouteMatch& match) -> QWidget* {
    // A route opened without a User as its extra value, by its path alone for instance, gets a
    // default User here.
    const User partner = match.extra.canConvert<User>() ? match.extra.value<User>() : User{};
    return new ChatScreen(match.params.value(QStringLiteral("friendId")).toString(), partner, match.host);
  });
  router.setLayoutBuilder(QStringLiteral("DesktopChatMainPage"),
                          [](QWidget* page, const RouteMatch& match, const QString& tab) -> QWidget* {
                            return new DesktopChatMainPage(page, tab, match.host);
                          });
}
