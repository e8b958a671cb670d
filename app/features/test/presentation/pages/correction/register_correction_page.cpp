/*
 * Ties the exam correction route to its page: each run of the builder makes a new page from the
 * route's `id`, with the match's host as parent.
 */
#include "features/test/presentation/pages/correction/register_correction_page.h"

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/test/presentation/pages/correction/exam_correction_page.h"

void registerCorrectionPage(AppRouter& router) {
  router.setPageBuilder(pages::kExamCorrectionPage, [](const RouteMatch& match) -> QWidget* {
    return new ExamCorrectionPage(match.params.value(QStringLiteral("id")).toString(), match.host);
  });
}
