#include "features/user_activity/presentation/pages/register_user_profile_page.h"

#include "core/router/app_router.h"
#include "features/user_activity/presentation/pages/user_profile.h"

void registerUserProfilePage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("UserProfile"), [](const RouteMatch& match) -> QWidget* {
    return new UserProfile(match.params.value(QStringLiteral("id")).toString(), UserProfileHolders::of(match.host),
                           match.host);
  });
}
