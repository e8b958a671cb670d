#include "features/groups/presentation/pages/register_group_pages.h"

#include "core/router/app_router.h"
#include "features/groups/presentation/pages/create_group.h"
#include "features/groups/presentation/pages/groups_page_layout.h"

void registerGroupPages(AppRouter& router) {
  router.setLayoutBuilder(QStringLiteral("GroupsPageLayout"),
                          [](QWidget* page, const RouteMatch& match, const QString&) -> QWidget* {
                            return new GroupsPageLayout(page, match.host);
                          });
  router.setPageBuilder(QStringLiteral("CreateGroup"),
                        [](const RouteMatch& match) -> QWidget* { return new groups::CreateGroup(match.host); });
}
