/*
 * Gives the router one builder for each of two page names; both parent the new page to the match's
 * host, and the details page takes its slug as text from the route parameters.
 */
#include "features/events/presentation/pages/register_event_pages.h"

#include "core/router/app_router.h"
#include "features/events/presentation/pages/event_details_page.h"
#include "features/events/presentation/pages/event_page_desktop.h"

void registerEventPages(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("EventPageDesktop"),
                        [](const RouteMatch& match) -> QWidget* { return new EventPageDesktop(match.host); });
  router.setPageBuilder(QStringLiteral("EventDetailsPage"), [](const RouteMatch& match) -> QWidget* {
    return new EventDetailsPage(match.params.value(QStringLiteral("slug")).toString(), match.host);
  });
}
