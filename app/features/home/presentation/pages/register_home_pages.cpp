/*
 * Connects the home pages and the top-bar actions to the router and the desktop frame by
 * registering builder callbacks; the widgets themselves are created when a callback runs.
 */
#include "features/home/presentation/pages/register_home_pages.h"

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/pages/home_page_desktop.h"
#include "features/home/presentation/widgets/app_bar_actions.h"
#include "features/main/presentation/pages/desktop/desktop_main_page.h"

void registerHomePages(AppRouter& router) {
  // The opening number travels with the host, so a page rebuilt for the same opening can skip its
  // start sequence.
  router.setPageBuilder(QString::fromLatin1(pages::kHomePageDesktop), [](const RouteMatch& match) -> QWidget* {
    return new HomePageDesktop(match.host, match.opening);
  });
  router.setPageBuilder(QStringLiteral("HomePage"),
                        [](const RouteMatch& match) -> QWidget* { return new HomePage(match.host, match.opening); });
  setAppBarActionsBuilder([](QWidget* parent, std::function<void()> onAvatarTap) -> QWidget* {
    return new AppBarActions(std::move(onAvatarTap), parent);
  });
}
