/*
 * Gives the router one builder for each of the two pages; a builder makes its page under the host
 * of the match when it is called, so registering creates no widget.
 */
#include "features/test/presentation/pages/result/register_result_page.h"

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/test/presentation/pages/performance/performance_page.h"
#include "features/test/presentation/pages/result/exam_performance_page.h"

void registerResultPage(AppRouter& router) {
  router.setPageBuilder(pages::kExamPerformancePage, [](const RouteMatch& match) -> QWidget* {
    ExamPerformancePage::Options options;
    // Left out, every opening would carry the default 0, and the page could not tell a new opening
    // from one already asked for a rating.
    options.opening = match.opening;
    return new ExamPerformancePage(match.params.value(QStringLiteral("id")).toString(), match.host, options);
  });
  router.setPageBuilder(pages::kPerformancePage,
                        [](const RouteMatch& match) -> QWidget* { return new PerformancePage(match.host); });
}
