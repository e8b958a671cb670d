#include "features/comment/presentation/pages/register_discussion_page.h"

#include "core/router/app_router.h"
#include "features/comment/presentation/pages/discussion_page.h"

void registerDiscussionPage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("DiscussionPage"), [](const RouteMatch& match) -> QWidget* {
    DiscussionArgs args{match.params.value(QStringLiteral("id")).toString(),
                        match.params.value(QStringLiteral("type")).toString(), std::nullopt, std::nullopt};
    DiscussionPage* page = DiscussionPage::create(std::move(args), match.host);
    return page;
  });
}
