#include "features/test/presentation/pages/result/register_result_page.h"

#include "core/router/app_router.h"
#include "features/test/presentation/pages/result/exam_performance_page.h"

void registerResultPage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("ExamPerformancePage"), [](const RouteMatch& match) -> QWidget* {
    return new ExamPerformancePage(match.params.value(QStringLiteral("id")).toString(), match.host);
  });
}
