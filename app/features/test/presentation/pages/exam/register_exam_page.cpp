/*
 * Makes the router build a fresh exam page for each match, with the match's host widget as the
 * page's parent.
 */
#include "features/test/presentation/pages/exam/register_exam_page.h"

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/test/presentation/pages/exam/exam_question_page_desktop.h"

void registerExamPage(AppRouter& router) {
  router.setPageBuilder(pages::kExamQuestionPageDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new ExamQuestionPageDesktop(match.host); });
}
