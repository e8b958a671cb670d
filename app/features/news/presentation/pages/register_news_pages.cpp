/*
 * Ties page names to builders that the router calls with a route match. Each builder makes a new
 * page under the match's host, which is also where the page looks for its holders.
 */
#include "features/news/presentation/pages/register_news_pages.h"

#include "core/router/app_router.h"
#include "features/news/presentation/pages/news_details_page.h"
#include "features/news/presentation/pages/news_filter_page.h"
#include "features/news/presentation/pages/news_page.h"

void registerNewsPages(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("NewsPage"),
                        [](const RouteMatch& match) -> QWidget* { return new NewsPage(match.host); });
  // Both ids travel as text; a missing parameter becomes an empty string, which the page takes as
  // no filter.
  router.setPageBuilder(QStringLiteral("NewsFilterPage"), [](const RouteMatch& match) -> QWidget* {
    return new NewsFilterPage(match.params.value(QStringLiteral("institution")).toString(),
                              match.params.value(QStringLiteral("category")).toString(), match.host);
  });
  router.setPageBuilder(QStringLiteral("NewsDetailsPage"), [](const RouteMatch& match) -> QWidget* {
    return new NewsDetailsPage(match.params.value(QStringLiteral("id")).toString(), match.host);
  });
}
