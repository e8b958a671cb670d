/*
 * Connects the past-question and video screens to the router by handing it functions that build
 * each widget when a route is matched, so nothing is created here. A built page is parented to the
 * match's host. The reader takes a second step: its layout builder receives the finished page and
 * puts the two-panel frame around it.
 */
#include "features/study/presentation/pages/past_questions/register_past_question_pages.h"

#include "core/common/widgets/sidebars/sidebar.h"
#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/study/presentation/pages/past_questions/desktop_past_question_main_page.h"
#include "features/study/presentation/pages/past_questions/past_question_page_desktop.h"
#include "features/study/presentation/pages/past_questions/study_past_question_page_desktop.h"
#include "features/study/presentation/pages/videos/study_video_lesson_desktop.h"

void registerPastQuestionPages(AppRouter& router) {
  // The extra value is the novel's map ("novel_title", "id") when a novel opens the reader.
  router.setPageBuilder(pages::kPastQuestionPageDesktop, [](const RouteMatch& match) -> QWidget* {
    return new PastQuestionPageDesktop(match.extra.toMap(), match.host);
  });
  router.setLayoutBuilder(layouts::kDesktopPastQuestionMainPage,
                          [](QWidget* page, const RouteMatch& match, const QString&) -> QWidget* {
                            // The frame needs the reader's own type, so a page of another type is
                            // returned unframed.
                            auto* reader = qobject_cast<PastQuestionPageDesktop*>(page);
                            if (!reader) return page;
                            return new DesktopPastQuestionMainPage(reader, match.extra.toMap(), match.host);
                          });
  // No holders are passed, so the page looks them up itself from its parent, the host.
  router.setPageBuilder(pages::kStudyPastQuestionPage,
                        [](const RouteMatch& match) -> QWidget* { return new StudyPastQuestionPage(match.host); });
  router.setPageBuilder(pages::kStudyVideoLessonDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new StudyVideoLessonDesktop(match.host); });
  // The sidebar's "Study Past Questions" opens the launcher sheet.
  setPastQuestionSheetOpener([](QWidget* context) { StudyPastQuestionPageDesktop::open(context); });
}
