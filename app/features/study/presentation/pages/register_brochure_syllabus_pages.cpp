/*
 * Fills the router's table of builders for the brochure and syllabus pages, each entry turning a
 * matched route into a new widget parented to the match's host. Route parameters are passed on as
 * text, so a page that needs a number converts it itself.
 */
#include "features/study/presentation/pages/register_brochure_syllabus_pages.h"

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/study/presentation/pages/brochure/brochure_details_page.h"
#include "features/study/presentation/pages/brochure/course_page.h"
#include "features/study/presentation/pages/brochure/jamb_brochure_page.h"
#include "features/study/presentation/pages/syllabus/syllabus_details_page.h"
#include "features/study/presentation/pages/syllabus/syllabus_list_page.h"

void registerBrochureSyllabusPages(AppRouter& router) {
  // A name the match lacks comes out as an empty string. The lambda captures nothing, so the
  // builders can hold copies of it after this function has returned.
  auto param = [](const RouteMatch& match, const char* name) {
    return match.params.value(QString::fromLatin1(name)).toString();
  };
  router.setPageBuilder(pages::kJambBrochurePage,
                        [](const RouteMatch& match) -> QWidget* { return new JambBrochurePage(match.host); });
  router.setPageBuilder(pages::kCoursePage, [param](const RouteMatch& match) -> QWidget* {
    return new CoursePage(param(match, "id"), param(match, "category_slug"), match.host);
  });
  router.setPageBuilder(pages::kBrochureDetailsPage, [param](const RouteMatch& match) -> QWidget* {
    return new BrochureDetailsPage(param(match, "id"), param(match, "category_slug"), param(match, "course_id"),
                                   match.host);
  });
  router.setPageBuilder(pages::kJambSyllabusPage,
                        [](const RouteMatch& match) -> QWidget* { return new JambSyllabusPage(match.host); });
  router.setPageBuilder(pages::kWaecSyllabusPage,
                        [](const RouteMatch& match) -> QWidget* { return new WaecSyllabusPage(match.host); });
  // SyllabusListPage::fill pushes its route with these same two keys, "id" and "exam_type". The
  // spelling must agree on both sides, or the page gets an empty string.
  router.setPageBuilder(pages::kSyllabusDetailsPage, [param](const RouteMatch& match) -> QWidget* {
    return new SyllabusDetailsPage(param(match, "id"), param(match, "exam_type"), match.host);
  });
}
