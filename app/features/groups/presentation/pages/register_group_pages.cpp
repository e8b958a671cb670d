/*
 * Tells the router how to build the groups layout and the pages of the feature, each under a name.
 * The builders run later, when a route is matched: they take the slug and id from the match, and
 * the holders from the match's host. A page is first built on that host; where the groups layout
 * applies, it then moves the page under itself.
 */
#include "features/groups/presentation/pages/register_group_pages.h"

#include "core/router/app_router.h"
#include "features/groups/presentation/pages/create_group.h"
#include "features/groups/presentation/pages/group_admin_profile.h"
#include "features/groups/presentation/pages/group_gallery_page.h"
#include "features/groups/presentation/pages/group_main_page_desktop.h"
#include "features/groups/presentation/pages/group_members_page.h"
#include "features/groups/presentation/pages/group_profile.h"
#include "features/groups/presentation/pages/groups_page_layout.h"

namespace {

// A parameter the route does not carry comes out as an empty string, not as an error.
QString param(const RouteMatch& match, const char* name) { return match.params.value(QLatin1String(name)).toString(); }

}  // namespace

void registerGroupPages(AppRouter& router) {
  router.setLayoutBuilder(
      QStringLiteral("GroupsPageLayout"), [](QWidget* page, const RouteMatch& match, const QString&) -> QWidget* {
        // The directory's own route leaves the right pane empty: the layout
        // says there what to do.
        const bool empty = match.name == QStringLiteral("groups");
        // A match named "groups" gets the hint in the right pane; another name, such as
        // "groups-main", keeps the pane for the page it was given.
        return new GroupsPageLayout(page, match.host,
                                    empty ? GroupsPageLayout::RightPane::hint : GroupsPageLayout::RightPane::routePage);
      });
  router.setPageBuilder(QStringLiteral("CreateGroup"),
                        [](const RouteMatch& match) -> QWidget* { return new groups::CreateGroup(match.host); });
  router.setPageBuilder(QStringLiteral("GroupMainPageDesktop"), [](const RouteMatch& match) -> QWidget* {
    // Slug first, then id, while GroupProfile below takes id first. Both are strings, so a swap
    // would still compile.
    return new GroupMainPageDesktop(param(match, "slug"), param(match, "id"), GroupHolders::of(match.host), match.host);
  });
  router.setPageBuilder(QStringLiteral("GroupProfile"), [](const RouteMatch& match) -> QWidget* {
    return new GroupProfile(param(match, "id"), param(match, "slug"), GroupHolders::of(match.host), match.host);
  });
  router.setPageBuilder(QStringLiteral("GroupAdminProfile"), [](const RouteMatch& match) -> QWidget* {
    // The admin card is found by id alone, whereas the members and gallery pages below go by slug
    // alone.
    return new GroupAdminProfile(param(match, "id"), GroupHolders::of(match.host), match.host);
  });
  router.setPageBuilder(QStringLiteral("GroupMembersPage"), [](const RouteMatch& match) -> QWidget* {
    return new GroupMembersPage(param(match, "slug"), GroupHolders::of(match.host), match.host);
  });
  router.setPageBuilder(QStringLiteral("GroupGalleryPage"), [](const RouteMatch& match) -> QWidget* {
    return new GroupGalleryPage(param(match, "slug"), GroupHolders::of(match.host), match.host);
  });
}
