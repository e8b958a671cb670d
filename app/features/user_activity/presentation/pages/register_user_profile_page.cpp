/*
 * Builds both pages from the parameters of a matched route, with the match's host widget serving
 * as their parent and as the place where their shared holders are looked up.
 */
#include "features/user_activity/presentation/pages/register_user_profile_page.h"

#include "core/router/app_router.h"
#include "features/user_activity/presentation/pages/activities_page.h"
#include "features/user_activity/presentation/pages/user_profile.h"

void registerUserProfilePage(AppRouter& router) {
  // Registering creates no widget; the page is made when the router calls the builder.
  router.setPageBuilder(QStringLiteral("UserProfile"), [](const RouteMatch& match) -> QWidget* {
    return new UserProfile(match.params.value(QStringLiteral("id")).toString(), UserProfileHolders::of(match.host),
                           match.host);
  });
  router.setPageBuilder(QStringLiteral("ActivitiesPage"), [](const RouteMatch& match) -> QWidget* {
    const UserProfileHolders holders = UserProfileHolders::of(match.host);
    QString id = match.params.value(QStringLiteral("id")).toString();
    // A route without an id opens the page for member 0.
    if (id.isEmpty()) id = QStringLiteral("0");
    return new ActivitiesPage(match.params.value(QStringLiteral("tab")).toString(), id,
                              match.params.value(QStringLiteral("type")).toString(), holders.activity, holders.appData,
                              match.host);
  });
}
